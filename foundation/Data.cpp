#include "foundation/Data.h"

#include <algorithm>
#include <optional>

#include "foundation/PlayerMNG.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Localization.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"

namespace {

using Rows = std::vector<std::vector<std::string_view>>;

// The rows of a text asset without its header rows; a missing asset reads as no rows. The text is
// kept in `text`, which the rows point into.
Rows ReadTable(std::string_view asset, std::string_view headerFirstCell, std::string& text) {
  text = platform::Resources::IsInstalled()
             ? platform::Resources::Current().TextAsset(asset).value_or(std::string{})
             : std::string{};
  return platform::text::SplitTable(text, headerFirstCell);
}

void LogSkipped(std::string_view asset, const std::vector<std::string_view>& row, std::string_view why) {
  std::string line;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i) line += ',';
    line += row[i];
  }
  platform::LogWarning(std::string(asset) + ": row skipped (" + std::string(why) +
                       "): " + platform::text::Printable(line));
}

// One table from one asset; of two rows with the same id the first is kept.
template <class Record, class Map>
void LoadTable(std::string_view asset, Map& table) {
  table.clear();
  std::string text;
  for (const auto& row : ReadTable(asset, "id", text)) {
    std::optional<Record> record = Record::FromCells(row);
    if (!record) {
      LogSkipped(asset, row, "damaged");
      continue;
    }
    std::string id = record->id;
    if (!table.Add(std::move(id), std::move(*record))) LogSkipped(asset, row, "repeated id");
  }
}

}  // namespace

std::string Data::Localize(std::string_view key) {
  return platform::Localization::IsInstalled() ? platform::Localization::Current().Get(key)
                                               : std::string(key);
}

void Data::OnWake() { oPlayerMNG = GetGameObject().GetComponent<PlayerMNG>(); }

void Data::OnStart() { StartData(); }

void Data::StartData() {
  if (platform::Localization::IsInstalled() && platform::Preferences::IsInstalled()) {
    platform::Localization::Current().SetLanguage(
        platform::Preferences::Current().GetString("Idioma", "English"));
  }
  if (platform::DataFolder::IsInstalled()) {
    auto& folder = platform::DataFolder::Current();
    if (!folder.Exists(kEquiposFile) && !folder.Write(kEquiposFile, "")) {
      platform::LogError("Equipos.txt could not be created");
    }
  }
  // Every table starts empty; the groups are cleared first so the team load hands back none of the
  // previous load's groups.
  dGrupos.clear();
  LoadContinentes();
  LoadEquipos();
  LoadCompeticiones();
  LoadGrupos();
  LoadClasificaciones();
  LoadPlantilla();
}

void Data::LoadContinentes() { LoadTable<Continente>("Data_Continentes", dContinentes); }

void Data::LoadEquipos() {
  dEquipos.clear();
  std::string text;
  for (const auto& row : ReadTable("Data_Equipos", "id", text)) {
    std::optional<Equipo> team = Equipo::FromCells(row);
    if (!team) {
      LogSkipped("Data_Equipos", row, "damaged");
      continue;
    }
    if (!team->bEnabled) continue;
    std::string id = team->id;
    if (!dEquipos.Add(std::move(id), std::move(*team))) LogSkipped("Data_Equipos", row, "repeated id");
  }
  // A later reload (new career, campaign end) must not leave the teams without their groups.
  for (const auto& [idGrupo, grupo] : dGrupos) {
    for (const std::string& idEquipo : grupo.lEquipos) {
      if (Equipo* team = dEquipos.Find(idEquipo)) team->AddGrupo(idGrupo);
    }
  }
}

void Data::LoadCompeticiones() { LoadTable<Competicion>("Data_Competiciones", dCompeticiones); }

void Data::LoadGrupos() { LoadTable<Grupo>("Data_Grupos", dGrupos); }

void Data::LoadClasificaciones() {
  for (auto& [id, team] : dEquipos) team.lGrupos.clear();
  std::string text;
  for (const auto& row : ReadTable("Data_Clasificaciones", "id", text)) {
    const std::string_view idGrupo = row.size() > 1 ? platform::text::Trim(row[1]) : std::string_view{};
    const std::string_view idEquipo = row.size() > 2 ? platform::text::Trim(row[2]) : std::string_view{};
    Grupo* grupo = dGrupos.Find(idGrupo);
    Equipo* team = dEquipos.Find(idEquipo);
    // Rows of disabled or unknown teams, or of unknown groups, cannot be attached.
    if (!grupo || !team) {
      LogSkipped("Data_Clasificaciones", row, !grupo ? "unknown group" : "unknown or disabled team");
      continue;
    }
    if (!grupo->AddPtosEquipo(row)) {
      LogSkipped("Data_Clasificaciones", row, "damaged or repeated");
      continue;
    }
    team->AddGrupo(grupo->id);
  }
}

void Data::LoadPlantilla() {
  oPlantilla.lPlantilla.clear();
  std::string text;
  for (const auto& row : ReadTable("Data_Plantilla", "nEquipos", text)) {
    std::optional<PlantillaPartidos> jornada = PlantillaPartidos::FromCells(row);
    if (!jornada) {
      LogSkipped("Data_Plantilla", row, "damaged");
      continue;
    }
    oPlantilla.lPlantilla.push_back(std::move(*jornada));
  }
}

