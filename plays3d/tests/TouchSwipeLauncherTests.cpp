// The user's shot by swipe in the shipped test play scene: pressed on the ball and dragged across
// the pitch, a swipe becomes a shot at its last ground point; too long, too winding, too short, off
// the aim cone or taken away, it shoots nothing. The aim guides and the finger's streak follow it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/storage/Resources.h"
#include "platform/testing/TestWorld.h"
#include "plays3d/BallShooter.h"
#include "plays3d/SwipeTrail.h"
#include "plays3d/TouchLineRender.h"
#include "plays3d/TouchSwipeLauncher.h"

namespace {

using platform::Vector2;
using platform::Vector3;

class TouchSwipeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components());
    const platform::PrefabInstance scene = platform::Resources::Current().InstantiatePrefab("Plays/TestPlay");
    ASSERT_NE(scene.root, nullptr);
    for (const auto& problem : scene.problems) ADD_FAILURE() << problem.Line();
    world.Frames(3);
    platform::GameObject* ball = world.GetEngine().FindWithTag(BallShooter::kTag);
    shooter = ball->GetComponent<BallShooter>();
    swipe = ball->GetComponent<TouchSwipeLauncher>();
    camera = platform::Camera::Main();
    ASSERT_TRUE(shooter && swipe && camera);
  }
  Vector2 OnScreen(const Vector3& point) const {
    const Vector3 pixel = camera->WorldToScreenPoint(point);
    return {pixel.x, pixel.y};
  }
  // A finger down on the ball, dragged through the ground points, lifted at the last one.
  void Swipe(const std::vector<Vector3>& through, int framesEach = 3, bool cancel = false) {
    platform::Input& input = world.GetInput();
    const int id = ++touches;
    input.QueueTouchDown(id, OnScreen(shooter->GetTransform().Position()));
    world.Frames(2);
    Vector2 at = OnScreen(shooter->GetTransform().Position());
    for (const Vector3& point : through) {
      const Vector2 to = OnScreen(point);
      for (int i = 1; i <= framesEach; ++i) {
        input.QueueTouchMove(id,
                             Vector2::Lerp(at, to, static_cast<float>(i) / static_cast<float>(framesEach)));
        world.Frame();
      }
      at = to;
    }
    if (cancel) {
      input.QueueTouchCancel(id);
    } else {
      input.QueueTouchUp(id, at);
    }
    world.Frames(3);
  }

  platform::GameObject& Launcher() const { return *shooter->GetGameObject().Parent(); }
  platform::GameObject& Guide(const char* name) const { return *Launcher().FindChild(name, true); }
  const platform::TrailRenderer& Streak() const {
    return *Guide("SwipeTrailPoint").GetComponent<platform::TrailRenderer>();
  }

  platform::testing::TestWorld world;
  BallShooter* shooter = nullptr;
  TouchSwipeLauncher* swipe = nullptr;
  const platform::Camera* camera = nullptr;
  int touches = 0;
};

TEST_F(TouchSwipeTest, ASwipeTowardsTheGoalShootsAtItsLastPointAndLocksTheInput) {
  int launches = 0;
  shooter->lUpdateIADelegate.Subscribe([&] { ++launches; });
  Swipe({{1, 0, -50}, {2, 0, -60}, {3, 0, -70}, {4, 0, -80}});
  EXPECT_EQ(launches, 1);
  EXPECT_TRUE(shooter->bJugadaPendiente) << "launched";
  EXPECT_NEAR(swipe->ShootTarget.x, 4.0f, 1.0f);
  EXPECT_NEAR(swipe->ShootTarget.z, -80.0f, 1.0f);
  EXPECT_TRUE(swipe->Locked());
  world.RunFor(3.0);
  EXPECT_TRUE(shooter->bGol);
  Swipe({{1, 0, -50}, {2, 0, -60}, {3, 0, -70}});
  EXPECT_EQ(launches, 1) << "no second shot in the same play";
  shooter->ResetAllBall();
  swipe->InitSwipe();
  EXPECT_FALSE(swipe->Locked());
}

