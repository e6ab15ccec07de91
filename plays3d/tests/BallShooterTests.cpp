// The ball of a 3D play: the curve a launch builds, the throw and curl with the real physics, the
// outcomes of the goal's volumes at full shot speed, the one "counts as kinematic" predicate and
// the match play's time-out.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/Resources.h"
#include "platform/testing/TestWorld.h"
#include "plays3d/BallShooter.h"
#include "plays3d/PlayDirector.h"

namespace {

using platform::GameObject;
using platform::Vector3;

// The director of the play, as the ball sees it: counts the orders to end the play.
class FakeDirector : public platform::Component, public PlayDirector {
 public:
  void FinalizarTimerJugada() override { ++endings; }
  int endings = 0;
};

// Whoever strikes the ball; only his object's name matters to it.
class Footballer : public platform::Component {};

// A goal at z = -85 as the stadium has it: the goal volume behind the line, the posts, the
// volumes beyond the lines, and a target.
constexpr float kGoalLine = -85.0f;
constexpr float kHalfMouth = 16.47f;
constexpr float kCrossbar = 10.98f;

class BallShooterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& manager = Object("3DManagers", {});
    manager.Tag("3DManager");
    director = &manager.AddComponent<FakeDirector>();
    director->sTipoMinijuego = "Partido";

    Object("Suelo", {0, -0.5f, 100}).AddComponent<platform::BoxCollider>().Size({400, 1, 600});
    GameObject& launcher = Object("BallLauncher", {0, 0.42f, -40});
    launcher.Tag("BallLauncher");
    GameObject& ball = launcher.CreateChild("oBall");
    ball.Tag(BallShooter::kTag);
    body = &ball.AddComponent<platform::Rigidbody>();
    // The ball's weight and air as its prefab has them: a shot from the edge of the box arrives
    // at about the height it was aimed at.
    body->Mass(1.4f);
    body->Drag(0.2f);
    body->CollisionDetection(platform::CollisionDetectionMode::Continuous);
    ball.AddComponent<platform::SphereCollider>().Radius(0.5f);
    GameObject& touch = ball.CreateChild("touchLauncher");
    touch.AddComponent<platform::SphereCollider>().IsTrigger(true);
    shooter = &ball.AddComponent<BallShooter>();
    user = &Object(BallShooter::kUserFootballer, {0, 0, -38}).AddComponent<Footballer>();
    rival = &Object("Rival", {0, 0, -38}).AddComponent<Footballer>();
  }

  GameObject& Object(const char* name, Vector3 at) {
    GameObject& object = world.GetEngine().CreateObject(name);
    object.GetTransform().Position(at);
    return object;
  }
  platform::BoxCollider& Volume(const char* name, const char* tag, Vector3 centre, Vector3 size) {
    GameObject& object = Object(name, centre);
    object.Tag(tag);
    auto& box = object.AddComponent<platform::BoxCollider>();
    box.Size(size);
    box.IsTrigger(true);
    return box;
  }
  void Goal() {
    Volume("GolCollider", "GolCollider", {0, kCrossbar / 2, kGoalLine - 1.5f},
           {2 * kHalfMouth, kCrossbar, 0.1f});
    for (float side : {-1.0f, 1.0f}) {
      Volume("Poste", "PosteCollider", {side * kHalfMouth, kCrossbar / 2, kGoalLine},
             {0.6f, kCrossbar, 0.6f});
      Volume("Fuera", "ColliderFueraBanda", {side * (kHalfMouth + 60), 20, kGoalLine - 10}, {120, 40, 20});
    }
    Volume("FueraArriba", "ColliderFueraBanda", {0, kCrossbar + 20, kGoalLine - 10},
           {2 * kHalfMouth, 40, 20});
  }
  // Frames until the play ends or the time runs out.
  void PlayOut(double seconds = 4.0) {
    for (double t = 0; t < seconds && shooter->bEnJuego; t += 1.0 / 60.0) world.Frame();
  }

  platform::testing::TestWorld world;
  FakeDirector* director = nullptr;
  platform::Rigidbody* body = nullptr;
  BallShooter* shooter = nullptr;
  platform::Component* user = nullptr;
  platform::Component* rival = nullptr;
};

