// The positioning states of the footballers, in the headless world with the real physics, the
// shipped footballer prefab and his real legs: routes and their pauses, chasing a scene object,
// running to a mark, the meeting point of a pass, moving up with the play and covering. Where the
// walk matters (arriving, settling) the footballer really walks; elsewhere he is placed by hand
// and the state's own operations are called, so that a case does not wait on the animations.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "foundation/Debugger.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/Resources.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"
#include "plays3d/ActionChasing.h"
#include "plays3d/ActionCoverPosition.h"
#include "plays3d/ActionFollowPlay.h"
#include "plays3d/ActionMoveTo.h"
#include "plays3d/ActionMoveToLookingAtBall.h"
#include "plays3d/ActionWaypoint.h"
#include "plays3d/ActionWaypointLookingAtBall.h"
#include "plays3d/BallShooter.h"
#include "plays3d/IAComunicator.h"
#include "plays3d/IAStateFactory.h"
#include "plays3d/MoveIAController.h"
#include "plays3d/NPCBaseController.h"
#include "plays3d/tests/PlayPieces.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using Quarnel::Debugging::Debugger;

// The time limits and tolerances below are written in multiples of this step, because a change
// made by the game can be noticed no sooner than at the end of a frame.
constexpr double kFrame = 1.0 / 60.0;

// Compares each axis on its own, so a failure names the axis that is off; the point as a whole may
// be further away than the tolerance.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Each test gets a world of its own, whose clock moves only when the test runs frames. The usual
// order is ball, scene objects, footballer, then one frame to set him up before his state is read.
class PositioningStates : public ::testing::Test {
 protected:
  // The game's scenes and components are registered before a test body makes its first object,
  // because the footballers come from a prefab.
  void SetUp() override { brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components()); }
  // The debugger switch is static and not part of the world, so a test that turns it on would
  // otherwise leave it on for the tests that follow.
  void TearDown() override { Debugger::Enabled(false); }

  GameObject& Object(const char* name, Vector3 at = {}) { return playpieces::MakeObject(name, at); }
  // The ball as its prefab has it; it must exist before the footballers wake.
  BallShooter& Ball(Vector3 at = {0, 0.5f, -400}) { return playpieces::MakeBall(at); }
  // A footballer of the shipped prefab, set up on the next frame; his first configured state is
  // his start state.
  NPCBaseController& Footballer(const char* name, Vector3 at, const std::string& config,
                                std::vector<platform::Handle<GameObject>> targets = {},
                                NpcTeam team = NpcTeam::Atacante) {
    NPCBaseController& npc = playpieces::MakeFootballer(name, at, team, config);
    // The targets are handed over before the first frame, so they are in place when he is set up;
    // Target=0 in a configuration text means the first of this list.
    npc.TargetObjects(std::move(targets));
    return npc;
  }
  // A route root at the origin with its waypoints as children.
  GameObject& Route(const std::vector<Vector3>& points) {
    GameObject& root = Object("Route");
    // The children are made in the order of the points, and WalkByHand numbers them from 1 in that
    // same order, so WP1 is reported as 1.
    for (std::size_t i = 0; i < points.size(); ++i) {
      root.CreateChild("WP" + std::to_string(i + 1)).GetTransform().Position(points[i]);
    }
    return root;
  }
  // The ball's own body: BallShooter finds it only when it starts.
  static platform::Rigidbody& Body(BallShooter& ball) { return *ball.GetComponent<platform::Rigidbody>(); }
  static MoveIAController& Legs(NPCBaseController& npc) {
    return *npc.GetGameObject().GetComponent<MoveIAController>();
  }
  template <class State>
  static State& Current(NPCBaseController& npc) {
    // The cast fails both when he has no state and when he is in one of another class; the message
    // then names the state he is in.
    auto* state = dynamic_cast<State*>(npc.CurrentState());
    EXPECT_NE(state, nullptr) << ActionTypeName(npc.CurrentStateID());
    return *state;
  }
  // Simulated seconds, not those of the wall clock: differences between two calls count the frames
  // run in between, however slow the machine is.
  double Now() { return world.GetEngine().Time().elapsed; }

  platform::testing::TestWorld world;
};

// ---- Routes ----------------------------------------------------------------------------------