TEST_F(TouchSwipeTest, SwipesThatShootNothing) {
  struct Case {
    const char* name;
    std::vector<Vector3> through;
    int framesEach;
    bool cancel;
  };
  const std::vector<Case> cases = {
      {"too slow", {{1, 0, -50}, {2, 0, -60}, {3, 0, -70}}, 60, false},
      {"winding", {{8, 0, -48}, {-8, 0, -56}, {8, 0, -64}, {-8, 0, -72}}, 3, false},
      {"too short to leave three points", {{0, 0, -43}}, 3, false},
      {"off the aim cone", {{-20, 0, -48}, {-40, 0, -55}, {-60, 0, -60}}, 3, false},
      {"taken away", {{1, 0, -50}, {2, 0, -60}, {3, 0, -70}}, 3, true},
      {"off the pitch, into the sky", {{0, 200, -300}}, 3, false},
  };
  for (const Case& c : cases) {
    shooter->ResetAllBall();
    swipe->InitSwipe();
    world.Frames(2);
    Swipe(c.through, c.framesEach, c.cancel);
    EXPECT_FALSE(shooter->bJugadaPendiente) << c.name;
    EXPECT_FALSE(swipe->Locked()) << c.name;
    EXPECT_EQ(swipe->mouseTouchPhase, BallMouseState::Idle) << c.name;
  }
}

// Accepted swipes of several directions, lengths and speeds: each shoots at the finger's last
// ground point, pulled in to the longest shot (50 from the ball in this scene).
TEST_F(TouchSwipeTest, AcceptedSwipesShootAtTheirLastPointWithinTheReach) {
  struct Case {
    const char* name;
    std::vector<Vector3> through;
    int framesEach;
    float expectedReach;  // from the ball
  };
  const std::vector<Case> cases = {
      {"straight and short", {{0, 0, -52}, {0, 0, -58}, {0, 0, -64}, {0, 0, -70}}, 3, 30.0f},
      {"30 degrees right", {{6, 0, -50.4f}, {10, 0, -57.3f}, {14, 0, -64.2f}, {18, 0, -71.2f}}, 3, 36.0f},
      {"30 degrees left", {{-6, 0, -50.4f}, {-10, 0, -57.3f}, {-14, 0, -64.2f}, {-18, 0, -71.2f}}, 3, 36.0f},
      {"past the reach", {{0, 0, -55}, {0, 0, -75}, {0, 0, -95}, {0, 0, -115}}, 3, 50.0f},
      {"flicked in a frame each", {{0, 0, -60}, {0, 0, -68}, {1, 0, -76}, {2, 0, -84}}, 1, 44.05f},
      {"dragged slowly", {{0, 0, -60}, {0, 0, -68}, {1, 0, -76}, {2, 0, -84}}, 25, 44.05f},
  };
  for (const Case& c : cases) {
    shooter->ResetAllBall();
    swipe->InitSwipe();
    world.Frames(2);
    Swipe(c.through, c.framesEach);
    ASSERT_TRUE(shooter->bJugadaPendiente) << c.name;
    const Vector3 ball = Launcher().GetTransform().Position();
    const Vector3 target = swipe->ShootTarget;
    EXPECT_NEAR(Vector3::Distance(target, ball), c.expectedReach, 0.5f) << c.name;
    const Vector3 last = c.through.back() - ball;
    const Vector3 aim = target - ball;
    EXPECT_NEAR(Vector3::Angle({last.x, 0, last.z}, {aim.x, 0, aim.z}), 0.0f, 1.0f)
        << c.name << ": its direction";
  }
}

// A press that finds no ball under it, in the sky, waits only while it is held.
TEST_F(TouchSwipeTest, APressOffTheBallLeavesTheInputIdleOnceLetGo) {
  platform::Input& input = world.GetInput();
  input.QueueTouchDown(1, {100, 700});
  world.Frames(3);
  EXPECT_EQ(swipe->mouseTouchPhase, BallMouseState::Began) << "still looking while held";
  input.QueueTouchUp(1, {100, 700});
  world.Frames(2);
  EXPECT_EQ(swipe->mouseTouchPhase, BallMouseState::Idle);
}