TEST(BallShooterRules, ForceBandsAndTheSignedAngle) {
  struct Band {
    float distance;
    float factor;
  };
  for (const Band& band : std::vector<Band>{{0, 2.5f},
                                            {24.9f, 2.5f},
                                            {25, 1.6f},
                                            {40, 1.3f},
                                            {50, 1.1f},
                                            {60, 1.0f},
                                            {94.9f, 1.0f},
                                            {95, 0.8f},
                                            {120, 0.7f},
                                            {500, 0.7f}}) {
    EXPECT_EQ(BallShooter::CalculateForceFactor(band.distance), band.factor) << band.distance;
  }
  // The sign comes from the world's up, whatever normal is passed.
  EXPECT_NEAR(BallShooter::AngleSigned(Vector3::Forward(), Vector3::Right(), Vector3::Down()), 90.0f, 1e-3f);
  EXPECT_NEAR(BallShooter::AngleSigned(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f, 1e-3f);
  EXPECT_EQ(BallShooter::AngleSigned(Vector3::Zero(), Vector3::Left(), Vector3::Up()), 0.0f);
}

TEST_F(BallShooterTest, TheCurveBendsToTheSwipeAndLoftsAllButTheUsersShortShots) {
  struct Case {
    const char* name;
    Vector3 target;
    std::vector<Vector3> swipe;
    bool byUser;
    float middleX;  // where the middle node moves across the shot (+x is the shooter's left)
    bool lofted;
  };
  const Vector3 start(0, 0.42f, -40);
  const std::vector<Case> cases = {
      {"no swipe: a little to the left", {0, 2, -85}, {}, false, 1.125f, true},
      {"bowing right", {0, 2, -85}, {{0, 0, -42}, {-3, 0, -62}, {-1, 0, -80}}, false, -3.375f, true},
      {"bowing left, kept within twice the clamp",
       {0, 2, -85},
       {{0, 0, -42}, {9, 0, -62}},
       false,
       3.375f,
       true},
      {"the user's short shot skims the grass", {0, 0.42f, -70}, {}, true, 0.75f, false},
      {"the user's long shot is lofted", {0, 2, -100}, {}, true, 1.5f, true},
  };
  for (const Case& c : cases) {
    world.Frame();
    shooter->ResetAllBall();
    shooter->EffectDirection = 0.0f;
    shooter->TouchSwipePoints = c.swipe;
    for (Vector3& point : shooter->TouchSwipePoints) point.x += start.x;
    shooter->LaunchBall(start, c.target, c.byUser ? user : rival);
    const platform::BezierPath& curve = shooter->BallCurve;
    ASSERT_EQ(curve.NodeCount(), 3) << c.name;
    EXPECT_NEAR(curve.Node(1)->position.x, c.middleX, 0.01f) << c.name;
    EXPECT_EQ(shooter->bKinematicShoot, c.lofted) << c.name;
    const float straight = Vector3::Distance(start, c.target);
    const Vector3 onLine = start + (c.target - start) * 0.55f;
    EXPECT_NEAR(curve.Node(1)->position.y - onLine.y, c.lofted ? shooter->fAlturaParabola : 0.0f, 1e-3f)
        << c.name;
    EXPECT_EQ(body->GetComponent<platform::SphereCollider>()->MaterialName(),
              c.lofted ? "BallBouncy" : "BallRaso")
        << c.name;
    const float length = curve.TotalLength();
    EXPECT_GE(length, straight) << c.name;
    EXPECT_GE(shooter->fVelocity, 55.0f) << c.name;
    EXPECT_LE(shooter->fVelocity, 105.0f) << c.name;
    EXPECT_EQ(shooter->vRBRebote, c.target - curve.Node(1)->position) << c.name;
    EXPECT_NEAR(static_cast<double>(shooter->lCurvePositions.size()), std::ceil(length / 0.1f), 1.0)
        << c.name;
    EXPECT_TRUE(shooter->TouchSwipePoints.empty());
  }
}

TEST_F(BallShooterTest, SpeedMetresAndAShotOnTheSpot) {
  world.Frame();
  shooter->LaunchBall({0, 0.42f, -40}, {0, 0.42f, -70}, rival);
  EXPECT_EQ(shooter->fVelocity, 55.0f) << "a curve of 62.5 or less";
  shooter->LaunchBall({0, 0.42f, -40}, {0, 0.42f, -180}, rival);
  EXPECT_EQ(shooter->fVelocity, 105.0f) << "a curve of 125 or more";
  shooter->LaunchBall({0, 0.42f, -40}, {0, 0.42f, -51.25f}, rival);
  EXPECT_EQ(shooter->MestrosDisparo, 2.0f) << "2.5 rounds to even";
  shooter->LaunchBall({0, 0.42f, -40}, {0, 0.42f, -55.75f}, rival);
  EXPECT_EQ(shooter->MestrosDisparo, 4.0f) << "3.5 rounds to even";

  shooter->ResetAllBall();
  world.Frame();
  shooter->LaunchBall({0, 0.42f, -40}, {0, 0.42f, -40}, rival);
  for (int i = 0; i < shooter->BallCurve.NodeCount(); ++i) {
    EXPECT_TRUE(shooter->BallCurve.Node(i)->position.IsFinite());
  }
  world.Frames(10);
  EXPECT_TRUE(body->Velocity().IsFinite());
  EXPECT_LT(body->Velocity().Magnitude(), 0.5f) << "no impulse and no curl";
  // Straight up: the curve's frame has no "up" to turn around, and still nothing turns NaN; nor
  // does a ball that no footballer struck.
  shooter->LaunchBall({0, 0.42f, -40}, {0, 30, -40}, nullptr);
  for (int i = 0; i < shooter->BallCurve.NodeCount(); ++i) {
    EXPECT_TRUE(shooter->BallCurve.Node(i)->position.IsFinite());
  }
  EXPECT_TRUE(std::isfinite(shooter->fVelocity));
}

// Events see the curve and the speed already in place, and the pending flags not yet set; the
// goal's event comes after its flags.
TEST_F(BallShooterTest, AShotIntoTheGoalEndsAMatchPlayOnceWithItsEventsInOrder) {
  Goal();
  std::vector<std::string> events;
  shooter->lUpdateIADelegate.Subscribe([&] {
    events.push_back(shooter->bJugadaPendiente || shooter->fVelocity == 0 ? "started too late" : "started");
  });
  shooter->JugadaFinalizadaDelegate.Subscribe(
      [&] { events.push_back(shooter->bGol ? "goal" : "ended without goal"); });
  world.Frame();
  shooter->LaunchBall({0, 0.42f, -40}, {5, 4, -86}, rival);
  PlayOut();
  EXPECT_TRUE(shooter->bGol);
  EXPECT_FALSE(shooter->bEnJuego);
  EXPECT_EQ(events, (std::vector<std::string>{"started", "goal"}));
}

struct OutcomeCase {
  const char* name;
  float from;  // z of the launch, on the pitch's centre line
  Vector3 target;
  const char* kind;
  bool gol;
  bool fuera;
  int finished;
  int rebounds;
};

class BallOutcomes : public BallShooterTest, public ::testing::WithParamInterface<OutcomeCase> {};

// Shots at full speed: the goal volume is a thin sheet behind the line, which a fast ball crosses
// between two steps without ever overlapping it.
TEST_P(BallOutcomes, EndTheirPlayByTheVolumeTheyReach) {
  const OutcomeCase& c = GetParam();
  director->sTipoMinijuego = c.kind;
  Goal();
  int finished = 0;
  int rebounds = 0;
  shooter->JugadaFinalizadaDelegate.Subscribe([&] { ++finished; });
  shooter->ReboteDelegate.Subscribe([&] { ++rebounds; });
  shooter->GetTransform().Position({0, 0.42f, c.from});
  world.Frame();
  shooter->LaunchBall({0, 0.42f, c.from}, c.target, rival);
  PlayOut(6.0);
  EXPECT_EQ(shooter->bGol, c.gol);
  EXPECT_EQ(shooter->bFuera, c.fuera);
  EXPECT_EQ(shooter->bDiana, !c.gol && !c.fuera);
  EXPECT_EQ(finished, c.finished);
  EXPECT_EQ(rebounds, c.rebounds);
}

INSTANTIATE_TEST_SUITE_P(
    Shots, BallOutcomes,
    ::testing::Values(
        OutcomeCase{"into_the_corner", -40, {-14, 4, -86}, "Partido", true, false, 1, 0},
        OutcomeCase{"from_twenty_metres", 0, {8, 4, -86}, "Partido", true, false, 1, 0},
        OutcomeCase{"a_training_goal_raises_nothing", -40, {3, 4, -86}, "Entrenamiento", true, false, 0, 0},
        OutcomeCase{"wide", -40, {-40, 3, -90}, "Partido", false, true, 1, 0},
        OutcomeCase{"over_the_bar", 0, {0, 4, -125}, "Entrenamiento", false, true, 1, 0}),
    [](const auto& shot) { return std::string(shot.param.name); });

// The goal mouth's trigger swaps the net's sides in its own callback; the goal volume the ball
// enters in the same step still counts, and the net comes back after a second.
TEST_F(BallShooterTest, EveryVolumeOfAStepCountsEvenWhenOneIsSwitchedOffMeanwhile) {
  auto& mouth =
      Volume("RedTrigger", "RedTrigger", {0, 5, kGoalLine + 0.3f}, {2 * kHalfMouth, kCrossbar, 0.4f});
  Volume("GolCollider", "GolCollider", {0, 5, kGoalLine + 0.3f}, {2 * kHalfMouth, kCrossbar, 0.4f});
  for (const char* side : {"RedFuera", "RedDentro"}) {
    GameObject& net = Object(side, {0, 0, kGoalLine});
    net.Tag("Red");
    net.AddComponent<platform::MeshCollider>().Mesh("Red");
  }
  auto* outer = world.GetEngine().Find("RedFuera")->GetComponent<platform::MeshCollider>();
  auto* inner = world.GetEngine().Find("RedDentro")->GetComponent<platform::MeshCollider>();
  inner->Enabled(false);
  world.Frame();
  shooter->LaunchBall({0, 0.42f, -40}, {3, 4, -86}, rival);
  PlayOut();
  EXPECT_TRUE(shooter->bGol);
  EXPECT_FALSE(mouth.Enabled());
  EXPECT_FALSE(outer->Enabled());
  EXPECT_TRUE(inner->Enabled()) << "the ball is let into the net";
  // Put back on its spot, so that it cannot come out through the mouth again meanwhile.
  shooter->ResetAllBall();
  world.RunFor(1.1);
  EXPECT_TRUE(mouth.Enabled());
  EXPECT_TRUE(outer->Enabled());
  EXPECT_FALSE(inner->Enabled());
}

TEST_F(BallShooterTest, APostOnTheCurveSendsTheBallOnOnceWithItsSound) {
  Goal();
  int rebounds = 0;
  shooter->ReboteDelegate.Subscribe([&] { ++rebounds; });
  world.Frame();
  shooter->LaunchBall({0, 0.42f, -40}, {kHalfMouth, 4, kGoalLine}, rival);
  ASSERT_TRUE(shooter->CountsAsKinematic());
  PlayOut();
  EXPECT_EQ(rebounds, 1) << "the second post box of the same flight changes nothing";
  EXPECT_FALSE(shooter->OnCurveFlight()) << "released to physics by the post";
}

// The predicate every rule reads, through a ball's life.
TEST_F(BallShooterTest, CountsAsKinematicWhileHeldOrOnItsCurveFlight) {
  world.Frame();
  EXPECT_TRUE(shooter->CountsAsKinematic()) << "waiting for the shot";
  EXPECT_FALSE(shooter->isBallMoving()) << "not launched";
  shooter->LaunchBall({0, 0.42f, -40}, {0, 4, -86}, rival);
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_TRUE(shooter->CountsAsKinematic()) << "on the curve";
  world.Frames(3);
  EXPECT_TRUE(shooter->CountsAsKinematic()) << "still on it";
  shooter->ActivateRB();
  EXPECT_FALSE(shooter->CountsAsKinematic()) << "touched: loose";
  shooter->StopBall();
  body->IsKinematic(true);
  EXPECT_TRUE(shooter->CountsAsKinematic()) << "held by a footballer";
  EXPECT_TRUE(shooter->isBallMoving()) << "a held launched ball counts as moving";
  shooter->ResetAllBall();
  EXPECT_TRUE(shooter->CountsAsKinematic()) << "back on its spot";
  // A pass that dies short: the flight ends when the ball comes to rest.
  world.Frame();
  shooter->LaunchBall({0, 0.42f, -40}, {0, 0.42f, -41}, rival);
  world.Frames(2);
  for (int i = 0; i < 600 && shooter->OnCurveFlight(); ++i) world.Frame();
  EXPECT_FALSE(shooter->CountsAsKinematic());
  EXPECT_LT(body->Velocity().SqrMagnitude(), BallShooter::kMovingSqrSpeed);
}

// A match ball lying still ends its play after ten seconds, unless the play ended, the ball was
// put back or the ball is gone meanwhile.
TEST_F(BallShooterTest, TheTimeOutEndsAStillMatchPlayAndIsWithdrawnOtherwise) {
  enum class Then { Nothing, PlayEnds, Reset, BallDies, Training };
  struct Case {
    const char* name;
    Then then;
    int endings;
  };
  // The ball's end comes last: nothing is left to play with after it.
  for (const Case& c : {Case{"left lying", Then::Nothing, 1}, Case{"the play ended", Then::PlayEnds, 0},
                        Case{"put back", Then::Reset, 0}, Case{"a training play", Then::Training, 0},
                        Case{"the ball is gone", Then::BallDies, 0}}) {
    director->endings = 0;
    director->sTipoMinijuego = c.then == Then::Training ? "Entrenamiento" : "Partido";
    shooter->ResetAllBall();
    world.Frame();
    shooter->LaunchBall({0, 0.42f, -40}, {0, 0.42f, -40.5f}, rival);
    world.RunFor(2.0);
    switch (c.then) {
      case Then::PlayEnds:
        shooter->bEnJuego = false;
        break;
      case Then::Reset:
        shooter->ResetAllBall();
        break;
      case Then::BallDies:
        world.GetEngine().Destroy(shooter->GetGameObject());
        break;
      case Then::Nothing:
      case Then::Training:
        break;
    }
    world.RunFor(10.0);
    EXPECT_EQ(director->endings, c.endings) << c.name;
  }
}

}  // namespace

namespace {

// The shipped test scene as a tester uses it: a tap on the shoot button sends the ball into the
// goal and the button says so.
TEST(TestPlayScene, TheShootButtonScoresAndSaysSo) {
  platform::testing::TestWorld world;
  brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components());
  const platform::PrefabInstance scene = platform::Resources::Current().InstantiatePrefab("Plays/TestPlay");
  ASSERT_NE(scene.root, nullptr);
  for (const auto& problem : scene.problems) ADD_FAILURE() << problem.Line();
  world.Frames(5);
  const std::string button = "3DGame/UI Pruebas/Camera/Anchor/Chutar";
  ASSERT_TRUE(world.Tap(button));
  world.RunFor(3.0);
  EXPECT_EQ(world.ShownText(button + "/Label"), "GOL");
  auto* shooter = world.GetEngine().FindWithTag(BallShooter::kTag)->GetComponent<BallShooter>();
  EXPECT_TRUE(shooter->bGol);
  ASSERT_TRUE(world.Tap(button));
  world.Frame();
  EXPECT_TRUE(shooter->bEnJuego) << "each tap is a new shot";
}

}  // namespace