TEST_F(PositioningStates, ARouteIsTheRootsActiveDescendantsDepthFirstAndItsTypeFallsBackToStopAtEnd) {
  // The tree is Route with A (holding A1), Hidden (holding Hidden1) and B. Hidden1 is never
  // switched off itself, but it drops out of the expected route together with its inactive parent.
  GameObject& root = Object("Route");
  GameObject& a = root.CreateChild("A");
  a.CreateChild("A1");
  GameObject& hidden = root.CreateChild("Hidden");
  hidden.CreateChild("Hidden1");
  hidden.SetActive(false);
  root.CreateChild("B");
  GameObject& bare = Object("Bare");

  struct Case {
    const char* configType;
    GameObject* root;
    WaypointType type;
  };
  const Case cases[] = {
      {"Waypoint/Infinite", &root, WaypointType::Infinite},
      {"Waypoint/Randomized", &root, WaypointType::Randomized},
      {"Waypoint/StopAtEnd", &root, WaypointType::StopAtEnd},
      {"None", &root, WaypointType::StopAtEnd},
      {"Waypoint/Sideways", &root, WaypointType::StopAtEnd},
      {"Waypoint/Infinite", &bare, WaypointType::StopAtEnd},
  };
  // The first three cases name a known type, and "None" and "Sideways" fall back to StopAtEnd. In
  // the last one Infinite is asked for properly, but a root without children still turns it into
  // StopAtEnd.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.configType) + " on " + c.root->Name());
    ActionWaypoint state;
    IAConfigMap configs;
    // The state is configured on its own, without a footballer: the map holds one entry under the
    // state's own type, which is the entry Configure is told to use.
    configs[ActionType::ActionWaypoint].ConfigType = c.configType;
    configs[ActionType::ActionWaypoint].TargetObject = c.root;
    state.Configure(configs, ActionType::ActionWaypoint);
    EXPECT_EQ(state.m_WPType, c.type);
    if (c.root == &bare) {
      ASSERT_EQ(state.lWaypoints.size(), 1u);
      // No footballer enters the state here, so the index is set by hand to its lowest value
      // before the search for a next point.
      state.m_Index = ActionWaypoint::MIN_INDEX_WP;
      EXPECT_FALSE(state.findNextPoint(nullptr)) << "a route of its root alone has nowhere to go";
      continue;
    }
    std::vector<std::string> names;
    for (const auto& waypoint : state.lWaypoints) names.push_back(waypoint->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Route", "A", "A1", "B"}));
  }

  // The pause: a fixed Value, or 888 for a new random one at each waypoint.
  for (const float value : {0.0f, 2.0f, 888.0f}) {
    ActionWaypoint state;
    IAConfigMap configs;
    configs[ActionType::ActionWaypoint].TargetObject = &root;
    configs[ActionType::ActionWaypoint].Value = value;
    state.Configure(configs, ActionType::ActionWaypoint);
    EXPECT_EQ(state.RandomPause, value == 888.0f);
    // With 888 the wait is drawn at random, so there is no fixed value to compare; for 0 and 2 the
    // configured number must arrive unchanged.
    if (value != 888.0f) {
      EXPECT_EQ(state.m_fWaitValue, value);
    }
  }
}

// Places him on each destination in turn and notes which waypoint it was, `arrivals` times or
// until he leaves the state.
std::vector<int> WalkByHand(platform::testing::TestWorld& world, NPCBaseController& npc,
                            const GameObject& route, int arrivals) {
  std::vector<int> visited;
  MoveIAController& legs = *npc.GetGameObject().GetComponent<MoveIAController>();
  // The state he starts in is remembered so that the loop ends as soon as he leaves it. A
  // StopAtEnd route of three waypoints therefore gives three entries although seven arrivals are
  // asked for.
  const ActionType walking = npc.CurrentStateID();
  for (int i = 0; i < arrivals && npc.CurrentStateID() == walking; ++i) {
    // Stays 0 when his destination matches none of the children, for example when it is the root,
    // so a 0 in the result exposes a wrong destination.
    int index = 0;
    for (std::size_t k = 0; k < route.ChildCount(); ++k) {
      if (Vector3::Distance(route.Child(k)->GetTransform().Position(), legs.destIAPosition) < 1e-4f)
        index = static_cast<int>(k) + 1;
    }
    // The waypoint is noted before he is put on it, because the frame that follows already
    // replaces the destination with the next one, or ends the route.
    visited.push_back(index);
    npc.GetTransform().Position(legs.destIAPosition);
    world.Frame(kFrame);
  }
  return visited;
}

TEST_F(PositioningStates, EachRouteTypeVisitsItsWaypointsInItsOrder) {
  Ball();
  // Neighbouring waypoints lie 40 apart, so standing on one of them leaves him far from the others
  // and one placement counts as one arrival.
  GameObject& route = Route({{0, 0, 40}, {40, 0, 40}, {40, 0, 0}});
  struct Case {
    const char* type;
    std::vector<int> visited;
    ActionType after;
  };
  const Case cases[] = {
      {"StopAtEnd", {1, 2, 3}, ActionType::ActionAwaiting},
      {"Infinite", {1, 2, 3, 1, 2, 3, 1}, ActionType::ActionWaypoint},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    NPCBaseController& npc =
        Footballer("Walker", {-20, 0, 0},
                   std::string("ActionWaypoint Target=0 ConfigType=Waypoint/") + c.type, {&route});
    world.Frame(kFrame);
    ASSERT_EQ(npc.CurrentStateID(), ActionType::ActionWaypoint);
    EXPECT_EQ(WalkByHand(world, npc, route, 7), c.visited);
    EXPECT_EQ(npc.CurrentStateID(), c.after);
    // The walker of this case is removed, and a frame is run, before the next case makes another
    // one of the same name.
    platform::Destroy(npc.GetGameObject());
    world.Frame(kFrame);
  }

  // Randomized: any of the three each time, repeats allowed, never the root.
  NPCBaseController& npc =
      Footballer("Walker", {-20, 0, 0}, "ActionWaypoint Target=0 ConfigType=Waypoint/Randomized", {&route});
  world.Frame(kFrame);
  const std::vector<int> visited = WalkByHand(world, npc, route, 40);
  ASSERT_EQ(visited.size(), 40u);
  // With even, independent draws, 40 of them miss one of the three waypoints about 3 times in ten
  // million, so chance hardly disturbs this check. A 0 in the set would mean that the root had
  // been drawn.
  EXPECT_EQ(std::set<int>(visited.begin(), visited.end()), (std::set<int>{1, 2, 3}));
  EXPECT_NE(std::adjacent_find(visited.begin(), visited.end()), visited.end()) << "a repeat in 40 draws";
  EXPECT_EQ(npc.CurrentStateID(), ActionType::ActionWaypoint);
}

