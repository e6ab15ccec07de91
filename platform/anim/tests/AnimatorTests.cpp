/*
 * Small JSON clip sets and controllers, held as text here, are parsed in memory and then played on
 * figures in a test world. The player's fixture steps that world at sixty frames a second and
 * reads back what the animator did: state names, distance moved, events heard by a listener beside
 * it, and bone rotations. The directional blend tests build controller text around a list of
 * motions and measure one second of travel per case. The data tests take the same texts, spoil one
 * spot and compare the reported problem. Clip lengths, fade times and expected numbers depend on
 * each other, so a change to one of the texts has to be followed through the tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/anim/AnimationListeners.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr float kFrame = 1.0f / 60.0f;

// Idle and Walk loop for a second each; Walk carries the figure 5 units forward and swings the
// left leg; Turn turns it 90 degrees; Kick plays once for half a second and hits at its middle.
constexpr const char* kClips = R"({"clips": {
  "Idle": {"length": 1, "loop": true, "events": [{"time": 0, "handler": "Step"}]},
  "Walk": {"length": 1, "loop": true,
           "rootMotion": {"position": [[0, 0, 0, 0], [1, 0, 0, 5]]},
           "events": [{"time": 0.5, "handler": "Step", "int": 7}],
           "pose": {"LeftUpperLeg": [[0, -30, 0, 0], [0.5, 30, 0, 0], [1, -30, 0, 0]]}},
  "Run": {"length": 0.5, "loop": true, "rootMotion": {"position": [[0, 0, 0, 0], [0.5, 0, 0, 10]]}},
  "Turn": {"length": 1, "loop": false, "rootMotion": {"yaw": [[0, 0], [1, 90]]}},
  "Kick": {"length": 0.5, "events": [{"time": 0.25, "handler": "Hit", "string": "right"}],
           "pose": {"RightUpperLeg": [[0, 20, 0, 0], [0.25, -70, 0, 0], [0.5, 0, 0, 0]]}},
  "Wave": {"length": 1, "loop": true, "pose": {"RightUpperArm": [[0, 0, 0, 120], [1, 0, 0, 120]]}}
}})";

// Other tests lean on the exact wording and order of this text.
// AFaultyFileIsRefusedWholeNamingTheSpot replaces pieces of it by literal search and expects
// problems at transitions.2 (Any to Kick) and transitions.3 (Kick to Idle), so a transition
// inserted before those shifts the indices it looks for.
constexpr const char* kController = R"({
  "clips": "Test",
  "parameters": {"Speed": {"type": "float"}, "Shot": {"type": "trigger"}, "Turning": {"type": "bool"},
                 "Mood": {"type": "int", "default": 2}},
  "layers": [
    {"name": "Base", "default": "Locomotion.Idle",
     "states": {
       "Locomotion.Idle": {"motion": "Idle"},
       "Locomotion.Move": {"blend1d": {"parameter": "Speed", "motions": [[2, "Walk"], [6, "Run"]]}},
       "Turn": {"motion": "Turn"},
       "Kick": {"motion": "Kick"}
     },
     "transitions": [
       {"from": "Locomotion.Idle", "to": "Locomotion.Move", "conditions": [["Speed", "Greater", 0.1]], "duration": 0.2},
       {"from": "Locomotion.Move", "to": "Locomotion.Idle", "conditions": [["Speed", "Less", 0.1]], "duration": 0.2},
       {"from": "Any", "to": "Kick", "conditions": [["Shot"]], "duration": 0.1},
       {"from": "Kick", "to": "Locomotion.Idle", "exitTime": 0.9, "duration": 0.1},
       {"from": "Locomotion.*", "to": "Turn", "conditions": [["Turning"]], "duration": 0},
       {"from": "Turn", "to": "Locomotion.Idle", "exitTime": 1, "duration": 0}
     ]},
    {"name": "Arms", "weight": 0.5, "default": "Wave", "states": {"Wave": {"motion": "Wave"}}}
  ]
})";

// Flattens an event into one string, handler@clip:int followed by the string parameter, so that a
// test can compare order, count and parameters in one go. Kick's event has no int and the string
// "right", which gives "Hit@Kick:0right".
class Recorder final : public Component, public AnimationEventListener {
 public:
  void OnAnimationEvent(const AnimationEvent& event) override {
    heard.push_back(std::string(event.handler) + "@" + std::string(event.clip) + ":" +
                    std::to_string(event.intParameter) + std::string(event.stringParameter));
  }
  std::vector<std::string> heard;
};

// Parses both texts and returns null with the reason in problem if either is refused. The resolver
// ignores the set name it is asked for and parses the clips given here, so the "clips" entry of a
// controller text doesn't choose the data. What it writes to why reaches the caller: the data
// tests expect the clip file's message in problem.
std::shared_ptr<const AnimatorController> Load(const char* controller, const char* clips,
                                               std::string& problem) {
  // An event naming a handler outside this set makes the clips fail to parse, which the "Miss"
  // case below relies on.
  const std::set<std::string, std::less<>> handlers{"Step", "Hit"};
  return ParseController(
      "Test", controller,
      [&](std::string_view, std::string& why) -> std::shared_ptr<const ClipSet> {
        auto set = ParseClipSet("Test", clips, handlers, why);
        return set ? std::make_shared<const ClipSet>(std::move(*set)) : nullptr;
      },
      problem);
}

class AnimatorTest : public ::testing::Test {
 protected:
  // The checks in this constructor are EXPECTs because googletest's ASSERT macros can't be used in
  // one. A controller that failed to load would therefore show up here first and then again in the
  // tests that follow.
  AnimatorTest() : figure(world.GetEngine().CreateObject("Player")) {
    std::string problem;
    controller = Load(kController, kClips, problem);
    EXPECT_EQ(problem, "");
    animator = &figure.AddComponent<Animator>();
    animator->Controller(controller);
    recorder = &figure.AddComponent<Recorder>();
  }

  void Run(float seconds) {
    // Rounds to whole frames, since truncation could lose one when the division lands just under a
    // whole number. Times off the frame grid shift a little: 0.36 s is 21.6 frames and runs 22,
    // while 0.49 s is 29.4 and runs 29.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    world.Frames(frames, kFrame);
  }
  std::string Current(int layer = 0) const {
    return std::string(animator->GetCurrentAnimatorStateInfo(layer).name);
  }
  std::string Next(int layer = 0) const {
    return std::string(animator->GetNextAnimatorStateInfo(layer).name);
  }

  // Has to stay declared before figure: members are initialised in the order of declaration, and
  // figure refers to an object created by this world.
  testing::TestWorld world;
  GameObject& figure;
  std::shared_ptr<const AnimatorController> controller;
  Animator* animator = nullptr;
  Recorder* recorder = nullptr;
};

TEST_F(AnimatorTest, ADampedFloatFollowsTheSpringAndAZeroDampSetsAtOnce) {
  const int speed = Animator::StringToHash("Speed");
  // The test runs its own spring beside the animator's. SmoothDamp updates velocity at each step,
  // so the two agree for 30 steps only if the animator also carries a velocity for the parameter
  // from call to call.
  float expected = 0.0f;
  float velocity = 0.0f;
  for (int i = 0; i < 30; ++i) {
    animator->SetFloat(speed, 4.0f, 0.1f, kFrame);
    expected =
        math::SmoothDamp(expected, 4.0f, velocity, 0.1f, std::numeric_limits<float>::infinity(), kFrame);
    ASSERT_FLOAT_EQ(animator->GetFloat(speed), expected) << "step " << i;
  }
  // Thirty frames are half a second, five times the damp time of 0.1 s, so the spring has all but
  // arrived at 4.
  EXPECT_GT(expected, 3.9f);
  animator->SetFloat(speed, 1.0f, 0.0f, kFrame);
  EXPECT_EQ(animator->GetFloat("Speed"), 1.0f);
  animator->SetFloat(speed, 9.0f, 100000.0f, kFrame);
  EXPECT_NEAR(animator->GetFloat("Speed"), 1.0f, 1e-3f) << "a huge damp time all but freezes it";

  EXPECT_EQ(animator->GetInteger("Mood"), 2) << "the default";
  // A write of the wrong type leaves the parameter as it was, and a name the controller lacks is
  // dropped and reads back as zero. Neither fails loudly.
  animator->SetFloat("Mood", 5.0f);
  EXPECT_EQ(animator->GetInteger("Mood"), 2) << "a float write to an int is ignored";
  animator->SetFloat("Nothing", 5.0f);
  EXPECT_EQ(animator->GetFloat("Nothing"), 0.0f);
}

TEST_F(AnimatorTest, TransitionsCrossFadeAndShowTheirNextState) {
  Run(0.5f);
  EXPECT_EQ(Current(), "Locomotion.Idle");
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "by its short name too";
  animator->SetFloat("Speed", 2.0f);
  Run(kFrame);
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_EQ(Next(), "Locomotion.Move");
  // Speed 2 sits exactly on the blend's first threshold, so the state takes Walk's length of 1 s
  // with no share of Run's 0.5 s.
  EXPECT_NEAR(animator->GetNextAnimatorStateInfo(0).length, 1.0f, 1e-5f) << "Walk alone at speed 2";
  // The 12 frames here cover the 0.2 s fade that the frame before began.
  Run(0.2f);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_EQ(Current(), "Locomotion.Move");
  EXPECT_EQ(Next(), "");

  // A trigger fires once: the one-shot plays, then goes back by its exit time.
  animator->SetFloat("Speed", 0.0f);
  // Fifteen frames hold the 12 of the fade back to Idle with a few to spare, so the trigger is
  // pulled in a settled Idle and Next can show nothing but the kick.
  Run(0.25f);
  animator->SetTrigger("Shot");
  Run(kFrame);
  EXPECT_EQ(Next(), "Kick");
  EXPECT_FALSE(animator->GetBool("Shot")) << "used up by the transition";
  Run(0.1f);
  EXPECT_EQ(Current(), "Kick");
  // Kick's clock already runs while it fades in. About 0.1 s from that fade and 22 frames (0.367
  // s) here pass the exit at 0.9 of half a second, 0.45 s, but end before the 0.1 s fade out is
  // over, so Idle still shows as the next state.
  Run(0.36f);
  EXPECT_EQ(Next(), "Locomotion.Idle") << "at 0.9 of the kick";
  Run(0.1f);
  EXPECT_EQ(Current(), "Locomotion.Idle");

  // Play jumps at once, wherever the machine was.
  animator->Play("Kick", 0, 0.5f);
  // No frame has run since Play, so the jump has to be complete when the call returns: the state,
  // its time and the end of a running transition.
  EXPECT_EQ(Current(), "Kick");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(AnimatorTest, RootMotionMovesTheFigureByTheCurveInItsOwnFrame) {
  // A yaw of 90 degrees turns the clip's forward +z into the world's +x, so motion applied in
  // world axes instead of the figure's own would show up in z.
  figure.GetTransform().Rotation(Quaternion::Euler(0, 90, 0));
  animator->SetFloat("Speed", 2.0f);
  // Thirteen frames get the machine through the 0.2 s fade from Idle. The start is taken after
  // them, so that the distance measured comes from Walk alone.
  Run(0.2f + kFrame);
  const Vector3 start = figure.GetTransform().Position();
  Run(2.0f);
  const Vector3 moved = figure.GetTransform().Position() - start;
  EXPECT_NEAR(moved.x, 10.0f, 0.05f) << "two loops of five units, facing +x";
  EXPECT_NEAR(moved.z, 0.0f, 1e-3f);

  // Halfway between the walk (2) and the run (6), both clips keep step over 0.75 s: half a walk
  // loop (5 units) and half a run loop (10) every 0.75 s, 10 units a second.
  animator->SetFloat("Speed", 4.0f);
  Run(kFrame);
  const Vector3 before = figure.GetTransform().Position();
  Run(1.5f);
  EXPECT_NEAR((figure.GetTransform().Position() - before).x, 15.0f, 0.1f);

  animator->ApplyRootMotion(false);
  // With root motion off the transform must not move at all, hence the exact comparison, while
  // DeltaPosition keeps telling what the clips would have moved.
  const Vector3 held = figure.GetTransform().Position();
  Run(0.5f);
  EXPECT_EQ(figure.GetTransform().Position(), held);
  EXPECT_GT(animator->DeltaPosition().x, 0.0f) << "still reported";

  // A turning clip turns the figure by its yaw.
  animator->ApplyRootMotion(true);
  // "Locomotion.*" matches the Move state the figure is in, and the duration of 0 puts it in Turn
  // after a single frame. The bool is dropped again before the clip ends, otherwise the same
  // transition would take the figure from Idle into a second turn.
  animator->SetBool("Turning", true);
  Run(kFrame);
  animator->SetBool("Turning", false);
  EXPECT_EQ(Current(), "Turn");
  Run(1.0f);
  // The figure already faced 90 degrees and Turn adds its 90. Whatever plays after the turn has no
  // yaw curve and leaves the angle alone.
  EXPECT_NEAR(figure.GetTransform().EulerAngles().y, 180.0f, 1.0f);
}

TEST_F(AnimatorTest, EventsFireOncePerLoopAtTheirTime) {
  Run(2.5f);
  // Idle's event stands at its very start: once on entry and once at each new loop.
  EXPECT_THAT(recorder->heard, ElementsAre("Step@Idle:0", "Step@Idle:0", "Step@Idle:0"));
  recorder->heard.clear();
  animator->Play("Locomotion.Move");
  animator->SetFloat("Speed", 2.0f);
  // Walk's event stands at 0.5 s. These 29 frames stop at 0.483 s, just short of it, and the two
  // that follow reach 0.517 s.
  Run(0.49f);
  EXPECT_THAT(recorder->heard, IsEmpty());
  Run(2 * kFrame);
  EXPECT_THAT(recorder->heard, ElementsAre("Step@Walk:7"));
  // Two more loops of a second add two events to the one already heard.
  Run(2.0f);
  EXPECT_EQ(recorder->heard.size(), 3u);

  recorder->heard.clear();
  animator->Play("Kick");
  // A full second outlasts the half-second kick and its fade back to Idle, so an event raised
  // twice, or raised again on the way out, would be in the list.
  Run(1.0f);
  EXPECT_THAT(recorder->heard, ElementsAre("Hit@Kick:0right")) << "once, at a quarter second";
}

TEST_F(AnimatorTest, ThePoseGoesIntoTheBonesAndLaterLayersOverrideByWeight) {
  GameObject& hips = figure.CreateChild("Hips");
  // Walk has no keys for the hips, so the check below expects them still at this rest position
  // after the pose is written.
  hips.GetTransform().LocalPosition(kHumanBones[0].rest);
  GameObject& leg = hips.CreateChild("LeftUpperLeg");
  GameObject& arm = hips.CreateChild("Chest").CreateChild("RightUpperArm");
  animator->Play("Locomotion.Move");
  animator->SetFloat("Speed", 2.0f);
  // A quarter second is midway between Walk's keys at 0 s (-30 degrees) and 0.5 s (30 degrees),
  // where the leg passes through 0.
  Run(0.25f);
  EXPECT_NEAR(leg.GetTransform().LocalEulerAngles().x, 0.0f, 1.0f) << "halfway from -30 to 30";
  EXPECT_EQ(hips.GetTransform().LocalPosition(), kHumanBones[0].rest);
  // Wave holds the arm at a constant 120 degrees and Walk has no key for it, so half the weight
  // gives 60 whatever the time.
  EXPECT_NEAR(arm.GetTransform().LocalEulerAngles().z, 60.0f, 0.5f) << "the arms layer at weight 0.5";
}

TEST_F(AnimatorTest, TheIKPassTurnsTheHeadAndReachesTheHands) {
  // A chain of bones as a figure has them.
  GameObject& hips = figure.CreateChild("Hips");
  hips.GetTransform().LocalPosition({0, 4.3f, 0});
  GameObject& chest = hips.CreateChild("Chest");
  chest.GetTransform().LocalPosition({0, 1.6f, 0});
  GameObject& head = chest.CreateChild("Head");
  head.GetTransform().LocalPosition({0, 1.6f, 0});
  GameObject& upper = chest.CreateChild("RightUpperArm");
  // With the offsets above, the shoulder stands at (0.85, 6.9, 0). The arm below it is 1.3 + 1.2 =
  // 2.5 units long and the hand's goal about 2.4 away, so the goal can be reached with the elbow
  // slightly bent. A longer distance would make the 0.01 tolerance impossible.
  upper.GetTransform().LocalPosition({0.85f, 1.0f, 0});
  GameObject& lower = upper.CreateChild("RightLowerArm");
  lower.GetTransform().LocalPosition({0, -1.3f, 0});
  GameObject& hand = lower.CreateChild("RightHand");
  hand.GetTransform().LocalPosition({0, -1.2f, 0});

  struct Reach final : Component, AnimatorIKListener {
    void OnAnimatorIK(Animator& animator, int) override {
      animator.SetLookAtWeight(look);
      // The target is at the head's own height, 4.3 + 1.6 + 1.6 = 7.5, and equally far along x and
      // z, so the head needs a plain 45 degree turn without any tilt.
      animator.SetLookAtPosition({20, 7.5f, 20});
      animator.SetIKPositionWeight(AvatarIKGoal::RightHand, grip);
      animator.SetIKPosition(AvatarIKGoal::RightHand, {2.5f, 6.0f, 1.5f});
    }
    float look = 1.0f;
    float grip = 1.0f;
  };
  auto& reach = figure.AddComponent<Reach>();
  Run(kFrame);
  const Vector3 facing = head.GetTransform().Forward();
  EXPECT_NEAR(Vector3::Angle(facing, Vector3(1, 0, 1)), 0.0f, 1.0f) << "45 degrees: within the limit";
  EXPECT_LT(Vector3::Distance(hand.GetTransform().Position(), {2.5f, 6.0f, 1.5f}), 0.01f);
  EXPECT_NEAR(Vector3::Distance(upper.GetTransform().Position(), lower.GetTransform().Position()), 1.3f,
              1e-3f)
      << "the bones keep their lengths";

  // Without goals the clips' pose comes back; half a weight goes half the way from it.
  reach.look = 0.0f;
  reach.grip = 0.0f;
  Run(kFrame);
  EXPECT_NEAR(Vector3::Angle(head.GetTransform().Forward(), Vector3::Forward()), 0.0f, 0.5f);
  // This is where the clips alone put the hand, the base for the half weight below. It still holds
  // a frame later because neither Idle nor Wave moves the arm over time.
  const Vector3 posed = hand.GetTransform().Position();
  reach.grip = 0.5f;
  Run(kFrame);
  const Vector3 halfway = Vector3::Lerp(posed, {2.5f, 6.0f, 1.5f}, 0.5f);
  EXPECT_LT(Vector3::Distance(hand.GetTransform().Position(), halfway), 0.01f);
}

// Four one-second steps of 4 units (ahead, right, back, left), a run ahead of 8 and a stand.
constexpr const char* kStepClips = R"({"clips": {
  "Stand": {"length": 1, "loop": true},
  "Ahead": {"length": 1, "loop": true, "rootMotion": {"position": [[0, 0, 0, 0], [1, 0, 0, 4]]}},
  "AheadRun": {"length": 1, "loop": true, "rootMotion": {"position": [[0, 0, 0, 0], [1, 0, 0, 8]]}},
  "Right": {"length": 1, "loop": true, "rootMotion": {"position": [[0, 0, 0, 0], [1, 4, 0, 0]]}},
  "Back": {"length": 1, "loop": true, "rootMotion": {"position": [[0, 0, 0, 0], [1, 0, 0, -4]]}},
  "Left": {"length": 1, "loop": true, "rootMotion": {"position": [[0, 0, 0, 0], [1, -4, 0, 0]]}}
}})";

// Wraps a list of [heading, speed, clip] entries in a controller whose single state blends them.
// The text is spliced in unchecked, so the refusal tests can pass faulty lists through it.
std::string StepController(const std::string& motions) {
  return R"({"clips": "Test", "parameters": {"Heading": {"type": "float"}, "Pace": {"type": "float"}},
    "layers": [{"name": "Base", "default": "Step", "states": {"Step": {"blendDirectional":
      {"direction": "Heading", "speed": "Pace", "motions": )" +
         motions + "}}}}]}";
}

TEST(DirectionalBlend, MovesAlongTheHeadingAtThePaceWithoutTurning) {
  // Listed out of order, the back-step at +180: the blend sorts and wraps them itself.
  const std::string controller = StepController(
      R"([[90, 1, "Right"], [0, 0, "Stand"], [180, 1, "Back"], [0, 2, "AheadRun"], [-90, 1, "Left"],
          [0, 1, "Ahead"]])");
  std::string problem;
  const auto loaded = Load(controller.c_str(), kStepClips, problem);
  ASSERT_NE(loaded, nullptr) << problem;
  struct Case {
    float heading;
    float pace;
    Vector3 perSecond;
  };
  // A heading of 200 is the same as -160, which lies 20 of the 90 degrees from Back (-180) to Left
  // (-90). Left's share is 0.222 and moves 0.889 units to the left, leaving Back 3.111 of its 4.
  const float off = 4.0f * 20.0f / 90.0f;  // 20 degrees of the way from back to left
  // Clips are mixed linearly between neighbouring headings, and within a heading between its
  // speeds. At 45 and pace 2, half of AheadRun's 8 and half of Right's 4 give (2, 0, 4), since
  // Right has no faster clip. A pace beyond the fastest clip is held there: 90 at 3 still moves 4.
  const Case cases[] = {
      {0, 1, {0, 0, 4}},    {90, 1, {4, 0, 0}},     {-90, 1, {-4, 0, 0}},
      {180, 1, {0, 0, -4}}, {-180, 1, {0, 0, -4}},  {45, 1, {2, 0, 2}},
      {135, 1, {2, 0, -2}}, {-135, 1, {-2, 0, -2}}, {200, 1, {-off, 0, -4 + off}},
      {0, 0.5f, {0, 0, 2}}, {0, 1.5f, {0, 0, 6}},   {90, 0.5f, {2, 0, 0}},
      {90, 3, {4, 0, 0}},   {45, 2, {2, 0, 4}},     {30, 0, {0, 0, 0}},
  };
  testing::TestWorld world;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.heading << " at " << c.pace);
    GameObject& figure = world.GetEngine().CreateObject("Figure");
    // Facing +x: the blend moves him in his own frame.
    figure.GetTransform().Rotation(Quaternion::Euler(0, 90, 0));
    Animator& animator = figure.AddComponent<Animator>();
    animator.Controller(loaded);
    animator.SetFloat("Heading", c.heading);
    animator.SetFloat("Pace", c.pace);
    // Sixty frames make one second, so the distance from the origin can be compared directly with
    // perSecond.
    world.Frames(60, kFrame);
    const Vector3 moved = figure.GetTransform().Position();
    // With the figure turned by 90 degrees its own forward (z) is the world's x and its own right
    // (x) the world's -z, hence the swapped axes and the sign.
    EXPECT_NEAR(moved.x, c.perSecond.z, 0.02f);
    EXPECT_NEAR(moved.z, -c.perSecond.x, 0.02f);
    EXPECT_NEAR(figure.GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    Destroy(figure);
    world.Frame(kFrame);
  }

  // Only a stand and one heading: every heading walks that way, or stands.
  const std::string one = StepController(R"([[0, 0, "Stand"], [90, 1, "Right"]])");
  ASSERT_NE(Load(one.c_str(), kStepClips, problem), nullptr) << problem;
  const std::string standing = StepController(R"([[45, 0, "Stand"]])");
  ASSERT_NE(Load(standing.c_str(), kStepClips, problem), nullptr) << problem;
}

TEST(DirectionalBlend, AFaultyBlendIsRefused) {
  struct Case {
    const char* motions;
    const char* problem;
  };
  // Besides plain range errors, two entries clash when heading and speed are both equal, and -180
  // and 180 count as one heading. Standing clips have no direction, so two of them clash even at
  // different headings.
  const Case cases[] = {
      {R"([[190, 1, "Right"]])", "a heading from -180 to 180 and a speed of 0 or more"},
      {R"([[0, -1, "Ahead"]])", "a heading from -180 to 180"},
      {R"([[0, 1, "Ahead"], [0, 1, "AheadRun"]])",
       "at layers.0.states.Step.blendDirectional.motions.1: a heading's"},
      {R"([[-180, 1, "Back"], [180, 1, "Back"]])", "a heading's speeds must differ"},
      {R"([[0, 0, "Stand"], [90, 0, "Stand"]])", "one standing motion at most"},
      {R"([[0, 1]])", "wants [heading, speed, clip]"},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_EQ(Load(StepController(c.motions).c_str(), kStepClips, problem), nullptr) << c.motions;
    EXPECT_THAT(problem, HasSubstr(c.problem));
  }
  std::string problem;
  // Written out in full because StepController puts a speed entry into each text it builds.
  const std::string noSpeed = std::string(R"({"clips": "Test", "parameters": {"Heading": {"type": "float"}},
    "layers": [{"name": "Base", "default": "Step", "states": {"Step": {"blendDirectional":
      {"direction": "Heading", "motions": [[0, 1, "Ahead"]]}}}}]})");
  EXPECT_EQ(Load(noSpeed.c_str(), kStepClips, problem), nullptr);
  EXPECT_THAT(problem, HasSubstr("a directional blend wants direction, speed and motions"));
}

TEST(AnimationData, AFaultyFileIsRefusedWholeNamingTheSpot) {
  struct Case {
    const char* controller;
    const char* clips;
    const char* problem;
  };
  const std::string good = kController;
  // Replaces the first match in a copy of the good controller. If the wording of kController
  // changes and the piece is no longer found, replace throws std::out_of_range, so the case can't
  // quietly test an unspoiled file.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::string unknownState =
      with(R"("to": "Kick", "conditions": [["Shot"]])", R"("to": "Kock", "conditions": [["Shot"]])");
  const std::string unknownParameter = with(R"([["Shot"]])", R"([["Shoot"]])");
  const std::string wrongMode = with(R"([["Speed", "Greater", 0.1]])", R"([["Speed", "Equals", 0.1]])");
  const std::string nowhere = with(R"("from": "Kick", "to": "Locomotion.Idle", "exitTime": 0.9)",
                                   R"("from": "Kick", "exitTime": 0.9)");
  const std::string noClip = with(R"({"motion": "Turn"})", R"({"motion": "Spin"})");
  const std::string clipsBadHandler =
      std::string(kClips).replace(std::string(kClips).find("\"Hit\""), 5, "\"Miss\"");
  // Moves Walk's second key from 0.5 to 0, the time of the first one. Equal times are refused too:
  // keys have to increase strictly.
  const std::string clipsBackwards =
      std::string(kClips).replace(std::string(kClips).find("[0.5, 30, 0, 0]"), 15, "[0.0, 30, 0, 0]");
  // The cases hold bare pointers into the strings above, which is why those are named locals that
  // live to the end of the test and not temporaries.
  const Case cases[] = {
      {unknownState.c_str(), kClips,
       "Animation/Controllers/Test.json at layers.0.transitions.2.to: goes to or from no state"},
      {unknownParameter.c_str(), kClips, "at layers.0.transitions.2.conditions.0: names no parameter"},
      {wrongMode.c_str(), kClips, "does not fit the parameter's type"},
      {nowhere.c_str(), kClips, "at layers.0.transitions.3: a transition goes nowhere"},
      {noClip.c_str(), kClips, "at layers.0.states.Turn.motion: names no clip"},
      {kController, clipsBadHandler.c_str(),
       "Animation/Clips/Test.json at clips.Kick.events.0.handler: names no known handler"},
      {kController, clipsBackwards.c_str(), "at clips.Walk.pose.LeftUpperLeg: keys must go forward in time"},
      {"{not json", kClips, "Animation/Controllers/Test.json: is not JSON"},
  };
  for (const Case& c : cases) {
    // A fresh string per case, so a message left by an earlier case can't satisfy the check.
    std::string problem;
    EXPECT_EQ(Load(c.controller, c.clips, problem), nullptr) << c.problem;
    EXPECT_THAT(problem, HasSubstr(c.problem));
  }
}

TEST(AnimationData, AFigureWithoutAControllerStandsStillAndTheShippedDataLoads) {
  testing::TestWorld world;
  GameObject& figure = world.GetEngine().CreateObject("Figure");
  auto& animator = figure.AddComponent<Animator>();
  testing::LogCapture capture;
  EXPECT_FALSE(animator.Controller("NoSuchController"));
  // The second request is refused again but must not log again, so code that keeps asking for a
  // bad controller doesn't flood the log.
  EXPECT_FALSE(animator.Controller("NoSuchController"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << "one line for the refused file";
  animator.SetFloat("Speed", 3.0f);
  animator.Play("Run");
  world.Frames(10);
  EXPECT_EQ(figure.GetTransform().Position(), Vector3::Zero());
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "");

  // The list names the problems found in the shipped files, so this test also fails when that data
  // is broken, not just the code.
  EXPECT_THAT(world.Animation().CheckShippedData(), IsEmpty());
}

}  // namespace
}  // namespace platform
