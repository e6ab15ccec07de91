// The footballers' ball states in the headless world, with the real physics, the shipped footballer
// prefab and its animations: running to the meeting point and after the ball, the choice made on
// receiving it and the control, the run-up and the strike of a shot or clearance, the user's kick
// after a swipe (and a swipe he cannot act on), headers timed against the ball's flight, and
// strikes whose impact comes after the play has ended.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/Resources.h"
#include "platform/testing/TestWorld.h"
#include "plays3d/ActionControlBall.h"
#include "plays3d/ActionPlayerShoot.h"
#include "plays3d/ActionRemateAlto.h"
#include "plays3d/ActionShoot.h"
#include "plays3d/BallShooter.h"
#include "plays3d/IAComunicator.h"
#include "plays3d/MoveIAController.h"
#include "plays3d/NPCBaseController.h"
#include "plays3d/PlayDirector.h"
#include "plays3d/TouchSwipeLauncher.h"

namespace {

using platform::GameObject;
using platform::Quaternion;
using platform::Vector3;
using Control = ActionControlBall::ControlType;

// The goal lies on the negative z side, so tests place a footballer by adding his distance on +z:
// 60 units out is z = -25. Up the pitch, away from goal, is therefore +z.
constexpr Vector3 kGoal{0.0f, 0.0f, -85.0f};

// Both a component, so that it can be attached to the tagged manager object, and a director, so
// that tests can read its pass and enemy marks. Its override only counts the calls.
class TestDirector : public platform::Component, public PlayDirector {
 public:
  void FinalizarTimerJugada() override { ++endedNow; }
  int endedNow = 0;
};

// A failed check in here is reported at a line of this helper and not at the caller's, so `what`
// has to say which situation was being checked.
void ExpectMarks(const PlayDirector& director, bool pase, bool paseLargo, bool enemigo,
                 const std::string& what) {
  EXPECT_EQ(director.bPase, pase) << what;
  EXPECT_EQ(director.bPaseLargo, paseLargo) << what;
  EXPECT_EQ(director.bEnemigo, enemigo) << what;
}

// Facing `degrees` away from the goal, which lies along -z from every footballer here.
Quaternion AwayFromGoal(float degrees) { return Quaternion::Euler(0.0f, 180.0f + degrees, 0.0f); }

// A new fixture is built for each test, so nothing carries over between tests. Within one, Ball
// comes first because Hold, Take and CountLaunches use its pointer; then Footballer, then Start,
// and only after that are states forced or the ball handed over.
class BallStates : public ::testing::Test {
 protected:
  void SetUp() override {
    brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components());
    GameObject& manager = world.GetEngine().CreateObject("3DManagers");
    manager.Tag("3DManager");
    director = &manager.AddComponent<TestDirector>();
    // The training kind is the default. The test of the user's kick switches to "Partido", where
    // his colliders are expected to come back after the strike.
    director->sTipoMinijuego = "Entrenamiento";
    world.GetEngine().CreateObject("PorteriaReference").GetTransform().Position(kGoal);
  }

  // The ball as its prefab has it, floating (no gravity) so that it stays where a test puts it.
  BallShooter& Ball(Vector3 at, bool swipe = false) {
    GameObject& object = world.GetEngine().CreateObject("oBall");
    object.Tag(BallShooter::kTag);
    object.GetTransform().Position(at);
    auto& body = object.AddComponent<platform::Rigidbody>();
    body.Mass(1.4f);
    body.UseGravity(false);
    body.CollisionDetection(platform::CollisionDetectionMode::Continuous);
    object.AddComponent<platform::SphereCollider>().Radius(0.5f);
    ball = &object.AddComponent<BallShooter>();
    // The swipe launcher is added only for tests that kick from a swipe or set its ShootTarget;
    // they fetch it from the ball with GetComponent.
    if (swipe) object.AddComponent<TouchSwipeLauncher>();
    return *ball;
  }
  // The config names the extra states a test needs, separated by semicolons when there are
  // several. The tests force waiting, intercepting, pursuing and shooting with an empty config,
  // while controlling, heading and the user's kick are named in it.
  NPCBaseController& Footballer(const char* name, Vector3 at, NpcTeam team, const std::string& config = "",
                                Quaternion facing = Quaternion::Identity()) {
    const platform::PrefabInstance made =
        platform::Resources::Current().InstantiatePrefab("Plays/Footballer");
    EXPECT_TRUE(made.problems.empty());
    made.root->Name(name);
    made.root->GetTransform().SetPositionAndRotation(at, facing);
    auto* npc = made.root->GetComponent<NPCBaseController>();
    npc->info.team = team;
    EXPECT_TRUE(npc->ConfigurationText(config)) << config;
    // The state he falls back to when an action is over. Tests wait for it as the sign that a
    // control, shot or header has run its course.
    npc->defaultIA = ActionType::ActionAwaiting;
    return *npc;
  }
  // Set up on this frame; the coordinator stays out of the way (its reactions have their own tests).
  void Start() {
    // Has to follow the creation of the ball and the footballers, because this is the frame in
    // which they are set up.
    world.Frame();
    IAComunicator::instance()->UnsuscribeEvents();
  }
  // The ball, still and in play, held where the footballer's trigger would stop it.
  void Hold(const Vector3& at) {
    ball->ResetBallParams();
    // The transform and the physics body are both moved, so that code reading either one finds the
    // ball in the same place before any physics step has run.
    ball->GetTransform().Position(at);
    ball->Body()->Position(at);
    // Kinematic, the ball ignores forces and velocities and stays put. Tests also read this flag
    // later: once it is false, a touch or a strike has released the ball.
    ball->Body()->IsKinematic(true);
  }
  // Calls the trigger handler directly instead of waiting for an overlap in the physics, so the
  // receiver's choice is already made when this returns and can be checked on the next line.
  void Take(NPCBaseController& npc) {
    npc.OnNpcTriggerEnter(*ball->GetGameObject().GetComponent<platform::Collider>());
  }
  // Runs frames until `done` holds, for at most `seconds`; false when it never did.
  template <class Done>
  bool RunUntil(Done done, double seconds = 4.0) {
    // The limit counts steps of a sixtieth of a second, so 4 seconds allow about 240 frames. The
    // condition is tested before each frame, which means one that already holds costs no frame.
    for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
      if (done()) return true;
      world.Frame();
    }
    // One more test after the last frame, so that a condition fulfilled by that very frame still
    // counts.
    return done();
  }
  // Counts the shot-started events from now on.
  void CountLaunches() {
    // This counts events, not balls in flight: a missed header raises the same event without
    // launching anything. The subscription lasts for the whole test, so loops over several cases
    // set the counter back to zero themselves.
    ball->lUpdateIADelegate.Subscribe([this] { ++launches; });
  }
  template <class State>
  static State& StateOf(const NPCBaseController& npc, ActionType type) {
    // The state type and the action must belong together, and the footballer must have that state,
    // since the cast's result is dereferenced at once.
    return *dynamic_cast<State*>(npc.FindState(type));
  }

  // The world owns the objects and components. The director and ball pointers below only refer to
  // them and stay null until SetUp and Ball have run.
  platform::testing::TestWorld world;
  TestDirector* director = nullptr;
  BallShooter* ball = nullptr;
  int launches = 0;
};

