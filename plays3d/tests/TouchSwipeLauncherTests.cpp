// The user's shot by swipe in the shipped test play scene: pressed on the ball and dragged across
// the pitch, a swipe becomes a shot at its last ground point; too long, too winding, too short, off
// the aim cone or taken away, it shoots nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/storage/Resources.h"
#include "platform/testing/TestWorld.h"
#include "plays3d/BallShooter.h"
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
}

}  // namespace
