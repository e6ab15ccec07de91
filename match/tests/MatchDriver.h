#pragma once
// Plays career matches headless: the game's "Menu" scene with its managers, a scripted stand-in for
// the 3D play director that ends every play at once with a chosen result, and the result handed to
// the calendar as the match screen hands it.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "foundation/PlayerMNG.h"
#include "match/JugadasMNG.h"
#include "match/PartidoMNG.h"
#include "online/BVValues.h"
#include "platform/core/GameObject.h"
#include "platform/testing/TestWorld.h"
#include "season/Calendario.h"

// Ends every play it is asked to build with the next scripted result; when none is left, with what
// the policy gives for the kind of play (a miss without one).
class ScriptedJugadas : public JugadasMNG {
 public:
  struct Jugada {
    int nivel;
    MiniGameType tipo;
    std::string equipo, rival;
  };

  std::deque<ResultTypes> resultados;
  std::function<ResultTypes(MiniGameType)> politica;
  std::vector<Jugada> jugadas;  // every play asked for

  void GenerarJugada(int p_iLvl, MiniGameType p_tipoJugada, const std::string& p_idEquipo,
                     const std::string& p_idRival, bool) override {
    jugadas.push_back({p_iLvl, p_tipoJugada, p_idEquipo, p_idRival});
    TipoResultado = politica ? politica(p_tipoJugada) : ResultTypes::Fallo;
    if (!resultados.empty()) {
      TipoResultado = resultados.front();
      resultados.pop_front();
    }
    bGameStarted = true;
    EndRoundTimer = 0.0f;
  }
};

class MatchDriver {
 public:
  MatchDriver() {
    brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components());
    world.LoadScene("Menu");
    world.Frame();
    partido = world.Find<PartidoMNG>("/Managers");
    calendario = world.Find<Calendario>("/Managers");
    player = world.Find<PlayerMNG>("/Managers");
    LoadPlayScene();
  }

  // The match destroys the play scene when the user leaves an ended match; each match gets one.
  void LoadPlayScene() {
    platform::GameObject& game = world.GetEngine().CreateObject("3DGame");
    platform::GameObject& managers = game.CreateChild("3DManagers");
    director = &managers.AddComponent<ScriptedJugadas>();
    director->politica = politica;
    world.Frame();
  }

  void NewCareer(const std::string& team) {
    player->UpdateEquipo(team);
    calendario->CreateCalendario(team);
  }

  // Kicks off the calendar's current match and plays it to the final whistle, pressing continue at
  // every break; false when it did not end within `limit` frames.
  bool PlayMatch(int limit = 20000) {
    if (!world.GetEngine().Find("3DGame")) LoadPlayScene();
    partido->FAST = true;
    // What the match screen sets before kick-off.
    partido->bPartidoTutorial = calendario->JornadasTotales() < 3;
    partido->MiEquipoLocal = calendario->IsLocal();
    partido->StartMatch();
    for (int frame = 0; frame < limit; ++frame) {
      if (partido->IsEndMatch()) return true;
      if (partido->IsDescanso() && !partido->bTutorialBanquillo) partido->onContinueClicked();
      if (partido->bTutorialBanquillo) partido->bTutorialBanquillo = false;
      world.Frame();
    }
    return partido->IsEndMatch();
  }

  // What the match screen does after the final whistle: the record, the matchday tick, and the
  // result into the calendar.
  void FinishMatch() {
    const int home = partido->getHomeScore();
    const int away = partido->getAwayScore();
    const int resolution = partido->getResultadoType();
    partido->onContinueClicked();
    calendario->SetResultado(home, away, 0, 0, resolution);
    world.Frame();  // the play scene goes at the end of the frame
  }

  BVValues tunables;  // this world's game parameters
  platform::testing::TestWorld world;
  // How every play of the following play scenes ends, by kind.
  std::function<ResultTypes(MiniGameType)> politica;
  PartidoMNG* partido = nullptr;
  Calendario* calendario = nullptr;
  PlayerMNG* player = nullptr;
  ScriptedJugadas* director = nullptr;  // of the current play scene
};
