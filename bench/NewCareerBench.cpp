// The new-career screen on a fresh data folder in the real "Menu" scene: the first frame after the
// scene is loaded (every manager's start, the first continent's grid, the map), and one continent
// switch (old tiles gone, new ones laid out and drawn into the grid) with the frame that follows.
// Targets: under 50 ms for the first frame, under 2 ms of CPU for a switch.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameScenes.h"
#include "foundation/MenuScene.h"
#include "menus/ConfigPlayer_GUI.h"
#include "online/BVValues.h"
#include "platform/testing/TestWorld.h"

namespace {

struct FreshMenu {
  FreshMenu() { brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components()); }
  BVValues tunables;
  platform::testing::TestWorld world;
};

void BM_NewCareerFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto menu = std::make_unique<FreshMenu>();
    state.ResumeTiming();
    menu->world.LoadScene(brivantix::MenuScene::kName);
    menu->world.Frame();
    state.PauseTiming();
    if (!menu->world.Find<ConfigPlayer_GUI>(brivantix::MenuScene::kMainAnchor)) {
      state.SkipWithError("no new-career screen");
      return;
    }
    menu.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NewCareerFirstFrame)->Unit(benchmark::kMillisecond);

void BM_NewCareerContinentSwitch(benchmark::State& state) {
  FreshMenu menu;
  menu.world.LoadScene(brivantix::MenuScene::kName);
  menu.world.Frame();
  auto* screen = menu.world.Find<ConfigPlayer_GUI>(brivantix::MenuScene::kMainAnchor);
  if (!screen) {
    state.SkipWithError("no new-career screen");
    return;
  }
  for (auto _ : state) {
    screen->OnRightContinenteClick();
    menu.world.Frame();
  }
}
BENCHMARK(BM_NewCareerContinentSwitch)->Unit(benchmark::kMicrosecond);

}  // namespace