// ---- Running to the ball --------------------------------------------------------------------

TEST_F(BallStates, TheInterceptorHandsOverNearThePointOrForASlowLooseBall) {
  Ball({0, 0.5f, 30});
  NPCBaseController& npc = Footballer("Npc", {0, 0, 0}, NpcTeam::Atacante);
  Start();
  MoveIAController& legs = *npc.m_MoveController;
  struct Case {
    const char* name;
    // Distance from the footballer, who is put back at the origin for every case, to the meeting
    // point straight ahead of him on z.
    float destinationAhead;
    bool ultraRun;
    BallType type;
    Vector3 ballVelocity;
    bool onCurve;
    ActionType expected;
  };
  // The rows lie on either side of the limits. 4 units count as arrived and 20 do not, while an
  // ultra-run already arrives at 6.4 unless the ball is high. A loose ball at 30 units a second is
  // slow enough to chase directly, and one at 45 is not.
  const Case cases[] = {
      {"on his way", 20, false, BallType::Normal, {}, false, ActionType::ActionInterceptBall},
      {"at the point", 4, false, BallType::Normal, {}, false, ActionType::ActionPursueBall},
      {"ultra-run arrives from farther",
       6.4f,
       true,
       BallType::Normal,
       {},
       false,
       ActionType::ActionPursueBall},
      {"but not for a high ball", 6.4f, true, BallType::Alta, {}, false, ActionType::ActionInterceptBall},
      {"a loose ball rolling slowly",
       20,
       true,
       BallType::Normal,
       {30, 0, 0},
       false,
       ActionType::ActionPursueBall},
      {"a loose ball still fast",
       20,
       false,
       BallType::Normal,
       {45, 0, 0},
       false,
       ActionType::ActionInterceptBall},
      {"a slow ball still on its curve",
       20,
       false,
       BallType::Normal,
       {30, 0, 0},
       true,
       ActionType::ActionInterceptBall},
  };
  for (const Case& c : cases) {
    // All cases share one ball and one footballer, so the flight, velocity and marks of the
    // previous case must be cleared first.
    ball->ResetAllBall();
    ball->ResetBallParams();
    if (c.onCurve) ball->LaunchBall(ball->GetTransform().Position(), {0, 0, 100}, nullptr);
    // Set after the launch, so that the ball on its curve also has the slow velocity. Only the
    // curve then distinguishes that case from the slow loose ball.
    ball->Body()->Velocity(c.ballVelocity);
    npc.GetTransform().Position({0, 0, 0});
    npc.ForceState(ActionType::ActionInterceptBall);
    // Arriving sets the state's speed to zero and entering it again does not restore it, as the
    // next test shows. Without this reset, a case that ends in a hand-over would leave him stopped
    // for the following ones.
    npc.CurrentState()->resetIA();
    legs.destIAPosition = {0, 0, c.destinationAhead};
    legs.UltraRunMode(c.ultraRun);
    npc.m_Team()->ball.type = c.type;
    world.Frame();
    EXPECT_EQ(npc.CurrentStateID(), c.expected) << c.name;
    // Of the table's rows only the slowly rolling loose ball passes this condition. It starts in
    // an ultra-run, so the check proves that the hand-over switched the faster run off.
    if (c.ballVelocity.x > 0.0f && !c.onCurve && c.expected == ActionType::ActionPursueBall) {
      EXPECT_FALSE(legs.isUltraRun()) << c.name << ": the hand-over leaves the faster run";
    }
  }

  // Off the pitch he gives up.
  npc.GetTransform().Position({0, 0, 400});
  npc.ForceState(ActionType::ActionInterceptBall);
  world.Frame();
  EXPECT_EQ(npc.CurrentStateID(), ActionType::ActionAwaiting);
}