void Data::ResetData() {
  if (!platform::DataFolder::IsInstalled()) return;
  auto& folder = platform::DataFolder::Current();
  if (!folder.Exists(kEquiposFile)) return;
  folder.Delete(kEquiposFile);
  StartData();
}

std::vector<Equipo> Data::ListEquipos() const {
  std::vector<Equipo> list;
  list.reserve(dEquipos.size());
  for (const auto& [id, team] : dEquipos) list.push_back(team);
  return list;
}

std::vector<Continente> Data::ListContinentesOrdered() const {
  std::vector<Continente> list;
  list.reserve(dContinentes.size());
  for (const auto& [id, continente] : dContinentes) list.push_back(continente);
  std::stable_sort(list.begin(), list.end(),
                   [](const Continente& a, const Continente& b) { return a.ordinal < b.ordinal; });
  return list;
}

std::vector<Equipo> Data::ListEquiposOrdered(std::string_view idContinente) const {
  std::vector<Equipo> list;
  for (const auto& [id, team] : dEquipos) {
    if (team.idContinente == idContinente) list.push_back(team);
  }
  std::stable_sort(list.begin(), list.end(),
                   [](const Equipo& a, const Equipo& b) { return a.strength > b.strength; });
  return list;
}

bool Data::IsCompeticionEliminatoria(std::string_view id) const {
  const Competicion* c = FindCompeticion(id);
  return c && c->tipo == COMPETICION_ELIMINATORIA;
}

bool Data::IsCompeticionByGrupos(std::string_view id) const {
  const Competicion* c = FindCompeticion(id);
  return c && (c->tipo == COMPETICION_GRUPOS_1 || c->tipo == COMPETICION_GRUPOS_2);
}

bool Data::IsCompeticionConVuelta(std::string_view id) const {
  const Competicion* c = FindCompeticion(id);
  return c && c->tipo == COMPETICION_GRUPOS_2;
}

bool Data::IsCompeticionConAmistosos(std::string_view id) const {
  const Competicion* c = FindCompeticion(id);
  return c && c->friendlyMatch;
}

std::vector<PlantillaPartidos> Data::GetPlantilla(std::string_view idGrupo) const {
  const Grupo* grupo = dGrupos.Find(idGrupo);
  if (!grupo) {
    platform::LogWarning("GetPlantilla: unknown group " + platform::text::Printable(idGrupo));
    return {};
  }
  return oPlantilla.getListJornadas(grupo->nEquipos);
}

std::string Data::getRondaEliminatoria(int ronda) {
  static constexpr std::array<const char*, 4> keys = {"octavos", "cuartos", "semifinales", "final"};
  return ronda >= 1 && ronda <= 4 ? keys[static_cast<std::size_t>(ronda - 1)] : "";
}

namespace {

std::string LocalizedRonda(int ronda) {
  const std::string key = Data::getRondaEliminatoria(ronda);
  return key.empty() ? std::string{} : Data::Localize(key);
}

}  // namespace

std::string Data::DescriptionOfStage(std::string_view idGrupo) const {
  if (idGrupo.empty()) return Localize("amistoso");
  const Grupo* grupo = dGrupos.Find(idGrupo);
  const Competicion* c = grupo ? FindCompeticion(grupo->competicion) : nullptr;
  if (!c) {
    platform::LogWarning("DescriptionOfStage: unknown group or competition " +
                         platform::text::Printable(idGrupo));
    return {};
  }
  const PlayerMNG* player = oPlayerMNG.Get();
  std::string text = c->name + " " + (player ? player->getCategoriaString() : std::string{}) + " - ";
  if (c->tipo == COMPETICION_ELIMINATORIA) return text + LocalizedRonda(grupo->nRonda);
  return text + Localize("ronda") + " " + std::to_string(grupo->nRonda) + " / " + std::to_string(c->rondas) +
         " - " + Localize("grupo") + " " + grupo->name;
}

std::string Data::DescriptionNextStage(std::string_view idGrupo, std::string_view idEquipo) const {
  std::string idCompeticion;
  int ronda = 1;
  if (idGrupo.empty()) {
    // Each continent's own competition carries the continent's id.
    const Equipo* team = dEquipos.Find(idEquipo);
    if (!team) {
      platform::LogWarning("DescriptionNextStage: unknown team " + platform::text::Printable(idEquipo));
      return {};
    }
    idCompeticion = team->idContinente;
  } else {
    const Grupo* grupo = dGrupos.Find(idGrupo);
    const Competicion* current = grupo ? FindCompeticion(grupo->competicion) : nullptr;
    if (!current) {
      platform::LogWarning("DescriptionNextStage: unknown group or competition " +
                           platform::text::Printable(idGrupo));
      return {};
    }
    idCompeticion = current->id;
    ronda = grupo->nRonda + 1;
    if (ronda > current->rondas) {
      idCompeticion = current->next;
      ronda = 1;
    }
  }
  if (idCompeticion.empty()) return {};
  const Competicion* c = FindCompeticion(idCompeticion);
  if (!c) {
    platform::LogWarning("DescriptionNextStage: unknown competition " +
                         platform::text::Printable(idCompeticion));
    return {};
  }
  if (c->tipo == COMPETICION_ELIMINATORIA) return c->name + " - " + LocalizedRonda(ronda);
  return c->name + " - " + Localize("ronda") + " " + std::to_string(ronda) + " / " +
         std::to_string(c->rondas);
}
