// A swipe of 120 touch samples turned into a shot: each sample's ground point kept by the spacing
// rule and the path checked against its chord, then the aim cone and the reach at the release.
// The camera rays that find the ground points are the physics' and timed with it, not here.
// Target: under 20 microseconds a swipe.

#include <benchmark/benchmark.h>

#include "app/GameScenes.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Resources.h"
#include "platform/testing/TestWorld.h"
#include "plays3d/BallShooter.h"
#include "plays3d/TouchSwipeLauncher.h"

namespace {

using namespace platform;

constexpr int kSamples = 120;

void BM_SwipeToShot(benchmark::State& state) {
  testing::TestWorld world;
  brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components());
  PrefabInstance launcher = Resources::Current().InstantiatePrefab("Plays/BallLauncher");
  if (!launcher.root || !launcher.problems.empty()) {
    state.SkipWithError("the ball does not build");
    return;
  }
  launcher.root->GetTransform().Position({0, 0.42f, -40});
  world.Frame();
  GameObject* ball = launcher.root->FindChild("oBall");
  auto* shooter = ball->GetComponent<BallShooter>();
  auto* swipe = ball->GetComponent<TouchSwipeLauncher>();
  bool shot = false;
  for (auto _ : state) {
    shooter->TouchSwipePoints.clear();
    bool valid = true;
    for (int i = 0; i < kSamples && valid; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(kSamples - 1);
      // A slight bow across the pitch towards the far post.
      swipe->KeepPoint({8.0f * t + 3.0f * t * (1.0f - t), 0.0f, -42.0f - 60.0f * t});
      valid = swipe->CheckSpline();
    }
    shot = valid && swipe->CheckShootZone(shooter->TouchSwipePoints.back());
    benchmark::DoNotOptimize(shot);
  }
  state.counters["kept_points"] = static_cast<double>(shooter->TouchSwipePoints.size());
  state.counters["shot"] = shot ? 1.0 : 0.0;
}
BENCHMARK(BM_SwipeToShot)->Unit(benchmark::kMicrosecond);

}  // namespace