// After arriving once, a later visit in the same play moves him with the speed adjustment alone.
TEST_F(BallStates, TheInterceptorKeepsItsStoppedSpeedForLaterVisits) {
  Ball({0, 0.5f, 30});
  NPCBaseController& npc = Footballer("Npc", {0, 0, 0}, NpcTeam::Atacante);
  Start();
  npc.ForceState(ActionType::ActionInterceptBall);
  // Two units is inside the arrival distance, so a single frame is enough to make him arrive and
  // hand over.
  npc.m_MoveController->destIAPosition = {0, 0, 2};
  world.Frame();
  // Fatal, because the speeds checked below mean nothing unless he really arrived.
  ASSERT_EQ(npc.CurrentStateID(), ActionType::ActionPursueBall);
  IAStatus& intercept = *npc.FindState(ActionType::ActionInterceptBall);
  EXPECT_EQ(intercept.curSpeed, 0.0f);
  npc.ForceState(ActionType::ActionInterceptBall);
  EXPECT_EQ(intercept.curSpeed, 0.0f) << "not restored on entry";
  intercept.resetIA();
  EXPECT_EQ(intercept.curSpeed, IAStatus::MAX_SPEED_NPC);
}

TEST_F(BallStates, ThePursuerRunsToTheCurvesEndInFlightElseAheadOfTheLooseBall) {
  Ball({10, 2, 30});
  NPCBaseController& npc = Footballer("Npc", {0, 0, 0}, NpcTeam::Atacante);
  Start();
  MoveIAController& legs = *npc.m_MoveController;
  // The launch puts the ball on a curve ending 120 units up the pitch, far from where the ball is
  // now, so the two possible destinations cannot be confused.
  ball->LaunchBall(ball->GetTransform().Position(), {10, 0, 120}, nullptr);
  npc.ForceState(ActionType::ActionPursueBall);
  world.Frame();
  EXPECT_LT(Vector3::Distance(legs.destIAPosition, {10, 0, 120}), 1e-3f) << "on its curve";

  struct Case {
    Vector3 velocity;
    Vector3 lead;
  };
  // 30 units a second leads it by 7.5; 20 (400 squared, under 512) not at all.
  for (const Case& c : {Case{{0, 0, 30}, {0, 0, 7.5f}}, Case{{0, 0, 20}, {}}}) {
    // Takes the ball off its curve and gives it to the physics, so that the pursuer treats it as
    // loose. The checks after this loop rely on it too.
    ball->ActivateRB();
    ball->Body()->Velocity(c.velocity);
    // checkWorld is called directly rather than through a frame, so the ball does not move between
    // the decision and the reading of its position below.
    npc.CurrentState()->checkWorld(npc, nullptr, &legs);
    const Vector3 at = ball->GetTransform().Position();
    // The destination is on the ground, y = 0, although the ball hangs at a height of 2.
    EXPECT_LT(Vector3::Distance(legs.destIAPosition, Vector3(at.x, 0, at.z) + c.lead), 1e-3f)
        << c.velocity.x << "," << c.velocity.y << "," << c.velocity.z;
  }
  // (18, 18, 18): 972 squared, led along its horizontal heading by |v| x 0.25 of its unit vector.
  ball->Body()->Velocity({18, 18, 18});
  npc.CurrentState()->checkWorld(npc, nullptr, &legs);
  const Vector3 at = ball->GetTransform().Position();
  // The speed is 31.18, a quarter of it is 7.79, and one component of the unit vector is 1 /
  // 1.732, which gives 4.5 on x and on z. The vertical share is dropped and not spread over the
  // other two axes.
  const float lead = std::sqrt(972.0f) * 0.25f / std::sqrt(3.0f);
  EXPECT_LT(Vector3::Distance(legs.destIAPosition, {at.x + lead, 0, at.z + lead}), 1e-3f);
}

// ---- Receiving the ball -----------------------------------------------------------------------

TEST_F(BallStates, TheReceiverChoosesFromTheAngleTheHeightAndTheDistance) {
  Ball({0, 0.5f, 100});
  NPCBaseController& npc = Footballer("Npc", {0, 0, 0}, NpcTeam::Atacante, "ActionControlBall");
  Start();
  struct Case {
    const char* name;
    NpcTeam team;
    bool offside;
    float goalDistance;
    // Degrees turned away from the goal: 0 faces it and 180 has his back to it. The height below
    // is that of the ball above his feet.
    float angle;
    float height;
    Control expected;
  };
  // Neighbouring rows mostly change one input. At 150 degrees a defender strikes a ball at height
  // 2 first time but controls one at height 5. An attacker 60 units out goes from a direct shot at
  // 30 degrees to a control at 100 and a half turn at 150, while offside or 150 units of distance
  // leave him with a plain control.
  const Case cases[] = {
      {"defender facing away, low ball", NpcTeam::Defensor, false, 60, 150, 2, Control::DisparoDirecto},
      {"defender facing away, high ball", NpcTeam::Defensor, false, 60, 150, 5, Control::ControlDisparo},
      {"defender sideways", NpcTeam::Defensor, false, 60, 100, 2, Control::ControlDisparo},
      {"attacker far from goal", NpcTeam::Atacante, false, 150, 30, 2, Control::Control},
      {"attacker facing goal", NpcTeam::Atacante, false, 60, 30, 2, Control::DisparoDirecto},
      {"attacker sideways", NpcTeam::Atacante, false, 60, 100, 2, Control::ControlDisparo},
      {"attacker facing away", NpcTeam::Atacante, false, 60, 150, 2, Control::ControlGiroDisparo},
      {"offside attacker", NpcTeam::Atacante, true, 60, 30, 2, Control::Control},
      {"the user's footballer", NpcTeam::PlayerPrincipal, false, 60, 30, 2, Control::DisparoDirecto},
  };
  auto& control = StateOf<ActionControlBall>(npc, ActionType::ActionControlBall);
  for (const Case& c : cases) {
    const Vector3 at = kGoal + Vector3(0, 0, c.goalDistance);
    // The previous case may have left him shooting or controlling, so he is taken back to waiting
    // before he receives again.
    npc.ForceState(ActionType::ActionAwaiting);
    npc.GetTransform().SetPositionAndRotation(at, AwayFromGoal(c.angle));
    npc.info.team = c.team;
    npc.InFueraJuego = c.offside;
    Hold(at + npc.GetTransform().Forward() * 2.0f + Vector3(0, c.height, 0));
    Take(npc);
    EXPECT_EQ(control.m_currentControlAction, c.expected) << c.name;
    const bool firstTime = c.expected == Control::DisparoDirecto;
    // A first-time strike passes through the control state within the same call and is already
    // shooting here. The other choices stay in the control state to play their animation.
    EXPECT_EQ(npc.CurrentStateID(), firstTime ? ActionType::ActionShoot : ActionType::ActionControlBall)
        << c.name;
    EXPECT_EQ(ball->Body()->IsKinematic(), !firstTime) << c.name << ": a first-time strike frees the ball";
  }
}

