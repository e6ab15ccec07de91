// A footballer's legs on the shipped footballer animations: the angle to the destination turned
// into the locomotion parameters, the look flag and its pending event, the pose a header keeps,
// the head turning to the ball, the faster run, one-shots waiting for their state and their
// length, chained and superseded one-shots, a one-shot the animator never enters, and walks to
// a destination driven from the physics step, turning to it or watching a point elsewhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidFigure.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/testing/TestWorld.h"
#include "plays3d/BallShooter.h"
#include "plays3d/MoveIAController.h"
#include "plays3d/NPCBaseController.h"

namespace {

using platform::Animator;
using platform::GameObject;
using platform::Quaternion;
using platform::Vector3;

// One frame at 60 a second. Time checks allow 1.5 * kFrame, a frame and a half or 0.025 s, since
// callbacks are only heard on frame boundaries.
constexpr double kFrame = 1.0 / 60.0;
// Radians in one degree: multiply to feed sin and cos, divide to turn the result of acos back into
// degrees.
constexpr float kDegrees = 3.14159265f / 180.0f;

// What the footballer's states heard from his legs, with the scaled time it came.
struct Heard {
  std::string what;
  double at;
};

// Calls moveWithSpeed from the physics step, as the states do: walks to the destination and stops
// within `arrive` units of it, or makes only `calls` calls when that is set.
class Stepper final : public platform::Component {
 public:
  void OnPhysicsStep() override {
    // Only a positive count is run down, so the default of -1 never reaches zero and puts no limit
    // on the calls.
    if (!mover || calls == 0) return;
    if (calls > 0) --calls;
    const Vector3 to = mover->destIAPosition - GetTransform().Position();
    // Height is left out of the distance, so only the ground counts. Inside `arrive` the calls go
    // on with speed 0 and still pass lookAt. A negative `arrive` can never be reached, because a
    // magnitude is at least 0, so the full speed is asked for even on the destination.
    mover->moveWithSpeed(Vector3(to.x, 0.0f, to.z).Magnitude() > arrive ? speed : 0.0f, lookAt);
  }
  MoveIAController* mover = nullptr;
  std::optional<Vector3> lookAt;
  float speed = 2.0f;
  float arrive = 1.5f;
  int calls = -1;
};

// SetUp puts a ball and a complete footballer into a fresh world for each test. Tests hand
// callbacks made by Note to the legs, run frames, and then read `heard` through Count, FirstAt and
// RunUntilHeard to see what was called, how often and when.
class MoveIAControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Engine& engine = world.GetEngine();
    ball = &engine.CreateObject("oBall");
    ball->Tag(BallShooter::kTag);
    ball->AddComponent<BallShooter>();
    // Far off on the -z side while he faces +z, well away from the walks, which stay within about
    // 30 units of the origin. The head test moves it to where it needs it.
    ball->GetTransform().Position({0.0f, 0.0f, -500.0f});
    {
      // As in the footballer's prefab: every part is there when the legs wake.
      platform::Engine::Batch batch(engine);
      figure = &engine.CreateObject("Jugador");
      figure->AddComponent<platform::HumanoidFigure>();
      animator = &figure->AddComponent<Animator>();
      EXPECT_TRUE(animator->Controller("Footballer"));
      // Only the callbacks' argument: his states stay out of these tests.
      figure->AddComponent<NPCBaseController>().Enabled(false);
      mover = &figure->AddComponent<MoveIAController>();
    }
    // Must come after the batch's scope has closed, so that these frames run on a figure with all
    // its parts.
    world.Frames(3, kFrame);
  }

  double Now() { return world.GetEngine().Time().elapsed; }

  // The time is read when the callback runs, not when it is made. It captures the fixture itself,
  // and ignores both arguments.
  AnimDelegateFunc Note(std::string what) {
    return [this, what](NPCBaseController&, MoveIAController&) { heard.push_back({what, Now()}); };
  }
  int Count(std::string_view what) const {
    int count = 0;
    for (const Heard& h : heard) count += h.what == what ? 1 : 0;
    return count;
  }
  // Gives -1 for something never heard. Less the time of the request that is negative, so the
  // timing checks fail on it instead of passing by chance.
  double FirstAt(std::string_view what) const {
    for (const Heard& h : heard) {
      if (h.what == what) return h.at;
    }
    return -1.0;
  }
  // Frames until `what` is heard, for at most `seconds`.
  bool RunUntilHeard(std::string_view what, double seconds = 5.0) {
    // The count is checked before each frame, so a label already in `heard` returns true without
    // running any. Clear `heard` before waiting for the same label again.
    for (double run = 0.0; run < seconds && Count(what) == 0; run += kFrame) world.Frame(kFrame);
    return Count(what) > 0;
  }

  Vector3 Position() const { return figure->GetTransform().Position(); }

  platform::testing::TestWorld world;
  GameObject* ball = nullptr;
  GameObject* figure = nullptr;
  Animator* animator = nullptr;
  MoveIAController* mover = nullptr;
  std::vector<Heard> heard;
};

