// The coordinator of a play's footballers, in the headless world with the real physics, the real
// ball and real footballers whose states only record what they are told: the chasers of a shot
// and their speed edge, offside marks, rebounds, the end of the play, whom "you lost the ball"
// reaches, the colliders switched off while shooting, collision settlement, and what a new play
// forgets of the last one.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/GameScenes.h"
#include "foundation/Debugger.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/Resources.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"
#include "plays3d/BallShooter.h"
#include "plays3d/IAComunicator.h"
#include "plays3d/MoveIAController.h"
#include "plays3d/NPCBaseController.h"
#include "plays3d/tests/PlayPieces.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using Quarnel::Debugging::Debugger;

// Each transition the coordinator sends leads to its own state, so the state entered names it.
constexpr std::pair<IATransition, ActionType> kHeard[] = {
    {IATransition::IWantTheBall, ActionType::ActionInterceptBall},
    {IATransition::GoPassive, ActionType::ActionFollowPlay},
    {IATransition::ImCloseTheBall, ActionType::ActionPursueBall},
    {IATransition::ILostTheBall, ActionType::ActionCoverPosition},
    {IATransition::Celebrate, ActionType::ActionCelebration},
    {IATransition::Go2Sleep, ActionType::ActionAwaiting},
    {IATransition::NpcCollision, ActionType::ActionCollisionReaction},
};

// A state that writes "<name> <transition>" for every entry and does nothing else.
class Recorder : public IAStatus {
 public:
  Recorder(ActionType id, std::vector<std::string>& heard) : IAStatus(id), heard_(heard) {
    for (const auto& [transition, state] : kHeard) IAmap.Add(transition, state);
  }
  void onSet(NPCBaseController& npc, GameObject*, MoveIAController*) override {
    for (const auto& [transition, state] : kHeard) {
      if (state == statusID) heard_.push_back(npc.info.name + " " + IATransitionName(transition));
    }
  }
  void checkWorld(NPCBaseController&, GameObject*, MoveIAController*) override {}
  void updateIA(NPCBaseController&, GameObject*, MoveIAController*) override {}

 private:
  std::vector<std::string>& heard_;
};

using Heard = std::vector<std::string>;

class Coordinator : public ::testing::Test {
 protected:
  void SetUp() override { brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components()); }
  void TearDown() override { Debugger::Enabled(false); }

  // The ball as its prefab has it; it must exist before the footballers wake.
  BallShooter& Ball(const char* name = "oBall") { return playpieces::MakeBall({0, 0.5f, 100}, name); }
  // A footballer of the shipped prefab without states of his own; he registers when the next
  // frame sets him up, so footballers register in the order they are made.
  NPCBaseController& Npc(const char* name, Vector3 at, NpcTeam team = NpcTeam::Atacante, int aggro = 5) {
    NPCBaseController* npc = &playpieces::MakeFootballer(name, at, team);
    npc->info.aggro = aggro;
    npc->m_lBaseIA.clear();
    made_.push_back(npc);
    return *npc;
  }
  // Sets up the footballers made so far and gives each the recording states, waiting.
  void Play() {
    world.Frame();
    for (NPCBaseController* npc : made_) {
      for (const auto& heard : kHeard) npc->addIAState(std::make_unique<Recorder>(heard.second, heard_));
      npc->ForceState(ActionType::ActionAwaiting);
    }
    made_.clear();
    heard_.clear();
  }
  IAComunicator& Coord() { return *IAComunicator::instance(); }
  // A shot from `from` landing at `to`, raised as the ball raises it.
  void Shot(BallShooter& ball, Vector3 from, Vector3 to) {
    ball.vCurveStart = from;
    ball.vCurveEnd = to;
    ball.bKinematicShoot = false;
    ball.InicioJugadaEvent();
  }
  static bool ContactOn(const NPCBaseController& npc) {
    const GameObject& self = npc.GetGameObject();
    return self.ChildComponent<platform::Collider>("NpcTrigger")->Enabled() &&
           self.ChildComponent<platform::Collider>("NpcCollision")->Enabled();
  }
  static bool ContactOff(const NPCBaseController& npc) {
    const GameObject& self = npc.GetGameObject();
    return !self.ChildComponent<platform::Collider>("NpcTrigger")->Enabled() &&
           !self.ChildComponent<platform::Collider>("NpcCollision")->Enabled();
  }

  platform::testing::TestWorld world;
  Heard heard_;
  std::vector<NPCBaseController*> made_;
};