TEST_F(BallStates, ALowControlSlidesHimOverTheBallThenAFarAttackerKeepsItAndThePlayEnds) {
  Ball({0, 0.5f, 100});
  const Vector3 at = kGoal + Vector3(0, 0, 150);
  NPCBaseController& npc = Footballer("Npc", at, NpcTeam::Atacante, "ActionControlBall", AwayFromGoal(30));
  Start();
  // One unit above his feet makes this a low control; the offside test below holds the ball at 6
  // and gets the chest control. The sideways and forward offsets give him a distance to slide.
  const Vector3 held = at + Vector3(0.5f, 1.0f, 2.5f);
  Hold(held);
  // Held by hand, the ball never flew, so the ends of its curve are written directly. They are 95
  // units apart, which is what marks the reception as a long pass as well as a pass.
  ball->vCurveStart = at + Vector3(95, 0, 0);
  ball->vCurveEnd = at;
  Take(npc);
  auto& control = StateOf<ActionControlBall>(npc, ActionType::ActionControlBall);
  ASSERT_EQ(control.m_currentControlAction, Control::Control);
  ExpectMarks(*director, true, true, false, "a 95-unit pass received");
  GameObject& point = *npc.testNullPosition;
  EXPECT_EQ(point.GetTransform().LocalPosition(), ActionControlBall::c_CONTROL_BAJO_POSITION);
  EXPECT_NEAR(npc.m_MoveController->GetAnimator()->GetFloat("Hight"), 0.1f, 1e-5f);

  // Long enough for the slide to finish and the control animation to be playing, but before the
  // touch sends him on.
  world.RunFor(0.3);
  EXPECT_EQ(npc.m_MoveController->CurrentAnimState(), AnimState::ControlParadoBajo);
  const Vector3 p = point.GetTransform().Position();
  EXPECT_NEAR(p.x, held.x, 0.02f) << "the control point over the ball";
  EXPECT_NEAR(p.z, held.z, 0.02f);
  // The slide is horizontal only: the ball is at height 1, yet he must not be lifted to it.
  EXPECT_EQ(npc.GetTransform().Position().y, 0.0f);

  ASSERT_TRUE(RunUntil([&] { return npc.CurrentStateID() == ActionType::ActionAwaiting; }));
  EXPECT_FALSE(ball->Body()->IsKinematic()) << "released at the touch";
  EXPECT_FALSE(ball->bEnJuego) << "kept: the play ends";
}

TEST_F(BallStates, AnOffsideReceiverControlsGesturesAndEndsThePlay) {
  Ball({0, 0.5f, 100});
  const Vector3 at = kGoal + Vector3(0, 0, 60);
  NPCBaseController& npc = Footballer("Npc", at, NpcTeam::Atacante, "ActionControlBall", AwayFromGoal(30));
  Start();
  // At 60 units and 30 degrees an onside attacker would shoot first time, so being offside is the
  // only reason for the plain control expected below.
  npc.InFueraJuego = true;
  Hold(at + Vector3(0, 6, -1.5f));
  Take(npc);
  ASSERT_EQ(StateOf<ActionControlBall>(npc, ActionType::ActionControlBall).m_currentControlAction,
            Control::Control);
  EXPECT_EQ(npc.testNullPosition->GetTransform().LocalPosition(), ActionControlBall::c_CONTROL_ALTO_POSITION);
  ExpectMarks(*director, false, false, false, "no pass for an offside receiver");
  world.RunFor(0.3);
  EXPECT_EQ(npc.m_MoveController->CurrentAnimState(), AnimState::ControlParadoPecho);
  ASSERT_TRUE(RunUntil([&] { return npc.CurrentStateID() == ActionType::ActionAwaiting; }));
  EXPECT_FALSE(ball->bEnJuego);
  // The gesture starts as the state ends, so the animator gets a few frames to reach it.
  world.Frames(3);
  EXPECT_EQ(npc.m_MoveController->CurrentAnimState(), AnimState::DobleManos);
}

