// A tab switch of the menu shell in the real "Menu" scene: the reload of the target screens and
// every frame of its slide-in. The figure that matters is the CPU per frame (target: under 0.5 ms).

#include <benchmark/benchmark.h>

#include "app/GameScenes.h"
#include "foundation/MenuScene.h"
#include "menus/MenuGUI.h"
#include "online/BVValues.h"
#include "platform/testing/TestWorld.h"

namespace {

void BM_MenuTabSwitchWithSlideIn(benchmark::State& state) {
  BVValues tunables;
  platform::testing::TestWorld world;
  brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components());
  world.LoadScene(brivantix::MenuScene::kName);
  world.Frame();
  auto* shell = world.Find<MenuGUI>(brivantix::MenuScene::kMainAnchor);
  if (!shell) {
    state.SkipWithError("no MenuGUI in the menu scene");
    return;
  }
  double frames = 0;
  bool toStore = true;
  for (auto _ : state) {
    if (toStore) {
      shell->OnStoreClick();
    } else {
      shell->OnHomeClick();
    }
    toStore = !toStore;
    do {
      world.Frame();
      ++frames;
    } while (shell->bFadeIn);
  }
  // Seconds of CPU per frame of the slide-in, the switch's own work included.
  state.counters["cpu_per_frame"] =
      benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["frames_per_switch"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MenuTabSwitchWithSlideIn)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
