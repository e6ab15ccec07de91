// The older ball in its own test play scene, with the real physics and the footballer's real
// animator: the impulse a swipe's span, duration and bow make, what a swipe too short or too slow
// does, the bend and the spin, the volley's slow motion and its count, the outcomes, and what it
// does when the footballer, his strike or the play itself goes missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"
#include "plays3d/BallShooterBK.h"
#include "plays3d/MatchShotConfig.h"
#include "plays3d/SmoothLookCamera.h"

namespace {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

// The match's settings as the ball finds them on "Managers".
class FakeMatch : public platform::Component, public MatchShotConfig {
 public:
  MatchShotMultipliers ShotMultipliers() const override { return {0.5f, 2.0f, 10.0f}; }
};

// How a swipe's duration (ms, after the touch latency) scales the shot.
struct Row {
  float upTo;
  float up;
  float across;
};
constexpr Row kRows[] = {{100, 1.1f, 1.2f}, {200, 1.05f, 1.17f}, {400, 1, 1.15f},
                         {600, 1, 1.1f},    {800, 0.9f, 1.05f},  {1e9f, 0.8f, 1}};
int RowOf(float ms) {
  int row = 0;
  while (ms > kRows[row].upTo) ++row;
  return row;
}

// The plays' fixed step: every frame of a test has a physics step.
constexpr float kPlayStep = 0.01666f;

class BallShooterBKTest : public ::testing::Test {
 protected:
  void SetUp() override { Load(); }

  void Load() {
    brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components());
    world.GetEngine().FixedStep(kPlayStep);
    const platform::PrefabInstance scene =
        platform::Resources::Current().InstantiatePrefab("Plays/TestPlayBK");
    ASSERT_NE(scene.root, nullptr);
    for (const auto& problem : scene.problems) ADD_FAILURE() << problem.Line();
    world.Frames(3);
    GameObject* object = world.GetEngine().Find("BallLauncher/oBall");
    ASSERT_NE(object, nullptr);
    ball = object->GetComponent<BallShooterBK>();
    body = object->GetComponent<platform::Rigidbody>();
    camera = platform::Camera::Main();
    ASSERT_TRUE(ball && body && camera);
  }

  Vector2 BallOnScreen() const {
    const Vector3 pixel = camera->WorldToScreenPoint(ball->GetTransform().Position());
    return {pixel.x, pixel.y};
  }
  // Where the ray through a pixel meets the grass (its top is y = 0).
  Vector3 Ground(const Vector2& pixel) const {
    const platform::Ray ray = camera->ScreenPointToRay(pixel);
    return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
  }
  // A finger down on the ball, through `via` (when given) to `to`, over `frames` frames, then up
  // (or taken away).
  void Swipe(Vector2 to, int frames, std::optional<Vector2> via = std::nullopt, bool cancel = false) {
    platform::Input& input = world.GetInput();
    const int id = ++touches;
    const Vector2 from = BallOnScreen();
    input.QueueTouchDown(id, from);
    world.Frame();
    for (int i = 1; i <= frames; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(frames);
      Vector2 at = Vector2::Lerp(from, to, t);
      if (via) {
        at = t < 0.5f ? Vector2::Lerp(from, *via, 2 * t) : Vector2::Lerp(*via, to, 2 * t - 1);
      }
      input.QueueTouchMove(id, at);
      world.Frame();
    }
    if (cancel) {
      input.QueueTouchCancel(id);
    } else {
      input.QueueTouchUp(id, to);
    }
    world.Frame();
  }
  // Frames until the ball is struck, at most `seconds`.
  bool UntilKicked(double seconds = 2.0) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      if (ball->isBallMoving()) return true;
      world.Frame();
    }
    return ball->isBallMoving();
  }
  void Reset() {
    ball->EditorReset();
    world.Frames(3);
  }

  // The impulse the formula gives for a straight swipe from `from` to `to` lasting `ms`.
  Vector3 Expected(Vector2 from, Vector2 to, float ms, float angle) const {
    const Vector3 a = Ground(from);
    const Vector3 b = Ground(to);
    const float p = 1.35f;  // hPotencia 50: 50 / 100 / 1.5 is under 0.35
    const Row& row = kRows[RowOf(ms)];
    const float up = std::clamp((b.y - a.y) * 0.25f * 1.5f * p, 20.0f, 40.0f) * row.up;
    const float forward = std::clamp((b.z - a.z) * 0.25f * p, -100.0f, 100.0f) * row.across;
    const float side = (b.x - a.x) * 0.25f * p * row.across;
    const Vector3 v =
        platform::Quaternion::AngleAxis(std::clamp(angle * 0.2f, -30.0f, 30.0f), Vector3::Up()) *
        Vector3(side, up, forward);
    return v + camera->GetTransform().Forward() * 20.0f;
  }

  platform::testing::TestWorld world;
  BallShooterBK* ball = nullptr;
  platform::Rigidbody* body = nullptr;
  platform::Camera* camera = nullptr;
  int touches = 0;
};

