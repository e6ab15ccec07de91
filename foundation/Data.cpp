#include "foundation/Data.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/PlayerMNG.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Text.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Localization.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

using Row = std::vector<std::string_view>;

// One load of a shipped table. Each fault that keeps it from loading whole (the file is missing or
// has no rows, a row cannot be taken, a reference does not resolve) is logged; the first reports the
// file as broken, which stops the game before a half-loaded world is saved over the career.
class ShippedTable {
 public:
  ShippedTable(std::string_view asset, std::string_view headerFirstCell) : asset_(asset) {
    std::optional<std::string> text = platform::Resources::Current().TextAsset(asset);
    if (!text) {
      Fault("it is missing");
      return;
    }
    text_ = std::move(*text);
    rows_ = platform::text::SplitTable(text_, headerFirstCell);
    if (rows_.empty()) Fault("it has no rows");
  }
  // The rows point into the text.
  ShippedTable(const ShippedTable&) = delete;
  ShippedTable& operator=(const ShippedTable&) = delete;

  // Without its header rows.
  const std::vector<Row>& Rows() const { return rows_; }

  void Skip(const Row& row, std::string_view why) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i) line += ',';
      line += row[i];
    }
    Fault("row skipped (" + std::string(why) + "): " + platform::text::Printable(line));
  }

  void Fault(std::string why) {
    Debugger::LogWarning(DebugTags::GAME_MANAGER, asset_ + ": " + why);
    if (reported_) return;
    reported_ = true;
    platform::Resources::Current().ReportBroken(asset_ + ".txt", std::move(why));
  }

 private:
  std::string asset_;
  std::string text_;
  std::vector<Row> rows_;
  bool reported_ = false;
};

// One table from one asset; of two rows with the same id the first is kept.
template <class Record, class Map>
void LoadTable(ShippedTable& table, Map& records) {
  records.clear();
  for (const Row& row : table.Rows()) {
    std::optional<Record> record = Record::FromCells(row);
    if (!record) {
      table.Skip(row, "damaged");
      continue;
    }
    std::string id = record->id;
    if (!records.Add(std::move(id), std::move(*record))) table.Skip(row, "repeated id");
  }
}

// Whether the game may write what it drew from the shipped data: not once a shipped file failed
// its load, as a world missing teams would overwrite the player's mapping with a smaller one.
bool ShippedDataLoaded() { return !platform::Resources::Current().Broken(); }

using Teams = platform::OrderedMap<std::string, Equipo>;

// A row of "Data_Equipos" as the display draw sees it.
struct DrawRow {
  Equipo team;
  bool showable;  // may be shown in a slot's place: its enabled cell is exactly "TRUE"
};

// A uniform pick among the rows of the slot's continent that may be shown, are not taken and are at
// most 10 weaker than the slot; the slot itself when there is none.
std::string DrawShown(const Equipo& slot, const std::vector<DrawRow>& rows,
                      const std::unordered_set<std::string>& taken) {
  std::vector<const std::string*> candidates;
  for (const DrawRow& row : rows) {
    const Equipo& other = row.team;
    if (row.showable && other.idContinente == slot.idContinente && !taken.contains(other.id) &&
        static_cast<long long>(other.strength) >= static_cast<long long>(slot.strength) - 10) {
      candidates.push_back(&other.id);
    }
  }
  if (candidates.empty()) return slot.id;
  const int pick = platform::Random::IntExclusive(0, static_cast<int>(candidates.size()));
  return *candidates[static_cast<std::size_t>(pick)];
}

// Why a saved line of "Equipos.txt" cannot be taken, or nullptr when it can. A slot may show itself
// beside another slot showing it (what the draw does when nothing is left); any other team is shown
// in one slot only, and the player's team only in its own.
const char* SavedLineFault(const std::vector<std::string_view>& cells, const Teams& teams,
                           const std::string& ownId, const std::unordered_set<std::string>& saved,
                           const std::unordered_set<std::string>& shownElsewhere) {
  if (cells.size() != 2) return "not two cells";
  const std::string_view slot = cells[0], shown = cells[1];
  if (platform::text::Trim(slot) != slot || platform::text::Trim(shown) != shown) return "stray blank";
  if (!teams.Find(slot)) return "unknown team";
  if (!teams.Find(shown)) return "shows an unknown or disabled team";
  if (saved.contains(std::string(slot))) return "second line for the team";
  if (!ownId.empty() && (slot == ownId) != (shown == ownId)) return "the player's team shows only itself";
  if (slot != shown && shownElsewhere.contains(std::string(shown)))
    return "team already shown in another slot";
  return nullptr;
}

