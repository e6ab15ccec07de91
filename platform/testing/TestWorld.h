#pragma once
// The headless world every test runs in: a fresh engine with a stepped wall clock, a seeded
// random source, and storage on a temporary save folder (removed afterwards) with the source
// tree's shipped data.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/WallClock.h"
#include "platform/storage/Storage.h"

namespace platform::testing {

class TestWorld {
 public:
  static constexpr double kDefaultFrame = 1.0 / 60.0;
  static constexpr std::uint64_t kDefaultSeed = 12345;

  // The wall clock starts at 2026-01-05 12:00:00 UTC (a Monday) unless told otherwise.
  explicit TestWorld(std::uint64_t seed = kDefaultSeed);
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  Engine& GetEngine() { return engine_; }
  Storage& GetStorage() { return storage_; }
  SteppedWallClock& Clock() { return *clock_; }
  const std::filesystem::path& DataFolder() const { return dataFolder_.path; }

  // One frame; the wall clock moves with it.
  void Frame(double seconds = kDefaultFrame);
  void Frames(int count, double seconds = kDefaultFrame);
  // Frames of `frameSeconds` until `seconds` of real time have passed (the last one may be shorter).
  void RunFor(double seconds, double frameSeconds = kDefaultFrame);
  // Requests the load and runs frames until it is done; false when the scene is unknown.
  bool LoadScene(const std::string& name, bool additive = true);

  static TimePoint DefaultStart();

 private:
  // Declared first so the folder goes last, after everything that may still write to it.
  struct TemporaryFolder {
    TemporaryFolder();
    ~TemporaryFolder();
    std::filesystem::path path;
  };

  TemporaryFolder dataFolder_;
  Storage storage_;
  Engine engine_;
  SteppedWallClock* clock_ = nullptr;
};

}  // namespace platform::testing
