// The season's store and calendar: one matchday of every group of the world with both saves, and a
// whole campaign from the first matchday to the final.

#include <benchmark/benchmark.h>

#include "platform/testing/TestWorld.h"
#include "season/tests/CampaignDriver.h"

namespace {

using platform::testing::TestWorld;

// Every timed pass must meet the same unplayed matchday, so the fixtures and rows are copied once
// generated and put back before each pass.
void BM_MatchdayOfEveryGroupWithBothSaves(benchmark::State& state) {
  TestWorld world;
  CampaignDriver career(world);
  career.NewCareer("ESP");
  Ranking& ranking = *career.ranking;
  for (const auto& [id, grupo] : career.data->dGrupos) {
    if (id != "6B") ranking.GenerateRankingGrupo(id, grupo.lEquipos, 0);
  }
  const std::vector<Encuentro> fixtures = ranking.lEncuentros;
  const std::vector<Puntuacion> rows = ranking.lPuntuaciones;
  std::size_t simulated = 0;
  for (auto _ : state) {
    // Putting the lists back is left out of the timing, which covers the matchday, the end of the
    // batch and the calendar's save.
    state.PauseTiming();
    ranking.lEncuentros = fixtures;
    ranking.lPuntuaciones = rows;
    state.ResumeTiming();

    {
      // The inner block ends the batch before the calendar is saved, so the cost of closing it is
      // timed too.
      Ranking::SaveBatch batch(ranking);
      ranking.JugarJornada(1);
    }
    career.calendario->SaveData();

    state.PauseTiming();
    // Starting from zero in each pass makes the counter one matchday's played fixtures, not a sum
    // over the passes.
    simulated = 0;
    for (const Encuentro& e : ranking.lEncuentros) simulated += e.bJugado;
    state.ResumeTiming();
  }
  state.counters["groups"] = static_cast<double>(ranking.lGrupos.size());
  state.counters["fixtures"] = static_cast<double>(simulated);
}
BENCHMARK(BM_MatchdayOfEveryGroupWithBothSaves)->Unit(benchmark::kMillisecond);

void BM_WholeCampaignWithEverySave(benchmark::State& state) {
  TestWorld world;
  CampaignDriver career(world);
  int matches = 0;
  for (auto _ : state) {
    career.NewCareer("ESP");
    matches = career.PlayToEnd(AlwaysWin);
  }
  state.counters["matches"] = matches;
}
BENCHMARK(BM_WholeCampaignWithEverySave)->Unit(benchmark::kMillisecond);

}  // namespace
