// The match screen mid-match in the real "Menu" scene: a frame with 60 feed rows, three of them
// blinking goal rows, and the live widgets (score, minute, energy bar, lightning, continue button).
// Target: under 1 ms of our CPU per frame.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "foundation/MenuScene.h"
#include "foundation/PlayerMNG.h"
#include "foundation/tests/MenuWorld.h"
#include "match/JugadaPrefabAnimations.h"
#include "match/PartidoGUI.h"
#include "match/PartidoMNG.h"
#include "platform/core/GameObject.h"
#include "platform/testing/TestWorld.h"
#include "season/Calendario.h"

namespace {

void BM_MatchScreenFrame(benchmark::State& state) {
  MenuWorld menu;
  menu.LoadCareer();
  platform::testing::TestWorld& world = menu.world;
  Calendario::Instance()->CreateCalendario("ESP");
  platform::GameObject* anchor = platform::GameObject::Find(brivantix::MenuScene::kMainAnchor);
  platform::GameObject* panel = anchor ? anchor->FindChild("Panel_Partido", true) : nullptr;
  if (!panel) {
    state.SkipWithError("no match screen");
    return;
  }
  panel->SetActive(true);
  auto* screen = panel->GetComponent<PartidoGUI>();
  screen->LoadData();
  screen->SetPartidoGUI();
  screen->OnContinuarClick();  // the map
  screen->OnContinuarClick();  // kick-off
  world.Frame();
  for (int row = 0; row < 60; ++row) {
    const bool goal = row % 20 == 0;
    screen->AgregarJugada({"A long minute of football in which a lot happens, row " + std::to_string(row),
                           "12'", row % 2 ? screen->idEquipoLocal : screen->idEquipoVisitante, true, goal,
                           false});
  }
  std::vector<JugadaPrefabAnimations*> goals;
  for (const char* row : {"1", "21", "41"}) {
    goals.push_back(
        screen->Parent->FindChild(row, true)->GetComponentInChildren<JugadaPrefabAnimations>(true));
  }
  for (auto _ : state) {
    // The goal rows keep blinking.
    for (JugadaPrefabAnimations* blink : goals) blink->bGolAnimation = true;
    world.Frame();
  }
}
BENCHMARK(BM_MatchScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