TEST_F(PositioningStates, APauseHoldsHimAtEachWaypointForItsSeconds) {
  Ball();
  GameObject& route = Route({{0, 0, 40}, {40, 0, 40}, {40, 0, 0}});
  // Seconds from his arrival until the next waypoint is chosen, for each arrival.
  const auto pauses = [&](NPCBaseController& npc, int arrivals) {
    MoveIAController& legs = Legs(npc);
    auto& state = Current<ActionWaypoint>(npc);
    std::vector<double> held;
    for (int i = 0; i < arrivals; ++i) {
      const Vector3 destination = legs.destIAPosition;
      npc.GetTransform().Position(destination);
      const double arrived = Now();
      bool stood = true;
      // The waypoints are all different, so a changed destination means that the next one was
      // chosen. The limit of 6 seconds lies above the longest pause expected here, 4, and turns an
      // endless wait into a failed check.
      while (legs.destIAPosition == destination && Now() - arrived < 6.0) {
        world.Frame(kFrame);
        // He is put back after each frame, so that nothing the legs do during it can carry him off
        // the waypoint and disturb the wait.
        npc.GetTransform().Position(destination);
        // Speed is judged only while the destination is unchanged: the frame that picks the next
        // waypoint also gives him his speed back, and would wrongly count as not standing.
        if (legs.destIAPosition == destination) stood = stood && state.curSpeed == 0.0f;
      }
      EXPECT_TRUE(stood) << "standing while he waits";
      held.push_back(Now() - arrived);
    }
    return held;
  };
  NPCBaseController& fixed = Footballer(
      "Fixed", {-20, 0, 0}, "ActionWaypoint Target=0 Speed=4 Value=2 ConfigType=Waypoint/Infinite", {&route});
  world.Frame(kFrame);
  // Two frames are allowed on top of the pause for noticing the arrival and the end of the wait.
  // With a tolerance of one and a half frames, a pause of 2 seconds must measure between about
  // 2.008 and 2.058.
  for (const double held : pauses(fixed, 2)) EXPECT_NEAR(held, 2.0 + 2 * kFrame, 1.5 * kFrame);
  EXPECT_FLOAT_EQ(Current<ActionWaypoint>(fixed).curSpeed, 4.0f) << "on his way again at his speed";
  platform::Destroy(fixed.GetGameObject());
  world.Frame(kFrame);

  // 888: a new pause of 0 to 4 whole seconds before each waypoint.
  NPCBaseController& random = Footballer(
      "Random", {-20, 0, 0}, "ActionWaypoint Target=0 Value=888 ConfigType=Waypoint/Infinite", {&route});
  world.Frame(kFrame);
  std::set<int> seconds;
  for (const double held : pauses(random, 12)) {
    // Taking off the two extra frames and rounding gives back the drawn seconds: 3.033 becomes 3.
    // A pause of zero takes about one frame, 0.017, which rounds to 0 and is then compared with a
    // single frame.
    const double whole = std::round(held - 2 * kFrame);
    EXPECT_NEAR(held, whole == 0.0 ? kFrame : whole + 2 * kFrame, 1.5 * kFrame);
    seconds.insert(static_cast<int>(whole));
  }
  // Twelve even draws from the five values 0 to 4 give fewer than three different ones less than
  // once in 5000 runs.
  EXPECT_GE(seconds.size(), 3u);
  EXPECT_GE(*seconds.begin(), 0);
  EXPECT_LE(*seconds.rbegin(), 4);
}

TEST_F(PositioningStates, AFootballerWalksHisRouteToTheEndAndThenWaits) {
  Ball();
  GameObject& route = Route({{0, 0, 25}, {25, 0, 25}, {25, 0, 0}});
  NPCBaseController& npc = Footballer("Walker", {}, "ActionWaypoint Target=0 Speed=4", {&route});
  world.Frame(kFrame);
  // Starts far above any real distance, so the first frame replaces it. The minimum over the whole
  // walk shows whether he really came near each waypoint, which his final state alone would not
  // tell.
  std::vector<float> closest(3, 1e9f);
  // The time limit makes a walker who gets stuck fail the checks below instead of holding up the
  // test for good.
  for (double run = 0.0; run < 30.0 && npc.CurrentStateID() == ActionType::ActionWaypoint; run += kFrame) {
    world.Frame(kFrame);
    for (std::size_t k = 0; k < 3; ++k) {
      closest[k] = std::min(closest[k], Vector3::Distance(npc.GetTransform().Position(),
                                                          route.Child(k)->GetTransform().Position()));
    }
  }
  EXPECT_EQ(npc.CurrentStateID(), ActionType::ActionAwaiting);
  for (const float distance : closest) EXPECT_LE(distance, IAStatus::STOP_DISTANCE_NPC);
}

