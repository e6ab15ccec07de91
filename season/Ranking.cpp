/*
 * Holds the fixtures and standings of a campaign in memory, simulates matches that are still
 * unplayed, and mirrors the lists to one text file. A group enters through GenerateRankingGrupo,
 * which turns a matchday template into rows and fixtures. Results then arrive through
 * SetResultado, either from a caller or from JugarJornada, which takes its scores from getScores.
 * Both paths end in SaveData, which writes at once or, inside a SaveBatch, leaves the write to the
 * end of the batch. Writing sorts the lists in place, so pointers and indexes into them must not
 * be kept across a save.
 */
#include "season/Ranking.h"

#include <algorithm>
#include <utility>

#include "foundation/Data.h"
#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Text.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "season/SaveLine.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

using platform::text::Printable;

std::string FixtureName(int jornada, std::string_view local, std::string_view visit) {
  return "matchday " + std::to_string(jornada) + " " + Printable(local) + "-" + Printable(visit);
}

// Two different goal counts from 0 to 4: the larger is the winner's.
std::pair<int, int> DrawTwoScores() {
  const int a = platform::Random::IntInclusive(0, 4);
  // With a at 2, b is redrawn until it is 0, 1, 3 or 4. Callers pick the winner's goals with max
  // and min, so the order within the pair carries no meaning.
  int b = platform::Random::IntInclusive(0, 4);
  while (b == a) b = platform::Random::IntInclusive(0, 4);
  return {a, b};
}

}  // namespace

// Batches nest through a depth count: GenerateRankingGrupo opens its own, possibly inside a
// caller's, and closing the inner one must not write early. The batch keeps a reference, so the
// Ranking has to outlive it.
Ranking::SaveBatch::SaveBatch(Ranking& ranking) : ranking_(ranking) { ++ranking.batchDepth_; }

// Writes when the count is back at 0 and a SaveData was held back meanwhile. From depth 2, the
// inner destructor brings it to 1 and leaves pendingSave_ set for the outer one.
Ranking::SaveBatch::~SaveBatch() {
  if (--ranking_.batchDepth_ == 0 && ranking_.pendingSave_) ranking_.WriteFile();
}

void Ranking::OnWake() { oInfoData = GetGameObject().GetComponent<Data>(); }

void Ranking::OnStart() { StartRanking(); }

void Ranking::StartRanking() {
  if (save_line::OpenSaveFile(kSaveFile, SaveDataPath)) LoadRanking();
}

void Ranking::Clear() {
  lEncuentros.clear();
  lPuntuaciones.clear();
  lGrupos.clear();
  lEliminatoria.clear();
}

// Sorts a copy of the rows, because the order in the store can be stale: results recorded inside a
// batch change the counts, and lPuntuaciones is not sorted again until the write.
std::vector<Puntuacion> Ranking::ListPuntuaciones(std::string_view idGrupo) const {
  std::vector<Puntuacion> rows;
  for (const Puntuacion& row : lPuntuaciones) {
    if (row.idGrupo == idGrupo) rows.push_back(row);
  }
  SortPuntuaciones(rows);
  return rows;
}

std::vector<Encuentro> Ranking::ListEncuentrosGrupo(std::string_view idGrupo) const {
  std::vector<Encuentro> list;
  for (const Encuentro& e : lEncuentros) {
    // Friendlies carry the id of the group they were inserted into, so the group alone does not
    // tell them apart from its competition matches.
    if (e.sGrupo == idGrupo && e.iTipo != Encuentro::kAmistoso) list.push_back(e);
  }
  SortEncuentros(list);
  return list;
}

std::optional<Encuentro> Ranking::PartidoEliminatorio(std::string_view idGrupo) const {
  for (const Encuentro& e : lEliminatoria) {
    if (e.sGrupo == idGrupo) return e;
  }
  return std::nullopt;
}

std::vector<Encuentro> Ranking::ListEncuentrosEquipo(std::string_view idGrupo,
                                                     std::string_view idEquipo) const {
  std::vector<Encuentro> list;
  for (const Encuentro& e : lEncuentros) {
    if (e.sGrupo == idGrupo && (e.sEquipoLocal == idEquipo || e.sEquipoVisit == idEquipo)) list.push_back(e);
  }
  SortEncuentros(list);
  return list;
}

// Returns -1 when there is no such row. An index stays good only until the list is next sorted or
// changes size.
int Ranking::getIndexPuntuaciones(std::string_view idGrupo, std::string_view idEquipo) const {
  for (std::size_t i = 0; i < lPuntuaciones.size(); ++i) {
    if (lPuntuaciones[i].idGrupo == idGrupo && lPuntuaciones[i].idEquipo == idEquipo)
      return static_cast<int>(i);
  }
  return -1;
}