TEST_F(BallShooterBKTest, StartsFromTheSceneWithTheMatchDefaultsAndItsFootballer) {
  EXPECT_EQ(ball->ShootForceMultiplier, 0.25f);
  EXPECT_EQ(ball->AlturaForceMultiplier, 1.5f);
  EXPECT_EQ(ball->ZForceMultiplier, 20.0f);
  EXPECT_EQ(ball->distanciaLimiteLanzamiento, 180) << "a quarter of 720 pixels";
  EXPECT_TRUE(ball->Anim) << "PlayerPrincipal's animator, beside the ball";
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_TRUE(ball->EnJuego() && ball->Ocupado());
}

TEST(BallShooterBKMatch, ReadsTheMatchsMultipliersFromManagers) {
  platform::testing::TestWorld world;
  brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components());
  world.GetEngine().CreateObject("Managers").AddComponent<FakeMatch>();
  platform::Resources::Current().InstantiatePrefab("Plays/TestPlayBK");
  world.Frames(3);
  auto* ball = world.Find<BallShooterBK>("BallLauncher/oBall");
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->ShootForceMultiplier, 0.5f);
  EXPECT_EQ(ball->AlturaForceMultiplier, 2.0f);
  EXPECT_EQ(ball->ZForceMultiplier, 10.0f);
}

// A straight swipe has no bow, and one that ends short of the far end of the grass (about 500
// pixels up) has both its ends on it, so the impulse is the formula's for its span and duration alone.
TEST_F(BallShooterBKTest, TheImpulseFollowsTheSwipesSpanAndDuration) {
  struct Case {
    Vector2 offset;  // pixels from the ball
    int frames;
    int row;  // of the duration table
  };
  const std::vector<Case> cases = {
      {{0, 260}, 7, 0},  {{40, 250}, 13, 1}, {{-60, 240}, 22, 2},
      {{0, 280}, 34, 3}, {{90, 200}, 46, 4}, {{0, 270}, 57, 5},
  };
  for (const Case& c : cases) {
    Reset();
    const Vector2 from = BallOnScreen();
    const Vector2 to = from + c.offset;
    Swipe(to, c.frames);
    ASSERT_TRUE(UntilKicked()) << c.frames;
    EXPECT_EQ(RowOf(ball->LastDurationMs()), c.row)
        << "a swipe of " << c.frames << " frames took " << ball->LastDurationMs();
    EXPECT_NEAR(ball->AnguloGesto, 0.0f, 0.01f);
    const Vector3 expected = Expected(from, to, ball->LastDurationMs(), 0.0f);
    const Vector3 got = ball->LastImpulse();
    EXPECT_NEAR(got.x, expected.x, 0.05f) << c.frames;
    EXPECT_NEAR(got.y, expected.y, 0.05f) << c.frames;
    EXPECT_NEAR(got.z, expected.z, 0.05f) << c.frames;
    const float strength = (got - camera->GetTransform().Forward() * 20.0f).Magnitude();
    EXPECT_EQ(ball->sAyudaVelocidadGesto, strength >= 55.0f ? "¡Buen tiro!" : "Pegale con mas fuerza");
    EXPECT_FALSE(ball->Ocupado());
    world.Frame();
    EXPECT_LT(body->Velocity().z, -10.0f) << "towards the goal";
  }
}

