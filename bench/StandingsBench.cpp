// The statistics panel's standings opened in the real "Menu" scene at the world cup, with every
// group of the campaign and the bracket in the store: the tab positions worked out and the last one
// built, the world-cup group's table (0) or the bracket with its flags and pre-drawn scores (1).
// Target: under 2 ms of CPU. "EveryPosition" also builds the friendlies and each group table once,
// as a player leafing through the tabs would.

#include <benchmark/benchmark.h>

#include <string>

#include "foundation/MenuScene.h"
#include "foundation/tests/MenuWorld.h"
#include "platform/core/GameObject.h"
#include "season/Calendario.h"
#include "season/EstadisticasGUI.h"
#include "season/RankingGUI.h"
#include "season/tests/CampaignDriver.h"

namespace {

// The world-cup group stage (0) opens on its group table, the quarter-final (1) on the bracket.
bool Reached(const Calendario& calendario, int stage) {
  return stage == 0 ? calendario.IdCompeticion() == "8" : calendario.IdGrupo().rfind("92", 0) == 0;
}

EstadisticasGUI* AtTheWorldCup(MenuWorld& menu, benchmark::State& state, int stage) {
  menu.LoadCareer();
  Calendario& calendario = *Calendario::Instance();
  calendario.CreateCalendario("ESP");
  PlayUntil(calendario, [stage](const Calendario& c) { return Reached(c, stage); });
  platform::GameObject* anchor =
      platform::GameObject::Find(std::string("/") + brivantix::MenuScene::kMainAnchor);
  platform::GameObject* panel = anchor ? anchor->FindChild("Panel_Clasificacion", true) : nullptr;
  if (!Reached(calendario, stage) || !panel) {
    state.SkipWithError("stage not reached or no statistics panel");
    return nullptr;
  }
  panel->SetActive(true);
  menu.world.Frame();
  return panel->GetComponent<EstadisticasGUI>();
}

void BM_OpenStandingsAtTheWorldCup(benchmark::State& state) {
  MenuWorld menu;
  EstadisticasGUI* screen = AtTheWorldCup(menu, state, static_cast<int>(state.range(0)));
  if (!screen) return;
  for (auto _ : state) screen->OnRankingClick();
}

void BM_OpenStandingsEveryPosition(benchmark::State& state) {
  MenuWorld menu;
  EstadisticasGUI* screen = AtTheWorldCup(menu, state, 1);
  if (!screen) return;
  RankingGUI& ranking = *screen->GetGameObject().GetComponent<RankingGUI>();
  for (auto _ : state) {
    screen->OnRankingClick();
    for (ranking.currentRank = 1; ranking.currentRank < ranking.totalRanks; ++ranking.currentRank)
      ranking.SetCurrentRanking();
  }
  state.counters["positions"] = ranking.totalRanks;
}

}  // namespace

BENCHMARK(BM_OpenStandingsAtTheWorldCup)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_OpenStandingsEveryPosition)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
