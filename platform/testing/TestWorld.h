#pragma once
// The headless world every test runs in: a fresh engine with a stepped wall clock, a seeded
// random source, storage on a temporary save folder (removed afterwards) or on a given one (kept,
// so that a test can start the game again on what a killed process left) with the source tree's
// shipped data, the physics world with the shipped settings, the animation and 3D render systems,
// the input, interface, tween and audio systems (audio without a device), the sound clips the build
// generated, a component registry with the platform's components and asset checks, and no
// network time server (see TimeServer()).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/WallClock.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/TimeServerSetting.h"
#include "platform/storage/Storage.h"
#include "platform/ui/TextOverflow.h"
#include "platform/ui/UISystem.h"

namespace platform::testing {

class TestWorld {
 public:
  static constexpr double kDefaultFrame = 1.0 / 60.0;
  static constexpr std::uint64_t kDefaultSeed = 12345;
  // A save folder that the world uses as it finds it and leaves in place.
  struct ExistingFolder {
    std::filesystem::path path;
  };

  // The wall clock starts at 2026-01-05 12:00:00 UTC (a Monday) unless told otherwise.
  explicit TestWorld(std::uint64_t seed = kDefaultSeed);
  explicit TestWorld(ExistingFolder folder, std::uint64_t seed = kDefaultSeed);
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  Engine& GetEngine() { return engine_; }
  Storage& GetStorage() { return storage_; }
  platform::Input& GetInput() { return *input_; }
  UISystem& Ui() { return *ui_; }
  AudioSystem& Audio() { return *audio_; }
  PhysicsWorld& Physics() { return *physics_; }
  AnimationSystem& Animation() { return *animation_; }
  // What the 3D cameras would draw (the null backend keeps it).
  RenderSystem& Render() { return *render_; }
  ComponentRegistry& Components() { return components_; }
  SteppedWallClock& Clock() { return *clock_; }
  // No time server unless a test sets one.
  TimeServerSetting& TimeServer() { return timeServer_; }
  const std::filesystem::path& DataFolder() const { return dataFolder_.path; }

  // One frame; the wall clock moves with it.
  void Frame(double seconds = kDefaultFrame);
  void Frames(int count, double seconds = kDefaultFrame);
  // Frames of `frameSeconds` until `seconds` of real time have passed (the last one may be shorter).
  void RunFor(double seconds, double frameSeconds = kDefaultFrame);
  // Requests the load and runs frames until it is done; false when the scene is unknown.
  bool LoadScene(const std::string& name, bool additive = true);

  // The component of that type on the object at `path` (see Engine::Find), or nullptr.
  template <class T>
  T* Find(std::string_view path) {
    GameObject* object = engine_.Find(path);
    return object ? object->GetComponent<T>() : nullptr;
  }
  // Taps the hit box of the object at `path` in its middle (the part its clipping leaves visible):
  // down in one frame, up in the next. False when there is no such laid-out hit box or something
  // else lies on top of it there.
  bool Tap(std::string_view path);
  // Down at `from`, moving in a straight line to `to` over `frames` frames, then up (canvas units).
  void Swipe(Vector2 from, Vector2 to, int frames = 10);
  void TapAt(Vector2 canvasPoint);
  // The back key, down for one frame and up in the next.
  void PressBack();
  // The text the label at `path` shows (markup removed); empty when there is no label there.
  std::string ShownText(std::string_view path);
  // The shown labels whose text does not fit their box, in every loaded scene or under `root`;
  // EXPECT_THAT(world.OverflowingLabels(), IsEmpty()) prints each with its path and widths.
  std::vector<TextOverflow> OverflowingLabels() const { return FindTextOverflows(engine_); }
  std::vector<TextOverflow> OverflowingLabels(const GameObject& root) const {
    return FindTextOverflows(root);
  }

  static TimePoint DefaultStart();

 private:
  // Declared first so the folder goes last, after everything that may still write to it.
  struct TemporaryFolder {
    TemporaryFolder();
    // Not temporary after all: kept.
    explicit TemporaryFolder(std::filesystem::path existing);
    ~TemporaryFolder();
    std::filesystem::path path;
    bool remove = true;
  };

  void Build(std::uint64_t seed);

  TemporaryFolder dataFolder_;
  Storage storage_;
  AudioClips clips_;
  Engine engine_;
  ComponentRegistry components_;
  TimeServerSetting timeServer_;
  SteppedWallClock* clock_ = nullptr;
  platform::Input* input_ = nullptr;
  UISystem* ui_ = nullptr;
  AudioSystem* audio_ = nullptr;
  PhysicsWorld* physics_ = nullptr;
  AnimationSystem* animation_ = nullptr;
  RenderSystem* render_ = nullptr;
  int nextTouchId_ = 1;
};

}  // namespace platform::testing
