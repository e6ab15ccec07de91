// A whole career match at the fastest speed with scripted 3D plays: 90 minutes, extra time and the
// forced tie-break goal.

#include <benchmark/benchmark.h>

#include "match/tests/MatchDriver.h"

namespace {

void BM_WholeMatchWithExtraTime(benchmark::State& state) {
  MatchDriver m;
  m.politica = [](MiniGameType) { return ResultTypes::Fallo; };
  m.NewCareer("ESP");
  // Past the scripted first matchdays, so the match plays to its plan.
  m.calendario->jornadasAcumuladas = 10;
  PartidoMNG& p = *m.partido;
  int minutes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    m.player->fEnergy = 100.0f;
    m.player->CurEnergy = 100;
    p.FAST = true;
    p.StartMatch();
    // A knockout tie that nobody scores in: it runs to 120 minutes and a tie-break goal.
    p.iTypeMatch = PartidoMNG::kEliminatorio;
    p.lOportunities.fill(0);
    p.playerCalculate = 0;
    p.rivalCalculate = 0;
    state.ResumeTiming();

    for (int frame = 0; frame < 5000 && !p.IsEndMatch(); ++frame) {
      if (p.IsDescanso()) p.onContinueClicked();
      m.world.Frame();
    }

    state.PauseTiming();
    minutes = p.iMatchMinute;
    p.LimpiarJugada();
    state.ResumeTiming();
  }
  state.counters["minutes"] = minutes;
}
BENCHMARK(BM_WholeMatchWithExtraTime)->Unit(benchmark::kMillisecond);

}  // namespace