// The pointer aims into lEncuentros and goes stale when a fixture is added or removed or the list
// is sorted. Home and away are matched in that order, so asking for A-B does not find B-A.
Encuentro* Ranking::FindEncuentro(int jornada, std::string_view idLocal, std::string_view idVisit) {
  for (Encuentro& e : lEncuentros) {
    if (e.iJornada == jornada && e.sEquipoLocal == idLocal && e.sEquipoVisit == idVisit) return &e;
  }
  return nullptr;
}

Puntuacion* Ranking::FindPuntuacion(std::string_view idGrupo, std::string_view idEquipo) {
  const int index = getIndexPuntuaciones(idGrupo, idEquipo);
  return index < 0 ? nullptr : &lPuntuaciones[static_cast<std::size_t>(index)];
}

void Ranking::SetResultado(int jornada, std::string_view idLocal, std::string_view idVisit, int golesLocal,
                           int golesVisit, int penaltisLocal, int penaltisVisit, int resolucion) {
  Encuentro* e = FindEncuentro(jornada, idLocal, idVisit);
  if (!e) {
    Debugger::LogWarning(DebugTags::GAME_MANAGER,
                         "Ranking: no fixture " + FixtureName(jornada, idLocal, idVisit));
    return;
  }
  // Counting a result twice (a replayed match after a restart) would corrupt the live table.
  if (e->bJugado) {
    Debugger::LogWarning(DebugTags::LOAD,
                         "Ranking: " + FixtureName(jornada, idLocal, idVisit) + " is already played");
    return;
  }
  // The result goes into the fixture before the standings are touched, because the two
  // SumarPartido calls below read the score back from it.
  e->bJugado = true;
  e->iGolesLocal = golesLocal;
  e->iGolesVisit = golesVisit;
  e->iPenaltisLocal = penaltisLocal;
  e->iPenaltisVisit = penaltisVisit;
  e->iResolucion = resolucion;
  // Friendlies are stored and saved but leave the table as it is.
  if (e->iTipo != Encuentro::kAmistoso) {
    Puntuacion* local = FindPuntuacion(e->sGrupo, e->sEquipoLocal);
    Puntuacion* visit = FindPuntuacion(e->sGrupo, e->sEquipoVisit);
    if (!local || !visit) {
      Debugger::LogWarning(DebugTags::LOAD,
                           "Ranking: " + FixtureName(jornada, idLocal, idVisit) + " has no standings row");
      return;
    }
    // Each row adds the match from its own side, own score first: scores of 2 and 1 reach the home
    // row as (2, 1) and the visitors' row as (1, 2).
    local->SumarPartido(e->ScoreLocal(), e->ScoreVisit());
    visit->SumarPartido(e->ScoreVisit(), e->ScoreLocal());
  }
  SaveData();
}

void Ranking::JugarJornada(int jornada) {
  struct Pending {
    std::string grupo, local, visit;
  };
  // The names are copied out first, so that recording results does not happen in the middle of a
  // walk over lEncuentros.
  std::vector<Pending> pending;
  for (const Encuentro& e : lEncuentros) {
    if (e.iJornada == jornada && !e.bJugado) pending.push_back({e.sGrupo, e.sEquipoLocal, e.sEquipoVisit});
  }
  // One write covers the whole matchday instead of one per match. If the caller already holds a
  // batch, the write waits for that one.
  SaveBatch batch(*this);
  for (const Pending& p : pending) {
    const auto [local, visit] = getScores(p.grupo, p.local, p.visit);
    SetResultado(jornada, p.local, p.visit, local, visit, 0, 0, Encuentro::kTiempoReglamentario);
  }
}

