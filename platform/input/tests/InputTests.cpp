/*
 * Queues raw events on the Input of a test world, runs frames, and checks what the game could read
 * after each one. Nothing queued shows up until Frame has run, so every test alternates queueing,
 * stepping and expecting, and the order of those calls is part of what is checked. The last test
 * also adds a component that reads the press flag from inside physics steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/testing/TestWorld.h"

namespace platform::testing {
namespace {

class InputTest : public ::testing::Test {
 protected:
  // Must stay declared before input: members are initialised in this order, and input refers to
  // the Input the world hands out.
  TestWorld world;
  platform::Input& input = world.GetInput();

  TouchPhase PhaseOf(int id) const {
    for (const Touch& touch : input.Touches()) {
      if (touch.id == id) return touch.phase;
    }
    // ADD_FAILURE marks the test failed yet lets the function go on, which it needs because it
    // must return a value.
    ADD_FAILURE() << "no touch " << id;
    return TouchPhase::Cancelled;
  }
};

TEST_F(InputTest, ATouchGoesThroughItsPhasesOneFrameEach) {
  input.QueueTouchDown(7, {100, 100});
  EXPECT_EQ(input.TouchCount(), 0u) << "events wait for the input phase";
  world.Frame();
  EXPECT_EQ(PhaseOf(7), TouchPhase::Began);
  EXPECT_TRUE(input.PressedThisFrame());
  world.Frame();
  EXPECT_EQ(PhaseOf(7), TouchPhase::Stationary);
  EXPECT_FALSE(input.PressedThisFrame());
  input.QueueTouchMove(7, {110, 95});
  input.QueueTouchMove(7, {120, 90});
  // Both moves land in one frame and add up: the delta runs from (100, 100) to (120, 90), not just
  // along the last leg of (10, -5).
  world.Frame();
  EXPECT_EQ(PhaseOf(7), TouchPhase::Moved);
  EXPECT_EQ(input.FirstTouch()->delta, Vector2(20, -10));
  input.QueueTouchUp(7, {125, 90});
  world.Frame();
  EXPECT_EQ(PhaseOf(7), TouchPhase::Ended);
  EXPECT_EQ(input.FirstTouch()->position, Vector2(125, 90));
  world.Frame();
  EXPECT_EQ(input.TouchCount(), 0u);
}

TEST_F(InputTest, ATapInsideOneFrameStillShowsItsBeginningAndItsEnd) {
  input.QueueTouchDown(1, {10, 10});
  input.QueueTouchMove(1, {12, 10});
  // Down, move and up arrive together, so the end has to wait a frame for Began to be seen.
  input.QueueTouchUp(1, {14, 10});
  world.Frame();
  EXPECT_EQ(PhaseOf(1), TouchPhase::Began);
  world.Frame();
  EXPECT_EQ(PhaseOf(1), TouchPhase::Ended);
  EXPECT_EQ(input.FirstTouch()->position, Vector2(14, 10));
}

TEST_F(InputTest, ACancelledTouchOrALostFocusEndsEverythingAsARelease) {
  input.QueueTouchDown(1, {10, 10});
  input.QueueTouchDown(2, {20, 20});
  input.QueueMouseButton(MouseButton::Left, true, {5, 5});
  input.QueueBackKey(true);
  world.Frame();
  input.QueueTouchCancel(1);
  world.Frame();
  EXPECT_EQ(PhaseOf(1), TouchPhase::Cancelled);
  EXPECT_EQ(PhaseOf(2), TouchPhase::Stationary);

  input.QueueFocusLost();
  world.Frame();
  EXPECT_EQ(PhaseOf(2), TouchPhase::Cancelled);
  EXPECT_TRUE(input.MouseButtonUp(MouseButton::Left));
  EXPECT_FALSE(input.MouseButtonHeld(MouseButton::Left));
  EXPECT_FALSE(input.BackHeld());
  world.Frame();
  // The release lasts one frame, so both the cancelled touch and the button's up flag are gone
  // now.
  EXPECT_EQ(input.TouchCount(), 0u);
  EXPECT_FALSE(input.MouseButtonUp(MouseButton::Left));
}

TEST_F(InputTest, ButtonsTheBackKeyTextAndKeysLastOneFrame) {
  input.QueueMouseButton(MouseButton::Right, true, {1, 2});
  input.QueueBackKey(true);
  input.QueueText("Pé");
  // A second text event in the same frame is appended to the first, not put in its place.
  input.QueueText("!");
  input.QueueKey(Key::Backspace);
  world.Frame();
  EXPECT_TRUE(input.MouseButtonDown(MouseButton::Right));
  EXPECT_FALSE(input.PressedThisFrame()) << "only the left button counts as a press";
  EXPECT_TRUE(input.BackPressed());
  EXPECT_EQ(input.TypedText(), "Pé!");
  EXPECT_THAT(input.KeysPressed(), ::testing::ElementsAre(Key::Backspace));
  EXPECT_EQ(input.MousePosition(), Vector2(1, 2));
  world.Frame();
  EXPECT_FALSE(input.MouseButtonDown(MouseButton::Right));
  EXPECT_TRUE(input.MouseButtonHeld(MouseButton::Right));
  EXPECT_FALSE(input.BackPressed());
  EXPECT_TRUE(input.BackHeld());
  EXPECT_TRUE(input.TypedText().empty());
  EXPECT_TRUE(input.KeysPressed().empty());
}

// Counts the physics steps that saw a press.
class StepReader : public Component {
 public:
  int stepsThatSawPress = 0;
  int steps = 0;

 protected:
  void OnPhysicsStep() override {
    ++steps;
    if (platform::Input::Current().PressedForPhysicsStep()) ++stepsThatSawPress;
  }
};

TEST_F(InputTest, EachPressReachesExactlyOnePhysicsStep) {
  auto& reader = world.GetEngine().CreateObject("reader").AddComponent<StepReader>();
  world.Frame(0.02);
  input.QueueTouchDown(1, {0, 0});
  world.Frame(0.06);  // the press lands after this frame's steps...
  EXPECT_EQ(reader.stepsThatSawPress, 0);
  world.Frame(0.06);  // ...and the first of the next three sees it
  EXPECT_EQ(reader.stepsThatSawPress, 1);

  world.GetEngine().TimeScale(0.0f);
  input.QueueMouseButton(MouseButton::Left, true, {0, 0});
  // The step flag is cleared after a physics step, so with none running it has to survive three
  // input phases.
  world.Frames(3);  // no steps while time stands still: the press waits
  world.GetEngine().TimeScale(1.0f);
  world.Frame(0.06);
  // The count runs on from the first half: one touch press plus one mouse press.
  EXPECT_EQ(reader.stepsThatSawPress, 2);
}

}  // namespace
}  // namespace platform::testing
