// The wall at a free kick, the goal celebration, footballers stepping apart after a bump, and the
// speech bubbles, in the headless world with the real physics, animator and shipped prefabs.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "career/ItemsMNG.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/storage/Localization.h"
#include "platform/storage/Resources.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/UIParticles.h"
#include "plays3d/ActionCelebration.h"
#include "plays3d/ActionCollisionReaction.h"
#include "plays3d/ActionSaltoBarrera.h"
#include "plays3d/BallShooter.h"
#include "plays3d/BocadillosManager.h"
#include "plays3d/IAComunicator.h"
#include "plays3d/MoveIAController.h"
#include "plays3d/NPCBaseController.h"
#include "plays3d/PlayDirector.h"
#include "plays3d/tests/PlayPieces.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using Bubble = BocadillosManager::BocadilloType;

// Plays short scenes of footballers, ball, director and speech bubbles in a headless world and
// checks how they react to one another. The shared fixture registers the game and offers builders;
// a test builds its scene, runs a frame, raises an event by a direct call or queued input, and
// then reads states, destinations, animations and texts. The director here only counts how often a
// play is ended. Scenes need their pieces in place before the event, because the bubbles, the ball
// and the footballers act on each other through it.
class FakeDirector : public platform::Component, public PlayDirector {
 public:
  void FinalizarTimerJugada() override { ++endings; }
  int endings = 0;
};

// Height is dropped from both points, so a jump or a bubble's rise does not affect the distance.
float Flat(const Vector3& a, const Vector3& b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

// The suites for bubbles, wall and stepping apart are aliases of this fixture, and the celebration
// suite derives from it. A new fixture is made for each test, so the pointers below start null and
// stay so until PlayScene or Ball fills them.
class Plays3DWorld : public ::testing::Test {
 protected:
  void SetUp() override { brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components()); }

  GameObject& Object(const char* name, Vector3 at = {}) { return playpieces::MakeObject(name, at); }
  // "3DGame" with the object tagged "3DManager" under it, carrying the director and the bubbles.
  void PlayScene(Vector3 gameAt = {}) {
    game = &Object("3DGame", gameAt);
    GameObject& manager = game->CreateChild("3DManagers");
    manager.Tag("3DManager");
    director = &manager.AddComponent<FakeDirector>();
    bubbles = &manager.AddComponent<BocadillosManager>();
  }
  // Also remembers the ball in ball_, which the celebration's Goal helper uses, so a test must
  // call this before Goal.
  BallShooter& Ball(Vector3 at = {0, 0.5f, -40}) {
    ball_ = &playpieces::MakeBall(at);
    return *ball_;
  }
  // The config names the footballer's actions, separated by semicolons, as in
  // "ActionAwaitingBarrera; ActionSaltoBarrera". With defaultIA left at None, that wall footballer
  // is found in the first one listed after his start.
  NPCBaseController& Footballer(const char* name, Vector3 at, NpcTeam team = NpcTeam::Atacante,
                                const std::string& config = "", ActionType defaultIA = ActionType::None) {
    return playpieces::MakeFootballer(name, at, team, config, defaultIA);
  }
  static MoveIAController& Legs(NPCBaseController& npc) { return *npc.m_MoveController.Get(); }
  static Vector3 At(const NPCBaseController& npc) { return npc.GetTransform().Position(); }
  // The part is one of the two text layers, "TextMeshBueno" in front or "Stroke" behind it. Both
  // must exist, since the lookups are dereferenced directly.
  static const std::string& Text(GameObject& bubble, const char* part) {
    return bubble.FindChild(part)->GetComponent<platform::TextMesh>()->Text();
  }
  // Frames until the condition holds or the time runs out; the seconds it took, or -1.
  template <class F>
  double RunUntil(F done, double limit) {
    // The condition is tested before a frame is run, so one that already holds returns 0 without
    // moving the world. Callers therefore check for a result of at least 0, not above it.
    for (double t = 0; t <= limit; t += platform::testing::TestWorld::kDefaultFrame) {
      if (done()) return t;
      world.Frame();
    }
    return -1;
  }

  platform::testing::TestWorld world;
  GameObject* game = nullptr;
  FakeDirector* director = nullptr;
  BocadillosManager* bubbles = nullptr;
  BallShooter* ball_ = nullptr;
};

// ---- Speech bubbles ----------------------------------------------------------------------------

using SpeechBubbles = Plays3DWorld;

