/*
 * Runs a small engine frame by frame and checks the exact order in which components, systems and
 * coroutines are called. The Recorder components, and the small systems and components defined
 * here, append short strings to one shared log, and each ordering test compares that log with a
 * full expected list. The tests often clear the log after setup so that only the calls under study
 * remain. Wake and enable come when an object becomes active, while start waits for the next
 * frame, so most tests need a frame before they can see it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/tests/Recorder.h"
#include "platform/testing/TestWorld.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;

class LifecycleTest : public RecordingTest {};

TEST_F(LifecycleTest, BatchWakesEveryComponentBeforeAnyStartAndStartsInDeclaredOrder) {
  {
    // The inner scope matters: wakes are held until the batch is destroyed at the closing brace,
    // so the first log check must sit inside it and the second after it.
    Engine::Batch batch(engine);
    GameObject& managers = engine.CreateObject("Managers");
    auto& late = managers.AddComponent<Recorder>(log, "late");
    // The component added first gets the higher order, so creation order and start order disagree
    // and the test can tell them apart. "plain" sets no order and still starts first, ahead of
    // order 1.
    late.StartOrder(2);
    auto& early = managers.AddComponent<Recorder>(log, "early");
    early.StartOrder(1);
    engine.CreateObject("Other").AddComponent<Recorder>(log, "plain");
    EXPECT_TRUE(log.empty()) << "no wake while the batch is open";
  }
  EXPECT_THAT(log, ElementsAre("late:wake", "late:enabled", "early:wake", "early:enabled", "plain:wake",
                               "plain:enabled"));
  log.clear();
  world.Frame();
  EXPECT_THAT(log, ElementsAre("plain:start", "early:start", "late:start"));
}

TEST_F(LifecycleTest, StartWaitsForTheFirstUpdateOrPhysicsStep) {
  // The fixed step equals the 0.01 frame below, so that frame holds one physics step. This is what
  // shows start running before physics and not just before update.
  engine.FixedStep(0.01f);
  auto& recorder = engine.CreateObject("a").AddComponent<Recorder>(log, "a");
  recorder.recordFrames = true;
  EXPECT_THAT(log, ElementsAre("a:wake", "a:enabled")) << "outside a batch, wake runs at once";
  EXPECT_FALSE(recorder.HasStarted());
  world.Frame(0.01);
  EXPECT_THAT(log, ElementsAre("a:wake", "a:enabled", "a:start", "a:physics", "a:update", "a:late"));
}

TEST_F(LifecycleTest, InactiveObjectsWakeAndStartOnlyOnceActivated) {
  GameObject& parent = engine.CreateObject("parent");
  // Switched off before the child exists, so the component is added under an inactive parent and
  // its wake is held back too. The child's own flag stays on throughout.
  parent.SetActive(false);
  GameObject& child = parent.CreateChild("child");
  auto& recorder = child.AddComponent<Recorder>(log, "child");
  world.Frames(3);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());

  parent.SetActive(true);
  EXPECT_THAT(log, ElementsAre("child:wake", "child:enabled"));
  world.Frame();
  EXPECT_EQ(log.back(), "child:start");
  EXPECT_EQ(recorder.updates, 1);
}

TEST_F(LifecycleTest, DisabledComponentsGetNoFrameHooksAndStartWhenFirstEnabled) {
  GameObject& object = engine.CreateObject("a");
  auto& recorder = object.AddComponent<Recorder>(log, "a");
  // Wake and enable have already run by now, so this logs "a:disabled" although start has never
  // happened.
  recorder.Enabled(false);
  world.Frames(2);
  EXPECT_FALSE(recorder.HasStarted());
  EXPECT_EQ(recorder.updates, 0);

  recorder.Enabled(true);
  world.Frame();
  EXPECT_TRUE(recorder.HasStarted());
  EXPECT_EQ(recorder.updates, 1);

  recorder.Enabled(false);
  world.Frame();
  EXPECT_EQ(recorder.updates, 1);
  EXPECT_THAT(log, ElementsAre("a:wake", "a:enabled", "a:disabled", "a:enabled", "a:start", "a:disabled"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndReactivatingEnablesIt) {
  GameObject& parent = engine.CreateObject("parent");
  GameObject& child = parent.CreateChild("child");
  auto& recorder = child.AddComponent<Recorder>(log, "child");
  world.Frame();
  log.clear();

  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_FALSE(recorder.IsActiveAndEnabled());
  world.Frame();
  EXPECT_EQ(recorder.updates, 1);

  child.SetActive(false);  // own flag off while the parent is off: no second disable
  parent.SetActive(true);
  EXPECT_FALSE(child.ActiveInHierarchy());
  // Turning the parent back on logged nothing, because the child's own flag was still off. The
  // single "child:enabled" comes from this call, once both flags are on.
  child.SetActive(true);
  world.Frame();
  EXPECT_EQ(recorder.updates, 2);
  EXPECT_THAT(log, ElementsAre("child:disabled", "child:enabled"));
}

TEST_F(LifecycleTest, PauseResumeAndQuitReachActiveComponentsThenSystems) {
  struct Saver : EngineSystem {
    explicit Saver(CallLog& into) : log(into) {}
    void Pause(bool paused) override { log.push_back(paused ? "system:pause" : "system:resume"); }
    void Quit() override { log.push_back("system:quit"); }
    CallLog& log;
  };
  engine.AddSystem(std::make_unique<Saver>(log));
  engine.CreateObject("a").AddComponent<Recorder>(log, "a");
  GameObject& sleeping = engine.CreateObject("b");
  sleeping.SetActive(false);
  // Added to an object that is already inactive, so it never wakes, and no "b" entry may appear
  // for pause, resume or quit.
  sleeping.AddComponent<Recorder>(log, "b");
  log.clear();
  engine.Pause(true);
  // Repeating a state that already holds must not call the hooks again; the second Quit below
  // checks the same rule.
  engine.Pause(true);
  engine.Pause(false);
  engine.Quit();
  engine.Quit();
  EXPECT_THAT(log, ElementsAre("a:pause", "system:pause", "a:resume", "system:resume", "a:quit", "system:quit"));
  EXPECT_TRUE(engine.QuitRequested());
}

// Records the platform phases around the components' hooks.
class PhaseRecorder : public EngineSystem {
 public:
  explicit PhaseRecorder(CallLog& log) : log_(log) {}
  void PhysicsStep(float) override { log_.push_back("system:simulate"); }
  void Input() override { log_.push_back("system:input"); }
  void Animate() override { log_.push_back("system:animate"); }
  void Tweens() override { log_.push_back("system:tweens"); }
  void Render() override { log_.push_back("system:render"); }

 private:
  CallLog& log_;
};

// Each coroutine suspends once and logs when resumed, so its entry marks the point in the frame
// where the engine resumes that kind of wait.
class RoutinePhases : public Component {
 public:
  explicit RoutinePhases(CallLog& log) : log_(log) {}
  Routine Physics() {
    co_await NextPhysicsStep{};
    log_.push_back("routine:physics");
  }
  Routine Frame() {
    co_await NextFrame{};
    log_.push_back("routine:frame");
  }
  Routine End() {
    co_await EndOfFrame{};
    log_.push_back("routine:end");
  }

 private:
  CallLog& log_;
};

// Overrides only the destroy hook, which makes it both a marker for when destruction happens and
// an example of a component with no frame hooks.
class Destroyer : public Component {
 public:
  explicit Destroyer(CallLog& log) : log_(log) {}

 protected:
  void OnDestroyed() override { log_.push_back("destroyer:destroyed"); }

 private:
  CallLog& log_;
};

TEST_F(LifecycleTest, OneFrameRunsThePhasesInOrder) {
  engine.FixedStep(0.01f);
  engine.AddSystem(std::make_unique<PhaseRecorder>(log));
  auto& recorder = engine.CreateObject("a").AddComponent<Recorder>(log, "a");
  recorder.recordFrames = true;
  auto& phases = engine.CreateObject("routines").AddComponent<RoutinePhases>(log);
  GameObject& doomed = engine.CreateObject("doomed");
  doomed.AddComponent<Destroyer>(log);
  // A warm-up frame gets "a:start" out of the way. The coroutines are started after it, so their
  // first wait ends inside the measured frame.
  world.Frame(0.01);
  phases.StartRoutine(phases.Physics());
  phases.StartRoutine(phases.Frame());
  phases.StartRoutine(phases.End());
  // Destruction is deferred: the entry appears near the end of the next frame, after the
  // end-of-frame coroutine.
  engine.Destroy(doomed);
  // The load is requested before the scene is registered. That works because the builder runs only
  // at the end of the next frame, as the last entry shows.
  engine.LoadSceneAdditive("Late");
  engine.Scenes().Register("Late", [&](Scene&) { log.push_back("scene:built"); });
  log.clear();

  world.Frame(0.01);
  EXPECT_THAT(log, ElementsAre("a:physics", "system:simulate", "routine:physics", "system:input", "a:update",
                               "routine:frame", "system:animate", "a:late", "system:tweens", "system:render",
                               "routine:end", "destroyer:destroyed", "scene:built"));
}

TEST_F(LifecycleTest, ComponentsWithoutAFrameHookAreNotCalledForIt) {
  // The recorder overrides all three; Destroyer none. Both keep working after the engine drops
  // Destroyer from its lists.
  auto& recorder = engine.CreateObject("a").AddComponent<Recorder>(log, "a");
  engine.CreateObject("b").AddComponent<Destroyer>(log);
  world.Frames(3);
  EXPECT_EQ(recorder.updates, 3);
  EXPECT_EQ(recorder.lateUpdates, 3);
}

}  // namespace
}  // namespace platform::testing