// The saved mapping over the fresh draw. Slots without a usable line keep their draw, unless a
// saved line shows the same team: those draw again among the teams no slot shows.
void ApplySavedMapping(Teams& teams, const std::vector<DrawRow>& rows, const std::string& ownId) {
  const std::optional<std::string> content = platform::DataFolder::Current().Read(Data::kEquiposFile);
  if (!content) {
    Debugger::LogWarning(DebugTags::LOAD, "Equipos.txt could not be read; the new draw stays");
    return;
  }
  std::unordered_set<std::string> saved;           // slots that took their saved line
  std::unordered_set<std::string> shownElsewhere;  // teams saved lines show in another slot's place
  std::size_t number = 0;
  for (const std::string_view line : platform::text::Split(*content, '\n')) {
    ++number;
    if (line.size() <= 1) continue;
    const std::vector<std::string_view> cells = platform::text::Split(line, ',');
    if (const char* fault = SavedLineFault(cells, teams, ownId, saved, shownElsewhere)) {
      Debugger::LogWarning(DebugTags::LOAD, "Equipos.txt: line " + std::to_string(number) + " dropped (" +
                                                fault + "): " + platform::text::Printable(line));
      continue;
    }
    teams.Find(cells[0])->idFicticia = std::string(cells[1]);
    saved.emplace(cells[0]);
    if (cells[0] != cells[1]) shownElsewhere.emplace(cells[1]);
  }

  std::unordered_map<std::string, int> shownCount;
  std::unordered_set<std::string> shownBySaved;
  for (const auto& [id, team] : teams) {
    ++shownCount[team.idFicticia];
    if (saved.contains(id)) shownBySaved.insert(team.idFicticia);
  }
  for (auto& [id, team] : teams) {
    if (saved.contains(id) || id == ownId || !shownBySaved.contains(team.idFicticia)) continue;
    --shownCount[team.idFicticia];
    std::unordered_set<std::string> taken{ownId};
    for (const auto& [shown, count] : shownCount) {
      if (count > 0) taken.insert(shown);
    }
    team.idFicticia = DrawShown(team, rows, taken);
    ++shownCount[team.idFicticia];
  }
}

}  // namespace

std::string Data::Localize(std::string_view key) {
  // The world generator and validators read the tables without a text table.
  return platform::Localization::IsInstalled() ? platform::Localization::Current().Get(key)
                                               : std::string(key);
}

void Data::OnWake() { oPlayerMNG = GetGameObject().GetComponent<PlayerMNG>(); }

void Data::OnStart() { StartData(); }

void Data::StartData() {
  platform::Localization::Current().SetLanguage(
      platform::Preferences::Current().GetString("Idioma", "English"));
  // Every table starts empty; the groups are cleared first so the team load hands back none of the
  // previous load's groups.
  dGrupos.clear();
  LoadContinentes();
  DrawEquipos();
  LoadCompeticiones();
  LoadGrupos();
  LoadClasificaciones();
  LoadPlantilla();
  // Only once every table is in, so that none which fails its load leaves a new draw saved.
  SaveDataEquipos(dEquipos);
}

void Data::LoadContinentes() {
  ShippedTable table("Data_Continentes", "id");
  LoadTable<Continente>(table, dContinentes);
}

void Data::LoadEquipos() {
  DrawEquipos();
  SaveDataEquipos(dEquipos);

  // A later reload (new career, campaign end) must not leave the teams without their groups.
  for (const auto& [idGrupo, grupo] : dGrupos) {
    for (const std::string& idEquipo : grupo.lEquipos) {
      if (Equipo* team = dEquipos.Find(idEquipo)) team->AddGrupo(idGrupo);
    }
  }
}

void Data::DrawEquipos() {
  dEquipos.clear();
  std::vector<DrawRow> rows;
  {
    ShippedTable table("Data_Equipos", "id");
    std::unordered_set<std::string> ids;
    for (const Row& row : table.Rows()) {
      std::optional<Equipo> team = Equipo::FromCells(row);
      if (!team) {
        table.Skip(row, "damaged");
        continue;
      }
      if (!ids.insert(team->id).second) {
        table.Skip(row, "repeated id");
        continue;
      }
      // A row cut short in its kit still reads, with the default colours.
      if (!Equipo::KitsRead(row)) table.Fault("team " + team->id + " has a damaged kit colour");
      if (!dContinentes.Find(team->idContinente)) {
        table.Fault("team " + team->id + " names unknown continent " +
                    platform::text::Printable(team->idContinente));
      }
      // Only the exact mark counts here, although the table takes any case.
      const bool showable = row[5] == "TRUE";
      rows.push_back({std::move(*team), showable});
    }
  }

  // Once the player's record exists, the player's team shows itself and nowhere else.
  std::string ownId;
  std::unordered_set<std::string> taken;
  if (platform::DataFolder::Current().Exists(PlayerMNG::kSaveFile)) {
    if (const PlayerMNG* player = oPlayerMNG.Get()) ownId = player->getEquipo();
    taken.insert(ownId);
  }
  // Rows draw in asset order; disabled rows draw too and keep their pick.
  for (DrawRow& row : rows) {
    Equipo& team = row.team;
    if (team.id != ownId) {
      team.idFicticia = DrawShown(team, rows, taken);
      taken.insert(team.idFicticia);
    }
    if (team.bEnabled) dEquipos.Add(team.id, team);
  }

  if (bResetEquipos || !platform::DataFolder::Current().Exists(kEquiposFile)) {
    bResetEquipos = false;
  } else {
    ApplySavedMapping(dEquipos, rows, ownId);
  }
}

