#pragma once
// The static world of the game on "Managers": continents, national teams, competitions, groups with
// their target final tables, and the fixture templates. Read from six shipped text assets when the
// component starts and never written; everything else looks records up here by id. A table that
// does not load whole is reported to the resources as broken, and nothing is saved from it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Competicion.h"
#include "foundation/Continente.h"
#include "foundation/Equipo.h"
#include "foundation/Grupo.h"
#include "foundation/Plantilla.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/OrderedMap.h"

class PlayerMNG;

class Data : public platform::Component {
 public:
  static constexpr const char* kEquiposFile = "/Equipos.txt";
  static constexpr std::int32_t COMPETICION_ELIMINATORIA = 0;
  static constexpr std::int32_t COMPETICION_GRUPOS_1 = 1;
  static constexpr std::int32_t COMPETICION_GRUPOS_2 = 2;
  static constexpr std::array<char, 2> delimiters = {'\r', '\n'};
  // The world-cup knockout ties: last sixteen, quarter-finals, semi-finals, final.
  static inline const std::vector<std::string> lGruposEliminatoria = {"91A", "91B", "91C", "91D", "91E",
                                                                      "91F", "91G", "91H", "92A", "92B",
                                                                      "92C", "92D", "93A", "93B", "94A"};

  platform::OrderedMap<std::string, Continente> dContinentes;
  platform::OrderedMap<std::string, Equipo> dEquipos;  // enabled rows only
  platform::OrderedMap<std::string, Competicion> dCompeticiones;
  platform::OrderedMap<std::string, Grupo> dGrupos;
  Plantilla oPlantilla;
  platform::Handle<PlayerMNG> oPlayerMNG;
  bool bResetEquipos = false;

  // The localized text of a name key, or the key itself when no text table is installed.
  static std::string Localize(std::string_view key);

  // The dictionaries themselves.
  platform::OrderedMap<std::string, Continente>& DictContinentes() { return dContinentes; }
  platform::OrderedMap<std::string, Equipo>& DictEquipos() { return dEquipos; }
  platform::OrderedMap<std::string, Competicion>& DictCompeticiones() { return dCompeticiones; }
  platform::OrderedMap<std::string, Grupo>& DictGrupos() { return dGrupos; }
  const std::vector<std::string>& ListGruposEliminatoria() const { return lGruposEliminatoria; }
  // New lists: all enabled teams in row order; the continents by display order.
  std::vector<Equipo> ListEquipos() const;
  std::vector<Continente> ListContinentesOrdered() const;
  // The continent's teams, strongest first.
  std::vector<Equipo> ListEquiposOrdered(std::string_view idContinente) const;

  // The team shown in the slot's place (its display mapping); the slot itself when that team is
  // not in the table.
  const Equipo& EquipoMostrado(const Equipo& slot) const;

  // Unknown competitions answer false.
  bool IsCompeticionEliminatoria(std::string_view id) const;
  bool IsCompeticionByGrupos(std::string_view id) const;
  bool IsCompeticionConVuelta(std::string_view id) const;
  bool IsCompeticionConAmistosos(std::string_view id) const;

  // The matchday templates for the group's size; empty for an unknown group.
  std::vector<PlantillaPartidos> GetPlantilla(std::string_view idGrupo) const;
  // The key of knockout round 1 to 4; empty for any other round.
  static std::string getRondaEliminatoria(int ronda);
  // Localized one-line descriptions of a stage and of the stage after it. Unknown ids give the
  // empty text.
  std::string DescriptionOfStage(std::string_view idGrupo) const;
  std::string DescriptionNextStage(std::string_view idGrupo, std::string_view idEquipo) const;

  // Rebuilds the team table from "Data_Equipos" with a fresh draw of the team each slot shows, takes
  // the mapping saved in "Equipos.txt" instead unless bResetEquipos is set (the load clears it),
  // saves the mapping and gives back each team its groups.
  void LoadEquipos();
  // Writes the whole "Equipos.txt": one "id,idFicticia" line per team, in table order. Nothing is
  // written once a shipped file has failed its load.
  void SaveDataEquipos(const platform::OrderedMap<std::string, Equipo>& teams);
  // Deletes "Equipos.txt" and loads everything again; nothing happens when the file is missing or
  // a shipped file has failed its load.
  void ResetData();

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void StartData();
  void LoadContinentes();
  // The team table and its display mapping, drawn or taken from "Equipos.txt"; nothing is saved.
  void DrawEquipos();
  void LoadCompeticiones();
  void LoadGrupos();
  void LoadClasificaciones();
  void LoadPlantilla();
  const Competicion* FindCompeticion(std::string_view id) const { return dCompeticiones.Find(id); }
};
