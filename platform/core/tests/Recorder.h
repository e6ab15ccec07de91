#pragma once
// A component that writes every hook it receives to a shared log, for checking the lifecycle.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/testing/TestWorld.h"

namespace platform::testing {

using CallLog = std::vector<std::string>;

class Recorder : public Component {
 public:
  Recorder(CallLog& log, std::string label) : log_(log), label_(std::move(label)) {}

  const std::string& Label() const { return label_; }
  int updates = 0;
  int lateUpdates = 0;
  int physicsSteps = 0;
  float lastDelta = 0.0f;
  bool recordFrames = false;  // also log update, late update and physics step

 protected:
  void OnWake() override { Note("wake"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override {
    ++updates;
    lastDelta = Time::Delta();
    if (recordFrames) Note("update");
  }
  void OnLateUpdate() override {
    ++lateUpdates;
    if (recordFrames) Note("late");
  }
  void OnPhysicsStep() override {
    ++physicsSteps;
    lastDelta = Time::Delta();
    if (recordFrames) Note("physics");
  }
  void OnEnabled() override { Note("enabled"); }
  void OnDisabled() override { Note("disabled"); }
  void OnDestroyed() override { Note("destroyed"); }
  void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  void OnQuit() override { Note("quit"); }

 private:
  void Note(const char* hook) { log_.push_back(label_ + ":" + hook); }

  CallLog& log_;
  std::string label_;
};

// A fresh world with a call log that outlives it (the world's end still reports to the log).
class RecordingTest : public ::testing::Test {
 protected:
  CallLog log;
  TestWorld world;
  Engine& engine = world.GetEngine();
};

}  // namespace platform::testing
