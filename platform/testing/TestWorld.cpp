/*
 * Builds a full engine for tests, with storage in a folder, a stepped clock and a seeded random
 * generator, and drives it by hand. Time moves through Frame, which the longer runs, scene loads
 * and touch gestures call in turn. The component registry and time server setting are installed
 * process-wide and are cleared when a world is destroyed.
 */
#include "platform/testing/TestWorld.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <utility>

#include "platform/core/Random.h"
#include "platform/storage/PlatformComponents.h"
#include "platform/ui/InterfaceSystems.h"
#include "platform/ui/UILabel.h"

namespace platform::testing {

TestWorld::TemporaryFolder::TemporaryFolder() {
  static std::atomic<int> counter{0};
  std::error_code error;
  auto base = std::filesystem::temp_directory_path(error);
  if (error) base = "/tmp";
  // The process id separates test programs running at once, and the counter separates worlds
  // within one. Leftovers under the same name are removed first.
  path = base / ("brivantix-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path, error);
  std::filesystem::create_directories(path, error);
}

// A folder handed in belongs to the caller and stays after the world is gone.
TestWorld::TemporaryFolder::TemporaryFolder(std::filesystem::path existing)
    : path(std::move(existing)), remove(false) {}

TestWorld::TemporaryFolder::~TemporaryFolder() {
  if (!remove) return;
  std::error_code error;
  std::filesystem::remove_all(path, error);
}

// A fixed start keeps tests from depending on the real date.
TimePoint TestWorld::DefaultStart() {
  using namespace std::chrono;
  return time_point_cast<milliseconds>(sys_days{year{2026} / January / 5} + hours{12});
}

// dataFolder_ must be declared before storage_, because members are initialised in declaration
// order and storage_ needs its path.
TestWorld::TestWorld(std::uint64_t seed)
    : storage_(dataFolder_.path, BRIVANTIX_DATA_DIR), clips_(AudioClips::FindFolder(BRIVANTIX_DATA_DIR)) {
  Build(seed);
}

TestWorld::TestWorld(ExistingFolder folder, std::uint64_t seed)
    : dataFolder_(std::move(folder.path)),
      storage_(dataFolder_.path, BRIVANTIX_DATA_DIR),
      clips_(AudioClips::FindFolder(BRIVANTIX_DATA_DIR)) {
  Build(seed);
}

void TestWorld::Build(std::uint64_t seed) {
  storage_.AttachTo(engine_);
  // First, so that contact handlers still see a press the input latched for the physics step.
  physics_ = &PhysicsWorld::AddTo(engine_, storage_.Assets());
  animation_ = &AnimationSystem::AddTo(engine_, storage_.Assets());
  render_ = &RenderSystem::AddTo(engine_);
  InterfaceSystems interface = AddInterfaceSystems(engine_);
  input_ = &interface.input;
  ui_ = &interface.ui;
  audio_ = &AudioSystem::AddTo(engine_);
  auto clock = std::make_unique<SteppedWallClock>(DefaultStart());
  // The plain pointer is taken before ownership moves to the engine, so that Frame can still
  // advance the clock.
  clock_ = clock.get();
  engine_.SetClock(std::move(clock));
  Random::Seed(seed);
  // Has to follow the systems above, since ui_ and physics_ are dereferenced here.
  RegisterPlatformComponents(components_, *ui_, storage_.Texts(), clips_, storage_.Assets(), *physics_);
  ComponentRegistry::Install(&components_);
  TimeServerSetting::Install(&timeServer_);
}

// What was installed are addresses of this object's members, so they are withdrawn before those
// members are destroyed.
TestWorld::~TestWorld() {
  TimeServerSetting::Install(nullptr);
  ComponentRegistry::Install(nullptr);
}

void TestWorld::Frame(double seconds) {
  // The clock moves before the tick, so code in the frame sees the new time. It moves in whole
  // milliseconds: 1/60 s gives 17 ms, while the engine gets the exact value.
  clock_->Advance(std::chrono::milliseconds(static_cast<long long>(std::llround(seconds * 1000.0))));
  engine_.Tick(seconds);
}

void TestWorld::Frames(int count, double seconds) {
  for (int i = 0; i < count; ++i) Frame(seconds);
}

void TestWorld::RunFor(double seconds, double frameSeconds) {
  // Written as a negation so that NaN is refused along with zero and negative steps.
  if (!(frameSeconds > 0.0)) return;
  // Counted in whole frames so float sums cannot add or lose one.
  const auto whole = static_cast<long long>(std::floor(seconds / frameSeconds + 1e-9));
  for (long long i = 0; i < whole; ++i) Frame(frameSeconds);
  const double rest = seconds - static_cast<double>(whole) * frameSeconds;
  if (rest > 1e-9) Frame(rest);
}

bool TestWorld::LoadScene(const std::string& name, bool additive) {
  AsyncOp load = additive ? engine_.LoadSceneAdditive(name) : engine_.LoadScene(name);
  // Bounded, so a load that does not finish cannot hang the test.
  for (int i = 0; i < 10 && !load->IsDone(); ++i) Frame();
  return load->Succeeded();
}

}  // namespace platform::testing

namespace platform::testing {

bool TestWorld::Tap(std::string_view path) {
  const std::optional<Vector2> point = ui_->TapPoint(engine_.Find(path));
  // Without a point to tap, no input is queued and no frame runs.
  if (!point) return false;
  TapAt(*point);
  return true;
}

void TestWorld::TapAt(Vector2 canvasPoint) {
  const int id = nextTouchId_++;
  const Vector2 pixels = ui_->CanvasToScreen(canvasPoint);
  // Press and release get a frame each, so the engine sees them apart.
  input_->QueueTouchDown(id, pixels);
  Frame();
  input_->QueueTouchUp(id, pixels);
  Frame();
}

void TestWorld::Swipe(Vector2 from, Vector2 to, int frames) {
  const int id = nextTouchId_++;
  // At least one move, which also keeps the division below from dividing by zero.
  frames = std::max(1, frames);
  input_->QueueTouchDown(id, ui_->CanvasToScreen(from));
  Frame();
  // Starts at 1 because the press was already at the start point. With 4 frames, t is 0.25, 0.5,
  // 0.75 and 1, and the whole swipe takes 6 frames.
  for (int i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    input_->QueueTouchMove(id, ui_->CanvasToScreen(Vector2::Lerp(from, to, t)));
    Frame();
  }
  input_->QueueTouchUp(id, ui_->CanvasToScreen(to));
  Frame();
}

std::string TestWorld::ShownText(std::string_view path) {
  const UILabel* label = Find<UILabel>(path);
  // A missing label and an empty one both give an empty string.
  return label ? label->ShownText() : std::string();
}

void TestWorld::PressBack() {
  input_->QueueBackKey(true);
  Frame();
  input_->QueueBackKey(false);
  Frame();
}

}  // namespace platform::testing