// Facing away from goal: control, a half turn that drags the ball behind him, then the shot.
TEST_F(BallStates, AnAttackerFacingAwayTurnsWithTheBallAndShoots) {
  Ball({0, 0.5f, 100});
  const Vector3 at = kGoal + Vector3(0, 0, 60);
  NPCBaseController& npc = Footballer("Npc", at, NpcTeam::Atacante, "ActionControlBall", AwayFromGoal(150));
  Start();
  CountLaunches();
  Hold(at + npc.GetTransform().Forward() * 2.0f + Vector3(0, 0.5f, 0));
  Take(npc);
  ASSERT_TRUE(RunUntil([&] { return npc.m_MoveController->CurrentAnimState() == AnimState::Giro180; }));
  // Taken as the half turn begins, because his own forward changes while he turns and could not
  // show which way the ball was dragged.
  const Vector3 forward = npc.GetTransform().Forward();
  // A negative dot product means movement against the heading he had at the start; below -1 the
  // ball is moving backwards at more than one unit a second.
  ASSERT_TRUE(RunUntil([&] { return Vector3::Dot(ball->Body()->Velocity(), forward) < -1.0f; }, 1.5))
      << "the ball pulled back behind him";
  ASSERT_TRUE(RunUntil([&] { return npc.CurrentStateID() == ActionType::ActionShoot; }));
  ASSERT_TRUE(RunUntil([&] { return launches == 1; }, 1.0));
  // The margin is wide because only the direction matters: from z = -25 a shot at goal ends near
  // -85, whereas a clearance would end at +125.
  EXPECT_NEAR(ball->vCurveEnd.z, kGoal.z, 30.0f) << "at goal";
  EXPECT_EQ(ball->Goleador(), &npc);
}

// ---- Shots and clearances --------------------------------------------------------------------

TEST_F(BallStates, ADefendersFirstTimeClearanceGoesUpThePitchAndEndsThePlay) {
  Ball({0, 0.5f, 100});
  const Vector3 at = kGoal + Vector3(5, 0, 60);
  NPCBaseController& npc = Footballer("Npc", at, NpcTeam::Defensor, "ActionControlBall", AwayFromGoal(150));
  Start();
  CountLaunches();
  const Vector3 held = at + npc.GetTransform().Forward() * 2.0f + Vector3(0, 2, 0);
  Hold(held);
  Take(npc);
  ASSERT_EQ(npc.CurrentStateID(), ActionType::ActionShoot);
  auto& shoot = StateOf<ActionShoot>(npc, ActionType::ActionShoot);
  // A clearance keeps his own x and goes 150 units up the pitch, from z = -25 to z = 125, landing
  // on the ground.
  EXPECT_EQ(shoot.m_direccionDisparo, Vector3(at.x, 0, at.z + 150));
  world.RunFor(0.1);
  EXPECT_EQ(launches, 0) << "the ball leaves at the kick's event";
  ASSERT_TRUE(RunUntil([&] { return launches == 1; }, 1.0));
  // The striking spot is 1.5 units from the ball on both x and z, on the side opposite the strike.
  // For a shot towards -z the same offsets are added instead of subtracted, as the next test
  // checks.
  EXPECT_LT(Vector3::Distance(npc.GetTransform().Position(), {held.x - 1.5f, 0, held.z - 1.5f}), 1e-3f)
      << "in his striking spot after the run-up";
  // The identity rotation faces +z, up the pitch.
  EXPECT_LT(Quaternion::Angle(npc.GetTransform().Rotation(), Quaternion::Identity()), 0.5f)
      << "turned to the clearance";
  EXPECT_EQ(ball->vCurveEnd, Vector3(at.x, 0, at.z + 150));
  ASSERT_TRUE(RunUntil([&] { return npc.CurrentStateID() == ActionType::ActionAwaiting; }));
  EXPECT_FALSE(ball->bEnJuego) << "a clearance ends the play";
  ExpectMarks(*director, false, false, true, "won by the defenders");
}

TEST_F(BallStates, AnAttackerWhoScoresStaysInHisShotUntilTheCelebration) {
  Ball({0, 0.5f, 100});
  const Vector3 at = kGoal + Vector3(0, 0, 40);
  NPCBaseController& npc = Footballer("Npc", at, NpcTeam::Atacante, "ActionControlBall", AwayFromGoal(10));
  Start();
  CountLaunches();
  const Vector3 held = at + npc.GetTransform().Forward() * 2.0f + Vector3(0, 0.5f, 0);
  Hold(held);
  Take(npc);
  ASSERT_EQ(npc.CurrentStateID(), ActionType::ActionShoot);
  EXPECT_EQ(StateOf<ActionShoot>(npc, ActionType::ActionShoot).m_finalPosition,
            Vector3(held.x + 1.5f, 0, held.z + 1.5f));
  ASSERT_TRUE(RunUntil([&] { return launches == 1; }, 1.0));
  // The goal is declared by hand straight after the launch, so the test does not depend on the
  // ball actually reaching the net.
  ball->bGol = true;
  // Gives the kick's animation time to run on. Without a goal he would go back to waiting, as the
  // defender does after his clearance.
  world.RunFor(1.5);
  EXPECT_EQ(npc.CurrentStateID(), ActionType::ActionShoot);
  EXPECT_TRUE(ball->bEnJuego);
}

