// A whole play of both sides in the shipped two-side test scene, headless and with the real
// physics and animations: the user's swipe towards a teammate is his pass, the teammate takes it
// and shoots, the ball goes in, and his side celebrates.

#include <gtest/gtest.h>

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
#include "plays3d/NPCBaseController.h"
#include "plays3d/PlayDirector.h"

namespace {

using platform::Vector2;
using platform::Vector3;

class MatchDirector : public platform::Component, public PlayDirector {
 public:
  void FinalizarTimerJugada() override {}
};

TEST(TwoSidedPlay, ThePassIsTakenAndShotHomeAndTheScorersSideCelebrates) {
  platform::testing::TestWorld world;
  brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components());
  const platform::PrefabInstance scene = platform::Resources::Current().InstantiatePrefab("Plays/TestJugada");
  ASSERT_NE(scene.root, nullptr);
  for (const auto& problem : scene.problems) ADD_FAILURE() << problem.Line();
  // A match play's director, so that the goal ends the play with a celebration.
  MatchDirector& director = world.GetEngine().FindWithTag("3DManager")->AddComponent<MatchDirector>();
  director.sTipoMinijuego = "Partido";
  world.Frames(3);
  BallShooter& ball = *world.GetEngine().FindWithTag(BallShooter::kTag)->GetComponent<BallShooter>();
  const platform::Camera& camera = *platform::Camera::Main();
  const auto onScreen = [&](const Vector3& point) {
    const Vector3 pixel = camera.WorldToScreenPoint(point);
    return Vector2(pixel.x, pixel.y);
  };

  // The swipe from the ball towards the forward "Delantero", who waits on the right.
  platform::Input& input = world.GetInput();
  input.QueueTouchDown(1, onScreen(ball.GetTransform().Position()));
  world.Frames(2);
  for (const Vector3& point :
       {Vector3(-5, 0, -47), Vector3(-9, 0, -52.5f), Vector3(-12, 0, -56.5f), Vector3(-15, 0, -60.5f)}) {
    input.QueueTouchMove(1, onScreen(point));
    world.Frames(3);
  }
  input.QueueTouchUp(1, onScreen({-15, 0, -60.5f}));
  for (int frame = 0; frame < 60 * 8 && ball.bEnJuego; ++frame) world.Frame();
  world.RunFor(3.0);

  EXPECT_TRUE(ball.bGol) << "the forward's shot goes in";
  EXPECT_TRUE(director.bPase) << "the forward took the user's pass";
  // The defenders celebrate too unless a late bump left them in a collision reaction, which does not
  // hear the end of a play.
  for (const char* name : {"PlayerPrincipal", "Delantero", "Extremo"}) {
    const NPCBaseController* footballer = world.GetEngine().Find(name)->GetComponent<NPCBaseController>();
    EXPECT_EQ(footballer->CurrentStateID(), ActionType::ActionCelebration) << name;
  }
}

}  // namespace