// No frame runs between the cases, so he neither moves nor turns and each offset is measured from
// the same facing. The expected angular speed is the direction divided by 0.35: 10 / 0.35 =
// 28.5714 and 180 / 0.35 = 514.2857.
TEST_F(MoveIAControllerTest, TheAngleToTheDestinationBecomesDirectionAngularSpeedAndIdleTurn) {
  struct Case {
    const char* name;
    Vector3 offset;  // from the footballer, who faces +z
    float direction;
    float angularSpeed;
    // True for the small angles: 10 degrees to either side sets it and 20 clears it, so the limit
    // lies between them.
    bool idleTurn;
  };
  // Zero degrees is +z, straight ahead, and positive angles go towards +x, his right: at(10) is
  // about (1.74, 0, 9.85).
  const auto at = [](float degrees) {
    return Vector3(10.0f * std::sin(degrees * kDegrees), 0.0f, 10.0f * std::cos(degrees * kDegrees));
  };
  // In order: "IdleTurn" is written only when it changes, so it must follow the cases both ways.
  const Case cases[] = {
      {"ahead", {0, 0, 10}, 0.0f, 0.0f, true},
      {"behind: no side, so the sign is +", {0, 0, -10}, 180.0f, 514.2857f, false},
      {"10 to the right", at(10), 10.0f, 28.5714f, true},
      {"20 to the right", at(20), 20.0f, 57.1429f, false},
      {"10 to the left", at(-10), -10.0f, -28.5714f, true},
      {"20 to the left", at(-20), -20.0f, -57.1429f, false},
      {"ahead and as high as far: the height counts", {0, 10, 10}, 45.0f, 128.5714f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mover->destIAPosition = Position() + c.offset;
    mover->moveWithSpeed(1.0f);
    // Standing in Locomotion.Idle, nothing is damped.
    EXPECT_NEAR(animator->GetFloat("Direction"), c.direction, 1e-3f);
    EXPECT_NEAR(animator->GetFloat("AngularSpeed"), c.angularSpeed, 1e-2f);
    EXPECT_EQ(animator->GetBool("IdleTurn"), c.idleTurn);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);
  }
}

// Both speeds leave "Speed" at 0, and "Direction" tells them apart: -3 still works out the 20
// degrees to the destination, while 0 clears it.
TEST_F(MoveIAControllerTest, ANegativeSpeedStandsWhileExactlyZeroResets) {
  struct Case {
    float speed;
    float direction;  // the destination lies 20 degrees to the right
  };
  for (const Case c : {Case{-3.0f, 20.0f}, Case{0.0f, 0.0f}}) {
    SCOPED_TRACE(c.speed);
    mover->destIAPosition =
        Position() + Vector3(10.0f * std::sin(20 * kDegrees), 0, 10.0f * std::cos(20 * kDegrees));
    // Gives both parameters non-zero values first, so that the zeros read below can only come from
    // the second call.
    mover->moveWithSpeed(2.0f);
    mover->moveWithSpeed(c.speed);
    EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
    EXPECT_NEAR(animator->GetFloat("Direction"), c.direction, 1e-3f);
  }
}