TEST_F(BallShooterBKTest, AnIPadsSwipeCountsSeventyMillisecondsLess) {
  Vector2 from;
  const auto duration = [&] {
    Reset();
    from = BallOnScreen();
    Swipe(from + Vector2(0, 300), 12);
    EXPECT_TRUE(UntilKicked());
    return ball->LastDurationMs();
  };
  const float plain = duration();
  platform::Preferences::Current().SetString("dispositivo", "iPad");
  const float ipad = duration();
  EXPECT_NEAR(plain - ipad, 70.0f, 17.0f) << "give or take a physics step";
  EXPECT_NE(RowOf(plain), RowOf(ipad)) << "a quicker row of the table";
  const Vector3 expected = Expected(from, from + Vector2(0, 300), ipad, 0.0f);
  EXPECT_NEAR(ball->LastImpulse().y, expected.y, 0.05f);
  EXPECT_NEAR(ball->LastImpulse().z, expected.z, 0.05f);
}

TEST_F(BallShooterBKTest, ASwipeHeldPastASecondIsTakenAtOnceAndAShortOneLaunchesNothing) {
  // Held still at the end of its drag: evaluated at one second, the finger still down.
  platform::Input& input = world.GetInput();
  const Vector2 from = BallOnScreen();
  input.QueueTouchDown(1, from);
  world.Frame();
  for (int i = 1; i <= 10; ++i) {
    input.QueueTouchMove(1, from + Vector2(0, 30.0f * static_cast<float>(i)));
    world.Frame();
  }
  world.RunFor(1.2);
  EXPECT_TRUE(ball->Launching() || ball->isBallMoving()) << "before the finger lifts";
  EXPECT_TRUE(UntilKicked());
  EXPECT_GT(ball->LastDurationMs(), 1000.0f - 70.0f);
  EXPECT_LE(ball->LastDurationMs(), 1000.0f - 70.0f + 17.0f);
  input.QueueTouchUp(1, from + Vector2(0, 300));

  // A reset right after the kick: the ball stays on its spot.

  Reset();
  Swipe(BallOnScreen() + Vector2(0, 170), 10);  // under the 180-pixel limit
  world.RunFor(2.0);
  EXPECT_FALSE(ball->isBallMoving());
  EXPECT_FALSE(ball->Launching());
  EXPECT_EQ(ball->mouseTouchPhase, BallMouseState::Idle);
  EXPECT_LT(body->Velocity().SqrMagnitude(), 0.01f);
}