TEST_F(TouchSwipeTest, TheConeTheReachAndTheWanderRule) {
  // The launcher faces +z; the shot goes along -z. 40 degrees passes, a little more fails.
  const Vector3 launcher = shooter->GetGameObject().Parent()->GetTransform().Position();
  const auto at = [&](float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    return launcher + Vector3(std::sin(r), 0, -std::cos(r)) * 30.0f;
  };
  EXPECT_TRUE(swipe->CheckShootZone(at(39.99f)));
  EXPECT_FALSE(swipe->CheckShootZone(at(40.05f)));
  EXPECT_TRUE(swipe->CheckShootZone(at(-39.9f)));
  EXPECT_EQ(TouchSwipeLauncher::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f);
  // On a 720-pixel screen, points count once the finger is 144 pixels from the press.
  EXPECT_EQ(swipe->MinDistance(), 144.0f);
  // The scene's marker sets the longest shot, which pulls a farther target in along its line.
  EXPECT_NEAR(swipe->MaxDistance(), 50.0f, 1e-3f);
  Swipe({{0, 0, -52}, {-2, 0, -70}, {-4, 0, -90}, {-6, 0, -110}});
  ASSERT_TRUE(shooter->bJugadaPendiente);
  const Vector3 ball = Launcher().GetTransform().Position();
  EXPECT_NEAR(Vector3::Distance(swipe->ShootTarget, ball), 50.0f, 1e-3f);
  EXPECT_LT(swipe->ShootTarget.x, 0.0f) << "along the swipe's line";
}

TEST_F(TouchSwipeTest, TheGuidesShowTheConeAndTheLongestShotUntilAShotIsAccepted) {
  const float length = swipe->ConeScaleCurve.Evaluate(swipe->MaxDistance());
  EXPECT_GT(length, 40.0f);
  EXPECT_LT(length, 50.0f) << "the dots stop short of the arc";
  struct Edge {
    const char* name;
    float yaw;
  };
  for (const Edge& edge : {Edge{"DotsLineLeft", 40.0f}, Edge{"DotsLineRight", -40.0f}}) {
    const platform::Transform& line = Guide(edge.name).GetTransform();
    EXPECT_TRUE(Guide(edge.name).ActiveSelf()) << edge.name;
    EXPECT_NEAR(
        platform::Quaternion::Angle(line.LocalRotation(), platform::Quaternion::Euler(0, edge.yaw, 0)), 0.0f,
        0.01f)
        << edge.name;
    EXPECT_NEAR(line.LocalScale().z, length, 1e-4f) << edge.name;
  }

  // The arc runs from one edge of the cone through the middle to the other, at the longest shot.
  const auto& arc = Guide("MaxDistanceTrail/Trail").GetComponent<platform::TrailRenderer>()->Samples();
  ASSERT_GE(arc.size(), 3u);
  const Vector3 from = Launcher().GetTransform().Position();
  const float r = 40.0f * 3.14159265f / 180.0f;
  EXPECT_LT(Vector3::Distance(arc.front().position, from + Vector3(-std::sin(r), 0, -std::cos(r)) * 50.0f),
            0.01f);
  EXPECT_LT(Vector3::Distance(arc.back().position, from + Vector3(std::sin(r), 0, -std::cos(r)) * 50.0f),
            0.01f);
  const bool throughTheMiddle =
      std::any_of(arc.begin(), arc.end(), [&](const platform::TrailRenderer::Sample& s) {
        return Vector3::Distance(s.position, from + Vector3(0, 0, -50)) < 0.01f;
      });
  EXPECT_TRUE(throughTheMiddle);
  world.RunFor(1.2);
  EXPECT_NEAR(Guide("MaxDistanceTrail").GetComponent<SwipeTrail>()->Alpha(), SwipeTrail::kSwipeAlpha, 1e-4f)
      << "faded in";

  Swipe({{1, 0, -50}, {2, 0, -60}, {3, 0, -70}, {4, 0, -80}});
  ASSERT_TRUE(shooter->bJugadaPendiente);
  for (const char* guide : {"DotsLineLeft", "DotsLineRight", "MaxDistanceTrail"})
    EXPECT_FALSE(Guide(guide).ActiveSelf()) << guide;
  shooter->ResetAllBall();
  swipe->InitSwipe();
  for (const char* guide : {"DotsLineLeft", "DotsLineRight", "MaxDistanceTrail"})
    EXPECT_TRUE(Guide(guide).ActiveSelf()) << guide;
}