std::array<int, 2> Ranking::getScores(std::string_view idGrupo, std::string_view idLocal,
                                      std::string_view idVisit) {
  const auto [a, b] = DrawTwoScores();
  // Both winning scores come from the same draw: 1 and 3 give 3-1 or 1-3. A drawn match uses a for
  // both sides.
  const std::array<int, 2> homeWins{std::max(a, b), std::min(a, b)};
  const std::array<int, 2> awayWins{std::min(a, b), std::max(a, b)};
  const Data* data = oInfoData.Get();
  const Grupo* grupo = data ? data->dGrupos.Find(idGrupo) : nullptr;
  const Puntuacion* targetLocal = grupo ? grupo->Clasificacion(idLocal) : nullptr;
  const Puntuacion* targetVisit = grupo ? grupo->Clasificacion(idVisit) : nullptr;
  // Only the teams of the world's draw have target rows; a fixture of the player's team or of a
  // friendly rival is never simulated unless the files disagree, and then it is drawn.
  if (!targetLocal || !targetVisit) {
    Debugger::LogWarning(DebugTags::GAME_MANAGER, "Ranking: no target rows for " + Printable(idLocal) + "-" +
                                                      Printable(idVisit) + " in group " + Printable(idGrupo));
    return {a, a};
  }
  // Stands in for a team without a live row, whose whole target is then still owed. It has to live
  // as long as the pointers that may be set to it below.
  const Puntuacion zero{std::string(idGrupo), std::string()};
  const Puntuacion* liveLocal = FindPuntuacion(idGrupo, idLocal);
  const Puntuacion* liveVisit = FindPuntuacion(idGrupo, idVisit);
  if (!liveLocal) liveLocal = &zero;
  if (!liveVisit) liveVisit = &zero;
  // The wins and losses each side still needs to reach its target. A value goes negative when a
  // team is past its target, and long long keeps the subtraction of extreme values from
  // overflowing.
  const long long hW = static_cast<long long>(targetLocal->pg) - liveLocal->pg;
  const long long hL = static_cast<long long>(targetLocal->pp) - liveLocal->pp;
  const long long aW = static_cast<long long>(targetVisit->pg) - liveVisit->pg;
  const long long aL = static_cast<long long>(targetVisit->pp) - liveVisit->pp;
  // The largest need decides, provided the opponent still needs the opposite result. A home side
  // with 1 win out of a target of 3 has hW 2; with aL at 1 and the other two at 0, d is 2 and the
  // home side wins. Home wins are tested first, so when both cases hold the home side gets it.
  const long long d = std::max({hW, hL, aW, aL});
  if ((aL >= 1 && hW == d) || (hW >= 1 && aL == d)) return homeWins;
  if ((hL >= 1 && aW == d) || (aW >= 1 && hL == d)) return awayWins;
  // No pair of needs fits, so the target rows are compared directly: a negative result favours the
  // home team, a positive one the visitors, and equal rows give a draw.
  const int order = targetLocal->CompareTo(targetVisit);
  if (order < 0) return homeWins;
  if (order > 0) return awayWins;
  return {a, a};
}

// lEliminatoria is left alone, since its ties are drawn for the whole campaign and not when a
// group is entered.
void Ranking::RemoveGrupo(std::string_view idGrupo) {
  std::erase_if(lEncuentros, [&](const Encuentro& e) { return e.sGrupo == idGrupo; });
  std::erase_if(lPuntuaciones, [&](const Puntuacion& p) { return p.idGrupo == idGrupo; });
  std::erase(lGrupos, idGrupo);
}