TEST_F(MoveIAControllerTest, LookingAtAPointFacesItAndStoppingDropsTheLookAndItsPendingEvent) {
  mover->destIAPosition = Position() + Vector3(0, 0, 10);
  // The point lies to his right and 5 units up. Facing it turns him 90 degrees to the right
  // without tilting him, which leaves the destination, straight ahead until now, at -90.
  mover->moveWithSpeed(2.0f, Vector3(10.0f, 5.0f, 0.0f));
  const Vector3 forward = figure->GetTransform().Forward();
  EXPECT_NEAR(forward.x, 1.0f, 1e-4f) << "turned at once, level, to the point";
  EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
  EXPECT_TRUE(animator->GetBool("LookAtMotion"));
  EXPECT_NEAR(animator->GetFloat("Direction"), -90.0f, 1e-3f) << "the destination is now on his left";

  const int hight = Animator::StringToHash("Hight");
  // Left pending while the look flag is still on, the one condition here in which stopping loses
  // the event.
  mover->setAnimatorValue(hight, 1.0f, Note("event"));
  mover->moveWithSpeed(0.0f);
  EXPECT_FALSE(animator->GetBool("LookAtMotion"));
  for (const char* name : {"Speed", "AngularSpeed", "Direction"})
    EXPECT_EQ(animator->GetFloat(name), 0.0f) << name;
  mover->callEventAnimDelegate();
  EXPECT_EQ(Count("event"), 0) << "clearing the look replaced the pending event";

  // Without a look to clear, stopping leaves the pending event, which is heard once.
  mover->setAnimatorValue(hight, 1.0f, Note("event"));
  // The flag is already off from the stop above, so this one has no look to clear and does not
  // touch the event.
  mover->moveWithSpeed(0.0f);
  mover->callEventAnimDelegate();
  mover->callEventAnimDelegate();
  EXPECT_EQ(Count("event"), 1);
}

// The pose is held from the moment the animator has taken the state, hence the frame before the
// values are noted. Both an ordinary walk with a look and a negative speed are tried, as they set
// the parameters differently.
TEST_F(MoveIAControllerTest, AHeaderOrABicycleKickKeepsItsPoseWhateverTheStatesAsk) {
  for (const AnimState anim : {AnimState::RemateCabeza, AnimState::RemateChilena}) {
    SCOPED_TRACE(AnimStateName(anim));
    mover->doAnim(anim, false, Note("end"));
    world.Frame(kFrame);
    ASSERT_EQ(mover->CurrentAnimState(), anim);
    const float speed = animator->GetFloat("Speed");
    const float direction = animator->GetFloat("Direction");
    const Quaternion facing = figure->GetTransform().Rotation();
    mover->destIAPosition = Position() + Vector3(10, 0, -10);
    mover->moveWithSpeed(5.0f, Vector3(-10, 0, 3));
    mover->moveWithSpeed(-1.0f);
    EXPECT_EQ(animator->GetFloat("Speed"), speed);
    EXPECT_EQ(animator->GetFloat("Direction"), direction);
    EXPECT_FALSE(animator->GetBool("LookAtMotion"));
    EXPECT_EQ(figure->GetTransform().Rotation(), facing);
    ASSERT_TRUE(RunUntilHeard("end"));
    // Otherwise the second animation's wait would be met at once by the first one's "end".
    heard.clear();
    // Once it is over the legs answer again.
    mover->moveWithSpeed(5.0f);
    EXPECT_NE(animator->GetFloat("Speed"), speed);
    // Brings the legs back to rest, so that the next animation starts from a speed of 0.
    mover->moveWithSpeed(0.0f);
  }
}

// The weight is the distance over 40, held to 1: 10 / 40 = 0.25, 20 / 40 = 0.5, and 65 gives 1.
TEST_F(MoveIAControllerTest, TheHeadLooksAtTheBallHarderTheFurtherItIs) {
  struct Case {
    float distance;
    float weight;
  };
  for (const Case c : {Case{10, 0.25f}, Case{20, 0.5f}, Case{40, 1.0f}, Case{65, 1.0f}}) {
    SCOPED_TRACE(c.distance);
    const Vector3 at = Position() + Vector3(0, 0, c.distance);
    ball->GetTransform().Position(at);
    mover->OnAnimatorIK(*animator, 0);
    EXPECT_FLOAT_EQ(animator->LookAtWeight(), c.weight);
    EXPECT_EQ(animator->LookAtPosition(), at);
  }
  // The ball is still 65 units away, where the weight was 1, so the 0 below comes from the switch
  // and not from the distance.
  mover->EnableIK(false);
  world.Frame(kFrame);
  mover->OnAnimatorIK(*animator, 0);
  EXPECT_EQ(animator->LookAtWeight(), 0.0f);
}