// ---- A shot starts ---------------------------------------------------------------------------

TEST_F(Coordinator, ALaunchNamesTheNearestOfEachSideAndSendsTheRestPassive) {
  BallShooter& ball = Ball();
  NPCBaseController& a1 = Npc("A1", {10, 0, 40});
  NPCBaseController& a2 = Npc("A2", {-10, 0, 40});  // as near as A1, registered later
  Npc("A3", {0, 0, 90});
  NPCBaseController& d1 = Npc("D1", {0, 0, 60}, NpcTeam::Defensor);
  Npc("D2", {0, 0, 45}, NpcTeam::Defensor);
  Play();
  ball.LaunchBall(ball.GetTransform().Position(), {0, 0, 40}, nullptr);
  EXPECT_EQ(heard_,
            (Heard{"A1 IWantTheBall", "D2 IWantTheBall", "A2 GoPassive", "A3 GoPassive", "D1 GoPassive"}));
  IAComunicator& coord = Coord();
  EXPECT_EQ(coord.m_equipoAtacante.ball.owner.Get(), &a1.GetGameObject());
  EXPECT_FLOAT_EQ(coord.m_equipoAtacante.ball.ownerDistance, 10.0f);
  EXPECT_FLOAT_EQ(coord.m_equipoDefensor.ball.ownerDistance, 5.0f);
  ASSERT_EQ(coord.m_equipoAtacante.npcPasivos.size(), 2u);
  EXPECT_EQ(coord.m_equipoAtacante.npcPasivos[0].Get(), &a2);
  EXPECT_EQ(coord.m_equipoDefensor.npcPasivos[0].Get(), &d1);
}

TEST_F(Coordinator, TheKeenerChaserGetsTheEdgeOnlyWhenHeIsTheFarther) {
  struct Case {
    int aggroA;
    float distanceA;
    int aggroD;
    float distanceD;
    float edgeA;
    float edgeD;
  };
  const Case cases[] = {
      {7, 30, 5, 20, 2, -2},  // keener and farther
      {7, 10, 5, 20, 0, 0},   // keener but nearer
      {5, 10, 7, 20, -2, 2},  // the defender keener and farther
      {5, 30, 5, 20, 0, 0},   // as keen as each other
      {7, 20, 5, 20, 0, 0},   // as far as each other
  };
  BallShooter& ball = Ball();
  NPCBaseController& a = Npc("A", {});
  NPCBaseController& d = Npc("D", {}, NpcTeam::Defensor);
  Play();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.aggroA << " at " << c.distanceA << " against " << c.aggroD << " at " << c.distanceD);
    a.info.aggro = c.aggroA;
    d.info.aggro = c.aggroD;
    // Across the pitch from the landing point, so nobody is offside.
    a.GetTransform().Position({c.distanceA, 0, 0});
    d.GetTransform().Position({-c.distanceD, 0, 0});
    heard_.clear();
    Shot(ball, {0, 0, 100}, {0, 0, 0});
    EXPECT_EQ(heard_, (Heard{"A IWantTheBall", "D IWantTheBall"}));
    EXPECT_FLOAT_EQ(a.velocityForced, c.edgeA);
    EXPECT_FLOAT_EQ(d.velocityForced, c.edgeD);
  }
}