void Ranking::GenerateRankingGrupo(std::string_view idGrupo, const std::vector<std::string>& equipos,
                                   int ultimaJornada) {
  const Data* data = oInfoData.Get();
  const Grupo* grupo = data ? data->dGrupos.Find(idGrupo) : nullptr;
  if (!grupo || equipos.empty()) {
    Debugger::LogWarning(DebugTags::GAME_MANAGER, "Ranking: cannot generate group " + Printable(idGrupo));
    return;
  }
  // A group is entered once per campaign; entering it again (after a restart that lost the
  // calendar's copy of this step) builds it afresh rather than twice.
  if (std::find(lGrupos.begin(), lGrupos.end(), idGrupo) != lGrupos.end()) {
    Debugger::LogWarning(DebugTags::GAME_MANAGER,
                         "Ranking: group " + Printable(idGrupo) + " generated again");
    RemoveGrupo(idGrupo);
  }
  SaveBatch batch(*this);
  const std::string id(idGrupo);
  // The template's team numbers index this same list, so number 0 is the player's team.
  const std::string& player = equipos.front();
  lGrupos.push_back(id);
  for (const std::string& team : equipos) lPuntuaciones.emplace_back(id, team);
  SortPuntuaciones(lPuntuaciones);

  const std::string& competicion = grupo->competicion;
  const bool conVuelta = data->IsCompeticionConVuelta(competicion);
  const bool conAmistosos = data->IsCompeticionConAmistosos(competicion);
  const int tipoBase = conVuelta ? Encuentro::kIda : Encuentro::kPartidoUnico;
  // Friendlies inserted so far; each one pushes the rest of the template back by a matchday.
  int insertados = 0;
  bool jugoElEquipo = false;
  for (const PlantillaPartidos& plantilla : data->GetPlantilla(idGrupo)) {
    if (plantilla.idaVuelta != 0 && !conVuelta) continue;
    // With ultimaJornada 10, template matchday 2 falls on 12. If a friendly takes 12, this
    // matchday moves to 13 and template matchday 3 falls on 10 + 1 + 3 = 14. The saturating sums
    // keep extreme values from wrapping round.
    int jornada =
        platform::math::Saturate(static_cast<long long>(ultimaJornada) + insertados + plantilla.jornada);
    // The order of the tests matters: CheckAmistoso moves the countdown and CreateAmistoso adds a
    // fixture, so neither may run where a friendly is not allowed. None is inserted before the
    // first matchday in which the player's team appears.
    if (jugoElEquipo && conAmistosos && CheckAmistoso() && CreateAmistoso(jornada, player, competicion, id)) {
      ++insertados;
      jornada = platform::math::SaturatingAdd(jornada, 1);
    }
    const int tipo = plantilla.idaVuelta == 1 ? Encuentro::kVuelta : tipoBase;
    for (const TuplaPartido& partido : plantilla.lPartidos) {
      // A negative number would become a huge one in this cast, so the single comparison below
      // rejects it as well.
      const auto local = static_cast<std::size_t>(partido.EquipoLocal);
      const auto visit = static_cast<std::size_t>(partido.EquipoVisit);
      if (local >= equipos.size() || visit >= equipos.size()) {
        Debugger::LogWarning(DebugTags::LOAD,
                             "Ranking: group " + id + " has fewer teams than its matchday template");
        continue;
      }
      lEncuentros.emplace_back(jornada, equipos[local], equipos[visit], tipo, competicion, id);
      if (local == 0 || visit == 0) jugoElEquipo = true;
    }
  }
  SortEncuentros(lEncuentros);
  SaveData();
}

bool Ranking::CheckAmistoso() {
  // Keeps the range of the draw below at least one number wide.
  if (iAmistosoTpc < 1) iAmistosoTpc = 1;
  // The chance is 1 in iAmistosoTpc: starting from 3 it is 1/3, then 1/2, then certain, so a
  // friendly falls due by the third step at the latest.
  if (platform::Random::IntExclusive(0, iAmistosoTpc) != 0) {
    --iAmistosoTpc;
    return false;
  }
  iAmistosoTpc = kAmistosoTpcInicial;
  return true;
}

bool Ranking::CreateAmistoso(int jornada, std::string_view idEquipo, std::string_view idCompeticion,
                             std::string_view idGrupo) {
  // The pool is refilled only when it is used up, so a rival does not come back before the others
  // have been drawn.
  if (lEquiposToAmistoso.empty()) {
    if (const Data* data = oInfoData.Get()) {
      for (const Equipo& team : data->ListEquipos()) {
        if (team.strength >= kFuerzaAmistoso && team.id != idEquipo) lEquiposToAmistoso.push_back(team);
      }
    }
  }
  if (lEquiposToAmistoso.empty()) {
    Debugger::LogWarning(DebugTags::GAME_MANAGER, "Ranking: no team is strong enough for a friendly");
    return false;
  }
  const int pick = platform::Random::IntExclusive(0, static_cast<int>(lEquiposToAmistoso.size()));
  // Copied because the erase below moves or destroys the element it comes from.
  const std::string rival = lEquiposToAmistoso[static_cast<std::size_t>(pick)].id;
  std::erase_if(lEquiposToAmistoso, [&](const Equipo& team) { return team.id == rival; });
  // On matchday 7 the rival is at home, on matchday 8 the player's team.
  const bool rivalAtHome = jornada % 2 != 0;
  const std::string player(idEquipo);
  lEncuentros.emplace_back(jornada, rivalAtHome ? rival : player, rivalAtHome ? player : rival,
                           Encuentro::kAmistoso, std::string(idCompeticion), std::string(idGrupo));
  return true;
}

bool Ranking::ResetRankingGrupo(std::string_view idGrupo) {
  if (idGrupo.empty()) return false;
  // The type is not tested, so friendlies filed under the group are cleared too. The fixtures keep
  // their teams and matchdays.
  for (Encuentro& e : lEncuentros) {
    if (e.sGrupo != idGrupo) continue;
    e.iGolesLocal = e.iGolesVisit = e.iPenaltisLocal = e.iPenaltisVisit = 0;
    e.bJugado = false;
    e.iResolucion = Encuentro::kTiempoReglamentario;
  }
  for (Puntuacion& row : lPuntuaciones) {
    if (row.idGrupo != idGrupo) continue;
    row.pg = row.pe = row.pp = row.gf = row.gc = 0;
    row.pass = false;
  }
  SaveData();
  return true;
}

