/*
 * Tests coroutine routines and named timed calls that components start and the engine resumes. The
 * Steps component writes an entry with the frame number whenever one of its routines gets past a
 * wait, and the tests advance a TestWorld frame by frame and compare the whole log. That makes
 * both the frame of each resumption and the order within a frame part of what is checked. Routines
 * starting up run at once to their first wait, so some entries carry the frame of the StartRoutine
 * call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/tests/Recorder.h"
#include "platform/testing/TestWorld.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;

// Each routine notes what it did with the frame it did it in.
class Steps : public Component {
 public:
  std::vector<std::string> log;
  // Entries look like "end@6": the text, then the frame count at the moment of the call.
  void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::FrameCount())); }

  Routine Seconds(float seconds) {
    Note("begin");
    co_await WaitForSeconds{seconds};
    Note("end");
  }
  Routine RealSeconds(float seconds) {
    co_await WaitForRealSeconds{seconds};
    Note("real");
  }
  // Started in frame 1 with a count of 2, it waits through frames 2 and 3 and notes "frames@3".
  Routine Frames(int count) {
    for (int i = 0; i < count; ++i) co_await NextFrame{};
    Note("frames");
  }
  // The flag is held by reference across both waits, so the caller's variable must live until the
  // routine ends or is stopped.
  Routine Until(const bool& flag) {
    co_await WaitUntil{[&flag] { return flag; }};
    Note("until");
    co_await WaitWhile{[&flag] { return flag; }};
    Note("while");
  }
  Routine Child() {
    Note("child");
    co_await NextFrame{};
    Note("child done");
  }
  // The child is awaited directly, without StartRoutine, so it runs as part of this routine and is
  // stopped along with it.
  Routine Parent() {
    co_await Child();
    Note("parent");
  }
  // Unlike Parent, this waits for a routine that was started separately and runs on its own.
  Routine Waits(RoutineHandle other) {
    co_await other;
    Note("other done");
  }
  // The operation is taken by value, so the suspended coroutine keeps its own copy until it can
  // read the result.
  Routine Operation(AsyncOp operation) {
    co_await operation;
    Note(operation->Succeeded() ? "op ok" : "op failed");
  }
  // The wait comes before the note, so the first tick falls in the frame after the start. The
  // routine ends only when something stops it.
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      Note("tick");
    }
  }
  // The stop does not cut off the running code; it takes effect at the next wait, so "after" must
  // never appear.
  Routine StopsItself() {
    Note("before");
    StopAllRoutines();
    co_await NextFrame{};
    Note("after");
  }
};

// Members initialize from top to bottom, and each one here is built from those above it, so their
// order matters.
class RoutineTest : public ::testing::Test {
 protected:
  TestWorld world;
  Engine& engine = world.GetEngine();
  GameObject& object = engine.CreateObject("owner");
  Steps& steps = object.AddComponent<Steps>();
};

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWaitThenWaitsScaledSeconds) {
  world.Frame();  // frame 1
  RoutineHandle handle = steps.StartRoutine(steps.Seconds(0.5f));
  EXPECT_THAT(steps.log, ElementsAre("begin@1"));
  EXPECT_TRUE(handle.IsRunning());
  world.RunFor(0.5, 0.1);  // frames 2 to 6, time 0.6
  EXPECT_THAT(steps.log, ElementsAre("begin@1", "end@6"));
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ZeroSecondsAndNextFrameEndOnTheNextFrame) {
  world.Frame();
  steps.StartRoutine(steps.Seconds(0.0f));
  // A negative wait counts as zero, and even zero seconds costs one frame. Entries within a frame
  // follow the order in which the routines were started.
  steps.StartRoutine(steps.Seconds(-3.0f));
  steps.StartRoutine(steps.Frames(2));
  world.Frames(2);
  EXPECT_THAT(steps.log, ElementsAre("begin@1", "begin@1", "end@2", "end@2", "frames@3"));
}

TEST_F(RoutineTest, ScaledWaitsStopWithTimeButRealWaitsGoOn) {
  world.Frame();
  steps.StartRoutine(steps.Seconds(1.0f));
  steps.StartRoutine(steps.RealSeconds(1.0f));
  engine.TimeScale(0.0f);
  // Eight frames, 2 to 9. The real wait needs four of 0.25 s and ends in frame 5, while the scaled
  // one makes no progress; it then needs all of frames 10 to 13.
  world.RunFor(2.0, 0.25);
  EXPECT_THAT(steps.log, ElementsAre("begin@1", "real@5"));
  engine.TimeScale(1.0f);
  world.RunFor(1.0, 0.25);
  EXPECT_EQ(steps.log.back(), "end@13");
}

TEST_F(RoutineTest, ConditionsRoutinesAndOperations) {
  bool flag = false;
  auto operation = std::make_shared<AsyncOperation>();
  world.Frame();
  steps.StartRoutine(steps.Until(flag));
  steps.StartRoutine(steps.Parent());
  // Three waits from frame 1 end in frame 4. The next routine awaits this handle and was started
  // later, so it can finish in that same frame.
  RoutineHandle forever = steps.StartRoutine(steps.Frames(3));
  steps.StartRoutine(steps.Waits(forever));
  steps.StartRoutine(steps.Operation(operation));
  EXPECT_THAT(steps.log, ElementsAre("child@1"));
  world.Frame();  // 2
  // Set between frames, so the routine sees it in frame 3, passes its first wait and is then held
  // by the second until the flag drops.
  flag = true;
  world.Frame();  // 3
  flag = false;
  operation->Complete(true);
  world.Frames(3);  // 4 to 6
  // A routine that waits for another resumes in the same pass when it comes later in the order.
  EXPECT_THAT(steps.log, ElementsAre("child@1", "child done@2", "until@3", "parent@3", "while@4", "frames@4",
                                     "other done@4", "op ok@4"));
}

TEST_F(RoutineTest, StoppingByHandleAllAtOnceAndFromInside) {
  world.Frame();
  RoutineHandle one = steps.StartRoutine(steps.Forever());
  world.Frame();
  steps.StopRoutine(one);
  EXPECT_FALSE(one.IsRunning());
  steps.StartRoutine(steps.Forever());
  steps.StartRoutine(steps.Parent());  // its child is stopped with it
  steps.StopAllRoutines();
  steps.StartRoutine(steps.StopsItself());
  world.Frames(3);
  // The first routine ticked once before its stop. The second was stopped before its first tick,
  // and the parent's child never reached "child done".
  EXPECT_THAT(steps.log, ElementsAre("tick@2", "child@2", "before@2"));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndTheyDoNotStartOnInactiveObjects) {
  world.Frame();
  RoutineHandle handle = steps.StartRoutine(steps.Forever());
  object.SetActive(false);
  EXPECT_FALSE(handle.IsRunning());
  // Starting on an inactive object yields a handle that is not running instead of a routine that
  // waits for activation.
  EXPECT_FALSE(steps.StartRoutine(steps.Forever()).IsRunning());
  object.SetActive(true);
  world.Frames(2);
  // Activating the object again does not bring back the stopped routine, so two more frames leave
  // the log empty.
  EXPECT_TRUE(steps.log.empty());
  steps.Enabled(false);  // a disabled component's routines go on
  RoutineHandle running = steps.StartRoutine(steps.Forever());
  world.Frame();
  EXPECT_TRUE(running.IsRunning());
  EXPECT_THAT(steps.log, ElementsAre("tick@4"));
}

TEST_F(RoutineTest, EndOfFrameAndPhysicsStepWaits) {
  // Awaits the end of the frame and physics steps side by side, to show where each kind of wait
  // resumes within a frame.
  struct Phased : Component {
    std::vector<std::string> log;
    Routine EndTwice() {
      co_await EndOfFrame{};
      log.push_back("end@" + std::to_string(Time::FrameCount()));
      // This wait begins during the end-of-frame pass and must hold until the next frame, not
      // complete in the same pass.
      co_await EndOfFrame{};
      log.push_back("end@" + std::to_string(Time::FrameCount()));
    }
    Routine Steps() {
      for (int i = 0; i < 3; ++i) {
        co_await NextPhysicsStep{};
        log.push_back("step@" + std::to_string(Time::FrameCount()) +
                      (Time::InPhysicsStep() ? " in" : " out"));
      }
    }
  };
  engine.FixedStep(0.01f);
  auto& phased = engine.CreateObject("phased").AddComponent<Phased>();
  world.Frame(0.01);  // 1
  phased.StartRoutine(phased.EndTwice());
  phased.StartRoutine(phased.Steps());
  world.Frame(0.02);  // 2: two physics steps
  world.Frame(0.01);  // 3
  // Both steps of frame 2 come before its end, and the third loop pass has to wait for the step in
  // frame 3.
  EXPECT_THAT(phased.log, ElementsAre("step@2 in", "step@2 in", "end@2", "step@3 in", "end@3"));
}

TEST_F(RoutineTest, NamedDelayedAndRepeatingCalls) {
  int once = 0;
  int repeated = 0;
  world.Frame();
  steps.Invoke("Once", 1.0f, [&] { ++once; });
  steps.InvokeRepeating("Tick", 0.5f, 1.0f, [&] { ++repeated; });
  EXPECT_TRUE(steps.IsInvoking("Once"));
  world.RunFor(1.0, 0.1);
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(steps.IsInvoking("Once"));
  world.RunFor(2.0, 0.1);  // time 3.1: calls at 0.5, 1.5, 2.5
  EXPECT_EQ(repeated, 3);
  steps.CancelInvoke("Other");
  EXPECT_TRUE(steps.IsInvoking("Tick"));
  steps.CancelInvoke("Tick");
  // Long enough to reach the calls due at 3.5 and 4.5, so an unchanged count proves the
  // cancellation.
  world.RunFor(2.0, 0.1);
  EXPECT_EQ(repeated, 3);

  steps.Invoke("A", 0.1f, [&] { ++once; });
  steps.Invoke("B", 0.1f, [&] { ++once; });
  // Without a name, every pending call of the component is cancelled. Both were due after 0.1 s,
  // well within the second that follows.
  steps.CancelInvoke();
  world.RunFor(1.0);
  EXPECT_EQ(once, 1);
}

TEST_F(RoutineTest, RepeatingCallsDoNotDriftWithTheFrameLength) {
  int calls = 0;
  world.Frame();
  // Frames of 0.15 s never land on a multiple of 0.5 s; a drifting timer would lose calls.
  steps.InvokeRepeating("Tick", 0.5f, 0.5f, [&] { ++calls; });
  // Calls fall due at 0.5, 1.0 and so on to 29.5, which makes 59. A timer restarted from the frame
  // it fired in would need four frames, 0.6 s, per call and reach only about 49.
  world.RunFor(29.9, 0.15);
  EXPECT_EQ(calls, 59);
}

}  // namespace
}  // namespace platform::testing
