#pragma once
// The competition store of the current campaign, on "Managers": every fixture and standings row of
// the groups the player's team has entered, the simulation of the other teams' matches towards the
// world's target tables, the friendlies, and the pre-drawn world-cup knockout ties. Saved whole to
// "Ranking.txt" after every change.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Equipo.h"
#include "foundation/Puntuacion.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "season/Encuentro.h"

class Data;

class Ranking : public platform::Component {
 public:
  static constexpr const char* kSaveFile = "/Ranking.txt";
  static constexpr int kAmistosoTpcInicial = 3;
  // Friendly rivals are drawn from the teams at least this strong.
  static constexpr int kFuerzaAmistoso = 80;

  std::vector<Encuentro> lEncuentros;
  std::vector<Puntuacion> lPuntuaciones;
  std::vector<std::string> lGrupos;
  std::vector<Encuentro> lEliminatoria;
  int iAmistosoTpc = kAmistosoTpcInicial;
  std::vector<Equipo> lEquiposToAmistoso;
  std::string SaveDataPath;
  platform::Handle<Data> oInfoData;

  // Holds the file writes of a run of changes to one write at its end (none when nothing changed),
  // so a recorded result and the simulated rest of its matchday reach the disk together.
  class SaveBatch {
   public:
    explicit SaveBatch(Ranking& ranking);
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

   private:
    Ranking& ranking_;
  };

  const std::vector<std::string>& ListGrupos() const { return lGrupos; }
  // The group's rows, leader first.
  std::vector<Puntuacion> ListPuntuaciones(std::string_view idGrupo) const;
  // The group's competition fixtures (no friendlies), by matchday.
  std::vector<Encuentro> ListEncuentrosGrupo(std::string_view idGrupo) const;
  // The first pre-drawn knockout tie of the group; none for any other group.
  std::optional<Encuentro> PartidoEliminatorio(std::string_view idGrupo) const;
  // The group's fixtures of any type that the team plays, by matchday.
  std::vector<Encuentro> ListEncuentrosEquipo(std::string_view idGrupo, std::string_view idEquipo) const;
  int getIndexPuntuaciones(std::string_view idGrupo, std::string_view idEquipo) const;

  // Records the result of the first fixture with that matchday and teams. A fixture already played
  // keeps its first result.
  void SetResultado(int jornada, std::string_view idLocal, std::string_view idVisit, int golesLocal,
                    int golesVisit, int penaltisLocal, int penaltisVisit, int resolucion);
  // Simulates every fixture of the matchday that is not played yet.
  void JugarJornada(int jornada);
  // A score that steers both teams towards their target rows: {home goals, away goals}.
  std::array<int, 2> getScores(std::string_view idGrupo, std::string_view idLocal, std::string_view idVisit);
  // Creates the group's rows and fixtures for the team list (the player's team first), starting
  // after the matchday `ultimaJornada`, with friendlies drawn in between.
  void GenerateRankingGrupo(std::string_view idGrupo, const std::vector<std::string>& equipos,
                            int ultimaJornada);
  // Appends a friendly of the player's team on the matchday; false when there is no rival to draw.
  // The caller saves.
  bool CreateAmistoso(int jornada, std::string_view idEquipo, std::string_view idCompeticion,
                      std::string_view idGrupo);
  // One step of the friendly countdown: true when a friendly falls due.
  bool CheckAmistoso();
  bool ResetRankingGrupo(std::string_view idGrupo);
  // Empties the store for a new campaign and pre-draws the knockout ties.
  void ResetRanking();
  void SetResultadosEliminatoria();

  void LoadRanking();
  void SaveData();
  // Deletes the file and starts again empty.
  void ResetData();

  int SaveCount() const { return saveCount_; }

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void StartRanking();
  void Clear();
  Encuentro* FindEncuentro(int jornada, std::string_view idLocal, std::string_view idVisit);
  Puntuacion* FindPuntuacion(std::string_view idGrupo, std::string_view idEquipo);
  // Drops whatever the store holds of the group.
  void RemoveGrupo(std::string_view idGrupo);
  void WriteFile();

  int batchDepth_ = 0;
  bool pendingSave_ = false;
  int saveCount_ = 0;
};