TEST_F(PositioningStates, WatchingTheBallOnHisRouteHeFacesIt) {
  Ball({40, 0.5f, 0});
  GameObject& route = Route({{0, 0, 25}, {25, 0, 25}});
  NPCBaseController& npc = Footballer("Walker", {}, "ActionWaypointLookingAtBall Target=0", {&route});
  world.Frame(kFrame);
  ASSERT_EQ(npc.CurrentStateID(), ActionType::ActionWaypointLookingAtBall);
  world.Frame(kFrame);
  // The ball lies along x and his first waypoint along z, so a forward x near 1 means he faces the
  // ball and not the way he is going.
  EXPECT_NEAR(npc.GetTransform().Forward().x, 1.0f, 0.01f);
  EXPECT_EQ(Legs(npc).destIAPosition, (Vector3{0, 0, 25}));
}

// ---- Chasing ---------------------------------------------------------------------------------

TEST_F(PositioningStates, AChaserStopsCloseAndSetsOffAgainOnlyWellAway) {
  Ball({0, 0.5f, 400});
  GameObject& target = Object("Target", {0, 0, 20});
  NPCBaseController& npc = Footballer("Chaser", {}, "ActionChasing Speed=5 Target=0", {&target});
  world.Frame(kFrame);
  auto& chase = Current<ActionChasing>(npc);
  MoveIAController& legs = Legs(npc);
  struct Step {
    float distance;
    float speed;
  };
  // In order: whether he runs depends on whether he was running.
  const Step steps[] = {{10, 5}, {3, 0}, {5, 0}, {6.5f, 0}, {7, 5}, {5, 5}, {3.25f, 0}};
  // At 3 he stops and stays standing at 5 and 6.5; at 7 he runs again, keeps running at 5 and
  // stops at 3.25. The same distance of 5 thus gives both answers, and the gap between the two
  // limits keeps him from stopping and starting on each small move.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.distance);
    target.GetTransform().Position(npc.GetTransform().Position() + Vector3(0, 0, s.distance));
    // The update is called directly and no frame runs between the steps, so he stays where he is
    // and the distance is exactly the one in the table. The destination follows the target even
    // while he stands.
    chase.updateIA(npc, nullptr, &legs);
    EXPECT_FLOAT_EQ(chase.curSpeed, s.speed);
    EXPECT_EQ(legs.destIAPosition, target.GetTransform().Position());
  }

  // Walking for real he settles near a target that stands still.
  target.GetTransform().Position(npc.GetTransform().Position() + Vector3(0, 0, 25));
  world.RunFor(10.0, kFrame);
  const float distance = Vector3::Distance(npc.GetTransform().Position(), target.GetTransform().Position());
  EXPECT_LE(distance, IAStatus::STOP_DISTANCE_NPC);
  EXPECT_FLOAT_EQ(chase.curSpeed, 0.0f);
  // The legs ease the animator's speed down, so it is only expected to be close to zero, while the
  // state's own speed is exactly zero.
  EXPECT_LT(Legs(npc).GetAnimator()->GetFloat("Speed"), 0.1f);

  platform::Destroy(target);
  world.Frames(2, kFrame);
  EXPECT_EQ(npc.CurrentStateID(), ActionType::ActionAwaiting) << "LostTarget";
}

// ---- Running to a mark -----------------------------------------------------------------------