TEST_F(MoveIAControllerTest, UltraRunPlaysEverythingFaster) {
  // On comes first, so that the pass with off shows the speed coming back from 1.45 and not merely
  // its starting value.
  for (const bool on : {true, false}) {
    mover->UltraRunMode(on);
    EXPECT_EQ(mover->isUltraRun(), on);
    EXPECT_FLOAT_EQ(animator->Speed(), on ? 1.45f : 1.0f);
  }
}

TEST_F(MoveIAControllerTest, AOneShotWaitsForItsStateThenItsLengthThenCallsBack) {
  const double asked = Now();
  mover->doAnim(AnimState::ShootIdle, false, Note("end"), Note("impact"));
  EXPECT_FALSE(animator->ApplyRootMotion());
  EXPECT_EQ(animator->GetInteger("AnimState"), 1);
  EXPECT_EQ(mover->CurrentAnimState(), AnimState::None) << "the animator has not taken it yet";

  world.Frame(kFrame);
  ASSERT_EQ(mover->CurrentAnimState(), AnimState::ShootIdle);
  // Read from the next state, because the one-shot is still fading in over locomotion.
  const float length = animator->GetNextAnimatorStateInfo(0).length;
  EXPECT_GT(length, 0.0f);
  EXPECT_FLOAT_EQ(mover->CurrentAnimLength(), length);
  EXPECT_EQ(animator->GetInteger("AnimState"), 0) << "cleared, so that it does not play again";

  ASSERT_TRUE(RunUntilHeard("end"));
  // The clip's strike comes 0.2 s into it, and it starts on the frame after the request.
  EXPECT_NEAR(FirstAt("impact") - asked, 0.2 + kFrame, 1.5 * kFrame);
  // One frame for the animator to take the request, then the clip's whole length.
  EXPECT_NEAR(FirstAt("end") - asked, kFrame + length, 1.5 * kFrame);
  EXPECT_EQ(Count("impact"), 1);
  EXPECT_EQ(Count("end"), 1);
  EXPECT_EQ(mover->CurrentAnimState(), AnimState::None);
  EXPECT_EQ(mover->CurrentAnimLength(), 0.0f);
  EXPECT_TRUE(animator->ApplyRootMotion());
  world.RunFor(0.5, kFrame);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Locomotion.Idle"));
}

TEST_F(MoveIAControllerTest, AOneShotChainedFromAnEndKeepsTheRootMotionItAskedFor) {
  // Starts as a state neither one-shot uses, so finding None afterwards proves that the callback
  // ran and read it.
  AnimState seenAtEnd = AnimState::Giro180;
  mover->doAnim(AnimState::ControlParadoBajo, true, [&](NPCBaseController&, MoveIAController& legs) {
    heard.push_back({"control", Now()});
    seenAtEnd = legs.CurrentAnimState();
    // Asked for from inside the control's own end callback. If the control gave root motion back
    // after calling it, that would undo the `false` passed here.
    legs.doAnim(AnimState::ShootIdle, false, Note("shot"));
  });
  EXPECT_TRUE(animator->ApplyRootMotion());
  ASSERT_TRUE(RunUntilHeard("control"));
  EXPECT_EQ(seenAtEnd, AnimState::None) << "the control's fields are handed back before its callback";
  EXPECT_FALSE(animator->ApplyRootMotion()) << "the shot asked for it off";
  // The shot's state comes once the control has faded out.
  for (int frame = 0; frame < 30 && mover->CurrentAnimState() != AnimState::ShootIdle; ++frame) {
    world.Frame(kFrame);
    ASSERT_FALSE(animator->ApplyRootMotion()) << frame;
  }
  EXPECT_EQ(mover->CurrentAnimState(), AnimState::ShootIdle);
  ASSERT_TRUE(RunUntilHeard("shot"));
  EXPECT_EQ(mover->CurrentAnimState(), AnimState::None);
  EXPECT_TRUE(animator->ApplyRootMotion());
}