TEST_F(BallShooterBKTest, ABowedSwipeBendsTheShotAndEveryShotSpins) {
  struct Case {
    const char* name;
    float bow;  // pixels across, at the swipe's middle
  };
  for (const Case& c : {Case{"straight", 0.0f}, Case{"bowed right", 140.0f}, Case{"bowed left", -140.0f}}) {
    Reset();
    const Vector2 from = BallOnScreen();
    const Vector2 to = from + Vector2(0, 280);
    Swipe(to, 14, from + Vector2(c.bow, 140));
    ASSERT_TRUE(UntilKicked()) << c.name;
    const bool bent = std::fabs(ball->AnguloGesto) > 5.0f;
    EXPECT_EQ(bent, c.bow != 0.0f) << c.name << " " << ball->AnguloGesto;
    EXPECT_EQ(ball->bBallEffect, bent) << c.name;
    // Before the camera sets off after the ball.
    const Vector3 expected = Expected(from, to, ball->LastDurationMs(), ball->AnguloGesto);
    world.Frames(6);
    const Vector3 spin = body->AngularVelocity();
    EXPECT_LT(spin.x, 0.0f) << c.name;
    if (!bent) {
      EXPECT_NEAR(spin.y, 0.0f, 0.05f * std::fabs(spin.x)) << "about the world's left axis alone";
      EXPECT_EQ(ball->EffectDirection, Vector3::Zero());
      continue;
    }
    // The bend lies along the launcher's right axis (the world's x here), on the bow's side of
    // the gesture's sign, and the spin turns the other way about the vertical.
    const Vector3 bend = ball->EffectDirection;
    EXPECT_NEAR(bend.y, 0.0f, 1e-5f);
    EXPECT_NEAR(bend.z, 0.0f, 1e-5f);
    EXPECT_EQ(bend.x > 0.0f, ball->AnguloGesto > 0.0f) << c.name;
    EXPECT_EQ(spin.y<0.0f, bend.x> 0.0f) << c.name;
    const Vector3 impulse = ball->LastImpulse();
    EXPECT_NEAR(impulse.x, expected.x, 0.05f) << c.name << ": turned by a fifth of the gesture's angle";
    EXPECT_NEAR(impulse.z, expected.z, 0.05f) << c.name;
  }
}

TEST_F(BallShooterBKTest, TheVolleysSlowMotionAndItsCount) {
  struct Case {
    int before;  // the preference; -1 when missing
    int field;
    int after;
    float scale;
  };
  platform::Preferences& preferences = platform::Preferences::Current();
  for (const Case& c :
       {Case{-1, 0, 1, 0.2f}, Case{-1, 6, 7, 0.4f}, Case{2, 0, 3, 0.2f}, Case{3, 0, 4, 0.4f}}) {
    if (c.before < 0) {
      preferences.DeleteKey("iVoleasTotales");
    } else {
      preferences.SetInt("iVoleasTotales", c.before);
    }
    ball->iVoleasTotales = c.field;
    ball->isVoleaZone();
    EXPECT_EQ(ball->iVoleasTotales, c.after);
    EXPECT_EQ(preferences.GetInt("iVoleasTotales"), c.after);
    EXPECT_FLOAT_EQ(world.GetEngine().Time().scale, c.scale) << c.after;
    EXPECT_TRUE(ball->bBoleaZone);
    EXPECT_TRUE(ball->Anim->GetBool("Disparar"));
    ball->isNotVoleaZone();
    EXPECT_EQ(world.GetEngine().Time().scale, 1.0f);
    EXPECT_FALSE(ball->Anim->GetBool("Disparar"));
  }
}

// The ball comes in on one of its clips; a swipe outside the zone waits, one inside strikes it
// at once, with less height and more reach.
TEST_F(BallShooterBKTest, AVolleyIsStruckOnlyInsideTheZone) {
  platform::Preferences::Current().DeleteKey("iVoleasTotales");
  ball->EditorResetVolea();
  auto* clips = ball->GetComponent<platform::ClipAnimation>();
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_TRUE(clips->IsPlaying());
  world.Frames(5);
  Swipe(BallOnScreen() + Vector2(0, 300), 8);
  world.Frames(3);
  EXPECT_FALSE(ball->isBallMoving() || ball->Launching()) << "outside the zone";
  EXPECT_TRUE(ball->bShooting) << "the swipe stays armed";

  ball->EditorResetVolea();
  // Into the zone by the clip's own event.
  for (int i = 0; i < 600 && !ball->bBoleaZone; ++i) world.Frame();
  ASSERT_TRUE(ball->bBoleaZone);
  EXPECT_FLOAT_EQ(world.GetEngine().Time().scale, 0.2f);
  Swipe(BallOnScreen() + Vector2(0, 300), 8);
  world.Frames(2);
  ASSERT_TRUE(ball->isBallMoving());
  EXPECT_FALSE(ball->bVolea);
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_FALSE(clips->IsPlaying());
  EXPECT_EQ(world.GetEngine().Time().scale, 1.0f);
  // Up is at least 20 x 0.8 and at most 40 x 1.1 before it is cut by 1.3.
  const float push = camera->GetTransform().Forward().y * 20.0f;
  EXPECT_LT(ball->LastImpulse().y - push, 40.0f / 1.3f * 1.1f + 1e-3f);
  EXPECT_GT(ball->LastImpulse().y - push, 20.0f * 0.8f / 1.3f - 1e-3f);
}