TEST_F(Coordinator, OneSideAloneIsToldWithoutEdgeAndNoSideHearsNothing) {
  BallShooter& ball = Ball();
  IAComunicator& coord = Coord();
  coord.m_equipoAtacante.ball.ownerDistance = 7;
  Shot(ball, {0, 0, 100}, {0, 0, 0});
  EXPECT_FLOAT_EQ(coord.m_equipoAtacante.ball.ownerDistance, 7.0f)
      << "nobody to choose: the side's ball untouched";

  NPCBaseController& d1 = Npc("D1", {0, 0, 10}, NpcTeam::Defensor, 9);
  Npc("D2", {0, 0, 20}, NpcTeam::Defensor);
  Play();
  d1.velocityForced = 3;
  Shot(ball, {0, 0, 100}, {0, 0, 0});
  EXPECT_EQ(heard_, (Heard{"D1 IWantTheBall", "D2 GoPassive"}));
  EXPECT_FLOAT_EQ(d1.velocityForced, 0.0f);
}

// ---- Offside ---------------------------------------------------------------------------------

TEST_F(Coordinator, AttackersMoreThanTwoBeyondTheLastDefenderAndAheadOfTheBallAreMarked) {
  struct Case {
    const char* what;
    std::vector<float> defenders;  // their z
    float attacker;                // his z
    float struckAt;                // z of the ball's start
    bool marked;
  };
  const Case cases[] = {
      {"no defenders: the line is 135", {}, 132.9f, 200, true},
      {"no defenders, within 2 of 135", {}, 133, 200, false},
      {"defenders beyond 135 leave it at 135", {150, 140}, 132, 200, true},
      {"the last defender sets the line", {80, 60}, 57.9f, 100, true},
      {"exactly 2 beyond the last defender", {80, 60}, 58, 100, false},
      {"beyond the line but behind the ball", {80, 60}, 50, 40, false},
  };
  Ball();
  IAComunicator& coord = Coord();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    coord.ResetComunicator();
    for (float z : c.defenders) Npc("D", {20, 0, z}, NpcTeam::Defensor);
    NPCBaseController& attacker = Npc("A", {-20, 0, c.attacker});
    NPCBaseController& user = Npc("PlayerPrincipal", {0, 0, c.attacker - 50}, NpcTeam::PlayerPrincipal);
    Play();
    BallShooter& ball = *coord.m_oBallShooter;
    ball.vCurveStart = {0, 0, c.struckAt};
    coord.CheckFueraJuego();
    EXPECT_EQ(attacker.InFueraJuego, c.marked);
    EXPECT_FALSE(user.InFueraJuego) << "the user's footballer is never marked";
    // Marks are only ever set here.
    attacker.InFueraJuego = true;
    coord.CheckFueraJuego();
    EXPECT_TRUE(attacker.InFueraJuego);
  }
}

// ---- Rebounds and the end of the play --------------------------------------------------------

TEST_F(Coordinator, AReboundSendsEachSidesNearestAndTellsThePassiveNothing) {
  BallShooter& ball = Ball();
  Npc("A1", {0, 0, 30});
  NPCBaseController& a2 = Npc("A2", {0, 0, 12});
  Npc("D1", {5, 0, 0}, NpcTeam::Defensor);
  Play();
  ball.vCurveEnd = {0, 0, 10};
  ball.ReboteEvent();
  EXPECT_EQ(heard_, (Heard{"A2 ImCloseTheBall", "D1 ImCloseTheBall"}));
  ASSERT_EQ(Coord().m_equipoAtacante.npcPasivos.size(), 1u);
  EXPECT_NE(Coord().m_equipoAtacante.npcPasivos[0].Get(), &a2);
}

TEST_F(Coordinator, TheEndOfThePlayIsHeardOncePerPlay) {
  BallShooter& ball = Ball();
  Npc("A", {0, 0, 30});
  Npc("D", {0, 0, 10}, NpcTeam::Defensor);
  Npc("User", {0, 0, 50}, NpcTeam::PlayerPrincipal);
  Play();
  ball.bEnJuego = false;
  ball.bGol = true;
  ball.JugadaFinalizadaEvent();
  EXPECT_EQ(heard_, (Heard{"A Celebrate", "D Celebrate", "User Celebrate"}));
  // Raised again in the same play (an offside header whose ball then goes in): nobody hears it.
  heard_.clear();
  ball.JugadaFinalizadaEvent();
  EXPECT_TRUE(heard_.empty());

  // A retry is a new play; a miss leaves the user's footballer alone.
  Coord().ResetIA();
  heard_.clear();
  ball.bGol = false;
  ball.JugadaFinalizadaEvent();
  EXPECT_EQ(heard_, (Heard{"A Go2Sleep", "D Go2Sleep"}));
}