TEST_F(MoveIAControllerTest, ANewerOneShotSupersedesOneStillWaitingAndBothAreHeard) {
  // Asks for root motion on and the next request for it off, with no frame between, so the check
  // below shows which of the two won.
  mover->doAnim(AnimState::ShootIdle, true, Note("shot"));
  mover->doAnim(AnimState::ControlParadoPecho, false, Note("control"));
  world.Frame(kFrame);
  EXPECT_EQ(Count("shot"), 1) << "the shot's requester hears that it is over at once";
  EXPECT_EQ(mover->CurrentAnimState(), AnimState::ControlParadoPecho);
  EXPECT_FALSE(animator->ApplyRootMotion()) << "the superseded request hands nothing back";
  ASSERT_TRUE(RunUntilHeard("control"));
  EXPECT_EQ(Count("shot"), 1);
  EXPECT_EQ(mover->CurrentAnimState(), AnimState::None);
  EXPECT_TRUE(animator->ApplyRootMotion());
}

TEST_F(MoveIAControllerTest, AOneShotTheAnimatorNeverEntersIsGivenUpAfterASecond) {
  // An animator that stands still never takes the request.
  animator->Enabled(false);
  const double asked = Now();
  mover->doAnim(AnimState::ShootIdle, false, Note("end"));
  // Just short of the one-second limit: the request must still stand, with its number set and
  // nobody called.
  world.RunFor(0.9, kFrame);
  EXPECT_EQ(Count("end"), 0);
  EXPECT_EQ(animator->GetInteger("AnimState"), 1);
  ASSERT_TRUE(RunUntilHeard("end", 0.5));
  EXPECT_NEAR(FirstAt("end") - asked, 1.0, 1.5 * kFrame);
  EXPECT_EQ(animator->GetInteger("AnimState"), 0);
  EXPECT_TRUE(animator->ApplyRootMotion());
  EXPECT_EQ(mover->CurrentAnimState(), AnimState::None);
  // Another second shows that giving up calls the requester once and does not repeat.
  world.RunFor(1.0, kFrame);
  EXPECT_EQ(Count("end"), 1);
}

TEST_F(MoveIAControllerTest, DampingInThePhysicsStepUsesTheFixedStep) {
  Stepper& stepper = figure->AddComponent<Stepper>();
  stepper.mover = mover;
  stepper.speed = 4.0f;
  stepper.arrive = -1.0f;
  // A single call makes a single damping step. With more, the later physics steps of the 0.05 s
  // frame would each add theirs, and the one SmoothDamp below would no longer match.
  stepper.calls = 1;
  mover->destIAPosition = Position() + Vector3(0, 0, 10);
  // Walking, "Speed" is damped; a long frame holds several physics steps.
  animator->Play("Locomotion.WalkRun");
  world.Frame(0.05);
  float velocity = 0.0f;
  const float expected =
      platform::math::SmoothDamp(0.0f, 4.0f, velocity, mover->m_SpeedDampTime,
                                 std::numeric_limits<float>::infinity(), world.GetEngine().Time().fixedStep);
  EXPECT_NEAR(animator->GetFloat("Speed"), expected, 1e-5f);
}