TEST_F(BallShooterBKTest, AVolleyMissedEndsThePlayOut) {
  ball->EditorResetVolea();
  for (int i = 0; i < 1200 && ball->EnJuego(); ++i) world.Frame();
  EXPECT_FALSE(ball->EnJuego());
  EXPECT_TRUE(ball->Fuera());
  EXPECT_FALSE(ball->bVolea);
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_EQ(world.GetEngine().Time().scale, 1.0f);
}

TEST_F(BallShooterBKTest, TheVolumesEndThePlayWithTheirOutcome) {
  GameObject& target = world.GetEngine().CreateObject("Diana");
  target.Tag("Dianas");
  target.GetTransform().Position({30, 3, -60});
  auto& box = target.AddComponent<platform::BoxCollider>();
  box.Size({4, 4, 1});
  box.IsTrigger(true);
  struct Case {
    const char* name;
    Vector3 velocity;
    bool BallShooterBK::*flag;
  };
  const std::vector<Case> cases = {
      {"goal", {0, 8, -45}, &BallShooterBK::bGol},
      {"out", {-25, 6, -45}, &BallShooterBK::bFuera},
      {"target", {15, 6, -10}, &BallShooterBK::bDiana},
  };
  for (const Case& c : cases) {
    Reset();
    body->Velocity(c.velocity);
    for (int i = 0; i < 240 && ball->EnJuego(); ++i) world.Frame();
    EXPECT_FALSE(ball->EnJuego()) << c.name;
    EXPECT_TRUE(ball->*c.flag) << c.name;
    const int outcomes = int(ball->bGol) + int(ball->bFuera) + int(ball->bDiana);
    EXPECT_EQ(outcomes, 1) << c.name << ": the first volume alone counts";
  }
}

TEST_F(BallShooterBKTest, TheFootballersStrikeReleasesTheBall) {
  platform::testing::LogCapture log;
  Swipe(BallOnScreen() + Vector2(0, 300), 10);
  world.Frame();  // the release reaches the next physics step
  EXPECT_TRUE(ball->Launching());
  EXPECT_FALSE(ball->isBallMoving()) << "he swings first";
  EXPECT_TRUE(ball->Anim->GetBool("Disparar") || ball->Anim->GetBool("Pasar"));
  const double swing = world.GetEngine().Time().elapsed;
  ASSERT_TRUE(UntilKicked(1.0));
  // His kick strikes 0.35 s into the clip, after a tenth of a second's blend into it.
  EXPECT_NEAR(world.GetEngine().Time().elapsed - swing, 0.4, 0.1);
  EXPECT_FALSE(ball->Anim->GetBool("Disparar") || ball->Anim->GetBool("Pasar"));
  EXPECT_FALSE(log.Contains("the ball goes"));
}

TEST_F(BallShooterBKTest, AStrikeThatNeverComesLetsTheBallGoAfterTheLimit) {
  platform::testing::LogCapture log;
  ball->Anim->Speed(0.0f);  // frozen in his idle: HitDisparo stays 0
  Swipe(BallOnScreen() + Vector2(0, 300), 10);
  world.RunFor(BallShooterBK::kStrikeWaitSeconds - 0.2);
  EXPECT_FALSE(ball->isBallMoving());
  EXPECT_TRUE(UntilKicked(0.5));
  EXPECT_TRUE(log.Contains("no strike"));
}