// The play ended (a catch, a goal, the time-out) before the kick's impact: nothing is launched,
// so the ended play stays ended.
TEST_F(BallStates, AStrikeWhoseImpactComesAfterThePlayEndedLaunchesNothing) {
  Ball({0, 0.5f, 100}, true);
  NPCBaseController& shooter =
      Footballer("Shooter", kGoal + Vector3(0, 0, 40), NpcTeam::Defensor, "", AwayFromGoal(10));
  NPCBaseController& user =
      Footballer("User", kGoal + Vector3(40, 0, 40), NpcTeam::PlayerPrincipal, "ActionPlayerShoot");
  Start();
  CountLaunches();
  // No swipe is made here, so the target that the user's kick would launch at is supplied
  // directly.
  ball->GetComponent<TouchSwipeLauncher>()->ShootTarget =
      ball->GetTransform().Position() + Vector3(0, 0, -50);
  Hold(shooter.GetTransform().Position() + Vector3(0, 0.5f, -2));
  shooter.ForceState(ActionType::ActionShoot);
  user.setTransition(IATransition::PlayerShoot);
  // Fatal, because zero launches would prove nothing if the user's kick had never begun.
  ASSERT_EQ(user.CurrentStateID(), ActionType::ActionPlayerShoot);
  // Both strikes are under way but neither has reached its impact. The goal mark set next is the
  // outcome that must still stand at the end.
  ball->bEnJuego = false;
  ball->bGol = true;
  // Comfortably past both impacts: elsewhere these kicks launch within about a second and a half
  // of starting.
  world.RunFor(2.5);
  EXPECT_EQ(launches, 0);
  EXPECT_FALSE(ball->bEnJuego);
  EXPECT_TRUE(ball->bGol) << "the ended play's outcome stands";
  ExpectMarks(*director, false, false, false, "no clearance was made");
}

// ---- The user's kick --------------------------------------------------------------------------

TEST_F(BallStates, TheUsersKickRunsUpBehindTheBallAndLaunchesAtTheSwipesTarget) {
  struct Case {
    const char* name;
    float reach;
    const char* kind;
    AnimState anim;
  };
  // Distance and kind of play change together, so the table pins the animation for each pair
  // without showing which of the two decides it.
  const Case cases[] = {
      {"a shot", 50, "Entrenamiento", AnimState::DisparoJugadorPrincipal},
      {"a pass", 40, "Partido", AnimState::PaseJugadorPrincipal},
  };
  const Vector3 spot{0, 0.5f, 0};
  Ball(spot, true);
  NPCBaseController& user = Footballer("User", {3, 0, -4}, NpcTeam::PlayerPrincipal, "ActionPlayerShoot");
  Start();
  CountLaunches();
  auto& kick = StateOf<ActionPlayerShoot>(user, ActionType::ActionPlayerShoot);
  TouchSwipeLauncher& swipe = *ball->GetComponent<TouchSwipeLauncher>();
  GameObject& trigger = *user.GetGameObject().FindChild("NpcTrigger");
  for (const Case& c : cases) {
    director->sTipoMinijuego = c.kind;
    // Undoes the launch of the previous case before the ball is held again at the same spot.
    ball->ResetAllBall();
    Hold(spot);
    launches = 0;
    user.ForceState(ActionType::ActionAwaiting);
    user.GetTransform().SetPositionAndRotation({3, 0, -4}, Quaternion::Identity());
    // Lowers the target from the ball's height of 0.5 to the ground, straight ahead on +z at the
    // case's distance.
    swipe.ShootTarget = spot + Vector3(0, -0.5f, c.reach);
    user.setTransition(IATransition::PlayerShoot);
    ASSERT_EQ(user.CurrentStateID(), ActionType::ActionPlayerShoot) << c.name;
    // The spot is 1.5 units from the ball, diagonally behind it as seen along the kick: 1.5 /
    // 1.41421 = 1.06066 on each axis. ActionShoot instead uses 1.5 on each axis.
    EXPECT_LT(Vector3::Distance(kick.m_finalPosition, {-1.06066f, 0, -1.06066f}), 1e-4f) << c.name;
    EXPECT_FALSE(trigger.GetComponent<platform::Collider>()->Enabled()) << c.name;
    // By now the run-up is over, so he must be in the kicking animation, exactly on his spot, with
    // the position adjustment switched off.
    world.RunFor(0.4);
    EXPECT_EQ(user.m_MoveController->CurrentAnimState(), c.anim) << c.name;
    EXPECT_LT(Vector3::Distance(user.GetTransform().Position(), kick.m_finalPosition), 1e-3f) << c.name;
    EXPECT_FALSE(kick.m_adjustPosition) << c.name;
    ASSERT_TRUE(RunUntil([&] { return launches == 1; }, 1.0)) << c.name;
    EXPECT_EQ(ball->vCurveEnd, swipe.ShootTarget) << c.name;
    EXPECT_EQ(ball->Goleador(), &user) << c.name;
    EXPECT_TRUE(ball->TouchSwipePoints.empty()) << c.name;
    ASSERT_TRUE(RunUntil([&] { return user.CurrentStateID() == ActionType::ActionAwaiting; })) << c.name;
    // In a training he must not take his own rebound; in a match he plays on.
    EXPECT_EQ(trigger.GetComponent<platform::Collider>()->Enabled(), std::string(c.kind) == "Partido")
        << c.name;
    // The training case runs first and leaves both colliders off, so the match case also shows
    // that they are switched on again and not merely left alone.
    EXPECT_EQ(user.GetGameObject().FindChild("NpcCollision")->GetComponent<platform::Collider>()->Enabled(),
              std::string(c.kind) == "Partido")
        << c.name;
  }
}

