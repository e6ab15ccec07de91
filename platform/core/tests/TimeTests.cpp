/*
 * Drives the engine by hand with frames of chosen length and checks what the Time functions and
 * the physics steps make of them. Scaled time advances by the frame length times the scale and is
 * capped for long frames, while unscaled time takes the full length. The wall clock is a separate
 * source that the test world moves along with its frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/testing/LogCapture.h"
#include "platform/core/tests/Recorder.h"
#include "platform/testing/TestWorld.h"

namespace platform::testing {
namespace {

class TimeTest : public RecordingTest {};

TEST_F(TimeTest, ScaledAndUnscaledTimeAndTheFrameDelta) {
  world.Frames(3, 0.1);
  EXPECT_NEAR(Time::Elapsed(), 0.3, 1e-9);
  EXPECT_NEAR(Time::Delta(), 0.1, 1e-6);
  engine.TimeScale(0.5f);
  world.Frames(2, 0.1);
  // The scale affects only the frames after it was set: 0.3 + 2 * 0.1 * 0.5 = 0.4.
  EXPECT_NEAR(Time::Elapsed(), 0.4, 1e-9);
  EXPECT_NEAR(Time::UnscaledElapsed(), 0.5, 1e-9);
  EXPECT_NEAR(Time::Delta(), 0.05, 1e-6);
  EXPECT_NEAR(Time::UnscaledDelta(), 0.1, 1e-6);
  EXPECT_EQ(Time::FrameCount(), 5u);
}

TEST_F(TimeTest, PhysicsStepsFollowScaledTimeAndReadTheFixedStepAsDelta) {
  auto& recorder = engine.CreateObject("a").AddComponent<Recorder>(log, "a");
  // Slightly shorter than 1/60 s, so a second holds 60.02 steps and rounding cannot lose the
  // sixtieth.
  Time::FixedStep(0.01666f);
  world.RunFor(1.0, 1.0 / 60.0);
  EXPECT_EQ(recorder.physicsSteps, 60);
  EXPECT_FLOAT_EQ(recorder.lastDelta, 1.0f / 60.0f) << "update reads the frame delta";

  struct StepDelta : Component {
    float seen = 0.0f;
    bool inside = false;
    void OnPhysicsStep() override {
      seen = Time::Delta();
      inside = Time::InPhysicsStep();
    }
  };
  auto& step = engine.CreateObject("b").AddComponent<StepDelta>();
  // 0.05 s covers three steps of 0.01666 s, so the step callback is sure to run.
  world.Frame(0.05);
  EXPECT_FLOAT_EQ(step.seen, 0.01666f);
  EXPECT_TRUE(step.inside);
  EXPECT_FALSE(Time::InPhysicsStep());

  engine.TimeScale(0.0f);
  const int before = recorder.physicsSteps;
  const double frozen = Time::Elapsed();
  world.RunFor(1.0);
  EXPECT_EQ(recorder.physicsSteps, before) << "a time scale of 0 stops physics";
  EXPECT_EQ(Time::Elapsed(), frozen);
  // 60 frames, one more and then 60 during the freeze make 121.
  EXPECT_EQ(recorder.updates, 121) << "frames go on";
}

TEST_F(TimeTest, ALongStallCountsAsAtMostAThirdOfASecond) {
  auto& recorder = engine.CreateObject("a").AddComponent<Recorder>(log, "a");
  world.Frame(10.0);
  EXPECT_NEAR(Time::Elapsed(), 1.0 / 3.0, 1e-6);
  EXPECT_NEAR(Time::UnscaledElapsed(), 10.0, 1e-9);
  EXPECT_EQ(recorder.physicsSteps, 16);  // 0.333 s of 0.02 s steps
}

TEST_F(TimeTest, RefusesSettingsThatWouldBreakTheLoop) {
  LogCapture capture;
  engine.TimeScale(-1.0f);
  engine.TimeScale(std::nanf(""));
  engine.FixedStep(0.0f);
  engine.FixedStep(-0.02f);
  engine.FixedStep(INFINITY);
  world.Frame(-1.0);
  world.Frame(std::nan(""));
  // Five settings were refused, which accounts for the count; the two bad frame lengths add no
  // warning and leave the elapsed time at 0.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 5u);
  EXPECT_EQ(Time::Scale(), 1.0f);
  EXPECT_EQ(Time::FixedStep(), 0.02f);
  EXPECT_EQ(Time::Elapsed(), 0.0);
}

TEST_F(TimeTest, TheWallClockIsInjectableAndKeepsUtcAndLocalApart) {
  using namespace std::chrono;
  const TimePoint start = TestWorld::DefaultStart();
  EXPECT_EQ(Time::UtcNow(), start);
  world.Clock().SetUtcOffset(minutes(90));
  EXPECT_EQ(Time::LocalNow(), start + minutes(90));
  world.RunFor(2.0, 0.5);
  EXPECT_EQ(Time::UtcNow(), start + seconds(2)) << "the test clock moves with the frames";
  world.Clock().Advance(hours(24));
  EXPECT_EQ(floor<days>(Time::UtcNow()), floor<days>(start) + days(1));

  SystemWallClock system;
  const auto now = time_point_cast<milliseconds>(system_clock::now());
  EXPECT_LE(abs(system.UtcNow() - now), seconds(1));
  // Real time zones reach 14 hours from UTC, so 15 leaves room on any machine.
  EXPECT_LE(abs(system.UtcOffset(now)), hours(15));
}

}  // namespace
}  // namespace platform::testing