TEST_F(Coordinator, AnOffsideHeaderEndsThePlayOnTheBallBeforeItCanScore) {
  BallShooter& ball = Ball();
  NPCBaseController& header = Npc("Header", {0, 0, 20});
  Npc("D", {0, 0, 60}, NpcTeam::Defensor);
  Play();
  Shot(ball, {0, 0, 100}, {0, 0, 10});
  ASSERT_TRUE(header.InFueraJuego);
  // His header launches the ball on (the play is live again), then ends the play as offside.
  ball.LaunchBall(header.GetTransform().Position(), {0, 0, -80}, &header);
  ASSERT_TRUE(ball.bEnJuego);
  heard_.clear();
  ball.JugadaFinalizadaEvent();
  EXPECT_FALSE(ball.bEnJuego)
      << "out of play, so the director scores it at once and the goal counts for nothing";
  EXPECT_EQ(heard_, (Heard{"Header Go2Sleep", "D Go2Sleep"}));
}

// ---- Who hears "you lost the ball" -----------------------------------------------------------

TEST_F(Coordinator, TheOtherSidesChaserHearsItAndTheUsersRivalsAreTheDefenders) {
  BallShooter& ball = Ball();
  Npc("A", {0, 0, 10});
  Npc("D", {0, 0, 12}, NpcTeam::Defensor);
  Play();
  Shot(ball, {0, 0, 100}, {0, 0, 0});
  const std::pair<NpcTeam, const char*> cases[] = {
      {NpcTeam::Atacante, "D ILostTheBall"},
      {NpcTeam::PlayerPrincipal, "D ILostTheBall"},
      {NpcTeam::Defensor, "A ILostTheBall"},
  };
  for (const auto& [taker, told] : cases) {
    SCOPED_TRACE(NpcTeamName(taker));
    heard_.clear();
    Coord().SayOtherTeam(taker, IATransition::ILostTheBall);
    EXPECT_EQ(heard_, (Heard{told}));
  }
}

// ---- Colliders while shooting ----------------------------------------------------------------

TEST_F(Coordinator, ContactCollidersComeBackTheDelayAfterTheLastCall) {
  Ball();
  NPCBaseController& a = Npc("A", {0, 0, 10});
  NPCBaseController& d = Npc("D", {30, 0, 10}, NpcTeam::Defensor);
  NPCBaseController& user = Npc("User", {-30, 0, 10}, NpcTeam::PlayerPrincipal);
  Play();
  IAComunicator& coord = Coord();
  coord.DisableCollidersWhileShooting(0.5f);
  for (const NPCBaseController* npc : {&a, &d, &user}) EXPECT_TRUE(ContactOff(*npc));
  world.RunFor(0.3);
  coord.DisableCollidersWhileShooting(0.5f);
  world.RunFor(0.45);
  EXPECT_TRUE(ContactOff(a)) << "the first call's delay no longer counts";
  world.RunFor(0.1);
  for (const NPCBaseController* npc : {&a, &d, &user}) EXPECT_TRUE(ContactOn(*npc));
}

// ---- Collisions ------------------------------------------------------------------------------