TEST_F(SpeechBubbles, TwoBubblesTakeTurnsAndAThirdReusesTheOldest) {
  PlayScene();
  ASSERT_EQ(bubbles->m_bocadillos.size(), 2u);
  GameObject* first = bubbles->m_bocadillos[0].Get();
  GameObject* second = bubbles->m_bocadillos[1].Get();
  ASSERT_TRUE(first && second && first != second);
  EXPECT_EQ(first->Parent(), game);

  // The turn goes first, second, then first again, so the offside line replaces the friend's line
  // at x = 1 while the enemy's stays at x = 2.
  bubbles->MostrarBocadillo(Bubble::Amigo, {1, 10, 0});
  bubbles->MostrarBocadillo(Bubble::Enemigo, {2, 10, 0});
  bubbles->MostrarBocadillo(Bubble::FueraJuego, {3, 10, 0});
  // The offside list has a single key, which makes the randomly drawn text predictable here.
  const std::string offside = platform::Localization::Current().Get("Bocadillo_FueraJuego1");
  EXPECT_EQ(Text(*first, "TextMeshBueno"), offside);
  EXPECT_EQ(Text(*first, "Stroke"), offside);
  EXPECT_FLOAT_EQ(first->GetTransform().LocalPosition().x, 3);
  EXPECT_FLOAT_EQ(second->GetTransform().LocalPosition().x, 2) << "the second keeps its line";

  // A bubble gone with its parent is dropped from the turn, and none left is no crash.
  world.GetEngine().Destroy(*first);
  // The frame lets the destruction take effect, so the next bubble is asked for when the first is
  // really gone.
  world.Frame();
  bubbles->MostrarBocadillo(Bubble::Gol, {4, 10, 0});
  EXPECT_FLOAT_EQ(second->GetTransform().LocalPosition().x, 4);
  world.GetEngine().Destroy(*second);
  world.Frame();
  bubbles->MostrarBocadillo(Bubble::Fuera, {5, 10, 0});
  EXPECT_TRUE(bubbles->m_bocadillos.empty());
}

TEST_F(SpeechBubbles, GoodNewsRisesWhiteWithoutOutlineAndBadNewsDropsOrangeWithOne) {
  struct Case {
    Bubble type;
    bool good;
  };
  const Case cases[] = {{Bubble::Portero, false}, {Bubble::Amigo, true},  {Bubble::Enemigo, false},
                        {Bubble::Gol, true},      {Bubble::Fuera, false}, {Bubble::FueraJuego, false}};
  // The game object is away from the origin: the bubble is placed in its space.
  PlayScene({100, 2, 50});
  // Seen from the game object at (100, 2, 50), this point is (10, 10, 10), the local position
  // expected below.
  const Vector3 world_at(110, 12, 60);
  const Vector3 local(10, 10, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // The front of the list is the bubble whose turn is next. It has to be fetched before the
    // call, because showing it passes the turn on.
    GameObject& bubble = *bubbles->m_bocadillos.front().Get();
    bubbles->MostrarBocadillo(c.type, world_at);
    const auto* front = bubble.FindChild("TextMeshBueno")->GetComponent<platform::TextMesh>();
    const auto* stroke = bubble.FindChild("Stroke")->GetComponent<platform::TextMesh>();
    EXPECT_EQ(front->TextColor(), c.good ? platform::Color::White() : platform::Color::Rgb(255, 130, 4));
    EXPECT_EQ(stroke->Enabled(), !c.good);
    // The travel is 8 units: good news goes from 10 up to 18, bad news from 18 down to 10.
    const float start = c.good ? local.y : local.y + 8;
    const float end = c.good ? local.y + 8 : local.y;
    world.Frame();
    // One frame of the movement has already run, so the start is checked loosely. A margin of 2
    // still tells 10 from 18.
    EXPECT_NEAR(bubble.GetTransform().LocalPosition().y, start, 2.0f) << "starts at its low or high end";
    // A second is enough for the movement to finish, which is why the end position can be checked
    // closely.
    world.RunFor(1.0);
    EXPECT_NEAR(bubble.GetTransform().LocalPosition().x, local.x, 1e-4f);
    EXPECT_NEAR(bubble.GetTransform().LocalPosition().y, end, 1e-4f);
    EXPECT_NEAR(bubble.GetTransform().LocalPosition().z, local.z, 1e-4f);
  }
}