TEST_F(BallShooterBKTest, WithoutTheFootballerTheBallGoesAtOnce) {
  platform::testing::LogCapture log;
  world.GetEngine().Destroy(*world.GetEngine().Find("BallLauncher/PlayerPrincipal"));
  world.Frame();
  Reset();
  EXPECT_FALSE(ball->Anim);
  Swipe(BallOnScreen() + Vector2(0, 300), 10);
  world.Frames(2);
  EXPECT_TRUE(ball->isBallMoving());
  EXPECT_TRUE(log.Contains("no footballer"));
}

TEST_F(BallShooterBKTest, ATouchTakenAwayEndsTheSwipeAsARelease) {
  ball->Anim->Speed(100.0f);
  Swipe(BallOnScreen() + Vector2(0, 300), 10, std::nullopt, true);
  EXPECT_TRUE(UntilKicked());
  Reset();
  Swipe(BallOnScreen() + Vector2(0, 100), 10, std::nullopt, true);
  world.Frames(3);
  EXPECT_EQ(ball->mouseTouchPhase, BallMouseState::Idle) << "not left waiting for a release";
  EXPECT_FALSE(ball->bShooting);
}

TEST_F(BallShooterBKTest, TheSlowMotionNeverOutlivesThePlay) {
  platform::Engine& engine = world.GetEngine();
  ball->EditorResetVolea();
  ball->isVoleaZone();
  ASSERT_LT(engine.Time().scale, 1.0f);
  ball->Enabled(false);
  EXPECT_EQ(engine.Time().scale, 1.0f) << "disabled";
  ball->Enabled(true);
  ball->isVoleaZone();
  engine.Destroy(*engine.Find("BallLauncher"));
  world.Frame();
  EXPECT_EQ(engine.Time().scale, 1.0f) << "destroyed";
  // Someone else's slow motion is not the ball's to undo.
  Load();
  engine.TimeScale(0.5f);
  ball->Enabled(false);
  EXPECT_EQ(engine.Time().scale, 0.5f);
}

TEST_F(BallShooterBKTest, TheCameraWaitsAtItsRestSpotAndFollowsAStruckBall) {
  auto* look = camera->GetComponent<SmoothLookCamera>();
  ASSERT_NE(look, nullptr);
  const platform::Transform& transform = camera->GetTransform();
  EXPECT_EQ(transform.LocalPosition(), SmoothLookCamera::kRestPosition);
  ball->Anim->Speed(100.0f);
  Swipe(BallOnScreen() + Vector2(0, 300), 10);
  ASSERT_TRUE(UntilKicked());
  const Vector3 rest = transform.Position();
  world.RunFor(1.0);
  EXPECT_LT(transform.Position().y, rest.y) << "down towards 15 units over the ball";
  const Vector3 toBall = (ball->GetTransform().Position() - transform.Position()).Normalized();
  EXPECT_GT(Vector3::Dot(transform.Forward(), toBall), 0.9f) << "looking at the ball";
  Reset();
  world.Frame();
  EXPECT_EQ(transform.LocalPosition(), SmoothLookCamera::kRestPosition);
  EXPECT_FALSE(look->bStart);
}

TEST(BallShooterBKRules, AngleSignedAndRandomFloat) {
  EXPECT_NEAR(BallShooterBK::AngleSigned(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-4f);
  EXPECT_NEAR(BallShooterBK::AngleSigned(Vector3::Forward(), Vector3::Right(), Vector3::Down()), -90.0f,
              1e-4f);
  EXPECT_NEAR(BallShooterBK::AngleSigned(Vector3::Forward(), Vector3::Back(), Vector3::Up()), 180.0f, 1e-4f);
  platform::testing::TestWorld world;
  float lo = 10.0f;
  float hi = 0.0f;
  for (int i = 0; i < 2000; ++i) {
    const float drawn = BallShooterBK::RandomFloat(2.0f, 3.0f);
    lo = std::min(lo, drawn);
    hi = std::max(hi, drawn);
  }
  EXPECT_GE(lo, 2.0f);
  EXPECT_LE(hi, 4.0f);
  EXPECT_GT(hi, 3.5f) << "up to b + 1";
}

}  // namespace