// An accepted swipe goes to the user's footballer, who kicks later; one he cannot act on is
// dropped whole, so the aim stays as it was and the input stays open.
TEST_F(BallStates, AnAcceptedSwipeIsTheUsersKickAndOneHeCannotTakeIsDropped) {
  Ball({0, 0.5f, 0}, true);
  NPCBaseController& user = Footballer("User", {2, 0, 2}, NpcTeam::PlayerPrincipal, "ActionPlayerShoot");
  Start();
  CountLaunches();
  TouchSwipeLauncher& swipe = *ball->GetComponent<TouchSwipeLauncher>();
  // Plays the end of a drag without real input: it fills in the points, sets the phase to ended
  // and runs the input handling once. The last point, (1, 0, -30), is where an accepted kick must
  // land.
  const auto release = [&] {
    ball->TouchSwipePoints = {{0, 0, -10}, {0, 0, -20}, {1, 0, -30}};
    swipe.mouseTouchPhase = BallMouseState::Ended;
    swipe.UsingMouseInputs();
  };

  user.ForceState(ActionType::ActionPursueBall);
  const Vector3 before = swipe.ShootTarget;
  release();
  EXPECT_EQ(user.CurrentStateID(), ActionType::ActionPursueBall);
  EXPECT_FALSE(swipe.Locked());
  EXPECT_FALSE(ball->bSwipeShoot);
  EXPECT_EQ(swipe.ShootTarget, before);
  EXPECT_EQ(swipe.mouseTouchPhase, BallMouseState::Idle);

  // The same gesture is repeated with only his state changed, so the different result comes from
  // his being able to kick.
  user.ForceState(ActionType::ActionAwaiting);
  release();
  EXPECT_EQ(user.CurrentStateID(), ActionType::ActionPlayerShoot);
  EXPECT_TRUE(swipe.Locked());
  EXPECT_TRUE(ball->bSwipeShoot);
  EXPECT_EQ(launches, 0) << "not before his kick";
  ASSERT_TRUE(RunUntil([&] { return launches == 1; }, 1.5));
  EXPECT_LT(Vector3::Distance(ball->vCurveEnd, {1, 0, -30}), 0.01f);
}

// ---- Headers ------------------------------------------------------------------------------------

class Headers : public BallStates {
 protected:
  // The second state in the config is where he goes when a header is not worth trying, so both
  // have to be named.
  NPCBaseController& Header() {
    Ball({60, 0.5f, 0});
    NPCBaseController& npc =
        Footballer("Npc", {0, 0, 0}, NpcTeam::Atacante, "ActionRemateAlto; ActionMoveToLookingAtBall");
    Start();
    CountLaunches();
    return npc;
  }
  // He waits at the meeting point for a lofted ball that reaches it `secondsLeft` from now; the
  // ball is held on its curve `ballDistance` short of him, so that the contact finds it there.
  void Aim(NPCBaseController& npc, float secondsLeft, NpcTeam team, float goalDistance, float angle,
           float ballDistance = 3.0f) {
    const Vector3 at = kGoal + Vector3(0, 0, goalDistance);
    npc.ForceState(ActionType::ActionAwaiting);
    npc.info.team = team;
    npc.GetTransform().SetPositionAndRotation(at, AwayFromGoal(angle));
    ball->ResetAllBall();
    ball->ResetBallParams();
    const Vector3 from = at + Vector3(60, 0.5f, 0);
    ball->GetTransform().Position(from);
    ball->Body()->Position(from);
    // The flight starts 60 units to his side and ends 30 beyond him, so the curve passes over his
    // place and does not end there.
    ball->LaunchBall(from, at + Vector3(-30, 0, 0), nullptr);
    // Cleared after the launch made by this setup, so that only events from the header itself are
    // counted.
    launches = 0;
    const Vector3 held = at + Vector3(ballDistance, 8, 0);
    ball->GetTransform().Position(held);
    ball->Body()->Position(held);
    ball->Body()->IsKinematic(true);
    // The length of curve between the ball and him. Dividing it by the wanted time gives the speed
    // at which the remaining flight takes exactly that long, whatever the length: at 0.8 seconds,
    // a length of 4 would give a speed of 5.
    const float along = ball->GetIntersectionLenght(at) - ball->GetIntersectionLenght(held);
    // A length of zero or less would mean that the ball has already passed him. A fatal check in a
    // helper leaves only the helper, so the test itself carries on after the failure is recorded.
    ASSERT_GT(along, 0.0f);
    ball->fVelocity = along / secondsLeft;
    npc.m_MoveController->destIAPosition = at;
  }
  ActionRemateAlto& Remate(NPCBaseController& npc) {
    return StateOf<ActionRemateAlto>(npc, ActionType::ActionRemateAlto);
  }
};