TEST_F(SpeechBubbles, AGoalBurstsInStarsOrInBatsWithTheHalloweenBoots) {
  GameObject& managers = Object("Managers");
  ItemsMNG& items = managers.AddComponent<ItemsMNG>();
  PlayScene();
  world.Frame();
  // The flag makes an effect without any particle system fail, since the loop alone would pass
  // with nothing to look at.
  const auto playing = [](GameObject& bubble, const char* effect) {
    bool any = false;
    for (auto* system : bubble.FindChild(effect)->GetComponentsInChildren<platform::ParticleSystem>(true)) {
      EXPECT_TRUE(system->IsPlaying()) << effect << " plays with its children";
      any = true;
    }
    return any && bubble.FindChild(effect)->GetComponent<platform::ParticleSystem>()->IsPlaying();
  };
  GameObject& plain = *bubbles->m_bocadillos[0].Get();
  GameObject& spooky = *bubbles->m_bocadillos[1].Get();
  // Uses up the first bubble's turn, so the goal lands on the second and the first serves as the
  // example that must not burst.
  bubbles->MostrarBocadillo(Bubble::Amigo, {});
  bubbles->MostrarBocadillo(Bubble::Gol, {});  // the second bubble
  EXPECT_FALSE(plain.FindChild("ParticulasStar")->GetComponent<platform::ParticleSystem>()->IsPlaying())
      << "only a goal bursts";
  EXPECT_TRUE(playing(spooky, "ParticulasStar"));
  EXPECT_FALSE(spooky.FindChild("Particulas_Bat")->GetComponent<platform::ParticleSystem>()->IsPlaying());

  // The boots are changed between two goals in the same scene, so the effect has to be chosen when
  // the bubble is shown and not when it is created.
  items.BotasUsingSlot = BocadillosManager::kHalloweenBoots;
  bubbles->MostrarBocadillo(Bubble::Gol, {});  // the first bubble again
  EXPECT_TRUE(playing(plain, "Particulas_Bat"));
  EXPECT_FALSE(plain.FindChild("ParticulasStar")->GetComponent<platform::ParticleSystem>()->IsPlaying());
}

TEST_F(SpeechBubbles, EveryKeyIsDrawnAndHasItsTextInEveryLanguage) {
  PlayScene();
  const std::map<Bubble, std::vector<std::string>> lists = {
      {Bubble::Portero, bubbles->m_porteroKeys}, {Bubble::Amigo, bubbles->m_amigoKeys},
      {Bubble::Enemigo, bubbles->m_enemigoKeys}, {Bubble::Gol, bubbles->m_golKeys},
      {Bubble::Fuera, bubbles->m_fueraKeys},     {Bubble::FueraJuego, bubbles->m_fueraJuegoKeys}};
  // The sizes are written out separately, so a key lost from a list or added to it fails here even
  // if its text is fine.
  const std::map<Bubble, std::size_t> sizes = {{Bubble::Portero, 2}, {Bubble::Amigo, 12},
                                               {Bubble::Enemigo, 2}, {Bubble::Gol, 6},
                                               {Bubble::Fuera, 9},   {Bubble::FueraJuego, 1}};
  platform::Localization& texts = platform::Localization::Current();
  for (const auto& [type, keys] : lists) {
    SCOPED_TRACE(static_cast<int>(type));
    ASSERT_EQ(keys.size(), sizes.at(type));
    std::set<std::string> drawn;
    // The longest list has 12 keys. With even draws, the chance that a given key is missed 400
    // times is (11/12)^400, less than one in a million million. Comparing whole sets also catches
    // a key that does not belong to the list.
    for (int i = 0; i < 400; ++i) drawn.insert(bubbles->GetRandomKey(type));
    EXPECT_EQ(drawn, std::set<std::string>(keys.begin(), keys.end())) << "uniform over the whole list";
    for (const std::string& key : keys) {
      for (std::string_view language : platform::Localization::kLanguages) {
        ASSERT_TRUE(texts.SetLanguage(language));
        const std::string text = texts.Get(key);
        // A text equal to its own key counts as missing, as does an empty one.
        EXPECT_TRUE(texts.Has(key) && !text.empty() && text != key) << key << " in " << language;
      }
    }
  }
  EXPECT_EQ(lists.at(Bubble::FueraJuego).front(), "Bocadillo_FueraJuego1");
  // The loops above leave the last language selected, so English is put back.
  ASSERT_TRUE(texts.SetLanguage("English"));
}

TEST_F(SpeechBubbles, ABubbleTurnsItsReadableSideToTheCamera) {
  GameObject& camera = Object("Main Camera", {0, 9, -18});
  camera.Tag(platform::Camera::kMainTag);
  camera.AddComponent<platform::Camera>();
  PlayScene();
  GameObject& bubble = *bubbles->m_bocadillos.front().Get();
  bubbles->MostrarBocadillo(Bubble::Amigo, {20, 10, 30});
  world.Frame();
  // The direction runs from the camera to the bubble, so the bubble's forward axis must point away
  // from the viewer for the text to be readable. A dot product above 0.999 allows an error of
  // about 2.5 degrees.
  const Vector3 away = (bubble.GetTransform().Position() - camera.GetTransform().Position()).Normalized();
  EXPECT_GT(Vector3::Dot(bubble.GetTransform().Forward(), away), 0.999f);
}

// ---- Bubbles raised by the footballers and the ball --------------------------------------------

