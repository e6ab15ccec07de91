// The footballers' state machine and the footballer component, in the headless world with the real
// physics and the shipped footballer prefab: the states' tables, configured reactions, transitions
// (re-entry, nesting, refusals), resets, where a footballer meets the ball, the trigger, aiming,
// the pitch, shirt numbers, waiting, and the template check.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "foundation/Debugger.h"
#include "foundation/PlayerMNG.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"
#include "plays3d/ActionAwaiting.h"
#include "plays3d/BallShooter.h"
#include "plays3d/IAComunicator.h"
#include "plays3d/IAStateFactory.h"
#include "plays3d/MoveIAController.h"
#include "plays3d/NPCBaseController.h"
#include "plays3d/PlayTemplateCheck.h"
#include "plays3d/tests/PlayPieces.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using Quarnel::Debugging::Debugger;

// Drives real footballer components through set-up, transitions, triggers, aiming and idling, and
// reads the results back from their public fields. Tests build a play from helpers: the ball
// first, then footballers from the prefab or bare ones given recording states by hand. A world
// frame then runs the set-up that turns configuration text into states. From there a test calls
// the machine directly, launches the ball through the physics, or hands a collider to the trigger
// handler. Transition tables are compared as text, so the order of their entries counts as well as
// their content.
std::string Table(const Actions& actions) {
  std::string text;
  for (const Actions::Entry& entry : actions) {
    // The separator goes in front of each entry but the first, so an empty table gives an empty
    // string and no trailing space can spoil a comparison.
    if (!text.empty()) text += ' ';
    text += std::string(IATransitionName(entry.transition)) + ">" + ActionTypeName(entry.target);
  }
  // The text reads like "GoPassive>ActionFollowPlay Go2Sleep>ActionAwaiting", in the order the
  // table holds its entries.
  return text;
}

// A state that records its entries and may send a transition from its onSet.
class Probe : public IAStatus {
 public:
  // The table is copied into IAmap entry by entry, so a test decides exactly which transitions the
  // machine accepts from this state. Configure is not needed. With sendOnEntry left at None the
  // probe only counts and records.
  Probe(ActionType id, std::vector<Actions::Entry> table, IATransition sendOnEntry = IATransition::None)
      : IAStatus(id), send(sendOnEntry) {
    for (const Actions::Entry& entry : table) IAmap.Add(entry.transition, entry.target);
  }
  void onSet(NPCBaseController& npc, GameObject*, MoveIAController*) override {
    ++entries;
    // Read before a nested transition is sent, because that transition moves LastIA on. Read
    // later, it would name this probe's own state and not the one left behind.
    lastOnEntry = npc.LastIA;
    if (send == IATransition::None) return;
    // The pending transition is cleared before it is sent, so it goes out on one entry only. If it
    // led back to this same state, the inner onSet would find None and return, where otherwise it
    // would send again without end.
    const IATransition transition = std::exchange(send, IATransition::None);
    npc.setTransition(transition);
    // Taken as soon as setTransition returns, still inside the outer onSet. It shows the target
    // state only if the nested change was carried out at once and not queued for later.
    afterNested = npc.CurrentStateID();
  }
  int entries = 0;
  ActionType lastOnEntry = ActionType::None;
  IATransition send;
  ActionType afterNested = ActionType::None;
};

class FootballerAI : public ::testing::Test {
 protected:
  // Scenes and components are registered before a test body runs, so the helpers can build objects
  // from the game's prefabs in the new world.
  void SetUp() override { brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components()); }
  // Several tests switch the debugger on to read its messages. The switch is static, so without
  // this it would stay on for the tests that run afterwards.
  void TearDown() override { Debugger::Enabled(false); }

  GameObject& Object(const char* name, Vector3 at = {}) { return playpieces::MakeObject(name, at); }
  // The ball as its prefab has it; it must exist before the footballers wake.
  BallShooter& Ball(Vector3 at = {0, 0.5f, -40}) {
    // The pointer is kept beside the returned reference so that a test which ignores the reference
    // can still reach the ball through ball_.
    ball_ = &playpieces::MakeBall(at);
    return *ball_;
  }
  // A footballer of the shipped prefab, set up on the next frame.
  NPCBaseController& Footballer(const char* name, Vector3 at, NpcTeam team = NpcTeam::Atacante,
                                const std::string& config = "", ActionType defaultIA = ActionType::None) {
    // The config text lists states separated by semicolons, and defaultIA names a state to force
    // after set-up. With None, the footballer starts in his first state. Target objects are not
    // passed here: a test sets them on the result before the next frame.
    return playpieces::MakeFootballer(name, at, team, config, defaultIA);
  }
  // A footballer without states of his own, for the machine's tests.
  NPCBaseController& Bare(const char* name = "Bare") {
    auto& npc = Object(name).AddComponent<NPCBaseController>();
    // Cleared before a frame can set him up, since set-up gives a footballer the states of this
    // list. Afterwards he owns only what addIAState hands him, so the first probe added becomes
    // his current state.
    npc.m_lBaseIA.clear();
    npc.info.name = name;
    return npc;
  }
  // The instance is looked up on each call and not stored, so the helper holds no reference that
  // could outlive the coordinator.
  IAComunicator& Coordinator() { return *IAComunicator::instance(); }

  platform::testing::TestWorld world;
  // Null until Ball() is called, so a test that reads it must make the ball first.
  BallShooter* ball_ = nullptr;
};

// ---- The tables ------------------------------------------------------------------------------