TEST_F(Headers, OnlyAMoveThatCanBeMadeInTimeNearGoalIsTried) {
  struct Case {
    const char* name;
    float secondsLeft;
    NpcTeam team;
    float goalDistance;
    float angle;
    bool tried;
    AnimState kind;
  };
  // A header needs 0.5 seconds and a bicycle kick 0.675, and the times lie on either side: 0.4 is
  // too short for the first, 0.6 too short for the second but enough for the defender, who heads
  // even when turned away. The last row has time to spare and fails on its 120 units of distance
  // alone.
  const Case cases[] = {
      {"header with 0.4 s left", 0.4f, NpcTeam::Atacante, 60, 30, false, AnimState::RemateCabeza},
      {"header with 0.8 s left", 0.8f, NpcTeam::Atacante, 60, 30, true, AnimState::RemateCabeza},
      {"bicycle kick with 0.6 s left", 0.6f, NpcTeam::Atacante, 60, 150, false, AnimState::RemateChilena},
      {"bicycle kick with 0.7 s left", 0.7f, NpcTeam::Atacante, 60, 150, true, AnimState::RemateChilena},
      {"a defender turned away heads", 0.6f, NpcTeam::Defensor, 60, 150, true, AnimState::RemateCabeza},
      {"too far from goal", 0.8f, NpcTeam::Atacante, 120, 30, false, AnimState::RemateCabeza},
  };
  NPCBaseController& npc = Header();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Aim(npc, c.secondsLeft, c.team, c.goalDistance, c.angle);
    npc.ForceState(ActionType::ActionRemateAlto);
    // Checked before the split below, because the kind of move is chosen even when there is no
    // time to make it.
    EXPECT_EQ(Remate(npc).m_tipoRemate, c.kind);
    if (!c.tried) {
      EXPECT_EQ(npc.CurrentStateID(), ActionType::ActionMoveToLookingAtBall);
      EXPECT_EQ(npc.m_MoveController->destIAPosition, ball->vCurveEnd) << "waits where it lands";
      continue;
    }
    EXPECT_EQ(npc.CurrentStateID(), ActionType::ActionRemateAlto);
    EXPECT_FLOAT_EQ(Remate(npc).m_lerpTime, c.kind == AnimState::RemateCabeza ? 0.5f : 0.675f);
  }
}

TEST_F(Headers, AHeaderIsTimedToTheBallAndHeadsItAtGoal) {
  NPCBaseController& npc = Header();
  Aim(npc, 0.8f, NpcTeam::Atacante, 60, 40);
  npc.ForceState(ActionType::ActionRemateAlto);
  MoveIAController& legs = *npc.m_MoveController;
  // With 0.8 seconds left and a header that takes 0.5, he should start after about 0.3. At 0.25
  // nothing may be playing yet, and by 0.45 the animation must have begun.
  world.RunFor(0.25);
  EXPECT_EQ(legs.CurrentAnimState(), AnimState::None) << "still waiting";
  EXPECT_FALSE(Remate(npc).m_adjustRotation);
  ASSERT_TRUE(RunUntil([&] { return legs.CurrentAnimState() == AnimState::RemateCabeza; }, 0.2));
  EXPECT_TRUE(Remate(npc).m_adjustRotation);
  ASSERT_TRUE(RunUntil([&] { return launches == 1; }, 1.0));
  // Turned in steps: the last one may fall a step short of the goal's direction.
  EXPECT_LT(Quaternion::Angle(npc.GetTransform().Rotation(), AwayFromGoal(0)), 2.0f) << "facing the goal";
  EXPECT_NEAR(ball->vCurveEnd.z, kGoal.z, 30.0f);
  EXPECT_EQ(ball->Goleador(), &npc);
  ASSERT_TRUE(RunUntil([&] { return npc.CurrentStateID() == ActionType::ActionAwaiting; }));
  // After an onside header the play goes on, unlike after a clearance or an offside header.
  EXPECT_TRUE(ball->bRemateCabeza);
  EXPECT_TRUE(ball->bEnJuego);
  ExpectMarks(*director, true, false, false, "a header on");
}

TEST_F(Headers, AMissedHeaderStartsTheChaseAgainAndAnOffsideOneEndsThePlay) {
  NPCBaseController& npc = Header();
  // At 14 units instead of the usual 3, the ball is out of reach when the header makes its
  // contact.
  Aim(npc, 0.8f, NpcTeam::Atacante, 60, 30, 14.0f);
  npc.InFueraJuego = true;
  int ends = 0;
  ball->JugadaFinalizadaDelegate.Subscribe([&] { ++ends; });
  // Kept to tell the repeated event from a real launch, which would have given the ball a new
  // curve end.
  const Vector3 end = ball->vCurveEnd;
  npc.ForceState(ActionType::ActionRemateAlto);
  ASSERT_TRUE(RunUntil([&] { return launches == 1; }, 1.5)) << "the shot-started event again";
  EXPECT_EQ(ball->vCurveEnd, end) << "nothing launched";
  EXPECT_FALSE(Remate(npc).m_ballImpacted);
  EXPECT_EQ(ends, 1);
  ASSERT_TRUE(RunUntil([&] { return npc.m_MoveController->CurrentAnimState() == AnimState::DobleManos; }));
  EXPECT_FALSE(ball->bEnJuego);
  EXPECT_FALSE(ball->bRemateCabeza);
}

// A header already under way when the play ends plays out without touching the ball or the play.
TEST_F(Headers, AHeaderThatMeetsTheBallAfterThePlayEndedDoesNothing) {
  NPCBaseController& npc = Header();
  Aim(npc, 0.8f, NpcTeam::Atacante, 60, 30);
  // An offside header would normally end the play, as the test above shows, so the count of zero
  // below proves that the contact was ignored and not just that there was nothing to end.
  npc.InFueraJuego = true;
  int ends = 0;
  ball->JugadaFinalizadaDelegate.Subscribe([&] { ++ends; });
  npc.ForceState(ActionType::ActionRemateAlto);
  // Ended after the header has begun and before its contact 0.8 seconds later; the two seconds
  // that follow cover the whole move.
  ball->bEnJuego = false;
  world.RunFor(2.0);
  EXPECT_EQ(launches, 0);
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(ball->bRemateCabeza);
}

}  // namespace