TEST_F(SpeechBubbles, ATakerCallsOutByHisSideAndOffsideOverHisHead) {
  struct Case {
    NpcTeam team;
    bool offside;
    const char* key;  // the stem of the keys the line is drawn from
  };
  // The third taker is an attacker like the first, so his line shows that offside goes before the
  // side he plays for.
  const Case cases[] = {{NpcTeam::Atacante, false, "Bocadillo_Amigo"},
                        {NpcTeam::Defensor, false, "Bocadillo_Enemigo"},
                        {NpcTeam::Atacante, true, "Bocadillo_FueraJuego"}};
  PlayScene();
  BallShooter& ball = Ball();
  std::vector<NPCBaseController*> takers;
  for (const Case& c : cases) {
    takers.push_back(
        &Footballer("Taker", {0, 0, -25}, c.team, "ActionControlBall", ActionType::ActionAwaiting));
  }
  world.Frame();
  platform::Localization& texts = platform::Localization::Current();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.key);
    NPCBaseController& taker = *takers[i];
    // The previous taker stopped the ball, so it is released and put back in play before the next
    // one can take it.
    ball.bBallStopep = false;
    ball.bEnJuego = true;
    taker.InFueraJuego = c.offside;
    GameObject& bubble = *bubbles->m_bocadillos.front().Get();
    // The takers stand 15 units from the ball, so the contact is delivered by hand instead of by
    // physics.
    taker.OnNpcTriggerEnter(*ball.GetGameObject().GetComponent<platform::Collider>());
    ASSERT_TRUE(ball.bBallStopep) << "taken";
    const Vector3 anchor = taker.BocadilloPosition->GetTransform().Position();
    // The game object is at the origin here, so local and world positions agree. Height is left
    // out because the bubble is moving up or down.
    EXPECT_EQ(bubble.GetTransform().LocalPosition().x, anchor.x);
    EXPECT_EQ(bubble.GetTransform().LocalPosition().z, anchor.z);
    bool fromList = false;
    const std::string shown = Text(bubble, "TextMeshBueno");
    // The keys are a stem and a number from 1. Going up to 12 covers the longest list, the
    // friend's.
    for (int k = 1; k <= 12; ++k) fromList |= shown == texts.Get(c.key + std::to_string(k));
    EXPECT_TRUE(fromList) << shown;
  }
}

TEST_F(SpeechBubbles, TheBallShowsTheGoalTheOutAndTheKeepersClearance) {
  PlayScene();
  BallShooter& ball = Ball({3, 1, -86});
  GameObject& keeper = Object("Portero", {0, 0, -84});
  keeper.Tag("Portero");
  // The anchor sits two levels below the keeper and 11 units up, which gives the point (0, 11,
  // -84) expected for his clearance.
  GameObject& keeperAnchor = keeper.CreateChild("Jugador").CreateChild("BocadilloPosition");
  keeperAnchor.GetTransform().LocalPosition({0, 11, 0});
  const auto volume = [&](const char* tag) -> platform::Collider& {
    // The volumes stand far from the ball, so it meets them only when the test passes them to its
    // trigger handler.
    GameObject& object = Object(tag, {0, 0, 500});
    object.Tag(tag);
    auto& box = object.AddComponent<platform::BoxCollider>();
    box.IsTrigger(true);
    return box;
  };
  platform::Collider& goal = volume("GolCollider");
  platform::Collider& out = volume("ColliderFueraBanda");
  world.Frame();
  struct Case {
    platform::Collider* volume;
    bool cleared;
    const char* key;
    Vector3 at;
  };
  // The last two cases enter the same volume, and only the cleared flag differs. It changes both
  // the text and the place, from the ball to the keeper's anchor.
  const Case cases[] = {{&goal, false, "Bocadillo_Gol", {3, 1, -86}},
                        {&out, false, "Bocadillo_Fuera", {3, 1, -86}},
                        {&out, true, "Bocadillo_Portero", {0, 11, -84}}};
  platform::Localization& texts = platform::Localization::Current();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Restored for every case, since the previous event may have ended the play, cleared the flag
    // or left the ball elsewhere.
    ball.bEnJuego = true;
    ball.bDespejado = c.cleared;
    ball.GetTransform().Position({3, 1, -86});
    GameObject& bubble = *bubbles->m_bocadillos.front().Get();
    ball.OnTriggerEnter(*c.volume);
    EXPECT_FALSE(ball.bDespejado);
    EXPECT_NEAR(Flat(bubble.GetTransform().LocalPosition(), c.at), 0.0f, 1e-3f);
    bool fromList = false;
    // Nine covers the longest of the three lists used here, the one for a ball that goes out.
    for (int k = 1; k <= 9; ++k)
      fromList |= Text(bubble, "TextMeshBueno") == texts.Get(c.key + std::to_string(k));
    EXPECT_TRUE(fromList) << Text(bubble, "TextMeshBueno");
  }
}

// ---- The wall ----------------------------------------------------------------------------------

using Wall = Plays3DWorld;