TEST_F(TouchSwipeTest, TheFingersStreakFollowsTheSwipeAndFadesAwayAfterIt) {
  const Vector3 lastTarget = swipe->ShootTarget;
  Swipe({{-10, 0, -48}, {-20, 0, -55}, {-30, 0, -62}});  // off the cone: no shot, but a streak
  EXPECT_FALSE(shooter->bJugadaPendiente);
  EXPECT_EQ(swipe->ShootTarget, lastTarget) << "an aim off the cone is no target";
  const auto& streak = Streak().Samples();
  ASSERT_GE(streak.size(), 3u);
  EXPECT_LT(Vector3::Distance(streak.back().position, {-30, 0, -62}), 1.0f) << "to the finger's last point";
  const SwipeTrail& trail = *shooter->GetComponent<SwipeTrail>();
  EXPECT_TRUE(trail.Fading());
  EXPECT_LT(trail.Alpha(), SwipeTrail::kSwipeAlpha);
  world.RunFor(0.6);
  EXPECT_FALSE(trail.Fading());
  EXPECT_EQ(trail.Alpha(), 0.0f);
  EXPECT_FALSE(Guide("SwipeTrailPoint").ActiveSelf()) << "hidden once faded out";

  // The aim outside the cone flashed the marker red; it settles back to white.
  const platform::MeshRenderer& marker = *Guide("TrianguloTiro").GetComponent<platform::MeshRenderer>();
  EXPECT_GT(marker.Tint().r, 0.9f);
  EXPECT_LT(marker.Tint().g, 0.99f) << "still on its way back from red";
  world.RunFor(1.0);
  EXPECT_GT(marker.Tint().g, 0.99f);

  // The next press starts a fresh streak at the ball.
  platform::Input& input = world.GetInput();
  input.QueueTouchDown(99, OnScreen(shooter->GetTransform().Position()));
  world.Frames(2);
  EXPECT_TRUE(Guide("SwipeTrailPoint").ActiveSelf());
  EXPECT_EQ(trail.Alpha(), SwipeTrail::kSwipeAlpha);
  ASSERT_FALSE(Streak().Samples().empty());
  EXPECT_LT(Vector3::Distance(Streak().Samples().front().position, Launcher().GetTransform().Position()),
            0.01f);
  input.QueueTouchUp(99, OnScreen(shooter->GetTransform().Position()));
  world.Frames(2);
}

// A test scene's pointer line: a point 15 units in front of the camera for each frame the left
// button is down, never cleared.
TEST_F(TouchSwipeTest, ThePointerLineGrowsWhileTheButtonIsDown) {
  platform::GameObject& holder = world.GetEngine().CreateObject("PointerLine");
  holder.AddComponent<TouchLineRender>();
  world.Frame();
  const platform::LineRenderer* line = holder.GetComponent<TouchLineRender>()->Line();
  ASSERT_NE(line, nullptr);
  platform::Input& input = world.GetInput();
  input.QueueMouseButton(platform::MouseButton::Left, true, {640, 360});
  world.Frames(3);
  input.QueueMouseButton(platform::MouseButton::Left, false, {700, 360});
  world.Frames(3);
  ASSERT_EQ(line->PositionCount(), 3);
  const Vector3 eye = camera->GetTransform().Position();
  for (const Vector3& point : line->Positions())
    EXPECT_NEAR(Vector3::Dot(point - eye, camera->GetTransform().Forward()), 15.0f, 1e-3f);
  EXPECT_TRUE(line->additive);
}

}  // namespace
