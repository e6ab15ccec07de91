// A whole career match at the fastest speed with scripted 3D plays: 90 minutes, extra time and the
// forced tie-break goal, with the saves it makes. The match's saves are flushed at its end, as the
// change of scenes after it does, so the writer's work is counted with the match. The save folder
// is made in $TMPDIR, so the figures can be taken on each file system.

#include <benchmark/benchmark.h>
#include <time.h>

#include <atomic>

#include "match/tests/MatchDriver.h"

namespace {

double CpuMilliseconds(clockid_t clock) {
  timespec now{};
  ::clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The CPU time of the game's thread, and of every other thread (the save writer), over the timed
// parts of a benchmark.
class CpuSplit {
 public:
  void Start() {
    gameStart_ = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    processStart_ = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
  }
  void Stop() {
    const double game = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - gameStart_;
    game_ += game;
    others_ += CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - processStart_ - game;
  }
  double Game() const { return game_; }
  double Others() const { return others_; }

 private:
  double gameStart_ = 0.0;
  double processStart_ = 0.0;
  double game_ = 0.0;
  double others_ = 0.0;
};

void BM_WholeMatchWithExtraTime(benchmark::State& state) {
  MatchDriver m;
  m.politica = [](MiniGameType) { return ResultTypes::Fallo; };
  m.NewCareer("ESP");
  // Past the scripted first matchdays, so the match plays to its plan.
  m.calendario->jornadasAcumuladas = 10;
  PartidoMNG& p = *m.partido;
  platform::DataFolder& folder = m.world.GetStorage().Files();
  folder.Flush();
  std::atomic<int> writes{0};
  folder.AfterWrite([&writes](const std::string&) { ++writes; });
  CpuSplit cpu;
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
    folder.Flush();
    writes = 0;
    state.ResumeTiming();
    cpu.Start();

    for (int frame = 0; frame < 5000 && !p.IsEndMatch(); ++frame) {
      if (p.IsDescanso()) p.onContinueClicked();
      m.world.Frame();
    }
    folder.Flush();

    cpu.Stop();
    state.PauseTiming();
    minutes = p.iMatchMinute;
    p.LimpiarJugada();
    state.ResumeTiming();
  }
  folder.AfterWrite(nullptr);
  state.counters["minutes"] = minutes;
  state.counters["writes"] = writes.load();
  state.counters["game_cpu_ms"] = benchmark::Counter(cpu.Game(), benchmark::Counter::kAvgIterations);
  state.counters["writer_cpu_ms"] = benchmark::Counter(cpu.Others(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeMatchWithExtraTime)->Unit(benchmark::kMillisecond);

}  // namespace