TEST_F(Wall, StandsInTurnJumpsAtTheKickAndWalksOffTwentyUnitsBeforeWaiting) {
  PlayScene();
  Ball({0, 0.5f, 0});
  std::vector<NPCBaseController*> wall;
  for (int i = 0; i < 8; ++i) {
    // Eight footballers stand 2 units apart from x = -7 to x = 7, all 30 units from the ball along
    // z.
    wall.push_back(&Footballer("Barrera", {-7.0f + 2.0f * static_cast<float>(i), 0, 30}, NpcTeam::Defensor,
                               "ActionAwaitingBarrera; ActionSaltoBarrera"));
  }
  world.Frame();
  std::map<NPCBaseController*, double> standing;
  std::set<AnimState> stances;
  for (double t = 0; t < 1.0; t += platform::testing::TestWorld::kDefaultFrame) {
    for (NPCBaseController* npc : wall) {
      const AnimState anim = Legs(*npc).CurrentAnimState();
      // Only the first animation is recorded, so the map holds the moment at which each man took
      // his stance.
      if (anim != AnimState::None && !standing.count(npc)) {
        standing[npc] = t;
        stances.insert(anim);
      }
    }
    world.Frame();
  }
  ASSERT_EQ(standing.size(), wall.size());
  for (const auto& [npc, t] : standing) {
    EXPECT_EQ(npc->CurrentStateID(), ActionType::ActionAwaitingBarrera) << "the wall's start state";
    // The extra 0.1 leaves room for the frames between the end of a delay and the first sample
    // that sees the animation.
    EXPECT_LE(t, 0.5 + 0.1) << "within half a second";
    const Vector3 toBall = (Vector3{0, 0, 0} - At(*npc)).Normalized();
    EXPECT_GT(Vector3::Dot(npc->GetTransform().Forward(), toBall), 0.999f) << "facing the ball";
  }
  // Comparing sets demands that both stances turn up in the wall and that no other animation does.
  EXPECT_EQ(stances, (std::set<AnimState>{AnimState::BarreraParado1, AnimState::BarreraParado2}));

  // The kick: the chaser is told to go for the ball, the others to stand back; the whole wall jumps.
  std::vector<Vector3> before;
  // Kept from before the jump, because the walking points are measured from these places later on.
  for (NPCBaseController* npc : wall) before.push_back(At(*npc));
  // The chaser is given another order than the rest, yet both orders have to lead to the same
  // jump.
  wall[0]->IWantTheBall(0.0f);
  for (std::size_t i = 1; i < wall.size(); ++i) wall[i]->setTransition(IATransition::GoPassive);
  world.Frames(3);
  std::set<AnimState> jumps;
  for (NPCBaseController* npc : wall) {
    EXPECT_EQ(npc->CurrentStateID(), ActionType::ActionSaltoBarrera);
    jumps.insert(Legs(*npc).CurrentAnimState());
  }
  EXPECT_EQ(jumps, (std::set<AnimState>{AnimState::BarreraSalto1, AnimState::BarreraSalto2}));

  // After the jump and a short wait each one picks a point 20 units off, all in different ways.
  ASSERT_GE(RunUntil(
                [&] {
                  for (NPCBaseController* npc : wall) {
                    // The cast is unchecked and holds only while the footballer is in his jump
                    // state, which was confirmed just above.
                    if (!static_cast<ActionSaltoBarrera*>(npc->CurrentState())->m_randomMove) return false;
                  }
                  return true;
                },
                5.0),
            0.0);
  std::set<std::pair<int, int>> ways;
  for (std::size_t i = 0; i < wall.size(); ++i) {
    const Vector3 off = Legs(*wall[i]).destIAPosition - before[i];
    // Measured from the place before the kick, so the margin of 1 takes up any small shift during
    // the jump.
    EXPECT_NEAR(Flat(off, {}), 20.0f, 1.0f) << i;
    EXPECT_NEAR(off.y, 0.0f, 1e-3f);
    // Rounding to whole units keeps tiny float differences from passing as different directions.
    // Eight distinct pairs are needed.
    ways.insert({static_cast<int>(std::round(off.x)), static_cast<int>(std::round(off.z))});
  }
  EXPECT_EQ(ways.size(), wall.size());
  // The legs carry him there; once within 1 of the point he waits.
  for (NPCBaseController* npc : wall)
    npc->GetTransform().Position(Legs(*npc).destIAPosition + Vector3{0.9f, 0, 0});
  // He was set down 0.9 from his point, inside the limit of 1, so arrival is noticed without
  // waiting for the 20-unit walk.
  world.Frames(2);
  for (NPCBaseController* npc : wall) EXPECT_EQ(npc->CurrentStateID(), ActionType::ActionAwaiting);
}

TEST_F(Wall, AJumpAfterThePlayHasEndedIsNotFollowedByTheWalk) {
  PlayScene();
  BallShooter& ball = Ball({0, 0.5f, 0});
  NPCBaseController& npc =
      Footballer("Barrera", {0, 0, 30}, NpcTeam::Defensor, "ActionAwaitingBarrera; ActionSaltoBarrera");
  world.RunFor(1.0);
  // The play ends before the order to jump, so the jump itself still happens and only the walk
  // after it must be left out.
  ball.bEnJuego = false;
  const Vector3 before = At(npc);
  npc.setTransition(IATransition::GoPassive);
  // Longer than the 5 seconds in which the wall of the previous test has to choose its walking
  // points, so a walk would have shown by now.
  world.RunFor(6.0);
  EXPECT_EQ(npc.CurrentStateID(), ActionType::ActionSaltoBarrera);
  EXPECT_FALSE(static_cast<ActionSaltoBarrera*>(npc.CurrentState())->m_randomMove);
  // Leaves room for drift during the jump but is far below the 20 units of a walk.
  EXPECT_LT(Flat(At(npc), before), 3.0f);
}

