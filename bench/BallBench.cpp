// A shot in the test play scene, headless, from the launch to its outcome: the curve and the throw,
// then every frame's physics steps (the ball, its curl, the triggers of the goal) until the ball
// ends the play. The scene's camera is switched off, so what is timed is the play, not drawing it.
// Target: under 2 ms of CPU a shot.

#include <benchmark/benchmark.h>

#include "app/GameScenes.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/storage/Resources.h"
#include "platform/testing/TestWorld.h"
#include "plays3d/BallShooter.h"

namespace {

using namespace platform;

void BM_ShotToOutcome(benchmark::State& state) {
  testing::TestWorld world;
  brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components());
  PrefabInstance scene = Resources::Current().InstantiatePrefab("Plays/TestPlay");
  if (!scene.root || !scene.problems.empty()) {
    state.SkipWithError("the test play scene does not build");
    return;
  }
  for (Camera* camera : scene.root->GetComponentsInChildren<Camera>()) camera->Enabled(false);

  world.Frame();
  GameObject* ball = world.GetEngine().FindWithTag(BallShooter::kTag);
  BallShooter* shooter = ball ? ball->GetComponent<BallShooter>() : nullptr;
  if (!shooter) {
    state.SkipWithError("no ball in the scene");
    return;
  }
  int frames = 0;
  int goals = 0;
  for (auto _ : state) {
    shooter->ResetAllBall();
    shooter->LaunchBall(shooter->GetTransform().Position(), {9, 4, -86}, nullptr);
    for (int i = 0; i < 600 && shooter->bEnJuego; ++i, ++frames) world.Frame();
    goals += shooter->bGol ? 1 : 0;
  }
  state.counters["frames_a_shot"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["goals"] = static_cast<double>(goals) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ShotToOutcome)->Unit(benchmark::kMicrosecond);

}  // namespace