TEST_F(Coordinator, CollisionsAreSettledByOneReactionEach) {
  BallShooter& ball = Ball();
  NPCBaseController& a = Npc("A", {0, 0, 10});
  NPCBaseController& b = Npc("B", {40, 0, 30});
  NPCBaseController& c = Npc("C", {-40, 0, 30});
  NPCBaseController& d = Npc("D", {80, 0, 30}, NpcTeam::Defensor);
  NPCBaseController& user = Npc("User", {-80, 0, 30}, NpcTeam::PlayerPrincipal);
  Play();
  Shot(ball, {0, 0, 100}, {0, 0, 0});  // A and D chase
  IAComunicator& coord = Coord();
  // The coin's next value, so the coin's cases know whom it picks.
  const platform::Random::State before = platform::Random::GetState();
  const bool coinPicksNpc2 = platform::Random::IntInclusive(0, 1) == 1;
  platform::Random::SetState(before);

  struct Pair {
    NPCBaseController* npc1;
    NPCBaseController* npc2;
  };
  struct Case {
    const char* what;
    std::vector<Pair> queued;
    std::vector<NPCBaseController*> flaggedBefore;
    Heard reactions;
  };
  const Case cases[] = {
      {"a defender reacts, first", {{&d, &b}}, {}, {"D NpcCollision"}},
      {"a defender reacts, second, even as the chaser", {{&b, &d}}, {}, {"D NpcCollision"}},
      {"the chaser keeps running, first", {{&a, &b}}, {}, {"B NpcCollision"}},
      {"the chaser keeps running, second", {{&c, &a}}, {}, {"C NpcCollision"}},
      {"neither chases: the coin", {{&b, &c}}, {}, {coinPicksNpc2 ? "C NpcCollision" : "B NpcCollision"}},
      {"the user's footballer is an attacker",
       {{&user, &b}},
       {},
       {coinPicksNpc2 ? "B NpcCollision" : "User NpcCollision"}},
      {"both report one contact", {{&d, &b}, {&b, &d}}, {}, {"D NpcCollision"}},
      {"three in a frame: the flagged one does not react again",
       {{&d, &b}, {&b, &c}, {&c, &d}},
       {},
       {"D NpcCollision", "C NpcCollision"}},
      {"the first already colliding", {{&b, &c}}, {&b}, {"C NpcCollision"}},
      {"the second already colliding", {{&b, &c}}, {&c}, {"B NpcCollision"}},
      {"both already colliding", {{&b, &c}}, {&b, &c}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (NPCBaseController* npc : {&a, &b, &c, &d, &user}) npc->InCollision = false;
    for (NPCBaseController* npc : k.flaggedBefore) npc->InCollision = true;
    for (const Pair& pair : k.queued) coord.OnNpcCollision(*pair.npc1, *pair.npc2);
    heard_.clear();
    platform::Random::SetState(before);
    coord.HandleNpcCollision();
    EXPECT_EQ(heard_, k.reactions);
    EXPECT_TRUE(coord.m_collisionList.empty());
    for (const Pair& pair : k.queued) {
      EXPECT_TRUE(pair.npc1->InCollision && pair.npc2->InCollision) << "both stay flagged";
    }
  }
}

TEST_F(Coordinator, TwoFootballersRunningIntoEachOtherSettleInTheSameFrame) {
  Ball();
  NPCBaseController& a = Npc("A", {0, 0, 0});
  NPCBaseController& d = Npc("D", {40, 0, 0}, NpcTeam::Defensor);
  Play();
  d.GetTransform().Position({2, 0, 0});
  for (int i = 0; i < 5 && heard_.empty(); ++i) world.Frame();
  EXPECT_EQ(heard_, (Heard{"D NpcCollision"})) << "reported from both triggers, settled once";
  EXPECT_TRUE(a.InCollision);
  EXPECT_TRUE(d.InCollision);
  EXPECT_TRUE(Coord().m_collisionList.empty());
}

TEST_F(Coordinator, AQueuedCollisionWithAFootballerGoneIsDropped) {
  Ball();
  NPCBaseController& a = Npc("A", {0, 0, 0});
  NPCBaseController& b = Npc("B", {40, 0, 0});
  Play();
  IAComunicator& coord = Coord();
  // Switched off, the queue waits while one of the pair is destroyed with his play.
  coord.Enabled(false);
  coord.OnNpcCollision(a, b);
  world.GetEngine().Destroy(b.GetGameObject());
  world.Frame();
  coord.Enabled(true);
  world.Frame();
  EXPECT_TRUE(heard_.empty());
  EXPECT_FALSE(a.InCollision);
  EXPECT_TRUE(coord.m_collisionList.empty());
}

// ---- Lifecycle -------------------------------------------------------------------------------

TEST_F(Coordinator, ANewPlayForgetsTheLastAndListensToItsOwnBall) {
  Debugger::Enabled(true);
  platform::testing::LogCapture log;
  BallShooter& first = Ball();
  NPCBaseController& a = Npc("A", {0, 0, 10});
  NPCBaseController& d = Npc("D", {0, 0, 12}, NpcTeam::Defensor);
  NPCBaseController& user = Npc("User", {0, 0, 20}, NpcTeam::PlayerPrincipal);
  Play();
  IAComunicator& coord = Coord();
  EXPECT_EQ(first.lUpdateIADelegate.Count(), 1u);
  Shot(first, {0, 0, 100}, {0, 0, 0});
  coord.OnNpcCollision(a, d);
  coord.DisableCollidersWhileShooting(5.0f);

  // The director takes the play down (destroyed at the end of the frame) and builds the next.
  for (NPCBaseController* npc : {&a, &d, &user}) world.GetEngine().Destroy(npc->GetGameObject());
  world.GetEngine().Destroy(first.GetGameObject());
  first.GetGameObject().Name("oBallOld");
  BallShooter& second = Ball();
  coord.ResetComunicator();
  coord.ResetComunicator();  // twice, and subscribed again: still one subscription
  coord.SuscribeEvents();
  for (TeamInfo* team : {&coord.m_equipoAtacante, &coord.m_equipoDefensor}) {
    EXPECT_TRUE(team->allNpcs.empty());
    EXPECT_TRUE(team->npcPasivos.empty());
    EXPECT_FALSE(team->ball.owner);
  }
  EXPECT_FALSE(coord.m_playerPrincipal);
  EXPECT_TRUE(coord.m_collisionList.empty());
  EXPECT_FALSE(coord.IsInvoking("EnableCollidersAfterShooting"));
  EXPECT_EQ(coord.m_numerosEquipoAtacante.size() + coord.m_numerosEquipoDefensor.size(), 20u);
  EXPECT_EQ(coord.m_oBallShooter.Get(), &second);
  EXPECT_EQ(first.lUpdateIADelegate.Count(), 0u);
  EXPECT_EQ(second.lUpdateIADelegate.Count(), 1u);
  EXPECT_EQ(second.JugadaFinalizadaDelegate.Count(), 1u);
  EXPECT_EQ(second.ReboteDelegate.Count(), 1u);
  world.Frame();

  Npc("Next", {0, 0, 10});
  Play();
  coord.SayOtherTeam(NpcTeam::Defensor, IATransition::ILostTheBall);
  EXPECT_TRUE(heard_.empty()) << "no chaser named in this play yet";
  Shot(second, {0, 0, 100}, {0, 0, 0});
  EXPECT_EQ(heard_, (Heard{"Next IWantTheBall"}));
  EXPECT_EQ(coord.m_equipoAtacante.allNpcs.size(), 1u);

  // Switched off, it hears no ball; the object gone, a new coordinator takes over on next use.
  coord.Enabled(false);
  EXPECT_EQ(second.lUpdateIADelegate.Count(), 0u);
  world.GetEngine().Destroy(coord.GetGameObject());
  world.Frame();
  IAComunicator* fresh = IAComunicator::instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->m_equipoAtacante.allNpcs.empty());

  // Without a ball in the play it says so and subscribes to nothing.
  world.GetEngine().Destroy(second.GetGameObject());
  world.Frame();
  fresh->ResetComunicator();
  EXPECT_TRUE(log.Contains("IACOmunicator ERROR: BallShooter not found"));
  EXPECT_FALSE(fresh->m_oBallShooter);
}

}  // namespace