TEST_F(PositioningStates, ARunnerStandsAMomentThenRunsAtHisSpeedAndWaitsAtHisMarkForTheBall) {
  BallShooter& ball = Ball({0, 0.5f, -40});
  // A kinematic ball is not moved by gravity or by a footballer who bumps into it, so it stays
  // away from the marks until the end of the test.
  Body(ball).IsKinematic(true);
  const Vector3 marks[] = {{20, 0, 20}, {-30, 0, 5}, {0, 0, 30}, {60, 0, -10}};
  std::vector<NPCBaseController*> runners;
  for (const Vector3& at : marks) {
    GameObject& mark = Object("Mark", at);
    // Each runner starts 20 from his mark along z: below it when the mark's z is zero or more,
    // above it otherwise. The mark (60, 0, -10) gives a start at (60, 0, 10).
    runners.push_back(&Footballer("Runner", at - Vector3(0, 0, 20) * (at.z < 0 ? -1.0f : 1.0f),
                                  "ActionMoveTo Speed=6 Target=0; ActionControlBall", {&mark}));
  }
  world.Frame(kFrame);
  // One frame sets up all four, so their start delays can be counted from the same moment.
  const double entered = Now();
  std::vector<Vector3> starts;
  for (NPCBaseController* npc : runners) {
    auto& state = Current<ActionMoveTo>(*npc);
    // While the delay runs, the current speed is zero and the configured 6 waits in m_speed; the
    // change from one to the other is what the loop below looks for.
    EXPECT_FLOAT_EQ(state.curSpeed, 0.0f);
    EXPECT_FLOAT_EQ(state.m_speed, 6.0f);
    starts.push_back(npc->GetTransform().Position());
  }
  // Minus one stands for "not seen yet", so each value is recorded once, and a runner who never
  // set off or never arrived fails the lower bounds further down.
  std::vector<double> delays(runners.size(), -1.0);
  std::vector<float> reached(runners.size(), -1.0f);
  for (double run = 0.0; run < 15.0; run += kFrame) {
    world.Frame(kFrame);
    for (std::size_t i = 0; i < runners.size(); ++i) {
      NPCBaseController& npc = *runners[i];
      // The state is checked first because Current reports a failure when he has already left
      // ActionMoveTo.
      if (delays[i] < 0.0 && npc.CurrentStateID() == ActionType::ActionMoveTo) {
        if (Current<ActionMoveTo>(npc).curSpeed == 6.0f) {
          delays[i] = Now() - entered;
          EXPECT_LT(Vector3::Distance(npc.GetTransform().Position(), starts[i]), 0.05f) << "stood until then";
        }
      }
      if (reached[i] < 0.0f && npc.CurrentStateID() == ActionType::ActionAwaiting) {
        reached[i] = Vector3::Distance(npc.GetTransform().Position(), marks[i]);
      }
    }
  }
  for (std::size_t i = 0; i < runners.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(delays[i], ActionMoveTo::kMinStartDelay);
    // A delay is noticed only at the end of a frame, so it may appear up to one frame longer than
    // the one that was drawn.
    EXPECT_LE(delays[i], ActionMoveTo::kMaxStartDelay + kFrame);
    // Arrived (ReachTarget leads to waiting), and the ball at the user's feet left alone.
    EXPECT_GE(reached[i], 0.0f) << "never reached his mark";
    EXPECT_LE(reached[i], ActionMoveTo::kArriveDistance);
    EXPECT_EQ(runners[i]->CurrentStateID(), ActionType::ActionAwaiting);
  }
  // The delays must spread over more than 0.05 seconds, which is three frames, so a delay shared
  // by the four runners fails here.
  EXPECT_GT(*std::max_element(delays.begin(), delays.end()) - *std::min_element(delays.begin(), delays.end()),
            0.05)
      << "not all on the same step";
  EXPECT_FALSE(ball.bBallStopep);
  EXPECT_TRUE(ball.bEnJuego);

  // The pass reaches him where he waits: he takes it.
  Body(ball).IsKinematic(false);
  // The contact is handed to him directly with the ball's own collider, so the test does not
  // depend on a ball rolling all the way to his mark.
  runners[0]->OnNpcTriggerEnter(*ball.GetGameObject().GetComponent<platform::Collider>());
  EXPECT_TRUE(ball.bBallStopep);
}

TEST_F(PositioningStates, AStartDelayThatLandsAfterHeLeftSetsUpHisNextVisit) {
  Ball();
  GameObject& mark = Object("Mark", {0, 0, 40});
  NPCBaseController& npc = Footballer("Runner", {}, "ActionMoveTo Speed=6 Target=0", {&mark});
  world.Frame(kFrame);
  // The reference is taken while he is in the state and used after he has left it: the state
  // object stays alive between visits, and so does the delay started on entering.
  auto& state = Current<ActionMoveTo>(npc);
  npc.setTransition(IATransition::Go2Sleep);
  ASSERT_EQ(npc.CurrentStateID(), ActionType::ActionAwaiting);
  // Runs longer than the longest delay, so the delay has certainly ended while he was in the other
  // state.
  world.RunFor(ActionMoveTo::kMaxStartDelay + 0.1, kFrame);
  EXPECT_FLOAT_EQ(state.curSpeed, 6.0f);
}