TEST_F(FootballerAI, EveryStateHasItsOwnBaseTable) {
  // One row holds a state and the text its base table must produce, entries in order.
  struct Case {
    ActionType state;
    const char* table;
  };
  // Neighbouring string literals join into one text with nothing between them, so the space at the
  // end of each broken line is part of the expected table. Dropping one would run two entries
  // together and fail the row.
  const Case cases[] = {
      {ActionType::ActionWaypoint,
       "ReachTarget>ActionAwaiting ImCloseTheBall>ActionPursueBall IGetTheBall>ActionShoot "
       "Celebrate>ActionCelebration "
       "GoPassive>ActionFollowPlay Go2Sleep>ActionAwaiting NpcCollision>ActionCollisionReaction"},
      {ActionType::ActionWaypointLookingAtBall,
       "ReachTarget>ActionAwaiting ImCloseTheBall>ActionPursueBall IGetTheBall>ActionShoot "
       "Celebrate>ActionCelebration "
       "GoPassive>ActionFollowPlay Go2Sleep>ActionAwaiting NpcCollision>ActionCollisionReaction"},
      {ActionType::ActionChasing,
       "LostTarget>ActionAwaiting IWantTheBall>ActionInterceptBall GoPassive>ActionFollowPlay "
       "Celebrate>ActionCelebration "
       "Go2Sleep>ActionAwaiting NpcCollision>ActionCollisionReaction"},
      {ActionType::ActionShoot,
       "IWantTheBall>ActionPursueBall Celebrate>ActionCelebration GoPassive>ActionFollowPlay "
       "Go2Sleep>ActionAwaiting"},
      {ActionType::ActionAwaiting,
       "ImCloseTheBall>ActionPursueBall IGetTheBall>ActionControlBall ILostTheBall>ActionCoverPosition "
       "Celebrate>ActionCelebration GoPassive>ActionFollowPlay Go2Sleep>ActionAwaiting "
       "PlayerShoot>ActionPlayerShoot "
       "NpcCollision>ActionCollisionReaction"},
      {ActionType::ActionInterceptBall,
       "IWantTheBall>ActionInterceptBall ImCloseTheBall>ActionPursueBall IGetTheBall>ActionControlBall "
       "ILostTheBall>ActionCoverPosition Celebrate>ActionCelebration Go2Sleep>ActionAwaiting "
       "GoPassive>ActionFollowPlay "
       "NpcCollision>ActionCollisionReaction"},
      {ActionType::ActionPursueBall,
       "IWantTheBall>ActionInterceptBall ImCloseTheBall>ActionPursueBall IGetTheBall>ActionControlBall "
       "ILostTheBall>ActionCoverPosition Celebrate>ActionCelebration GoPassive>ActionFollowPlay "
       "Go2Sleep>ActionAwaiting "
       "NpcCollision>ActionCollisionReaction"},
      {ActionType::ActionControlBall, "IGetTheBall>ActionShoot Go2Sleep>ActionAwaiting"},
      // A runner who reaches his mark waits there: the ball state needs the ball in hand.
      {ActionType::ActionMoveTo,
       "ReachTarget>ActionAwaiting IWantTheBall>ActionInterceptBall Celebrate>ActionCelebration "
       "GoPassive>ActionFollowPlay Go2Sleep>ActionAwaiting"},
      {ActionType::ActionMoveToLookingAtBall,
       "IWantTheBall>ActionInterceptBall ImCloseTheBall>ActionPursueBall IGetTheBall>ActionControlBall "
       "IGetTheHighBall>ActionRemateAlto ILostTheBall>ActionCoverPosition ReachTarget>ActionAwaiting "
       "Celebrate>ActionCelebration GoPassive>ActionFollowPlay Go2Sleep>ActionAwaiting "
       "NpcCollision>ActionCollisionReaction"},
      {ActionType::ActionFollowPlay,
       "IWantTheBall>ActionInterceptBall ImCloseTheBall>ActionPursueBall IGetTheBall>ActionControlBall "
       "ILostTheBall>ActionCoverPosition ReachTarget>ActionAwaiting Celebrate>ActionCelebration "
       "GoPassive>ActionFollowPlay Go2Sleep>ActionAwaiting NpcCollision>ActionCollisionReaction"},
      {ActionType::ActionCoverPosition,
       "IWantTheBall>ActionMoveToLookingAtBall ImCloseTheBall>ActionPursueBall IGetTheBall>ActionControlBall "
       "ILostTheBall>ActionCoverPosition ReachTarget>ActionAwaiting Celebrate>ActionCelebration "
       "GoPassive>ActionFollowPlay Go2Sleep>ActionAwaiting NpcCollision>ActionCollisionReaction"},
      {ActionType::ActionRemateAlto,
       "IWantTheBall>ActionMoveToLookingAtBall Celebrate>ActionCelebration GoPassive>ActionFollowPlay "
       "Go2Sleep>ActionAwaiting"},
      {ActionType::ActionAwaitingBarrera,
       "IWantTheBall>ActionSaltoBarrera IGetTheBall>ActionControlBall GoPassive>ActionSaltoBarrera "
       "Celebrate>ActionCelebration Go2Sleep>ActionAwaiting"},
      {ActionType::ActionSaltoBarrera,
       "IWantTheBall>ActionPursueBall ImCloseTheBall>ActionPursueBall IGetTheBall>ActionControlBall "
       "Celebrate>ActionCelebration GoPassive>ActionFollowPlay Go2Sleep>ActionAwaiting"},
      {ActionType::ActionCelebration, "Go2Sleep>ActionAwaiting"},
      {ActionType::ActionPlayerShoot, "Celebrate>ActionCelebration Go2Sleep>ActionAwaiting"},
      {ActionType::ActionCollisionReaction,
       "IWantTheBall>ActionMoveToLookingAtBall IGetTheBall>ActionControlBall "
       "ILostTheBall>ActionCoverPosition "
       "GoPassive>ActionFollowPlay Go2Sleep>ActionAwaiting"},
  };
  // Ties the list to the number of states. Removing a row by accident would otherwise only make
  // the loop shorter and leave a state unchecked.
  ASSERT_EQ(std::size(cases), 18u);
  GameObject& target = Object("Target");
  for (const Case& c : cases) {
    SCOPED_TRACE(ActionTypeName(c.state));
    // A new state is made for each row, so nothing configured in one row can reach the next.
    std::unique_ptr<IAStatus> state = CreateIAState(c.state);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->m_Type(), c.state);
    // Read before Configure, because the base table belongs to the state itself and needs no
    // configuration. IAmap, compared further down, is what Configure builds from it.
    EXPECT_EQ(Table(state->getBaseActions()), c.table);
    // Configured without reactions (and with a target for those that need one), the table is the base one.
    IAConfigMap configs;
    configs[c.state].TargetObject = &target;
    state->Configure(configs, c.state);
    EXPECT_EQ(Table(state->IAmap), c.table);
  }
  // Neither None nor a number outside the known states yields an object, so callers have to expect
  // null from the factory.
  EXPECT_EQ(CreateIAState(ActionType::None), nullptr);
  EXPECT_EQ(CreateIAState(static_cast<ActionType>(19)), nullptr);
}

// Configured reactions come first in the result, in the order they were written, followed by the
// base entries whose transition was not configured. Here the base pair GoPassive>ActionFollowPlay
// gives way to GoPassive>ActionAwaiting at the front, the second GoPassive is refused, and
// IWantTheBall, configured as None, disappears altogether.
TEST_F(FootballerAI, ConfiguredReactionsReplaceAndRemoveBaseEntriesAndTheFirstOfTwoWins) {
  Debugger::Enabled(true);
  platform::testing::LogCapture log;
  IAConfigMap configs;
  IAConfigure& follow = configs[ActionType::ActionFollowPlay];
  follow.Speed = 6.5f;
  follow.reactions = {{IATransition::GoPassive, ActionType::ActionAwaiting},
                      {IATransition::GoPassive, ActionType::ActionCelebration},
                      {IATransition::IWantTheBall, ActionType::None}};
  std::unique_ptr<IAStatus> state = CreateIAState(ActionType::ActionFollowPlay);
  state->Configure(configs, ActionType::ActionFollowPlay);
  EXPECT_EQ(Table(state->IAmap),
            "GoPassive>ActionAwaiting ImCloseTheBall>ActionPursueBall IGetTheBall>ActionControlBall "
            "ILostTheBall>ActionCoverPosition ReachTarget>ActionAwaiting Celebrate>ActionCelebration "
            "Go2Sleep>ActionAwaiting NpcCollision>ActionCollisionReaction");
  // Two refusals are logged: the repeated GoPassive as already added, and the None target of
  // IWantTheBall as null. The None still does its work, since the base entry does not come back.
  EXPECT_TRUE(log.Contains("IAStatus ERROR: transition already added!"));
  EXPECT_TRUE(log.Contains("IAStatus : Null not allowed"));
  // The record's speed becomes both the default, to which a reset returns, and the current speed,
  // so it applies before any reset has run.
  EXPECT_FLOAT_EQ(state->defaultSpeed, 6.5f);
  EXPECT_FLOAT_EQ(state->curSpeed, 6.5f);

  // Not configured: the base table at the default speed.
  std::unique_ptr<IAStatus> plain = CreateIAState(ActionType::ActionCoverPosition);
  plain->Configure(configs, ActionType::ActionCoverPosition);
  EXPECT_EQ(Table(plain->IAmap), Table(plain->getBaseActions()));
  EXPECT_FLOAT_EQ(plain->curSpeed, IAStatus::DEFAULT_SPEED_NPC);
}