void Data::SaveDataEquipos(const platform::OrderedMap<std::string, Equipo>& teams) {
  if (!ShippedDataLoaded()) {
    Debugger::LogWarning(DebugTags::LOAD, "Equipos.txt is left as it is: the shipped data did not load");
    return;
  }
  std::string text;
  for (const auto& [id, team] : teams) text += team.id + "," + team.idFicticia + "\n";
  text += '\n';  // the line terminator after the last line
  // Written whole even when the file is missing, so a draw is never lost.
  if (!platform::DataFolder::Current().Write(kEquiposFile, text)) {
    Debugger::LogError(DebugTags::LOAD, "Equipos.txt could not be written");
  }
}

void Data::LoadCompeticiones() {
  ShippedTable table("Data_Competiciones", "id");
  LoadTable<Competicion>(table, dCompeticiones);
  for (const auto& [id, c] : dCompeticiones) {
    if (!c.next.empty() && !dCompeticiones.Find(c.next)) {
      table.Fault("competition " + id + " is followed by unknown " + platform::text::Printable(c.next));
    }
  }
}

void Data::LoadGrupos() {
  ShippedTable table("Data_Grupos", "id");
  LoadTable<Grupo>(table, dGrupos);
  for (const auto& [id, grupo] : dGrupos) {
    if (!dCompeticiones.Find(grupo.competicion)) {
      table.Fault("group " + id + " names unknown competition " +
                  platform::text::Printable(grupo.competicion));
    }
  }
}

void Data::LoadClasificaciones() {
  for (auto& [id, team] : dEquipos) team.lGrupos.clear();
  ShippedTable table("Data_Clasificaciones", "id");
  for (const Row& row : table.Rows()) {
    const std::string_view idGrupo = row.size() > 1 ? platform::text::Trim(row[1]) : std::string_view{};
    const std::string_view idEquipo = row.size() > 2 ? platform::text::Trim(row[2]) : std::string_view{};
    Grupo* grupo = dGrupos.Find(idGrupo);
    Equipo* team = dEquipos.Find(idEquipo);
    // Rows of disabled or unknown teams, or of unknown groups, cannot be attached.
    if (!grupo || !team) {
      table.Skip(row, !grupo ? "unknown group" : "unknown or disabled team");
      continue;
    }
    if (!grupo->AddPtosEquipo(row)) {
      table.Skip(row, "damaged or repeated");
      continue;
    }
    team->AddGrupo(grupo->id);
  }
}

void Data::LoadPlantilla() {
  oPlantilla.lPlantilla.clear();
  ShippedTable table("Data_Plantilla", "nEquipos");
  for (const Row& row : table.Rows()) {
    std::optional<PlantillaPartidos> jornada = PlantillaPartidos::FromCells(row);
    if (!jornada) {
      table.Skip(row, "damaged");
      continue;
    }
    // A row cut short between two pairings still reads.
    if (jornada->lPartidos.size() * 2 != static_cast<std::size_t>(jornada->nEquipos)) {
      table.Fault("matchday " + std::to_string(jornada->jornada) + " of groups of " +
                  std::to_string(jornada->nEquipos) + " does not pair every team");
    }
    oPlantilla.lPlantilla.push_back(std::move(*jornada));
  }
  std::unordered_set<int> sizes;
  for (const PlantillaPartidos& jornada : oPlantilla.lPlantilla) sizes.insert(jornada.nEquipos);
  for (const auto& [id, grupo] : dGrupos) {
    if (!sizes.contains(grupo.nEquipos)) {
      table.Fault("no matchdays for group " + id + " of " + std::to_string(grupo.nEquipos) + " teams");
    }
  }
}

void Data::ResetData() {
  if (!ShippedDataLoaded()) return;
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

const Equipo& Data::EquipoMostrado(const Equipo& slot) const {
  const Equipo* shown = dEquipos.Find(slot.idFicticia);
  return shown ? *shown : slot;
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
    Debugger::LogWarning(DebugTags::LOAD,
                         "GetPlantilla: unknown group " + platform::text::Printable(idGrupo));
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
    Debugger::LogWarning(DebugTags::GAME_MANAGER, "DescriptionOfStage: unknown group or competition " +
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
      Debugger::LogWarning(DebugTags::LOAD,
                           "DescriptionNextStage: unknown team " + platform::text::Printable(idEquipo));
      return {};
    }
    idCompeticion = team->idContinente;
  } else {
    const Grupo* grupo = dGrupos.Find(idGrupo);
    const Competicion* current = grupo ? FindCompeticion(grupo->competicion) : nullptr;
    if (!current) {
      Debugger::LogWarning(DebugTags::GAME_MANAGER, "DescriptionNextStage: unknown group or competition " +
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
    Debugger::LogWarning(DebugTags::GAME_MANAGER, "DescriptionNextStage: unknown competition " +
                                                      platform::text::Printable(idCompeticion));
    return {};
  }
  if (c->tipo == COMPETICION_ELIMINATORIA) return c->name + " - " + LocalizedRonda(ronda);
  return c->name + " - " + Localize("ronda") + " " + std::to_string(ronda) + " / " +
         std::to_string(c->rondas);
}
