// Start-up from "IntroLoader" until every manager of "Menu" has started, loading the world from its
// text assets, and a coin change that completes hundreds of achievement stages.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameScenes.h"
#include "foundation/Data.h"
#include "foundation/PlayerMNG.h"
#include "platform/testing/TestWorld.h"
#include "season/LogrosMNG.h"

namespace {

using platform::testing::TestWorld;

bool ManagersStarted(TestWorld& world) {
  platform::GameObject* managers = world.GetEngine().Find("/Managers");
  if (!managers) return false;
  for (std::size_t i = 0; i < managers->ComponentCount(); ++i) {
    const platform::Component* component = managers->ComponentAt(i);
    if (component && !component->HasStarted()) return false;
  }
  return managers->ComponentCount() > 0;
}

// The splash's own waits (1.5 s hold, 3 s fade) come after the managers start, so they are not in
// the measured frames.
void BM_StartUpToMenuManagersStarted(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<TestWorld>();
    brivantix::RegisterGame(world->GetEngine().Scenes(), world->Components());
    state.ResumeTiming();

    world->GetEngine().LoadScene(brivantix::kFirstScene);
    int frames = 0;
    while (!ManagersStarted(*world) && frames < 600) {
      world->Frame();
      ++frames;
    }
    state.counters["frames"] = frames;

    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToMenuManagersStarted)->Unit(benchmark::kMillisecond);

// All six world assets read, parsed and linked, as a "Managers" object starts.
void BM_LoadWholeWorld(benchmark::State& state) {
  TestWorld world;
  for (auto _ : state) {
    state.PauseTiming();
    platform::GameObject& managers = world.GetEngine().CreateObject("Managers");
    Data& data = managers.AddComponent<Data>();
    state.ResumeTiming();

    world.Frame();

    state.PauseTiming();
    state.counters["teams"] = static_cast<double>(data.DictEquipos().size());
    world.GetEngine().Destroy(managers);
    world.Frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadWholeWorld)->Unit(benchmark::kMillisecond);

void BM_CoinChangeCompleting900Stages(benchmark::State& state) {
  TestWorld world;
  brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components());
  world.LoadScene("Menu");
  world.Frame();
  auto* player = world.Find<PlayerMNG>("/Managers");
  auto* logros = world.Find<LogrosMNG>("/Managers");
  for (auto _ : state) {
    state.PauseTiming();
    logros->dLogros.Set(1, Logro{1, "Logro_900coins", 0, 900});
    player->Coins = 0;
    const int saves = logros->SaveCount();
    state.ResumeTiming();

    player->UpdateCoins(900);

    state.PauseTiming();
    state.counters["achievementSaves"] = logros->SaveCount() - saves;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CoinChangeCompleting900Stages)->Unit(benchmark::kMicrosecond);

}  // namespace