// Records are split at semicolons, and the words of a record at spaces. A word with "=" sets a
// field and one with ">" adds a reaction. The extra spaces before the second record and the
// closing semicolon after it create no third record.
TEST(IAConfigurationText, ReadsRecordsAndRefusesWhatItCannotRead) {
  const auto records = ParseIAConfiguration(
      "ActionMoveTo Speed=6 Target=1 IWantTheBall>ActionInterceptBall GoPassive>None;"
      "  ActionWaypoint ConfigType=Waypoint/Infinite Value=888 ;");
  // Stops the test here if parsing failed, since the lines below dereference the optional.
  ASSERT_TRUE(records.has_value());
  ASSERT_EQ(records->size(), 2u);
  const IAConfigureText& move = (*records)[0];
  EXPECT_EQ(move.record.IA, ActionType::ActionMoveTo);
  EXPECT_FLOAT_EQ(move.record.Speed, 6.0f);
  // Target is kept as an index beside the record, because text cannot hold an object pointer. The
  // index is resolved later against the footballer's own target list.
  EXPECT_EQ(move.target, 1);
  ASSERT_EQ(move.record.reactions.size(), 2u);
  EXPECT_EQ(move.record.reactions[1].razon, IATransition::GoPassive);
  // A reaction to None is kept as a record and not dropped by the parser, because it is how a
  // configuration removes a base entry.
  EXPECT_EQ(move.record.reactions[1].accion, ActionType::None);
  EXPECT_EQ((*records)[1].record.ConfigType, "Waypoint/Infinite");
  EXPECT_FLOAT_EQ((*records)[1].record.Value, 888.0f);
  // Minus one marks a record that named no target. It is only an internal mark: written out as
  // Target=-1 it is refused, as the list of bad texts shows.
  EXPECT_EQ((*records)[1].target, -1);
  EXPECT_EQ(ParseIAConfiguration(FormatIAConfiguration(*records)).value().size(), 2u);
  // The comparison is between two formatted texts and not with the input, whose spacing need not
  // survive. Parsing what was formatted and formatting it again must change nothing.
  EXPECT_EQ(FormatIAConfiguration(*ParseIAConfiguration(FormatIAConfiguration(*records))),
            FormatIAConfiguration(*records));

  for (const char* bad :
       {"ActionNothing", "None", "ActionMoveTo Speed=fast", "ActionMoveTo Target=-1",
        "ActionMoveTo Bogus>ActionShoot", "ActionMoveTo Colour=red", "ActionMoveTo loose"}) {
    // Declared inside the loop, so a message left by an earlier bad text cannot satisfy the check
    // for this one.
    std::string problem;
    EXPECT_FALSE(ParseIAConfiguration(bad, &problem).has_value()) << bad;
    EXPECT_FALSE(problem.empty()) << bad;
  }
}

// ---- The machine -----------------------------------------------------------------------------

TEST_F(FootballerAI, TransitionsEnterAgainNestAndRefuseWithoutChangingState) {
  Debugger::Enabled(true);
  platform::testing::LogCapture log;
  // He starts with no states at all, so the count of states and the entries counted below come
  // from the probes alone.
  NPCBaseController& npc = Bare();
  // Set-up has to be over before the probes are added, so that it cannot disturb the states the
  // test hands over.
  world.Frame();
  using E = Actions::Entry;
  // Each entry serves one step of the test: GoPassive leads back to the same state, IGetTheBall to
  // the probe that sends a transition on entry, Celebrate to the last probe, and Go2Sleep to
  // ActionControlBall, a state he is never given.
  auto a = std::make_unique<Probe>(ActionType::ActionFollowPlay,
                                   std::vector<E>{{IATransition::GoPassive, ActionType::ActionFollowPlay},
                                                  {IATransition::IGetTheBall, ActionType::ActionShoot},
                                                  {IATransition::Celebrate, ActionType::ActionCelebration},
                                                  {IATransition::Go2Sleep, ActionType::ActionControlBall}});
  auto b = std::make_unique<Probe>(ActionType::ActionShoot,
                                   std::vector<E>{{IATransition::Celebrate, ActionType::ActionCelebration}},
                                   IATransition::Celebrate);
  auto c = std::make_unique<Probe>(ActionType::ActionCelebration, std::vector<E>{});
  // The references are taken before the pointers are moved. Moving a unique_ptr leaves its object
  // where it is, so they stay good while the footballer owns the states. Once ActionFollowPlay is
  // deleted at the end of the test, follow must not be read again.
  Probe& follow = *a;
  Probe& shoot = *b;
  Probe& celebrate = *c;
  npc.addIAState(std::move(a));
  npc.addIAState(std::move(b));
  npc.addIAState(std::move(c));
  npc.addIAState(std::make_unique<Probe>(ActionType::ActionShoot, std::vector<E>{}));
  npc.addIAState(nullptr);
  EXPECT_TRUE(log.Contains("IAController ERROR: ActionShoot already added!"));
  EXPECT_TRUE(log.Contains("IAController ERROR: Null not allowed"));
  // Five were offered: the second ActionShoot and the null were refused, so three remain.
  ASSERT_EQ(npc.m_lStates.size(), 3u);
  // The first state added is current at once and is the reset state.
  EXPECT_EQ(follow.entries, 1);
  EXPECT_EQ(npc.m_defaultStatus, ActionType::ActionFollowPlay);

  // The table maps GoPassive to the state he is already in. The count of entries goes from 1 to 2
  // and LastIA names the same state, so re-entry is a full change and not a shortcut that does
  // nothing.
  npc.setTransition(IATransition::GoPassive);
  EXPECT_EQ(follow.entries, 2) << "a transition to the current state enters it again";
  EXPECT_EQ(npc.LastIA, ActionType::ActionFollowPlay);
  EXPECT_EQ(follow.lastOnEntry, ActionType::ActionFollowPlay);

  // Shoot's onSet sends Celebrate: the nested change is complete inside it.
  npc.setTransition(IATransition::IGetTheBall);
  EXPECT_EQ(shoot.entries, 1);
  EXPECT_EQ(shoot.afterNested, ActionType::ActionCelebration);
  EXPECT_EQ(celebrate.entries, 1);
  EXPECT_EQ(npc.CurrentStateID(), ActionType::ActionCelebration);
  // The chain was FollowPlay to Shoot to Celebration within a single call. LastIA names Shoot, the
  // middle state, because the nested change was the last one made.
  EXPECT_EQ(npc.LastIA, ActionType::ActionShoot);

  // Without an entry, to a state he does not own, None, or forcing None: nothing changes.
  npc.ForceState(ActionType::ActionFollowPlay);
  // Taken after ForceState, which itself enters the state, so the later comparison counts only
  // entries caused by the refused requests.
  const int entries = follow.entries;
  // Earlier messages are dropped so that the checks below can be met only by what the refused
  // transitions log.
  log.lines.clear();
  npc.setTransition(IATransition::ReachTarget);
  EXPECT_TRUE(log.Contains("IAStatus ERROR:  ActionFollowPlay => ReachTarget Transition not mapped"));
  EXPECT_TRUE(log.Contains("IAController ERROR: Current IA no have target state for this transition"));
  // The table does have an entry for Go2Sleep, but its target is not among his states. This is a
  // different refusal from a transition without an entry, and it is reported with the name of the
  // state he lacks.
  npc.setTransition(IATransition::Go2Sleep);
  EXPECT_TRUE(log.Contains(
      "IAController ERROR ActionFollowPlay: ActionControlBall NOT FOUND, please add to configuration!"));
  npc.setTransition(IATransition::None);
  EXPECT_TRUE(log.Contains("IAController ERROR: Null transition not allowed"));
  npc.ForceState(ActionType::None);
  EXPECT_EQ(npc.CurrentStateID(), ActionType::ActionFollowPlay);
  EXPECT_EQ(follow.entries, entries);

  // A deleted current state leaves no dangling state behind.
  npc.deleteIAState(ActionType::ActionFollowPlay);
  // The current state is cleared together with the deletion, so later calls see null and not a
  // pointer to a destroyed object.
  EXPECT_EQ(npc.CurrentState(), nullptr);
  // With no current state, both a transition and a whole frame of updates must pass without
  // effect.
  npc.setTransition(IATransition::GoPassive);
  world.Frame();
  EXPECT_EQ(npc.CurrentState(), nullptr);
}

TEST_F(FootballerAI, ResetWithNoneResetsEverySpeedAndKeepsTheState) {
  NPCBaseController& npc = Footballer("Npc", {0, 0, 10});
  world.Frame();
  ASSERT_EQ(npc.CurrentStateID(), ActionType::ActionAwaiting);
  // A value that matches neither expected speed, so a state the reset skipped would show up.
  for (const auto& state : npc.m_lStates) state->curSpeed = 99.0f;
  // None means no state to enter: the call only returns speeds to their defaults. He was already
  // waiting, and still is.
  npc.ResetStatus(ActionType::None);
  EXPECT_EQ(npc.CurrentStateID(), ActionType::ActionAwaiting);
  for (const auto& state : npc.m_lStates) {
    // The two states that go after the ball run at the maximum by default, the others he owns at
    // the ordinary speed. Treating them alike would change how fast a chaser runs after a retry.
    const bool fast =
        state->statusID == ActionType::ActionInterceptBall || state->statusID == ActionType::ActionPursueBall;
    EXPECT_FLOAT_EQ(state->curSpeed, fast ? IAStatus::MAX_SPEED_NPC : IAStatus::DEFAULT_SPEED_NPC)
        << ActionTypeName(state->statusID);
  }
}