// ---- The celebration ---------------------------------------------------------------------------

class Celebration : public Plays3DWorld {
 protected:
  // Waiting is the default state and the celebration is the configured action, so he celebrates
  // only once told to.
  NPCBaseController& Player(const char* name, Vector3 at, NpcTeam team = NpcTeam::Atacante) {
    return Footballer(name, at, team, "ActionCelebration", ActionType::ActionAwaiting);
  }
  // His shot has gone in; the launch's orders to the sides are taken back.
  void Goal(NPCBaseController& scorer, const std::vector<NPCBaseController*>& everyone) {
    // Launching with the scorer as shooter ties the goal to him. The ball is then stopped and the
    // play marked as over and scored by hand, so no real flight is needed.
    ball_->LaunchBall(At(scorer), {0, 0, -90}, &scorer);
    ball_->StopBall();
    ball_->bEnJuego = false;
    ball_->bGol = true;
    // Has to come after the launch, whose orders would otherwise leave the footballers in other
    // states when the celebration is called.
    for (NPCBaseController* npc : everyone) npc->ForceState(ActionType::ActionAwaiting);
  }
};

TEST_F(Celebration, TheScorerCelebratesAtHisSpotTeammatesJoinOrCheerOpponentsDespairThenAllRunBack) {
  PlayScene();
  Ball({0, 0.5f, -40});
  GameObject& spots = Object("Celebraciones");
  spots.Tag("ReferenciasCelebraciones");
  // The far spot, 60 units from the scorer, is created before the near one at 25, so taking the
  // first child would give the wrong answer.
  spots.CreateChild("Lejos").GetTransform().Position({-60, 0, 0});
  spots.CreateChild("Cerca").GetTransform().Position({0, 0, 25});
  NPCBaseController& scorer = Player("Goleador", {0, 0, 0});
  NPCBaseController& near = Player("Cerca", {0, 0, 60});
  NPCBaseController& far = Player("Lejos", {0, 0, 80});
  NPCBaseController& rival = Player("Rival", {20, 0, 20}, NpcTeam::Defensor);
  world.Frame();
  const std::vector<NPCBaseController*> everyone = {&scorer, &near, &far, &rival};
  Goal(scorer, everyone);
  // Everyone is told before anything is checked, so the teammates and the rival react to a scorer
  // who is already celebrating.
  for (NPCBaseController* npc : everyone) npc->setTransition(IATransition::Celebrate);
  for (NPCBaseController* npc : everyone) EXPECT_EQ(npc->CurrentStateID(), ActionType::ActionCelebration);
  // The cast is valid only in the celebration state, which the line above has confirmed for all
  // four.
  const auto& state = [](NPCBaseController& npc) -> ActionCelebration& {
    return *static_cast<ActionCelebration*>(npc.CurrentState());
  };
  EXPECT_TRUE(state(scorer).m_moveToTarget);
  EXPECT_EQ(Legs(scorer).destIAPosition, (Vector3{0, 0, 25})) << "his nearest spot";
  EXPECT_TRUE(state(near).m_followTarget) << "60 from the scorer";
  EXPECT_FALSE(state(far).m_followTarget) << "80 from the scorer";

  // A snapshot from the frame of the first animation. The scorer's position is stored with it
  // because he may have moved on by the time the distances are checked.
  struct Seen {
    AnimState anim = AnimState::None;
    Vector3 at;
    Vector3 scorerAt;
  };
  std::map<NPCBaseController*, Seen> first;
  std::map<NPCBaseController*, Vector3> start;
  for (NPCBaseController* npc : everyone) start[npc] = At(*npc);
  // Ends once all four have been seen animating. After 30 seconds it gives up, and the size check
  // below reports the failure.
  for (double t = 0; t < 30 && first.size() < everyone.size();
       t += platform::testing::TestWorld::kDefaultFrame) {
    world.Frame();
    for (NPCBaseController* npc : everyone) {
      const AnimState anim = Legs(*npc).CurrentAnimState();
      if (anim != AnimState::None && !first.count(npc)) first[npc] = {anim, At(*npc), At(scorer)};
    }
  }
  ASSERT_EQ(first.size(), everyone.size());
  // Both ends are included, and the test relies on the order of the enumerators. CorrerCuneo
  // closes the teammates' range and opens the scorer's, so it is allowed for both.
  const auto between = [](AnimState anim, AnimState lo, AnimState hi) {
    return static_cast<int>(anim) >= static_cast<int>(lo) && static_cast<int>(anim) <= static_cast<int>(hi);
  };
  EXPECT_TRUE(between(first[&scorer].anim, AnimState::CorrerCuneo, AnimState::VolteretaLateral));
  // Here and below, the first number is the distance at which he counts as arrived and the 0.5 is
  // slack for movement within a frame.
  EXPECT_LT(Flat(first[&scorer].at, {0, 0, 25}), 1.5f + 0.5f) << "at the spot";
  EXPECT_TRUE(between(first[&near].anim, AnimState::Animar, AnimState::CorrerCuneo));
  EXPECT_LT(Flat(first[&near].at, first[&near].scorerAt), 10.0f + 0.5f) << "beside the scorer";
  EXPECT_TRUE(between(first[&far].anim, AnimState::Animar, AnimState::CorrerCuneo));
  EXPECT_LT(Flat(first[&far].at, start[&far]), 1.0f) << "cheers where he stands";
  EXPECT_TRUE(between(first[&rival].anim, AnimState::DobleManos, AnimState::Vuelta));

  ASSERT_GE(RunUntil(
                [&] {
                  for (NPCBaseController* npc : everyone) {
                    if (!state(*npc).m_runBack) return false;
                  }
                  return true;
                },
                30.0),
            0.0)
      << "everyone runs back after his animation";
  std::map<NPCBaseController*, float> distance;
  for (NPCBaseController* npc : everyone) {
    // The x value is compared with itself, so only the height of 0 and the line z = 200 are really
    // checked.
    EXPECT_EQ(Legs(*npc).destIAPosition, (Vector3{Legs(*npc).destIAPosition.x, 0, 200}));
    distance[npc] = 200.0f - At(*npc).z;
  }
  world.RunFor(2.0);
  // In the 2 seconds each must come more than 2 units closer to the line, which shows that he is
  // really running and not merely holding a destination.
  for (NPCBaseController* npc : everyone) EXPECT_LT(200.0f - At(*npc).z, distance[npc] - 2.0f);
  EXPECT_EQ(director->endings, 0) << "no tap, the director's timer ends the play";
}