TEST_F(MoveIAControllerTest, AFootballerWalksToADestinationThirtyUnitsAwayTurningOnlyAsFarAsItLies) {
  struct Case {
    const char* name;
    Vector3 offset;
    float turn;  // degrees from his facing to the destination
  };
  const Case cases[] = {
      {"straight ahead", {0, 0, 30}, 0.0f},
      {"ahead to the right", {24, 0, 18}, 53.13f},
      {"to the left", {-30, 0, 0}, 90.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back at the origin facing +z, so each offset serves as the destination's world position too.
    figure->GetTransform().SetPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
    animator->Play("Locomotion.Idle");
    Stepper& stepper = figure->AddComponent<Stepper>();
    stepper.mover = mover;
    stepper.arrive = 3.0f;
    mover->destIAPosition = c.offset;
    float turned = 0.0f;
    float previousYaw = figure->GetTransform().EulerAngles().y;
    // Speed 2 at 4.5 units a metre is about 9 units a second, so 27 units take some 3 s, and the
    // rest is for turning and stopping.
    for (double run = 0.0; run < 6.0; run += kFrame) {
      world.Frame(kFrame);
      const float yaw = figure->GetTransform().EulerAngles().y;
      // The remainder takes the short way round: from 359 to 1 degree counts as 2, not 358.
      // Absolute values are added, so turning back counts as well, and one full circle would add
      // 360 and break the limit.
      turned += std::fabs(std::remainder(yaw - previousYaw, 360.0f));
      previousYaw = yaw;
    }
    const Vector3 end = Position();
    // He is told to stop at 3 units, and the fourth leaves room for the damped speed to run out.
    EXPECT_LT(Vector3::Distance(Vector3(end.x, 0, end.z), c.offset), 4.0f);
    EXPECT_LT(turned, c.turn + 30.0f) << "no circling round the destination";
    EXPECT_LT(animator->GetFloat("Speed"), 0.1f) << "standing at the end";
    // Each case adds its own stepper. One left behind would go on driving the same legs.
    platform::Destroy(stepper);
    world.Frame(kFrame);
  }
}

TEST_F(MoveIAControllerTest, WatchingAPointHeWalksAheadSidewaysAndBackwardsStillFacingIt) {
  // Near enough that moving sideways changes the angle to it: 25 units to the left makes about 7
  // degrees, so he must keep turning to stay within the 2 allowed.
  const Vector3 watched(0, 0, 200);
  struct Case {
    const char* name;
    Vector3 offset;
    float speed;
  };
  const Case cases[] = {
      {"ahead", {0, 0, 20}, 2.0f},
      {"to his right", {20, 0, 0}, 2.0f},
      {"to his left at a run", {-25, 0, 0}, 5.0f},
      {"behind", {0, 0, -20}, 2.0f},
      {"behind to the left", {-15, 0, -15}, 3.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    figure->GetTransform().SetPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
    animator->Play("Locomotion.Idle");
    Stepper& stepper = figure->AddComponent<Stepper>();
    stepper.mover = mover;
    stepper.speed = c.speed;
    stepper.arrive = 3.0f;
    stepper.lookAt = watched;
    mover->destIAPosition = c.offset;
    bool watching = false;
    float worstFacing = 0.0f;    // degrees between his forward and the point
    float worstStraying = 0.0f;  // units off the straight line to the destination
    const Vector3 line = c.offset.Normalized();
    for (double run = 0.0; run < 5.0; run += kFrame) {
      world.Frame(kFrame);
      const Vector3 at = Position();
      // Seeing the state once is enough, since he passes through others when starting and
      // stopping.
      watching = watching || animator->GetCurrentAnimatorStateInfo(0).IsName("LookAtMotion");
      // Facing is judged only on the move, because stopping drops the look.
      if (animator->GetFloat("Speed") > 0.1f) {
        const Vector3 toWatched = Vector3(watched.x - at.x, 0, watched.z - at.z).Normalized();
        const float cosine =
            std::clamp(Vector3::Dot(figure->GetTransform().Forward(), toWatched), -1.0f, 1.0f);
        // Rounding can put the dot product of two unit vectors just above 1, where acos gives NaN,
        // hence the clamp on the cosine.
        worstFacing = std::max(worstFacing, std::acos(cosine) / kDegrees);
      }
      const Vector3 flat(at.x, 0, at.z);
      // Taking away the part along the line leaves the sideways part: at (10, 0, 1.5) on a walk
      // along +x, that is 1.5.
      worstStraying = std::max(worstStraying, (flat - line * Vector3::Dot(flat, line)).Magnitude());
    }
    const Vector3 end = Position();
    EXPECT_TRUE(watching) << "moved by the state that keeps him facing the point";
    EXPECT_LT(Vector3::Distance(Vector3(end.x, 0, end.z), c.offset), 4.0f);
    EXPECT_LT(worstFacing, 2.0f);
    EXPECT_LT(worstStraying, 2.0f) << "he goes to it, not round it";
    EXPECT_LT(animator->GetFloat("Speed"), 0.1f) << "standing at the end";
    // The stepper still passes the point with its zero speed, so stopping wins over a requested
    // look.
    EXPECT_FALSE(animator->GetBool("LookAtMotion"));
    platform::Destroy(stepper);
    world.Frame(kFrame);
  }
}

}  // namespace