// ---- Set-up ----------------------------------------------------------------------------------

TEST_F(FootballerAI, SetupOrdersConfiguredStatesFirstAndLaterRecordsWin) {
  struct Case {
    const char* config;
    std::vector<ActionType> states;
    ActionType start;
  };
  using A = ActionType;
  // The states the prefab brings along, in set-up order. Configured states that are not among them
  // go in front, while configured ones that are keep their place here.
  const std::vector<A> defaults = {A::ActionAwaiting, A::ActionShoot, A::ActionPursueBall,
                                   A::ActionInterceptBall};
  // In the last row ActionFollowPlay is named twice but appears once, at the front, and
  // ActionShoot, though configured, stays behind ActionAwaiting because it already belongs to the
  // defaults. The first state of the resulting list is also the start and the reset state.
  const Case cases[] = {
      {"ActionMoveTo Target=0; ActionControlBall",
       {A::ActionMoveTo, A::ActionControlBall, A::ActionAwaiting, A::ActionShoot, A::ActionPursueBall,
        A::ActionInterceptBall},
       A::ActionMoveTo},
      {"ActionAwaiting Speed=2 IWantTheBall>ActionInterceptBall", defaults, A::ActionAwaiting},
      {"", defaults, A::ActionAwaiting},
      {"ActionFollowPlay Speed=2 GoPassive>ActionAwaiting; ActionShoot; ActionFollowPlay Speed=3",
       {A::ActionFollowPlay, A::ActionAwaiting, A::ActionShoot, A::ActionPursueBall, A::ActionInterceptBall},
       A::ActionFollowPlay},
  };
  GameObject& destination = Object("Destino", {0, 0, 50});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    NPCBaseController& npc = Footballer("Npc", {0, 0, 10}, NpcTeam::Atacante, c.config);
    // Target=0 in the first row is an index into this list, so the list has to be filled before
    // the frame that sets him up.
    npc.TargetObjects({&destination});
    world.Frame();
    std::vector<A> owned;
    for (const auto& state : npc.m_lStates) owned.push_back(state->statusID);
    EXPECT_EQ(owned, c.states);
    EXPECT_EQ(npc.CurrentStateID(), c.start);
    EXPECT_EQ(npc.m_defaultStatus, c.start);
    // Destruction takes effect with the frame that follows, so each row ends with its footballer
    // gone before the next one with the same name is made.
    platform::Destroy(npc.GetGameObject());
    world.Frame();
  }
  // The later record's speed and reactions apply: GoPassive is back to its base entry.
  NPCBaseController& npc = Footballer("Npc", {0, 0, 10}, NpcTeam::Atacante, cases[3].config);
  world.Frame();
  const IAStatus* follow = npc.FindState(A::ActionFollowPlay);
  // Two records configure this state, with speeds 2 and 3. The second replaces the first as a
  // whole, so its reactions, here none, count too.
  EXPECT_FLOAT_EQ(follow->defaultSpeed, 3.0f);
  EXPECT_EQ(follow->IAmap.Find(IATransition::GoPassive), A::ActionFollowPlay);
  // Configuring ActionAwaiting only configures it.
  NPCBaseController& waiting = Footballer("Waiting", {5, 0, 10}, NpcTeam::Atacante, cases[1].config);
  world.Frame();
  EXPECT_FLOAT_EQ(waiting.FindState(A::ActionAwaiting)->defaultSpeed, 2.0f);
  EXPECT_EQ(waiting.FindState(A::ActionAwaiting)->IAmap.Find(IATransition::IWantTheBall),
            A::ActionInterceptBall);
}

// ---- Meeting the ball ------------------------------------------------------------------------

struct Line {
  Vector3 from, to;
};
// Gives the curve two nodes whose rotations both point along the line, so that it runs straight
// between them. The two points must differ, since a zero direction has no facing to look along.
void StraightCurve(BallShooter& ball, Line line) {
  const platform::Quaternion facing = platform::Quaternion::LookRotation(line.to - line.from);
  ball.BallCurve.SetNodePosition(0, line.from);
  ball.BallCurve.SetNodePosition(1, line.to);
  ball.BallCurve.SetNodeRotation(0, facing);
  ball.BallCurve.SetNodeRotation(1, facing);
}

// Each row sets up one kind of ball and asks where he should meet it. With the ball at the origin
// the numbers can be followed: a ground ball ending at z 100 is met at 100 x 1.2 = 120, and the
// contested curve ending at (0, 5, 100) at 1.45 times that point, (0, 7.25, 145), where the height
// is kept. The other rows bring the meeting point down to the ground.
TEST_F(FootballerAI, TheMeetingPointFollowsTheKindOfBall) {
  struct Case {
    const char* what;
    bool curve;
    float arc;
    Line line;
    std::vector<Vector3> samples;
    Vector3 footballer;
    Vector3 meeting;
    BallType type;
  };
  // In the descending row the samples at z 10 and 20 are low as well, but they lie before the 12
  // high point at z 40. The first low one after it is at z 80. In the last row all samples are 12
  // high, so the curve's start at z 20 is used, although he stands at z 30.
  const Case cases[] = {
      {"a ground ball is met a fifth of its run beyond its end",
       false,
       0,
       {{0, 0, 0}, {0, 0, 100}},
       {},
       {20, 0, 50},
       {0, 0, 120},
       BallType::Raso},
      {"a low curve within reach",
       true,
       5,
       {{0, 5, 0}, {0, 5, 100}},
       {},
       {30, 0, 50},
       {0, 0, 50},
       BallType::Normal},
      {"a curve 8 high 30 away is headed",
       true,
       5,
       {{0, 8, 0}, {0, 8, 100}},
       {},
       {30, 0, 50},
       {0, 0, 50},
       BallType::Alta},
      {"a curve 40 away is contested beyond its end",
       true,
       5,
       {{0, 5, 0}, {0, 5, 100}},
       {},
       {40, 0, 50},
       {0, 7.25f, 145},
       BallType::Disputada},
      {"a high arc is met at its first low sample of the descent",
       true,
       12,
       {{0, 10, 0}, {0, 10, 100}},
       {{0, 2, 10}, {0, 3, 20}, {0, 12, 40}, {0, 5, 80}, {0, 3, 90}},
       {5, 0, 70},
       {0, 0, 80},
       BallType::Alta},
      {"a high arc with no low sample uses the point nearest the origin",
       true,
       12,
       {{10, 10, 20}, {10, 10, 120}},
       {{10, 12, 20}, {10, 12, 60}, {10, 12, 100}},
       {10, 0, 30},
       {10, 0, 20},
       BallType::Alta},
  };
  // The ball is struck from the origin.
  BallShooter& ball = Ball({0, 0, 0});
  NPCBaseController& npc = Footballer("Npc", {}, NpcTeam::Defensor);
  world.Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A frame has run since the ball was made, so it is put back at the origin, from which the
    // expected points are measured.
    ball.GetTransform().Position({0, 0, 0});
    ball.bKinematicShoot = c.curve;
    ball.fAlturaParabola = c.arc;
    ball.vCurveEnd = c.line.to;
    ball.lCurvePositions = c.samples;
    StraightCurve(ball, c.line);
    npc.GetTransform().Position(c.footballer);
    // Cleared for each row, so the type read at the end was set by this call and not left over.
    // Two neighbouring rows expect the same type and would otherwise hide a call that sets
    // nothing.
    npc.setBallType(BallType::None);
    // None of the rows expects this point, so a call that returned true without writing the result
    // would be caught.
    Vector3 meeting{-1, -1, -1};
    EXPECT_TRUE(npc.getBestPosition2Ball(0.0f, meeting));
    EXPECT_NEAR(meeting.x, c.meeting.x, 0.02f);
    EXPECT_NEAR(meeting.y, c.meeting.y, 0.02f);
    EXPECT_NEAR(meeting.z, c.meeting.z, 0.02f);
    EXPECT_EQ(npc.getBallType(), c.type);
    // The type is also stored with his side's ball information, so the coordinator's copy and his
    // own have to agree.
    EXPECT_EQ(Coordinator().GetTeamInfo(NpcTeam::Defensor).ball.type, c.type);
  }
}