TEST_F(PositioningStates, WithoutItsTargetObjectEachStateSaysSoAndStaysUnconfigured) {
  Debugger::Enabled(true);
  struct Case {
    ActionType type;
    const char* message;
  };
  const Case cases[] = {
      {ActionType::ActionWaypoint, "Waypoints init need a configure..."},
      {ActionType::ActionWaypointLookingAtBall, "Waypoints init need a configure..."},
      {ActionType::ActionChasing, "ActionChase need a configure..."},
      {ActionType::ActionMoveTo, "MoveTo init need a configure..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ActionTypeName(c.type));
    // A new capture for each case, because the first two expect the same text and a message from
    // the one before must not satisfy the next.
    platform::testing::LogCapture log;
    std::unique_ptr<IAStatus> state = CreateIAState(c.type);
    IAConfigMap configs;
    // A speed is given but no target object. That the default speed is still zero afterwards shows
    // that Configure gave up before it took over anything from the entry.
    configs[c.type].Speed = 6.0f;
    state->Configure(configs, c.type);
    EXPECT_TRUE(log.Contains(c.message));
    EXPECT_TRUE(state->IAmap.empty());
    EXPECT_FLOAT_EQ(state->defaultSpeed, 0.0f);
  }
}

// ---- The meeting point -----------------------------------------------------------------------

class MeetingPoint : public PositioningStates {
 protected:
  // The order matters: the base registers the components, the ball exists before the receiver
  // wakes, and his state and legs are used only after the frame that sets him up.
  void SetUp() override {
    PositioningStates::SetUp();
    ball = &Ball({0, 0.5f, 60});
    npc = &Footballer("Receiver", {}, "ActionMoveToLookingAtBall Speed=5; ActionRemateAlto");
    world.Frame(kFrame);
    legs = &Legs(*npc);
  }
  // Enters the state again and runs one check.
  ActionType Check(Vector3 destination) {
    npc->ForceState(ActionType::ActionMoveToLookingAtBall);
    // The destination is written after the state is entered, so that the test's value replaces
    // whatever entering has chosen.
    legs->destIAPosition = destination;
    npc->CurrentState()->checkWorld(*npc, nullptr, legs);
    return npc->CurrentStateID();
  }
  BallShooter* ball = nullptr;
  NPCBaseController* npc = nullptr;
  MoveIAController* legs = nullptr;
};

TEST_F(MeetingPoint, WhileTheBallFliesHeWaitsAtThePointHeadsAHighBallAndGoesAfterOneThatPassed) {
  Body(*ball).IsKinematic(true);
  IAComunicator& coordinator = *IAComunicator::instance();
  // Away from the point: he keeps going while the ball comes nearer or barely recedes.
  ASSERT_EQ(Check({0, 0, 10}), ActionType::ActionMoveToLookingAtBall);
  auto& state = Current<ActionMoveToLookingAtBall>(*npc);
  struct Step {
    float ballZ;
    ActionType after;
  };
  for (const Step s :
       {Step{40, ActionType::ActionMoveToLookingAtBall}, Step{20, ActionType::ActionMoveToLookingAtBall},
        Step{20.9f, ActionType::ActionMoveToLookingAtBall}, Step{22, ActionType::ActionPursueBall}}) {
    SCOPED_TRACE(s.ballZ);
    ball->GetTransform().Position({0, 0.5f, s.ballZ});
    // Called directly and not through Check, which would enter the state again: each distance has
    // to be compared with the one kept from the step before. From 20 to 20.9 the ball recedes by
    // 0.9 and he carries on; from 20.9 to 22 it is 1.1 and he goes after it.
    npc->CurrentState()->checkWorld(*npc, nullptr, legs);
    EXPECT_EQ(npc->CurrentStateID(), s.after);
  }
  // The distance kept is still that of the third step, about 20.906 with the ball's height
  // included, so the check that sent him off did not overwrite it with the fourth.
  EXPECT_NEAR(state.m_lastBallDistance, Vector3::Distance({}, {0, 0.5f, 20.9f}), 1e-4f);

  // At the point: a high ball is headed, any other awaited standing.
  Body(*ball).IsKinematic(true);
  for (const BallType type : {BallType::Alta, BallType::Normal, BallType::Raso}) {
    SCOPED_TRACE(static_cast<int>(type));
    // The kind of ball is kept in the information shared by his team, not in the ball or the
    // state, so it is set there before the check.
    coordinator.GetTeamInfo(NpcTeam::Atacante).ball.type = type;
    const ActionType after = Check({0.5f, 0, 0.5f});
    if (type == BallType::Alta) {
      // The header may be given up at once (no curve to meet here), back to this state.
      EXPECT_TRUE(after == ActionType::ActionRemateAlto || npc->LastIA == ActionType::ActionRemateAlto)
          << ActionTypeName(after) << " after " << ActionTypeName(npc->LastIA);
    } else {
      EXPECT_EQ(after, ActionType::ActionMoveToLookingAtBall);
      EXPECT_FLOAT_EQ(npc->CurrentState()->curSpeed, 0.0f);
    }
  }

  // Off the pitch he gives up, whatever the ball does.
  npc->GetTransform().Position({150, 0, 0});
  // His position and destination are the same, so he would count as having arrived; being off the
  // pitch must win over that.
  EXPECT_EQ(Check({150, 0, 0}), ActionType::ActionAwaiting);
}

TEST_F(MeetingPoint, ALooseBallIsChasedWhenSlowAndHeadedOffAQuarterSecondAheadWhenFast) {
  struct Case {
    const char* what;
    Vector3 velocity;
    Vector3 footballer;
    ActionType after;
    Vector3 destination;
    float speed;
  };
  // The ball lies at (0, 0.5, 60); the destination starts at (1, 0, 1).
  const Case cases[] = {
      {"at 20", {12, 0, 16}, {}, ActionType::ActionPursueBall, {1, 0, 1}, 5},
      {"at 30: 7.5 ahead", {18, 0, 24}, {}, ActionType::ActionMoveToLookingAtBall, {4.5f, 0, 66}, 7},
      {"at 30 rising: only its level share ahead",
       {0, 24, 18},
       {},
       ActionType::ActionMoveToLookingAtBall,
       {0, 0, 64.5f},
       7},
      {"at 30, already there",
       {18, 0, 24},
       {4.5f, 0, 65},
       ActionType::ActionMoveToLookingAtBall,
       {1, 0, 1},
       0},
      {"at rest: to the ball", {}, {}, ActionType::ActionMoveToLookingAtBall, {0, 0, 60}, 7},
  };
  // A velocity of (18, 0, 24) is 30 long, and a quarter second of it is (4.5, 0, 6), which leads
  // from the ball to (4.5, 0, 66). For (0, 24, 18) only the level 18 counts, giving z 64.5.
  // Standing at z 65 he is within 1 of the first point, so he stops and keeps his old destination.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    npc->GetTransform().Position(c.footballer);
    ball->GetTransform().Position({0, 0.5f, 60});
    Body(*ball).IsKinematic(false);
    // No frame runs between this and the check, so gravity and drag have not yet changed the
    // ball's speed or place.
    Body(*ball).Velocity(c.velocity);
    npc->ForceState(ActionType::ActionMoveToLookingAtBall);
    // A case can leave the speed at 7 or 0, so it is put back to 5 before the next one.
    npc->CurrentState()->curSpeed = 5.0f;
    EXPECT_EQ(Check({1, 0, 1}), c.after);
    // Once he is in pursuit, the destination and speed belong to another state, so those columns
    // of the table are not compared.
    if (c.after != ActionType::ActionMoveToLookingAtBall) continue;
    ExpectNear(legs->destIAPosition, c.destination);
    EXPECT_FLOAT_EQ(npc->CurrentState()->curSpeed, c.speed);
  }
}

