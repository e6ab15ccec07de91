// The home screen of a career in progress in the real "Menu" scene: one reload with every widget,
// and the frames of an animated reload while its rings and bars glide. The figures that matter are
// the CPU of one reload (target: under 0.3 ms) and of one gliding frame (target: under 1 ms).

#include <benchmark/benchmark.h>

#include "app/GameScenes.h"
#include "career/AgentePersonalMNG.h"
#include "career/BebidasMNG.h"
#include "career/EntrenadorPersonalMNG.h"
#include "career/ItemsMNG.h"
#include "foundation/MenuScene.h"
#include "foundation/PlayerMNG.h"
#include "menus/HomeGUI.h"
#include "menus/MenuGUI.h"
#include "online/BVValues.h"
#include "platform/testing/TestWorld.h"

namespace {

// The menu on the home screen, with worn pieces, people hired and cans in the slots.
class HomeOfACareer {
 public:
  HomeOfACareer() {
    brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components());
    world.LoadScene(brivantix::MenuScene::kName);
    world.Frame();
    const std::string managers = std::string("/") + brivantix::MenuScene::kManagers;
    player = world.Find<PlayerMNG>(managers);
    player->SetTestingLevel(12);
    player->SetTestingCoins(1840);
    auto& items = *world.Find<ItemsMNG>(managers);
    items.RegaloPack("Botas L3", 4);
    items.RegaloPack("Espin L2", 2);
    world.Find<AgentePersonalMNG>(managers)->RegalarAgente("amt_coach", 7);
    world.Find<EntrenadorPersonalMNG>(managers)->RegalarEntrenador("TrainAmateur", 5);
    world.Find<BebidasMNG>(managers)->BebidasIniciales();
    if (auto* shell = world.Find<MenuGUI>(brivantix::MenuScene::kMainAnchor)) {
      shell->OnHomeClick();
      while (shell->bFadeIn || shell->bFadeOut) world.Frame();
    }
    home = world.Find<HomeGUI>(std::string(brivantix::MenuScene::kMainAnchor) + "/Panel_4Home");
  }

  BVValues tunables;
  platform::testing::TestWorld world;
  PlayerMNG* player = nullptr;
  HomeGUI* home = nullptr;
};

void BM_HomeLoadData(benchmark::State& state) {
  HomeOfACareer career;
  if (!career.home) {
    state.SkipWithError("no HomeGUI on the home panel");
    return;
  }
  for (auto _ : state) career.home->LoadData();
}
BENCHMARK(BM_HomeLoadData)->Unit(benchmark::kMicrosecond);

void BM_HomeFrameWhileGliding(benchmark::State& state) {
  HomeOfACareer career;
  if (!career.home) {
    state.SkipWithError("no HomeGUI on the home panel");
    return;
  }
  double frames = 0;
  bool tired = true;
  for (auto _ : state) {
    // A drink's worth of energy lost or won, glided to.
    career.player->UpdateEnergy(tired ? -40.0f : 40.0f);
    tired = !tired;
    career.home->LoadDataAnimated();
    do {
      career.world.Frame();
      ++frames;
    } while (career.home->bAnimations);
  }
  state.counters["cpu_per_frame"] =
      benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["frames_per_glide"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HomeFrameWhileGliding)->Unit(benchmark::kMillisecond);

}  // namespace