void Ranking::ResetRanking() {
  platform::Preferences::Current().SetInt("GA_CurrentIndexAmistoso", 0);
  // SetResultadosEliminatoria asks for a save of its own; the batch folds both requests into one
  // write.
  SaveBatch batch(*this);
  Clear();
  SetResultadosEliminatoria();
  SaveData();
}

// Appends to lEliminatoria without emptying it, so the list has to be cleared first, as
// ResetRanking does.
void Ranking::SetResultadosEliminatoria() {
  const Data* data = oInfoData.Get();
  int jornada = 0;
  for (const std::string& id : Data::lGruposEliminatoria) {
    // Counted before the checks, so a skipped tie still uses up its number and the later ties keep
    // theirs.
    ++jornada;
    const Grupo* tie = data ? data->dGrupos.Find(id) : nullptr;
    if (!tie || tie->lEquipos.size() < 2) {
      Debugger::LogWarning(DebugTags::GAME_MANAGER,
                           "Ranking: knockout tie " + id + " is missing from the world");
      continue;
    }
    const std::string& local = tie->lEquipos[0];
    const std::string& visit = tie->lEquipos[1];
    Encuentro e(jornada, local, visit, Encuentro::kPartidoUnico, tie->competicion, id);
    const auto [a, b] = DrawTwoScores();
    // The side that the world's draw sends through always wins its tie.
    const bool localPasa = tie->IsClasificado(local);
    // A draw of 1 and 3 becomes 3-1 when the home side goes through and 1-3 otherwise.
    e.iGolesLocal = localPasa ? std::max(a, b) : std::min(a, b);
    e.iGolesVisit = localPasa ? std::min(a, b) : std::max(a, b);
    lEliminatoria.push_back(std::move(e));
  }
  SaveData();
}

void Ranking::LoadRanking() {
  const std::optional<std::string> text = platform::DataFolder::Current().Read(kSaveFile);
  if (!text || text->empty()) return;
  // The file is the whole store: a second load must not add its lines twice.
  Clear();
  save_line::ForEachKeyedLine(*text, "Ranking.txt", [&](std::string_view key, std::string_view body) {
    bool read = false;
    if (key == "encuentro" || key == "eliminatoria") {
      if (auto e = Encuentro::FromLineCSV(body)) {
        (key == "encuentro" ? lEncuentros : lEliminatoria).push_back(std::move(*e));
        read = true;
      }
    } else if (key == "puntuacion") {
      if (auto row = Puntuacion::FromLineCSV(body)) {
        // The file has no lines for lGrupos; the list is rebuilt from the rows in order of first
        // appearance. The id has to be read before the row is moved away below.
        if (std::find(lGrupos.begin(), lGrupos.end(), row->idGrupo) == lGrupos.end())
          lGrupos.push_back(row->idGrupo);
        lPuntuaciones.push_back(std::move(*row));
        read = true;
      }
    }
    // False reports a line with an unknown key or a body that could not be parsed.
    return read;
  });
}

void Ranking::SaveData() {
  if (batchDepth_ > 0) {
    pendingSave_ = true;
    return;
  }
  WriteFile();
}

void Ranking::WriteFile() {
  pendingSave_ = false;
  SortEncuentros(lEncuentros);
  SortPuntuaciones(lPuntuaciones);
  SortEncuentros(lEliminatoria);
  std::string text;
  // LoadRanking picks the list by the key in front of each line, so the keys have to change in
  // both places together.
  for (const Encuentro& e : lEncuentros) text += "encuentro," + e.ConvertToLineCSV();
  for (const Puntuacion& row : lPuntuaciones) text += "puntuacion," + row.ConvertToLineCSV();
  for (const Encuentro& e : lEliminatoria) text += "eliminatoria," + e.ConvertToLineCSV();
  text += "\n";
  // Counts attempts, failed ones included.
  ++saveCount_;
  if (!platform::DataFolder::Current().Write(kSaveFile, text)) {
    Debugger::LogError(DebugTags::LOAD, "Ranking.txt could not be saved");
  }
}

void Ranking::ResetData() {
  auto& folder = platform::DataFolder::Current();
  if (!folder.Exists(kSaveFile)) return;
  folder.Delete(kSaveFile);
  // A reset career starts from nothing, in memory as on disk.
  Clear();
  StartRanking();
}