// ---- Moving up with the play -----------------------------------------------------------------

TEST_F(PositioningStates, FollowingThePlayHeGoesThreeQuartersOfTheWayAlongTheHalfwayLine) {
  struct Case {
    Vector3 from, landing, destination;
  };
  const Case cases[] = {
      {{0, 0, 0}, {20, 0, 40}, {7.71f, 0, 32.64f}},
      {{0, 0, 0}, {-20, 0, 40}, {-7.71f, 0, 32.64f}},
      {{0, 0, 0}, {20, 0, -40}, {7.71f, 0, -32.64f}},
      {{10, 0, 10}, {30, 0, 50}, {17.71f, 0, 42.64f}},
      {{0, 0, 0}, {0, 0, 40}, {0, 0, 30}},
      // Inside the dead band he stays where he is.
      {{0, 0, 0}, {20, 0, 5}, {0, 0, 0}},
      {{0, 0, 0}, {20, 0, -10}, {0, 0, 0}},
  };
  // The length is three quarters of the distance and the direction is halfway between straight
  // along z and the landing point. For (20, 0, 40) the distance is 44.72, giving 33.54, and the
  // angle of 26.57 degrees is halved to 13.28, which gives x 7.71 and z 32.64. A negative z
  // mirrors this, and the start is added at the end.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.landing.x) + ", " + std::to_string(c.landing.z));
    ExpectNear(ActionFollowPlay::Destination(c.from, c.landing), c.destination);
  }
}

TEST_F(PositioningStates, FollowingThePlayHeSetsOffLateOnlyTheFirstTimeAndAtASpeedAroundHisOwn) {
  BallShooter& ball = Ball({0, 0.5f, 400});
  NPCBaseController& npc = Footballer("Follower", {}, "ActionFollowPlay Speed=5");
  world.Frame(kFrame);
  // A landing inside the dead band: he is there already.
  ball.vCurveEnd = {20, 0, 5};
  npc.setTransition(IATransition::GoPassive);
  ExpectNear(Legs(npc).destIAPosition, npc.GetTransform().Position());
  world.Frame(kFrame);
  EXPECT_EQ(npc.CurrentStateID(), ActionType::ActionAwaiting) << "ReachTarget on the next check";
  // Lets the delayed routine of the first visit finish, so that the second visit below starts with
  // it already done.
  world.RunFor(ActionFollowPlay::kMaxStartDelay + 2 * kFrame, kFrame);

  ball.vCurveEnd = {0, 0, 80};
  npc.setTransition(IATransition::GoPassive);
  auto& follow = Current<ActionFollowPlay>(npc);
  // The landing is straight ahead at 80, so three quarters of the way is 60 along z. The wider
  // tolerance allows for a small drift since he was set up.
  ExpectNear(Legs(npc).destIAPosition, npc.GetTransform().Position() + Vector3(0, 0, 60), 0.1f);
  // The first routine already ran (the visit before): he moves at once, the new speed comes later.
  EXPECT_TRUE(follow.m_canMove);
  // Read before the second routine lands, because the new speed is drawn around the old one, at
  // most 1 to either side.
  const float before = follow.curSpeed;
  world.RunFor(ActionFollowPlay::kMaxStartDelay + 2 * kFrame, kFrame);
  EXPECT_GE(follow.curSpeed, before - 1.0f);
  EXPECT_LE(follow.curSpeed, before + 1.0f);
  EXPECT_GT(Legs(npc).GetAnimator()->GetFloat("Speed"), 0.0f);

  // A fresh footballer stands until his first routine lands.
  NPCBaseController& fresh = Footballer("Fresh", {30, 0, 0}, "ActionFollowPlay Speed=5");
  world.Frame(kFrame);
  fresh.setTransition(IATransition::GoPassive);
  // The second footballer has a state object of his own, so the first one's finished routine does
  // not let him move.
  auto& first = Current<ActionFollowPlay>(fresh);
  EXPECT_FALSE(first.m_canMove);
  double waited = 0.0;
  for (; !first.m_canMove && waited < 1.0; waited += kFrame) {
    world.Frame(kFrame);
    // Asked again after the frame, since the routine may have landed during it and the legs may
    // then already be moving.
    if (!first.m_canMove) {
      EXPECT_EQ(Legs(fresh).GetAnimator()->GetFloat("Speed"), 0.0f);
    }
  }
  EXPECT_LE(waited, ActionFollowPlay::kMaxStartDelay + kFrame);
  EXPECT_GE(first.curSpeed, 4.0f);
  EXPECT_LE(first.curSpeed, 6.0f);
}

