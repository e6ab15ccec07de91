// The matchday tick of the career in the real "Menu" scene: every manager counts down or gives
// back what one match takes, and each writes its save file. The figure that matters is the CPU of
// one tick with its saves on disk (target: under 2 ms). Run it twice, with TMPDIR on a disk folder
// and on tmpfs, to see what the folder costs.

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>

#include "app/GameScenes.h"
#include "career/AgentePersonalMNG.h"
#include "career/EntrenadorPersonalMNG.h"
#include "career/ItemsMNG.h"
#include "career/LujoMNG.h"
#include "foundation/MenuScene.h"
#include "match/PartidoMNG.h"
#include "online/BVValues.h"
#include "platform/storage/DataFolder.h"
#include "platform/testing/TestWorld.h"

namespace {

// Enough matchdays that no good runs out while the benchmark runs.
constexpr int kLongHire = 1'000'000;

// A career in full swing: every slot worn, agent and trainer hired, goods owned.
void OwnEverything(platform::testing::TestWorld& world) {
  const std::string managers = std::string("/") + brivantix::MenuScene::kManagers;
  auto& items = *world.Find<ItemsMNG>(managers);
  for (auto& [key, item] : items.dItems()) {
    if (item.tipo == 1 && items.MuneUsingSlot.empty()) items.MuneUsingSlot = key;
    if (item.tipo == 2 && items.EspiUsingSlot.empty()) items.EspiUsingSlot = key;
    if (item.tipo == 3 && items.BotasUsingSlot.empty()) items.BotasUsingSlot = key;
    item.durRest = kLongHire;
  }
  auto& agente = *world.Find<AgentePersonalMNG>(managers);
  for (auto& [key, record] : agente.dAgente()) record.durRest = kLongHire;
  agente.CurrentAgente = agente.dAgente().begin()->first;
  auto& entrenador = *world.Find<EntrenadorPersonalMNG>(managers);
  for (auto& [key, record] : entrenador.dEntrenador()) record.durRest = kLongHire;
  entrenador.CurrentTrainer = entrenador.dEntrenador().begin()->first;
  for (auto& [key, record] : world.Find<LujoMNG>(managers)->dLujo()) record.durRest = kLongHire;
}

void BM_CareerMatchdayTickWithSaves(benchmark::State& state) {
  BVValues tunables;
  platform::testing::TestWorld world;
  brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components());
  world.LoadScene(brivantix::MenuScene::kName);
  world.Frame();
  auto* partido = world.Find<PartidoMNG>(std::string("/") + brivantix::MenuScene::kManagers);
  if (!partido) {
    state.SkipWithError("no PartidoMNG in the menu scene");
    return;
  }
  OwnEverything(world);
  auto& folder = platform::DataFolder::Current();
  folder.Flush();
  std::atomic<int> writes = 0;
  folder.AfterWrite([&writes](const std::string&) { ++writes; });
  for (auto _ : state) {
    partido->RestarJornadaToElements();
    folder.Flush();
  }
  state.counters["files_per_tick"] = benchmark::Counter(writes.load(), benchmark::Counter::kAvgIterations);
}
// Process CPU, so the folder's writer thread counts too; the same run on the main thread's CPU
// alone shows what the game's own work costs beside the system's file syncing.
BENCHMARK(BM_CareerMatchdayTickWithSaves)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_CareerMatchdayTickWithSaves)
    ->Name("BM_CareerMatchdayTickWithSaves/main_thread")
    ->Unit(benchmark::kMillisecond);

}  // namespace