TEST_F(FootballerAI, NoMeetingPointKeepsTheDestinationInsteadOfTheOrigin) {
  BallShooter& ball = Ball({0, 0.5f, -40});
  NPCBaseController& npc = Footballer("Npc", {}, NpcTeam::Atacante, "ActionFollowPlay");
  world.Frame();
  ball.bKinematicShoot = true;
  ball.fAlturaParabola = 3;
  // The curve runs along x through the origin, where the footballer stands, and here no meeting
  // point is found. The caller must look at the returned value before it uses the point.
  StraightCurve(ball, {{-50, 0, 0}, {50, 0, 0}});
  Vector3 meeting;
  EXPECT_FALSE(npc.getBestPosition2Ball(0.0f, meeting));
  MoveIAController& mover = *npc.GetGameObject().GetComponent<MoveIAController>();
  // Deliberately not the origin: if the unused meeting point were copied, the destination would
  // change and the checks at the end would see it.
  mover.destIAPosition = {5, 0, 5};
  // The speed edge and the change to ActionInterceptBall happen even though no point was found.
  // Only the destination is left as it was.
  npc.IWantTheBall(2.0f);
  EXPECT_FLOAT_EQ(npc.velocityForced, 2.0f);
  EXPECT_EQ(npc.CurrentStateID(), ActionType::ActionInterceptBall);
  EXPECT_NEAR(mover.destIAPosition.x, 5.0f, 1e-4f);
  EXPECT_NEAR(mover.destIAPosition.z, 5.0f, 1e-4f);
}

// ---- The trigger -----------------------------------------------------------------------------

TEST_F(FootballerAI, TheBallInPlayIsTakenOnceAndTheOtherChaserHearsIt) {
  BallShooter& ball = Ball();
  // A goal far off, so that the taker controls the ball and keeps it rather than striking it.
  world.GetEngine().CreateObject("PorteriaReference").GetTransform().Position({0, 0, 300});
  // Left and Right stand the same distance either side of the ball's path, so both triggers can
  // meet it in one step. Each is given ActionControlBall, because IGetTheBall leads there from
  // waiting, and is made to start in ActionAwaiting, since otherwise the configured state would
  // come first.
  NPCBaseController& left =
      Footballer("Left", {-1.5f, 0, -25}, NpcTeam::Atacante, "ActionControlBall", ActionType::ActionAwaiting);
  NPCBaseController& right =
      Footballer("Right", {1.5f, 0, -25}, NpcTeam::Atacante, "ActionControlBall", ActionType::ActionAwaiting);
  NPCBaseController& marked = Footballer("Marked", {60, 0, 0});
  NPCBaseController& rival =
      Footballer("Rival", {-60, 0, 0}, NpcTeam::Defensor, "ActionCoverPosition", ActionType::ActionAwaiting);
  world.Frame();
  // The message that the ball is lost goes to the owner recorded for the other side, so Rival is
  // entered there by hand.
  Coordinator().GetTeamInfo(NpcTeam::Defensor).ball.owner = &rival.GetGameObject();
  marked.InFueraJuego = true;
  ball.LaunchBall(ball.GetTransform().Position(), {0, 1, 0}, nullptr);
  // The loop ends when the ball is stopped or after 180 frames, and the assertion that follows
  // tells the two apart. A ball nobody meets therefore fails the test and does not hang it.
  for (int i = 0; i < 180 && !ball.bBallStopep; ++i) world.Frame();
  ASSERT_TRUE(ball.bBallStopep);
  // A few more frames give a second taker the chance to act wrongly before the takers are counted.
  world.Frames(3);
  EXPECT_TRUE(ball.Body()->IsKinematic()) << "held where it was taken";
  // Which of the two is served first is left open. Only the sum matters, and it must be exactly
  // one.
  const int takers = (left.CurrentStateID() == ActionType::ActionControlBall ? 1 : 0) +
                     (right.CurrentStateID() == ActionType::ActionControlBall ? 1 : 0);
  EXPECT_EQ(takers, 1) << "the second footballer of the same step finds the ball stopped";
  // He can come to this state from waiting only through ILostTheBall, so the state itself shows
  // that the message arrived.
  EXPECT_EQ(rival.CurrentStateID(), ActionType::ActionCoverPosition);
  EXPECT_FALSE(marked.InFueraJuego) << "a taker in position clears the offside marks";
}

TEST_F(FootballerAI, AnOffsideTakerKeepsTheMarksAndAStoppedBallIsIgnored) {
  BallShooter& ball = Ball();
  NPCBaseController& taker =
      Footballer("Taker", {0, 0, -25}, NpcTeam::Atacante, "ActionControlBall", ActionType::ActionAwaiting);
  NPCBaseController& marked = Footballer("Marked", {60, 0, 0});
  world.Frame();
  // The ball's collider is handed straight to the trigger handler below, so the test needs no
  // flight and controls the flags exactly.
  auto& ballCollider = *ball.GetGameObject().GetComponent<platform::Collider>();
  // The taker is himself offside, so his touch must not clear the marks. A taker in position would
  // clear them for the whole side.
  taker.InFueraJuego = true;
  marked.InFueraJuego = true;
  taker.OnNpcTriggerEnter(ballCollider);
  EXPECT_EQ(taker.CurrentStateID(), ActionType::ActionControlBall);
  EXPECT_TRUE(marked.InFueraJuego);
  // Stopped, or out of play: nobody takes it.
  taker.ForceState(ActionType::ActionAwaiting);
  taker.OnNpcTriggerEnter(ballCollider);
  EXPECT_EQ(taker.CurrentStateID(), ActionType::ActionAwaiting);
  // The stopped flag is lowered again so that being out of play is the only reason left for the
  // refusal.
  ball.bBallStopep = false;
  ball.bEnJuego = false;
  taker.OnNpcTriggerEnter(ballCollider);
  EXPECT_EQ(taker.CurrentStateID(), ActionType::ActionAwaiting);
}

TEST_F(FootballerAI, ABallHeCannotTakeIsLeftAlone) {
  Debugger::Enabled(true);
  platform::testing::LogCapture log;
  BallShooter& ball = Ball();
  // The defaults only: waiting, IGetTheBall leads to a control he does not own.
  NPCBaseController& npc = Footballer("Npc", {0, 0, -25});
  world.Frame();
  npc.OnNpcTriggerEnter(*ball.GetGameObject().GetComponent<platform::Collider>());
  // The ball is stopped only once the footballer can enter a state that controls it. Stopped
  // before that check, it would lie dead with nobody holding it.
  EXPECT_FALSE(ball.bBallStopep);
  EXPECT_EQ(npc.CurrentStateID(), ActionType::ActionAwaiting);
  EXPECT_TRUE(log.Contains("Npc cannot take the ball in ActionAwaiting"));
}