TEST_F(Celebration, ATapEndsThePlayAtOnceAndRestartsTheConfettiEvenOnAFrameWithoutAStep) {
  PlayScene();
  // The confetti is built at its full path under the game object before the goal, so it is there
  // when the tap asks for it.
  GameObject& confetti = game->CreateChild("UI Root").CreateChild("Camera").CreateChild("Anchor").CreateChild(
      "ParticulasPapeletas");
  auto& burst = confetti.AddComponent<platform::UIParticles>();
  Ball({0, 0.5f, -40});
  NPCBaseController& scorer = Player("Goleador", {0, 0, 0});
  world.Frame();
  Goal(scorer, {&scorer});
  scorer.setTransition(IATransition::Celebrate);
  // Half a second of celebration without input shows that neither the ending nor the confetti
  // comes before the tap.
  world.RunFor(0.5);
  ASSERT_EQ(director->endings, 0);
  ASSERT_FALSE(burst.IsPlaying());

  // Frames shorter than the physics step: the tap's frame runs no step.
  platform::Input& input = world.GetInput();
  input.QueueMouseButton(platform::MouseButton::Left, true, {300, 300});
  world.Frame(0.004);
  input.QueueMouseButton(platform::MouseButton::Left, false, {300, 300});
  // Ten more short frames after the press must not count the same tap again: the total stays at 1.
  for (int i = 0; i < 10; ++i) world.Frame(0.004);
  EXPECT_EQ(director->endings, 1);
  EXPECT_TRUE(burst.IsPlaying()) << "the confetti starts again";

  input.QueueTouchDown(7, {100, 100});
  world.Frame();
  input.QueueTouchUp(7, {100, 100});
  world.Frames(2);
  // The count rises from 1 to 2, so a finger is handled like the mouse and its press and release
  // make one ending.
  EXPECT_EQ(director->endings, 2) << "a touch ends it too";
}

// ---- Stepping apart ----------------------------------------------------------------------------

using CollisionReaction = Plays3DWorld;