// ---- Covering --------------------------------------------------------------------------------

TEST_F(PositioningStates, CoveringADefenderDropsTowardsHisGoalAndAnyoneElseRunsOnPastTheBall) {
  BallShooter& ball = Ball({0, 0.5f, 400});
  Body(ball).IsKinematic(true);
  // The goal reference exists before the footballers are set up; moving it between the cases
  // changes where the defender goes.
  GameObject& goal = Object("PorteriaReference", {0, 0, 0});
  NPCBaseController& attacker = Footballer("Attacker", {-20, 0, 0}, "ActionCoverPosition Speed=5");
  NPCBaseController& defender =
      Footballer("Defender", {20, 0, 0}, "ActionCoverPosition Speed=5", {}, NpcTeam::Defensor);
  world.Frame(kFrame);
  struct Case {
    NPCBaseController* npc;
    Vector3 ball, goal, destination;
  };
  const Case cases[] = {
      {&attacker, {10, 0.5f, 50}, {0, 0, 0}, {10, 0, 70}},
      {&defender, {30, 0.5f, 40}, {0, 0, 0}, {18, 0, 24}},
      {&defender, {30, 0.5f, 40}, {30, 0.5f, 40}, {30, 0, 40}},
  };
  // The attacker's point is 20 further along z than the ball. The defender's is 20 from the ball
  // towards the goal: from (30, 40), 50 away, that leaves 30, at (18, 24). With the goal on the
  // ball there is no direction to follow, and he goes to the ball's place on the ground.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.npc->info.name);
    ball.GetTransform().Position(c.ball);
    goal.GetTransform().Position(c.goal);
    c.npc->ForceState(ActionType::ActionCoverPosition);
    ExpectNear(Legs(*c.npc).destIAPosition, c.destination);
  }

  // A little slower than his speed: from standing the legs take it undamped.
  defender.ForceState(ActionType::ActionCoverPosition);
  defender.CurrentState()->updateIA(defender, nullptr, &Legs(defender));
  EXPECT_FLOAT_EQ(Legs(defender).GetAnimator()->GetFloat("Speed"), 5.0f - ActionCoverPosition::kSlowdown);

  // Arrived within 1.75, strictly.
  for (const float away : {1.8f, 1.7f}) {
    // The longer distance comes first because it leaves him in the state; 1.7 ends the cover, so
    // nothing could be checked after it.
    defender.GetTransform().Position(Legs(defender).destIAPosition + Vector3(away, 0, 0));
    defender.CurrentState()->checkWorld(defender, nullptr, &Legs(defender));
    EXPECT_EQ(defender.CurrentStateID(), away < ActionCoverPosition::kArriveDistance
                                             ? ActionType::ActionAwaiting
                                             : ActionType::ActionCoverPosition);
  }
}

// A footballer who watches the ball faces it the whole way and side-steps or back-pedals to a
// point away from it.
TEST_F(PositioningStates, WatchingTheBallHeStillReachesAPointAwayFromIt) {
  BallShooter& ball = Ball({0, 0.5f, 40});
  Body(ball).IsKinematic(true);
  Object("PorteriaReference", {0, 0, 0});
  // The point to cover is (0, 0, 20), which is 20 from the ball towards the goal. From (10, 0, 30)
  // the ball and that point lie at right angles to each other, so facing the one he has to move
  // sideways to the other.
  NPCBaseController& defender =
      Footballer("Defender", {10, 0, 30}, "ActionCoverPosition Speed=5", {}, NpcTeam::Defensor);
  world.Frame(kFrame);
  defender.setTransition(IATransition::ILostTheBall);
  ASSERT_EQ(defender.CurrentStateID(), ActionType::ActionCoverPosition);
  world.RunFor(15.0, kFrame);
  // Waiting is the state he goes to on arrival, so finding him in it after 15 seconds shows that
  // he got there.
  EXPECT_EQ(defender.CurrentStateID(), ActionType::ActionAwaiting);
}

}  // namespace