TEST_F(FootballerAI, TouchingAnotherFootballerIsQueuedButNotOwnOrWhileColliding) {
  Ball();
  NPCBaseController& a = Footballer("A", {0, 0, 0});
  NPCBaseController& b = Footballer("B", {3, 0, 0});
  NPCBaseController& c = Footballer("C", {40, 0, 0});
  NPCBaseController& d = Footballer("D", {43, 0, 0});
  // The flag holds back only his own reports. C, who is not flagged, still reports him, so the
  // queue gets C with D but not D with C.
  d.InCollision = true;
  // A coordinator at work settles the queue each frame; this one only collects it.
  Coordinator().Enabled(false);
  world.Frames(3);
  std::vector<std::pair<std::string, std::string>> queued;
  // Npc1 is the one whose trigger fired and Npc2 the one he touched, which is why a single contact
  // between A and B appears twice, once in each order.
  for (const auto& info : Coordinator().m_collisionList) {
    queued.emplace_back(info.Npc1->GetGameObject().Name(), info.Npc2->GetGameObject().Name());
  }
  // The order in which the physics reports contacts is not part of what is tested, so the pairs
  // are sorted before they are compared.
  std::sort(queued.begin(), queued.end());
  EXPECT_EQ(queued, (std::vector<std::pair<std::string, std::string>>{{"A", "B"}, {"B", "A"}, {"C", "D"}}));
  EXPECT_EQ(a.LastNpcCollided.Get(), &b.GetGameObject());
  const std::size_t before = Coordinator().m_collisionList.size();
  // His own body collider is passed in as if his trigger had met it. He must recognise it as his
  // own, or he would queue a collision with himself.
  a.OnNpcTriggerEnter(*a.m_npcCollider->GetComponent<platform::Collider>());
  EXPECT_EQ(Coordinator().m_collisionList.size(), before);
  EXPECT_EQ(c.LastNpcCollided.Get(), &d.GetGameObject());
}

// ---- Aiming and the pitch --------------------------------------------------------------------

TEST_F(FootballerAI, AimsInsideTheBoundsAroundTheGoal) {
  struct Case {
    Vector3 at;
    float factor;
    float xMin, xMax, zMin, zMax;
  };
  // The bounds can be followed from the numbers. Across, the middle lies at -0.2 times his x (-2
  // for 10, -6 for 30) with 15.425 to each side. In depth, the far end is -20 from z 40 but -30
  // from z 100, and the near end a third of it. The factor 1.2 scales both x bounds and the far z,
  // -20 to -24, and leaves the near z at -20/3.
  const Case cases[] = {
      {{10, 0, 40}, 1.0f, -17.425f, 13.425f, -20.0f, -20.0f / 3.0f},
      {{30, 0, 100}, 1.0f, -21.425f, 9.425f, -30.0f, -10.0f},
      {{10, 0, 40}, 1.2f, -20.91f, 16.11f, -24.0f, -20.0f / 3.0f},
  };
  Ball();
  Object("PorteriaReference", {0, 0, 0});
  NPCBaseController& npc = Footballer("Npc", {});
  world.Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    npc.GetTransform().Position(c.at);
    npc.FactorFalloAttacks = c.factor;
    // Start values far outside the bounds, in the wrong direction, so the first draw replaces all
    // four.
    float lowX = 1e9f, highX = -1e9f, lowZ = 1e9f, highZ = -1e9f;
    // The draws are random, so their number has to make the end checks reliable. If they are
    // spread evenly, the chance that 4000 of them all miss the last hundredth of the range is 0.99
    // to the power 4000, about 3 in 10 to the 18th.
    for (int i = 0; i < 4000; ++i) {
      const Vector3 aim = npc.CalcularDireccionDisparo();
      EXPECT_EQ(aim.y, 0.0f);
      lowX = std::min(lowX, aim.x);
      highX = std::max(highX, aim.x);
      lowZ = std::min(lowZ, aim.z);
      highZ = std::max(highZ, aim.z);
    }
    // Inside the bounds and reaching both ends of them.
    const float slackX = (c.xMax - c.xMin) * 0.01f;
    // One hundredth of the range. For the first row's x that is 30.85 x 0.01, about 0.31, so the
    // lowest draw must fall between -17.425 and about -17.12.
    const float slackZ = (c.zMax - c.zMin) * 0.01f;
    EXPECT_GE(lowX, c.xMin - 1e-3f);
    EXPECT_LE(lowX, c.xMin + slackX);
    EXPECT_LE(highX, c.xMax + 1e-3f);
    EXPECT_GE(highX, c.xMax - slackX);
    EXPECT_GE(lowZ, c.zMin - 1e-3f);
    EXPECT_LE(lowZ, c.zMin + slackZ);
    EXPECT_LE(highZ, c.zMax + 1e-3f);
    EXPECT_GE(highZ, c.zMax - slackZ);
  }
}

TEST_F(FootballerAI, PitchLimitsAreStrictAndCelebrationSpotsNearest) {
  struct Case {
    Vector3 at;
    bool inside;
  };
  // The pitch is the open range from -143 to 143 in x and from -84 to 358 in z. A point exactly on
  // a limit is outside, while one tenth of a unit further in is inside.
  const Case cases[] = {{{0, 0, 0}, true},     {{142.9f, 0, 357.9f}, true}, {{143, 0, 0}, false},
                        {{-143, 0, 0}, false}, {{0, 0, -84}, false},        {{0, 0, 358}, false},
                        {{0, 0, -83.9f}, true}};
  Ball();
  NPCBaseController& npc = Footballer("Npc", {});
  world.Frame();
  // Asked before the spots exist, so the empty case has to return a usable point and not read from
  // an empty list.
  EXPECT_EQ(npc.GetClosestCelebrationTarget(), Vector3::Zero()) << "no spots: the origin";
  for (const Case& c : cases) {
    npc.GetTransform().Position(c.at);
    EXPECT_EQ(npc.CheckLimitesCampo(), c.inside) << c.at.x << ", " << c.at.z;
  }
  GameObject& spots = Object("Celebraciones");
  // The group is found through its tag, and its children are the spots, so their order as children
  // decides ties.
  spots.Tag("ReferenciasCelebraciones");
  for (Vector3 at : {Vector3{10, 0, 0}, Vector3{-10, 0, 0}, Vector3{0, 0, 30}}) {
    GameObject& spot = spots.CreateChild("Spot");
    spot.GetTransform().Position(at);
  }
  // His set-up ran in a frame before the spots were created, so the lookup is repeated by hand.
  // Without it he would still answer with the origin.
  npc.SetupNulls();
  npc.GetTransform().Position({0, 0, 0});
  EXPECT_EQ(npc.GetClosestCelebrationTarget(), (Vector3{10, 0, 0})) << "ties: the first";
  npc.GetTransform().Position({0, 0, 20});
  // From z 20 the spot at z 30 is 10 away and the other two about 22.4, the root of 500.
  EXPECT_EQ(npc.GetClosestCelebrationTarget(), (Vector3{0, 0, 30}));
}

// ---- Shirt numbers ---------------------------------------------------------------------------