TEST_F(CollisionReaction, StepsFiveUnitsAwayWaitsHalfASecondAndGoesBackWithBothMarksCleared) {
  PlayScene();
  Ball({0, 0.5f, -40});
  // Facing along, across and against the push: the way out is straight away from the other one.
  for (float facing : {0.0f, 90.0f, 180.0f}) {
    SCOPED_TRACE(facing);
    NPCBaseController& npc = Footballer("Apartado", {0, 0, 0}, NpcTeam::Atacante, "ActionCollisionReaction",
                                        ActionType::ActionAwaiting);
    // The other man stands at x = -2, so straight away from him is +x and the point 5 units off is
    // (5, 0, 0) whichever way the footballer faces.
    NPCBaseController& other = Footballer("Otro", {-2, 0, 0});
    npc.GetTransform().Rotation(platform::Quaternion::Euler(0, facing, 0));
    // Marked already, as the settlement leaves them, so their triggers report nothing more.
    npc.InCollision = true;
    other.InCollision = true;
    // Lets both footballers start in their own states before the bump is set up by hand.
    world.Frame();
    // Each is named as the other's partner. This link gives the direction to step in and tells
    // whose mark to clear at the end.
    npc.LastNpcCollided = &other.GetGameObject();
    other.LastNpcCollided = &npc.GetGameObject();
    npc.doIATransition(IATransition::NpcCollision);
    ASSERT_EQ(npc.CurrentStateID(), ActionType::ActionCollisionReaction);
    EXPECT_EQ(Legs(npc).destIAPosition, (Vector3{5, 0, 0}));
    EXPECT_EQ(npc.CurrentState()->curSpeed, 7.0f);

    auto& reaction = *static_cast<ActionCollisionReaction*>(npc.CurrentState());
    world.Frames(3);
    EXPECT_FALSE(reaction.m_waitingForEnd) << "on his way";
    // The legs carry him there; within 1 of the point he stops and waits.
    npc.GetTransform().Position({4.1f, 0, 0});
    // At x = 4.1 he is 0.9 from his point, so this frame must switch him from walking to waiting.
    world.Frame();
    ASSERT_TRUE(reaction.m_waitingForEnd);
    EXPECT_EQ(reaction.curSpeed, 0.0f);
    // The two checks enclose the half second: after 0.4 he is still waiting, and after 0.6 in all
    // he has gone back.
    world.RunFor(0.4);
    EXPECT_EQ(npc.CurrentStateID(), ActionType::ActionCollisionReaction) << "waits at the point";
    EXPECT_TRUE(npc.InCollision);
    world.RunFor(0.2);
    EXPECT_EQ(npc.CurrentStateID(), ActionType::ActionAwaiting) << "back to where he was";
    EXPECT_FALSE(npc.InCollision);
    EXPECT_FALSE(other.InCollision);
    // Both are removed, and the frame lets that take effect, so the next facing starts with no one
    // left at the same places.
    world.GetEngine().Destroy(npc.GetGameObject());
    world.GetEngine().Destroy(other.GetGameObject());
    world.Frame();
  }
}

// Only the attacker's trigger saw the bump and the defender reacts, with no partner of his own or
// with one from an earlier bump who is now in another collision.
TEST_F(CollisionReaction, TheReactingFootballerWhoseTriggerMissedTheBumpStepsAwayFromTheRightOne) {
  PlayScene();
  Ball({0, 0.5f, -40});
  for (bool stale : {false, true}) {
    SCOPED_TRACE(stale ? "stale partner" : "no partner");
    NPCBaseController& attacker = Footballer("Atacante", {-2, 0, 0});
    NPCBaseController& defender = Footballer("Defensor", {0, 0, 0}, NpcTeam::Defensor,
                                             "ActionCollisionReaction", ActionType::ActionAwaiting);
    // The earlier partner stands at z = -8, so stepping away from him would lead along +z. A
    // destination of (5, 0, 0) can only come from the attacker at x = -2.
    NPCBaseController& earlier = Footballer("Anterior", {0, 0, -8});
    // All three are marked during the first frame so that their triggers report nothing. The
    // earlier man's mark is then set to suit the case.
    for (NPCBaseController* npc : {&attacker, &defender, &earlier}) npc->InCollision = true;
    world.Frame();
    earlier.InCollision = stale;
    defender.LastNpcCollided = stale ? &earlier.GetGameObject() : nullptr;
    // The attacker's link is the only record of this bump, so the defender has to find his partner
    // by who points at him.
    attacker.LastNpcCollided = &defender.GetGameObject();
    defender.doIATransition(IATransition::NpcCollision);
    ASSERT_EQ(defender.CurrentStateID(), ActionType::ActionCollisionReaction);
    EXPECT_EQ(Legs(defender).destIAPosition, (Vector3{5, 0, 0})) << "away from the attacker";
    // Put straight on his point, he only has to wait there, so 2 seconds are plenty for the
    // return.
    defender.GetTransform().Position(Legs(defender).destIAPosition);
    ASSERT_GE(RunUntil([&] { return defender.CurrentStateID() == ActionType::ActionAwaiting; }, 2.0), 0.0);
    EXPECT_FALSE(defender.InCollision);
    EXPECT_FALSE(attacker.InCollision) << "the real partner can be bumped again";
    // Holds in both passes: a mark that was set stays set, and one that was clear is not switched
    // on.
    EXPECT_EQ(earlier.InCollision, stale) << "the earlier one's own bump is not his to clear";
    for (NPCBaseController* npc : {&attacker, &defender, &earlier})
      world.GetEngine().Destroy(npc->GetGameObject());
    world.Frame();
  }
}

}  // namespace
