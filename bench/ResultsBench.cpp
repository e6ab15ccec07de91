// A finished match applied to the career in the real "Menu" scene: the calendar's result, the
// match record, energy, coins, experience, relations, the achievement checks, the statistics, and
// the one save batch that carries them all. Target: under 5 ms of our CPU on tmpfs. The "Durable"
// variant also waits until the batch is on disk (run with TMPDIR on a real disk for that figure).
// A fixed count of matches: the set-up between them replays the pre-match screen, which grows.

#include <benchmark/benchmark.h>

#include "foundation/MenuScene.h"
#include "foundation/tests/MenuWorld.h"
#include "match/PartidoGUI.h"
#include "match/PartidoMNG.h"
#include "platform/core/GameObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/testing/TestWorld.h"
#include "season/Calendario.h"
#include "season/EstadisticasJugadorMNG.h"

namespace {

void ApplyMatches(benchmark::State& state, bool durable) {
  MenuWorld menu;
  menu.LoadCareer();
  platform::testing::TestWorld& world = menu.world;
  Calendario& calendario = *Calendario::Instance();
  platform::GameObject* anchor = platform::GameObject::Find(brivantix::MenuScene::kMainAnchor);
  platform::GameObject* panel = anchor ? anchor->FindChild("Panel_Partido", true) : nullptr;
  PartidoMNG* partido = world.Find<PartidoMNG>("/Managers");
  if (!panel || !partido) {
    state.SkipWithError("no match screen");
    return;
  }
  panel->SetActive(true);
  auto* screen = panel->GetComponent<PartidoGUI>();
  screen->LoadData();
  for (auto _ : state) {
    state.PauseTiming();
    if (calendario.bWinGame || calendario.bGameOver || calendario.JornadasTotales() % 6 == 0) {
      calendario.CreateCalendario("ESP");
    }
    screen->SetPartidoGUI();
    partido->iPartMatch = PartidoMNG::kFinal;
    partido->bPartidoCerrado = false;
    partido->homeScore = 3;
    partido->awayScore = 1;
    partido->iPlayerGoles = 2;
    partido->iPlayerAsist = 1;
    partido->iPlayerPases = 4;
    partido->ResultadoTemp = "Ganado";
    screen->statusConvocado = 2;
    platform::DataFolder::Current().Flush();
    state.ResumeTiming();
    screen->AnotarPartido(false);
    if (durable) platform::DataFolder::Current().Flush();
  }
  state.counters["applied"] = static_cast<double>(EstadisticasJugadorMNG::Instance()->iPartidos);
}

void BM_ApplyFinishedMatch(benchmark::State& state) { ApplyMatches(state, false); }
void BM_ApplyFinishedMatchDurable(benchmark::State& state) { ApplyMatches(state, true); }

}  // namespace

BENCHMARK(BM_ApplyFinishedMatch)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_ApplyFinishedMatchDurable)->Unit(benchmark::kMillisecond)->Iterations(60);