TEST_F(FootballerAI, ShirtNumbersAreDrawnFromTwoToElevenAndNeverTheUsers) {
  Debugger::Enabled(true);
  platform::testing::LogCapture log;
  PlayerMNG& player = Object("PlayerMNG").AddComponent<PlayerMNG>();
  // The user's number is set both on the player object and in the stored preferences, so the two
  // sources agree whichever one is read.
  player.TShirt = 7;
  platform::Preferences::Current().SetInt("NumeroCamiseta", 7);
  IAComunicator& coordinator = Coordinator();
  // A multiset keeps repeated values, so a number handed out twice would show, where a plain set
  // would swallow it.
  std::multiset<int> attackers, defenders;
  for (int i = 0; i < 10; ++i) {
    NPCBaseController& defender = Bare("Defender");
    defender.info.team = NpcTeam::Defensor;
    // Registration is called directly and no frame runs, so a number is drawn at once and can be
    // read on the next line.
    coordinator.addNpc(defender);
    defenders.insert(defender.info.number);
    // The team is left at its default, which puts him among the attackers, as the side's count at
    // the end of the loop shows.
    NPCBaseController& attacker = Bare("Attacker");
    coordinator.addNpc(attacker);
    attackers.insert(attacker.info.number);
  }
  EXPECT_EQ(defenders, (std::multiset<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  // Nine shirts for the attackers; the tenth plays without one rather than draw from nothing.
  EXPECT_EQ(attackers, (std::multiset<int>{0, 2, 3, 4, 5, 6, 8, 9, 10, 11}));
  // With 7 held back, numbers 2 to 11 leave nine shirts for ten attackers. The last one keeps 0
  // and is still registered, so a side can be full while one of its men has no number.
  EXPECT_TRUE(log.Contains("ADDED NPC: Attacker without a shirt number"));
  EXPECT_EQ(coordinator.m_equipoAtacante.allNpcs.size(), 10u);
  EXPECT_EQ(coordinator.m_equipoDefensor.allNpcs.size(), 10u);

  NPCBaseController& user = Bare("PlayerPrincipal");
  user.info.team = NpcTeam::PlayerPrincipal;
  coordinator.addNpc(user);
  EXPECT_EQ(user.info.number, 7);
  EXPECT_EQ(coordinator.m_playerPrincipal.Get(), &user);
  // The user's footballer is held in his own field and not in the attackers' list, so a message to
  // that whole list does not reach him.
  EXPECT_EQ(coordinator.m_equipoAtacante.allNpcs.size(), 10u);
  EXPECT_TRUE(log.Contains("ADDED NPC PlayerPrincipal (7)"));
}

TEST_F(FootballerAI, TheCoordinatorSpeaksToSidesGuysAndTheOtherChaser) {
  Ball();
  // He owns ActionFollowPlay so that GoPassive has somewhere to lead, and is forced to begin in
  // ActionAwaiting, so the change to it can be seen.
  NPCBaseController& a1 =
      Footballer("A1", {-30, 0, 0}, NpcTeam::Atacante, "ActionFollowPlay", ActionType::ActionAwaiting);
  NPCBaseController& a2 =
      Footballer("A2", {-60, 0, 0}, NpcTeam::Atacante, "ActionFollowPlay", ActionType::ActionAwaiting);
  NPCBaseController& d1 =
      Footballer("D1", {30, 0, 0}, NpcTeam::Defensor, "ActionCoverPosition", ActionType::ActionAwaiting);
  world.Frame();
  IAComunicator& coordinator = Coordinator();
  coordinator.SayAllNpcs(coordinator.m_equipoAtacante.allNpcs, IATransition::GoPassive);
  EXPECT_EQ(a1.CurrentStateID(), ActionType::ActionFollowPlay);
  EXPECT_EQ(a2.CurrentStateID(), ActionType::ActionFollowPlay);
  EXPECT_EQ(d1.CurrentStateID(), ActionType::ActionAwaiting);
  // No chaser on the other side: nobody hears it.
  coordinator.SayOtherTeam(NpcTeam::PlayerPrincipal, IATransition::Go2Sleep);
  EXPECT_EQ(a1.CurrentStateID(), ActionType::ActionFollowPlay);
  // Entered by hand in place of a shot. The same kind of message that reached nobody above now has
  // a listener.
  coordinator.m_equipoDefensor.ball.owner = &d1.GetGameObject();
  coordinator.SayOtherTeam(NpcTeam::Atacante, IATransition::ILostTheBall);
  EXPECT_EQ(d1.CurrentStateID(), ActionType::ActionCoverPosition);
  // A null listener must be accepted, since a side may have no chaser to speak to.
  coordinator.SayGuy(nullptr, IATransition::Go2Sleep);

  // The reset puts everybody back where he began, flags down, in his reset state.
  a1.GetTransform().Position({0, 0, 99});
  // Both flags are raised, together with the side's ball type, so the checks after the reset
  // cannot pass just because nothing had been changed.
  a1.InCollision = true;
  a1.InFueraJuego = true;
  coordinator.m_equipoAtacante.ball.type = BallType::Alta;
  coordinator.ResetIA();
  EXPECT_EQ(a1.GetTransform().Position(), (Vector3{-30, 0, 0}));
  EXPECT_FALSE(a1.InCollision);
  EXPECT_FALSE(a1.InFueraJuego);
  EXPECT_EQ(coordinator.m_equipoAtacante.ball.type, BallType::None);
  // defaultIA set: the reset restores pose and speeds but enters no state.
  EXPECT_EQ(a1.CurrentStateID(), ActionType::ActionFollowPlay);
  EXPECT_EQ(d1.CurrentStateID(), ActionType::ActionCoverPosition);
}

// ---- Waiting ---------------------------------------------------------------------------------

bool PlaysIdle(const MoveIAController& mover) {
  const platform::Animator* animator = mover.GetAnimator();
  // The state being blended in counts as well as the current one, so a fidget is noticed from the
  // start of its transition and not only once the blend is over.
  for (const auto& info : {animator->GetCurrentAnimatorStateInfo(0), animator->GetNextAnimatorStateInfo(0)}) {
    if (info.name == "AnimIdleSaltitos" || info.name == "AnimIdlePedirBalon") return true;
  }
  return false;
}

TEST_F(FootballerAI, AWaitingFootballerTurnsToTheBall) {
  Ball({0, 0.5f, -40});
  // The user's own: no fidgeting to turn him about.
  NPCBaseController& npc = Footballer("Npc", {20, 0, -40}, NpcTeam::PlayerPrincipal);
  world.Frame();
  // Turning to the ball belongs to the waiting state, so the test first makes sure that he is in
  // it.
  ASSERT_EQ(npc.CurrentStateID(), ActionType::ActionAwaiting);
  // He turns over time and not in one frame, so he gets three seconds to come within the
  // tolerance.
  world.RunFor(3.0);
  // Facing -x, towards the ball, upright.
  const Vector3 forward = npc.GetTransform().Forward();
  EXPECT_NEAR(forward.x, -1.0f, 0.02f);
  EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
}

TEST_F(FootballerAI, TheIdleRoutineFidgetsUntilTheFirstLaunchAndNeverForTheUser) {
  BallShooter& ball = Ball({0, 0.5f, -40});
  NPCBaseController& npc = Footballer("Npc", {20, 0, 0}, NpcTeam::Defensor);
  NPCBaseController& user = Footballer("User", {-20, 0, 0}, NpcTeam::PlayerPrincipal);
  world.Frame();
  const MoveIAController& legs = *npc.GetGameObject().GetComponent<MoveIAController>();
  const MoveIAController& userLegs = *user.GetGameObject().GetComponent<MoveIAController>();
  bool fidgeted = false;
  bool userFidgeted = false;
  // 16 x 60 frames are watched one at a time, because a fidget can begin and end between two
  // distant looks.
  for (int i = 0; i < 16 * 60; ++i) {
    world.Frame();
    // The flag stays up once it is raised, so one frame showing the animation is enough for the
    // whole stretch.
    fidgeted = fidgeted || PlaysIdle(legs);
    userFidgeted = userFidgeted || PlaysIdle(userLegs);
  }
  EXPECT_TRUE(fidgeted);
  EXPECT_FALSE(userFidgeted);
  // Another entry starts another routine; a launch ends them all at their next wake.
  npc.setTransition(IATransition::Go2Sleep);
  // The flag that a play is pending is raised by hand, so the routines see a launch while the ball
  // itself stays where it is.
  ball.bJugadaPendiente = true;
  // A sleeping routine notices the launch only when it next wakes, so this stretch is not judged.
  // Checking from here at once could catch a last fidget and fail wrongly.
  world.RunFor(16.0);
  bool after = false;
  for (int i = 0; i < 16 * 60; ++i) {
    world.Frame();
    after = after || PlaysIdle(legs);
  }
  EXPECT_FALSE(after);
}

// ---- Mends -----------------------------------------------------------------------------------

TEST_F(FootballerAI, ADefaultHeDoesNotOwnLeavesHimInHisFirstState) {
  Debugger::Enabled(true);
  platform::testing::LogCapture log;
  Ball();
  NPCBaseController& npc = Footballer("Npc", {}, NpcTeam::Atacante, "", ActionType::ActionCelebration);
  world.Frame();
  EXPECT_EQ(npc.CurrentStateID(), ActionType::ActionAwaiting);
  EXPECT_TRUE(log.Contains("defaultIA ActionCelebration refused"));
  // Moved away from his first state on purpose. Reset then has to bring him back, which shows that
  // the refused default did not erase his reset state.
  npc.ForceState(ActionType::ActionShoot);
  npc.Reset();
  EXPECT_EQ(npc.CurrentStateID(), ActionType::ActionAwaiting);
  world.Frames(3);
  EXPECT_EQ(CheckPlayTemplate(npc.GetGameObject()),
            std::vector<std::string>{"Npc: defaultIA ActionCelebration is not among his states"});
  // An owned default is forced and records no reset state.
  NPCBaseController& other =
      Footballer("Other", {9, 0, 0}, NpcTeam::Atacante, "ActionFollowPlay", ActionType::ActionShoot);
  world.Frame();
  EXPECT_EQ(other.CurrentStateID(), ActionType::ActionShoot);
  // With no reset state recorded, a reset puts back his pose and speeds but leaves him in whatever
  // state he is in.
  EXPECT_EQ(other.m_defaultStatus, ActionType::None);
}

TEST_F(FootballerAI, AStateWithoutItsTargetStaysUnconfiguredAndHarmless) {
  Ball();
  // The first record names no target, and the second asks for index 3 while his target list was
  // never filled. Both end the same way: the state exists but was not configured.
  NPCBaseController& npc =
      Footballer("Npc", {}, NpcTeam::Atacante, "ActionMoveTo Speed=6; ActionChasing Target=3");
  world.Frame();
  for (ActionType type : {ActionType::ActionMoveTo, ActionType::ActionChasing}) {
    const IAStatus* state = npc.FindState(type);
    ASSERT_NE(state, nullptr);
    // Even the base entries are absent, because the table is filled by Configure, which gave up
    // without a target. The speed of 0 and the empty ball reference follow from the same early
    // end.
    EXPECT_TRUE(state->IAmap.empty());
    EXPECT_FLOAT_EQ(state->curSpeed, 0.0f);
    EXPECT_FALSE(state->m_oBallShooter);
  }
  ASSERT_EQ(npc.CurrentStateID(), ActionType::ActionMoveTo);
  // He is sitting in the state that has no table, so a transition finds no entry, and the direct
  // call below it changes nothing either. Frames must also run without using the target he lacks.
  npc.setTransition(IATransition::IWantTheBall);
  npc.IWantTheBall(0.0f);
  world.Frames(5);
  EXPECT_EQ(npc.CurrentStateID(), ActionType::ActionMoveTo);
  EXPECT_EQ(CheckPlayTemplate(npc.GetGameObject()),
            (std::vector<std::string>{"Npc: ActionMoveTo has no TargetObject",
                                      "Npc: ActionChasing has no TargetObject"}));
}

// ---- The prefab and the template check -------------------------------------------------------

TEST_F(FootballerAI, TheFootballerPrefabIsWholeAndItsTriggerMeetsTheBallAndOthers) {
  Ball();
  NPCBaseController& npc = Footballer("Npc", {});
  GameObject& self = npc.GetGameObject();
  // These checks come before any frame, so they describe what the prefab itself carries. The
  // references read after the frame are filled in by his set-up.
  ASSERT_NE(self.GetComponent<MoveIAController>(), nullptr);
  ASSERT_NE(self.GetComponent<platform::Rigidbody>(), nullptr);
  // A kinematic body is moved by code and not pushed by the physics, so a contact is reported
  // without throwing footballers about.
  EXPECT_TRUE(self.GetComponent<platform::Rigidbody>()->IsKinematic());
  ASSERT_NE(self.FindChild("NpcTrigger"), nullptr);
  EXPECT_TRUE(self.FindChild("NpcTrigger")->GetComponent<platform::Collider>()->IsTrigger());
  EXPECT_EQ(self.FindChild("NpcCollision")->Tag(), NPCBaseController::kCollisionTag);
  world.Frame();
  EXPECT_NE(npc.testNullPosition.Get(), nullptr);
  EXPECT_NE(npc.BocadilloPosition.Get(), nullptr);
  EXPECT_NE(npc.m_npcCollider.Get(), nullptr);
  platform::PhysicsWorld& physics = world.Physics();
  const int players = world.GetEngine().Layers().NameToLayer("Jugadores");
  // An unknown layer name gives -1, which would be no valid index for the collision checks below,
  // so the test stops here first.
  ASSERT_GE(players, 0);
  EXPECT_EQ(self.Layer(), players);
  // Triggers report only between layers that are allowed to collide. Were either pair switched
  // off, nobody could take the ball or notice another footballer.
  EXPECT_TRUE(physics.LayersCollide(players, ball_->GetGameObject().Layer()));
  EXPECT_TRUE(physics.LayersCollide(players, players));
}

TEST_F(FootballerAI, TheTemplateCheckNamesEachFault) {
  GameObject& play = Object("Play");
  GameObject& route = Object("Route");
  std::vector<NPCBaseController*> defenders;
  // Eleven defenders are one more than a side may have, which provides the last of the expected
  // faults. No frame has run, so the check works on the configuration alone and not on states
  // already built.
  for (int i = 0; i < 11; ++i) {
    auto& npc = play.CreateChild("Def").AddComponent<NPCBaseController>();
    npc.info.team = NpcTeam::Defensor;
    defenders.push_back(&npc);
  }
  defenders[0]->IAOverwriteConfiguration = {IAConfigure{}};
  defenders[0]->IAOverwriteConfiguration[0].IA = static_cast<ActionType>(42);
  defenders[1]->IAOverwriteConfiguration = {IAConfigure{}};
  defenders[1]->IAOverwriteConfiguration[0].IA = ActionType::ActionWaypointLookingAtBall;
  defenders[2]->IAOverwriteConfiguration = {IAConfigure{}};
  // This one is correct on purpose: it has a target, and its default is a state it configures. The
  // expected list has no line for it.
  defenders[2]->IAOverwriteConfiguration[0].IA = ActionType::ActionWaypoint;
  defenders[2]->IAOverwriteConfiguration[0].TargetObject = &route;
  defenders[2]->defaultIA = ActionType::ActionWaypoint;
  EXPECT_EQ(CheckPlayTemplate(play), (std::vector<std::string>{
                                         "Def: configures state 42, which is no state",
                                         "Def: ActionWaypointLookingAtBall has no TargetObject",
                                         "side Defensor has 11 footballers, at most 10",
                                     }));
  // Only the component is destroyed, not its object, and it goes with the next frame. The pointer
  // is dropped from the list straight afterwards so that nothing reads it.
  platform::Destroy(*defenders[10]);
  world.Frame();
  defenders.pop_back();
  defenders[0]->IAOverwriteConfiguration.clear();
  defenders[1]->IAOverwriteConfiguration[0].TargetObject = &route;
  // Ten defenders remain, which is the allowed maximum and not a fault.
  EXPECT_TRUE(CheckPlayTemplate(play).empty());
}

TEST_F(FootballerAI, EveryShippedPlayWithFootballersPassesTheCheck) {
  platform::Resources& resources = platform::Resources::Current();
  GameObject& holder = Object("Holder");
  // The holder is switched off before anything is placed under it, so the prefabs made there stay
  // inactive and no play starts to run during the check.
  holder.SetActive(false);
  int footballers = 0;
  for (const std::string& name : resources.PrefabNames()) {
    if (!name.starts_with("Plays/")) continue;
    const platform::PrefabInstance made = resources.InstantiatePrefab(name, &holder);
    if (!made.root) continue;
    // The argument true includes inactive objects. Everything here hangs under an inactive holder,
    // so without it the search would find nobody.
    const auto found = made.root->GetComponentsInChildren<NPCBaseController>(true);
    footballers += static_cast<int>(found.size());
    if (found.empty()) continue;
    // ADD_FAILURE records a problem and lets the loop go on, so one run lists the faults of all
    // plays and not just the first.
    for (const std::string& problem : CheckPlayTemplate(*made.root)) ADD_FAILURE() << name << ": " << problem;
  }
  // Guards against an empty pass: if no prefab matched or none held a footballer, the loop would
  // have checked nothing and reported no fault.
  EXPECT_GE(footballers, 1) << "the footballer prefab itself is among them";
}

}  // namespace
