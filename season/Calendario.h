#pragma once
// The campaign calendar of the player's team, on "Managers": its fixtures of one world-cup campaign
// from the continental qualifiers to the final, the cursor on the next match, the player's own
// standings rows, and the places of the world's draw that the player's team takes stage by stage.
// It records each result, has the store simulate the rest of the matchday, decides qualification
// and builds the next stage. Saved whole to "Calendario.txt".

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Puntuacion.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/StaticInstance.h"
#include "season/Encuentro.h"

class Data;
class Equipo;
class Ranking;

class Calendario : public platform::Component {
 public:
  static constexpr const char* kSaveFile = "/Calendario.txt";
  // Eliminations since the last campaign won on the pitch; the difficulty model reads it.
  static constexpr const char* kGameOvers = "GameOvers";

  using EliminatoryStageReached = platform::Event<int>;

  std::string idEquipo;
  std::string idCompeticionActual;
  std::string idGrupoActual;
  int rondaActual = 0;
  int index = -1;
  int jornadasAcumuladas = 0;
  std::vector<Encuentro> lEncuentros;
  platform::OrderedMap<std::string, Puntuacion> dPuntuaciones;
  // Per group entered: [0] the team of the world's draw whose place the player's team took there,
  // [1] the team whose place it takes in the next stage.
  platform::OrderedMap<std::string, std::array<std::string, 2>> dSuplantaciones;
  bool bGameOver = false;
  bool bWinGame = false;
  std::string SaveDataPath;
  platform::Handle<Data> oInfoData;
  platform::Handle<Ranking> oRanking;
  // Raised with the round (1 to 4) on entering each knockout round.
  EliminatoryStageReached OnEliminatoryStageReachedCallback;
  // The outcome of the campaign just ended, kept until the campaign-end pop-up has settled it.
  bool bGameOverTemp = false;
  bool bGameWinTemp = false;

  static Calendario* Instance() { return platform::StaticInstance<Calendario>::Get(); }

  // The current fixture is the one at `index`.
  const std::string& MiEquipoId() const { return idEquipo; }
  int Jornada() const;
  int JornadasTotales() const;
  std::string IdEquipoLocal() const;
  std::string IdEquipoVisitante() const;
  std::string IdEquipoRival() const;
  std::string IdCompeticion() const;
  std::string IdGrupo() const;
  int Ronda() const;
  int TipoEncuentro() const;
  bool IsAmistoso() const;
  bool IsEliminatorio() const;
  bool IsLocal() const;
  bool HasEncuentroIda() const;
  // For a return leg, its first leg; otherwise the current fixture. Nothing while the calendar is
  // empty.
  const Encuentro* EncuentroIda() const;
  const Equipo* EquipoLocal() const;
  const Equipo* EquipoVisitante() const;
  bool GameOver() const { return bGameOver; }
  bool WinGame() const { return bWinGame; }
  void WinGame(bool value) { bWinGame = value; }
  const std::vector<Encuentro>& ListEncuentros() const { return lEncuentros; }
  std::vector<Encuentro> ListEncuentrosAmistosos() const;
  bool IsNewStage() const;
  const Encuentro* Current() const;

  void CreateCalendario(std::string_view idEquipoNuevo);
  void ResetCalendario();
  void RestartMundial();
  // The result of the current fixture, as the match screen ends it.
  void SetResultado(int golesLocal, int golesVisit, int penaltisLocal, int penaltisVisit, int resolucion);
  bool CheckClasificado();
  std::string GetGrupoNextStage();
  void GenerateNextStage();
  bool ResetCurrentStage();

  void LoadCalendario();
  void SaveData();
  void ResetData();

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void StartCalendario();
  void ClearCampaign();
  Encuentro* CurrentMutable();
  // The player's side of a result: the fixture, the own row and the cursor or the next stage. The
  // store records its side separately.
  void ApplyOwnResult(int golesLocal, int golesVisit, int penaltisLocal, int penaltisVisit, int resolucion);
  // After a restart that came between the store's save and this one, take over the result the
  // store already holds, so no match is lost or counted twice.
  void CatchUpWithStore();
  // True when the world loaded whole and has no such team.
  bool WorldLacksTeam(std::string_view id) const;
};
