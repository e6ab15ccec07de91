/*
 * Runs the campaign of one team through a chain of competitions: it holds the fixtures, a cursor
 * on the one to play, and whether the campaign is lost or won. A result enters through
 * SetResultado, goes to the Ranking store, then into the fixture here, and the cursor moves on.
 * When no fixture follows, the team is checked for qualification and the next group is searched in
 * the world data, with Ranking supplying its fixtures. The cursor is a position in the fixture
 * list, so the list has to stay in its sorted order. Loading compares the calendar with the store
 * and takes over a result that only the store holds.
 */
#include "season/Calendario.h"

#include <algorithm>

#include "devtools/TestingDataMNG.h"
#include "foundation/Data.h"
#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/PlayerMNG.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Text.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "season/Ranking.h"
#include "season/SaveLine.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

using platform::text::FormatBool;
using platform::text::FormatInt;
using platform::text::ParseBool;
using platform::text::Printable;

// Goals and the played flag are left out on purpose, so that a stored copy with a result still
// matches the unplayed fixture held here.
bool SameFixture(const Encuentro& a, const Encuentro& b) {
  return a.iJornada == b.iJornada && a.sEquipoLocal == b.sEquipoLocal && a.sEquipoVisit == b.sEquipoVisit &&
         a.sGrupo == b.sGrupo;
}

}  // namespace

// LoadCalendario already looks up teams and groups through these two handles, so they have to be
// set before OnStart runs.
void Calendario::OnWake() {
  oInfoData = GetGameObject().GetComponent<Data>();
  oRanking = GetGameObject().GetComponent<Ranking>();
  platform::StaticInstance<Calendario>::Publish(*this);
}

void Calendario::OnStart() { StartCalendario(); }

void Calendario::StartCalendario() {
  if (save_line::OpenSaveFile(kSaveFile, SaveDataPath)) LoadCalendario();
}

// --- The current fixture ---

const Encuentro* Calendario::Current() const {
  // The cursor is -1 while there is nothing to play. The getters below turn the null result into a
  // neutral value such as 0 or an empty string.
  if (index < 0 || static_cast<std::size_t>(index) >= lEncuentros.size()) return nullptr;
  return &lEncuentros[static_cast<std::size_t>(index)];
}

// The cast only takes off the const that as_const added: this method is not const, so the elements
// may be written through the pointer.
Encuentro* Calendario::CurrentMutable() { return const_cast<Encuentro*>(std::as_const(*this).Current()); }

int Calendario::Jornada() const {
  const Encuentro* e = Current();
  return e ? e->iJornada : 0;
}

// With 12 matchdays from earlier campaigns and a current fixture on matchday 3 this gives 15.
// Without a current fixture it is 0, whatever has been accumulated.
int Calendario::JornadasTotales() const {
  const Encuentro* e = Current();
  return e ? platform::math::SaturatingAdd(jornadasAcumuladas, e->iJornada) : 0;
}

std::string Calendario::IdEquipoLocal() const {
  const Encuentro* e = Current();
  return e ? e->sEquipoLocal : std::string{};
}

std::string Calendario::IdEquipoVisitante() const {
  const Encuentro* e = Current();
  return e ? e->sEquipoVisit : std::string{};
}

std::string Calendario::IdEquipoRival() const {
  const Encuentro* e = Current();
  if (!e) return {};
  return e->sEquipoLocal == idEquipo ? e->sEquipoVisit : e->sEquipoLocal;
}

std::string Calendario::IdCompeticion() const {
  const Encuentro* e = Current();
  return e ? e->sCompeticion : std::string{};
}

std::string Calendario::IdGrupo() const {
  const Encuentro* e = Current();
  return e ? e->sGrupo : std::string{};
}

// Reads the round from the group of the current fixture, not from rondaActual. A fixture without a
// group, or one whose group the world does not know, gives 0.
int Calendario::Ronda() const {
  const Encuentro* e = Current();
  const Data* data = oInfoData.Get();
  if (!e || e->sGrupo.empty() || !data) return 0;
  const Grupo* grupo = data->dGrupos.Find(e->sGrupo);
  return grupo ? grupo->nRonda : 0;
}

int Calendario::TipoEncuentro() const {
  const Encuentro* e = Current();
  // No fixture counts as a friendly, so IsAmistoso is true on an empty calendar.
  return e ? e->iTipo : Encuentro::kAmistoso;
}

bool Calendario::IsAmistoso() const { return TipoEncuentro() == Encuentro::kAmistoso; }

bool Calendario::IsEliminatorio() const { return TipoEncuentro() == Encuentro::kPartidoUnico; }

bool Calendario::IsLocal() const {
  const Encuentro* e = Current();
  return e && e->sEquipoLocal == idEquipo;
}

bool Calendario::HasEncuentroIda() const { return TipoEncuentro() == Encuentro::kVuelta; }

// For a fixture that is not a second leg this returns the current fixture itself, so a non-null
// result does not prove that a first leg exists; HasEncuentroIda answers that. The pointer leads
// into lEncuentros and must not be kept across a call that adds or sorts fixtures.
const Encuentro* Calendario::EncuentroIda() const {
  const Encuentro* e = Current();
  if (!e || e->iTipo != Encuentro::kVuelta) return e;
  const std::string rival = IdEquipoRival();
  for (const Encuentro& other : lEncuentros) {
    if (other.sGrupo == e->sGrupo && other.sEquipoLocal == idEquipo && other.sEquipoVisit == rival)
      return &other;
  }
  return e;
}

const Equipo* Calendario::EquipoLocal() const {
  const Data* data = oInfoData.Get();
  return data ? data->dEquipos.Find(IdEquipoLocal()) : nullptr;
}

const Equipo* Calendario::EquipoVisitante() const {
  const Data* data = oInfoData.Get();
  return data ? data->dEquipos.Find(IdEquipoVisitante()) : nullptr;
}

std::vector<Encuentro> Calendario::ListEncuentrosAmistosos() const {
  std::vector<Encuentro> list;
  for (const Encuentro& e : lEncuentros) {
    // A fixture counts as friendly by its type or by having no group, so the list can hold entries
    // for which IsAmistoso would be false.
    if (e.iTipo == Encuentro::kAmistoso || e.sGrupo.empty()) list.push_back(e);
  }
  return list;
}

// Stays true until one competitive fixture of the current group has been played. Friendlies do not
// end the new stage.
bool Calendario::IsNewStage() const {
  const Encuentro* current = Current();
  if (!current || current->sGrupo.empty()) return false;
  return std::none_of(lEncuentros.begin(), lEncuentros.end(), [&](const Encuentro& e) {
    return e.sGrupo == current->sGrupo && e.iTipo != Encuentro::kAmistoso && e.bJugado;
  });
}

// --- Campaigns ---

void Calendario::ClearCampaign() {
  // The team, the competition, the accumulated matchdays and the two Temp flags survive this call;
  // a caller that wants them gone clears them itself.
  lEncuentros.clear();
  dPuntuaciones.clear();
  dSuplantaciones.clear();
  bGameOver = false;
  bWinGame = false;
  rondaActual = 0;
  index = -1;
  idGrupoActual.clear();
}

void Calendario::CreateCalendario(std::string_view idEquipoNuevo) {
  // Has to run before ClearCampaign puts the cursor back to -1. With 10 matchdays accumulated and
  // the cursor at 4 the total becomes 15; a cursor at 0 adds nothing. The sum is made in long long
  // so that it cannot overflow before it is saturated.
  if (index > 0)
    jornadasAcumuladas = platform::math::Saturate(static_cast<long long>(jornadasAcumuladas) + index + 1);
  ClearCampaign();
  idEquipo = std::string(idEquipoNuevo);
  const Data* data = oInfoData.Get();
  const Equipo* team = data ? data->dEquipos.Find(idEquipo) : nullptr;
  // An empty id is a valid request for a calendar without a team and gives no warning. In both
  // cases no stage is generated, and the empty calendar is still saved.
  if (!team && !idEquipo.empty())
    Debugger::LogWarning(DebugTags::GAME_MANAGER, "Calendario: unknown team " + Printable(idEquipo));
  idCompeticionActual = team ? team->idContinente : std::string{};
  {
    // The store reaches the disk before the calendar, so a restart in between finds the store
    // ahead, never behind.
    Ranking* ranking = oRanking.Get();
    // The batch lives until the end of the inner block, and SaveData comes after it. Moving
    // SaveData into the block would turn the order of the two writes round.
    std::optional<Ranking::SaveBatch> batch;
    if (ranking) {
      batch.emplace(*ranking);
      ranking->ResetRanking();
    }
    // The calendar is empty here, so CheckClasificado lets the team through and the search starts
    // at the first round of the team's idContinente.
    if (team) GenerateNextStage();
  }
  SaveData();
}

void Calendario::ResetCalendario() { CreateCalendario(std::string(idEquipo)); }

void Calendario::RestartMundial() {
  // ClearCampaign does not touch the Temp flags, so they are reset here, early enough for the save
  // inside CreateCalendario to write them as false.
  bGameOver = bWinGame = bGameOverTemp = bGameWinTemp = false;
  CreateCalendario(std::string(idEquipo));
  if (Data* data = oInfoData.Get()) {
    // The flag has to be set before LoadEquipos is called.
    data->bResetEquipos = true;
    data->LoadEquipos();
  }
}

void Calendario::SetResultado(int golesLocal, int golesVisit, int penaltisLocal, int penaltisVisit,
                              int resolucion) {
  Encuentro* e = CurrentMutable();
  // A campaign that has ended, or a fixture already recorded, takes no further result: it would
  // move the campaign on a second time.
  if (!e || e->bJugado || bGameOver || bWinGame) {
    Debugger::LogWarning(DebugTags::GAME_MANAGER, "Calendario: no match to record the result into");
    return;
  }
  // A copy, because ApplyOwnResult moves the cursor and may add and sort fixtures, which can leave
  // e dangling. The telemetry below still needs the teams of this match.
  const Encuentro fixture = *e;
  {
    Ranking* ranking = oRanking.Get();
    std::optional<Ranking::SaveBatch> batch;
    if (ranking) {
      batch.emplace(*ranking);
      // The store gets the own result and the rest of the matchday before ApplyOwnResult, since
      // the qualification check that may follow there reads the table from the store.
      ranking->SetResultado(fixture.iJornada, fixture.sEquipoLocal, fixture.sEquipoVisit, golesLocal,
                            golesVisit, penaltisLocal, penaltisVisit, resolucion);
      ranking->JugarJornada(fixture.iJornada);
    }
    ApplyOwnResult(golesLocal, golesVisit, penaltisLocal, penaltisVisit, resolucion);
  }
  SaveData();
  if (TestingDataMNG* telemetry = TestingDataMNG::Instance(); telemetry && telemetry->CaptureData) {
    // The telemetry takes the own goals first: a visiting team that wins 1-3 is reported as 3 and
    // 1.
    const bool local = fixture.sEquipoLocal == idEquipo;
    telemetry->SaveMatchResult(local ? golesLocal : golesVisit, local ? golesVisit : golesLocal);
  }
}

// Changes only the calendar's memory. It neither writes to the store nor saves, which lets
// CatchUpWithStore apply a result the store already has; both callers save afterwards.
void Calendario::ApplyOwnResult(int golesLocal, int golesVisit, int penaltisLocal, int penaltisVisit,
                                int resolucion) {
  Encuentro* e = CurrentMutable();
  if (!e) return;
  const bool local = e->sEquipoLocal == idEquipo;
  e->bJugado = true;
  e->iGolesLocal = golesLocal;
  e->iGolesVisit = golesVisit;
  e->iPenaltisLocal = penaltisLocal;
  e->iPenaltisVisit = penaltisVisit;
  e->iResolucion = resolucion;
  if (e->iTipo != Encuentro::kAmistoso) {
    if (Puntuacion* own = dPuntuaciones.Find(e->sGrupo)) {
      const int mine = local ? e->ScoreLocal() : e->ScoreVisit();
      const int theirs = local ? e->ScoreVisit() : e->ScoreLocal();
      own->SumarPartido(mine, theirs);
    }
  }
  // With six fixtures a cursor at 4 moves to 5, while at 5 the stage is over. GenerateNextStage
  // moves the cursor itself, and if the campaign ends there it stays on the last played fixture,
  // from which ResetCurrentStage starts.
  if (static_cast<std::size_t>(index) + 1 < lEncuentros.size()) {
    ++index;
  } else {
    GenerateNextStage();
  }
}

// More than a question: it writes pass into the own row and may change the second entry of the
// stage's dSuplantaciones pair. That entry names the team whose place in the world data the own
// team takes, and GetGrupoNextStage searches for it.
bool Calendario::CheckClasificado() {
  if (lEncuentros.empty()) return true;
  const Data* data = oInfoData.Get();
  const Competicion* competicion = data ? data->dCompeticiones.Find(idCompeticionActual) : nullptr;
  const Grupo* grupo = data ? data->dGrupos.Find(idGrupoActual) : nullptr;
  const Encuentro* current = Current();
  if (!competicion || !grupo || !current) {
    Debugger::LogWarning(DebugTags::GAME_MANAGER, "Calendario: the current stage " +
                                                      Printable(idGrupoActual) + " is not in the world");
    return false;
  }
  std::array<std::string, 2>* suplantacion = dSuplantaciones.Find(idGrupoActual);
  const std::vector<Puntuacion> objetivo = grupo->Clasificaciones();
  bool clasificado = false;
  if (competicion->tipo == Data::COMPETICION_ELIMINATORIA) {
    // The cursor still stands on the fixture just played, and that score alone decides. Equal
    // scores do not qualify.
    const bool local = current->sEquipoLocal == idEquipo;
    clasificado =
        local ? current->ScoreLocal() > current->ScoreVisit() : current->ScoreVisit() > current->ScoreLocal();
    if (clasificado && suplantacion && !objetivo.empty()) (*suplantacion)[1] = objetivo.front().idEquipo;
  } else if (competicion->tipo == Data::COMPETICION_GRUPOS_1 ||
             competicion->tipo == Data::COMPETICION_GRUPOS_2) {
    if (grupo->nEquipos != 2) {
      const Ranking* ranking = oRanking.Get();
      const std::vector<Puntuacion> tabla =
          ranking ? ranking->ListPuntuaciones(idGrupoActual) : std::vector<Puntuacion>{};
      const auto at = std::find_if(tabla.begin(), tabla.end(),
                                   [&](const Puntuacion& p) { return p.idEquipo == idEquipo; });
      const auto p = static_cast<std::size_t>(at - tabla.begin());
      // With nToPass at 2, positions 0 and 1 go through. Finishing in position 1 means taking the
      // place of the second team in the group's Clasificaciones. A team missing from the table
      // does not qualify.
      clasificado = at != tabla.end() && static_cast<int>(p) < grupo->nToPass;
      if (clasificado && suplantacion && p < objetivo.size()) (*suplantacion)[1] = objetivo[p].idEquipo;
    } else if (grupo->nToPass != 2) {
      const Puntuacion* own = dPuntuaciones.Find(idGrupoActual);
      const std::string rival = IdEquipoRival();
      if (own) {
        // In a group of two the rival's row is the own row seen from the other side: one win, one
        // loss and goals 3-2 become one loss, one win and 2-3. The own row also carries the
        // ventaja set in GenerateNextStage into the sort.
        Puntuacion mirrored(idGrupoActual, rival);
        mirrored.pg = own->pp;
        mirrored.pe = own->pe;
        mirrored.pp = own->pg;
        mirrored.gf = own->gc;
        mirrored.gc = own->gf;
        std::vector<Puntuacion> rows{*own, mirrored};
        SortPuntuaciones(rows);
        clasificado = rows.front().idEquipo == idEquipo;
      }
      // If the world data does not send the rival through, the entry keeps the team already being
      // replaced.
      if (clasificado && suplantacion && grupo->IsClasificado(rival)) (*suplantacion)[1] = rival;
    } else {
      // Two teams and two places: both go through whatever the results.
      clasificado = true;
    }
  } else {
    return false;
  }
  if (Puntuacion* own = dPuntuaciones.Find(idGrupoActual)) own->pass = clasificado;
  return clasificado;
}

// Finds the group that follows idGrupoActual, or the first one when there is none yet. An empty id
// is what GenerateNextStage takes as the campaign being won.
std::string Calendario::GetGrupoNextStage() {
  const Data* data = oInfoData.Get();
  if (!data) return {};
  std::string sought = idEquipo;
  std::string competicion;
  int ronda = 0;
  std::array<std::string, 2>* suplantacion = nullptr;
  if (idGrupoActual.empty()) {
    const Equipo* team = data->dEquipos.Find(idEquipo);
    competicion = team ? team->idContinente : std::string{};
  } else {
    suplantacion = dSuplantaciones.Find(idGrupoActual);
    if (suplantacion) sought = (*suplantacion)[1];
    const Grupo* grupo = data->dGrupos.Find(idGrupoActual);
    competicion = grupo ? grupo->competicion : idCompeticionActual;
    ronda = grupo ? grupo->nRonda : rondaActual;
  }
  // Each competition is passed through at most once, so a cycle in the chain ends the search.
  std::vector<std::string> seen;
  while (!competicion.empty()) {
    const Competicion* c = data->dCompeticiones.Find(competicion);
    if (!c) {
      Debugger::LogWarning(DebugTags::GAME_MANAGER,
                           "Calendario: unknown competition " + Printable(competicion));
      return {};
    }
    // The round is raised before the search, so a start at 0 looks in round 1. After round 3 of a
    // competition with three rounds, 4 exceeds the limit and the search goes to round 1 of the
    // next competition. A round where no group lists either team is passed over.
    if (++ronda > c->rondas) {
      seen.push_back(competicion);
      competicion = c->next;
      ronda = 1;
      if (std::find(seen.begin(), seen.end(), competicion) != seen.end()) {
        Debugger::LogWarning(DebugTags::GAME_MANAGER, "Calendario: the competitions after " +
                                                          Printable(idCompeticionActual) + " form a cycle");
        return {};
      }
      if (competicion.empty()) break;
    }
    std::string found;
    for (const auto& [id, grupo] : data->dGrupos) {
      if (grupo.competicion != competicion || grupo.nRonda != ronda) continue;
      // A group that lists the own team wins at once, and from then on the team stands for itself.
      // A group that lists only the replaced team is just remembered, because a later one may
      // still list the own team.
      if (grupo.HasEquipo(idEquipo)) {
        if (suplantacion) (*suplantacion)[1] = idEquipo;
        return id;
      }
      if (grupo.HasEquipo(sought)) found = id;
    }
    if (!found.empty()) return found;
  }
  return {};
}

void Calendario::GenerateNextStage() {
  auto& prefs = platform::Preferences::Current();
  if (!CheckClasificado()) {
    bGameOver = true;
    // The count is kept in Preferences, outside the calendar file, so it runs on over new
    // campaigns until one is won.
    prefs.SetInt(kGameOvers, prefs.GetInt(kGameOvers, 0) + 1);
    return;
  }
  const std::string g = GetGrupoNextStage();
  if (g.empty()) {
    bWinGame = true;
    prefs.SetInt(kGameOvers, 0);
    return;
  }
  const Data* data = oInfoData.Get();
  // Neither pointer is tested: a non-empty id can only come from a group found in this same data.
  const Grupo* grupo = data->dGrupos.Find(g);
  const std::array<std::string, 2>* previous = dSuplantaciones.Find(idGrupoActual);
  // Copied by value before Set below changes the map that previous points into. idGrupoActual
  // still names the stage being left, and on a first stage the team replaces itself.
  const std::string sustituido = previous ? (*previous)[1] : idEquipo;
  dSuplantaciones.Set(g, {sustituido, sustituido});
  Puntuacion own(g, idEquipo);
  own.ventaja = 1;
  dPuntuaciones.Set(g, own);

  std::vector<std::string> equipos = grupo->lEquipos;
  // Standing in for C, the group A, B, C, D becomes own, A, B, D and keeps its size. When the team
  // stands for itself, the erase prevents it from being listed twice.
  const auto removed = std::erase(equipos, sustituido);
  if (removed == 0)
    Debugger::LogWarning(DebugTags::GAME_MANAGER, "Calendario: group " + g + " does not list " + sustituido);
  equipos.insert(equipos.begin(), idEquipo);
  if (Ranking* ranking = oRanking.Get()) {
    // The cursor has not moved yet, so Jornada() is the matchday of the last played fixture, or 0
    // in a new campaign.
    ranking->GenerateRankingGrupo(g, equipos, Jornada());
    for (Encuentro& e : ranking->ListEncuentrosEquipo(g, idEquipo)) lEncuentros.push_back(std::move(e));
    SortEncuentros(lEncuentros);
  }
  idCompeticionActual = grupo->competicion;
  rondaActual = grupo->nRonda;
  idGrupoActual = g;
  // Relies on the new fixtures sorting behind the old ones: after six fixtures the cursor goes
  // from 5 to 6, and in a new campaign from -1 to 0.
  ++index;
  // Raised last, so a listener that reads the group, the round or the cursor already gets the new
  // stage.
  if (data->IsCompeticionEliminatoria(idCompeticionActual))
    OnEliminatoryStageReachedCallback.Raise(rondaActual);
}

// Lets a lost stage be played again from its first fixture. It returns false when the campaign is
// not lost or no fixture has a group.
bool Calendario::ResetCurrentStage() {
  if (!bGameOver) return false;
  std::string grupo;
  const int last = std::min(index, static_cast<int>(lEncuentros.size()) - 1);
  // Walks back from the cursor over fixtures without a group to the latest one that has one.
  for (int i = last; i >= 0 && grupo.empty(); --i) grupo = lEncuentros[static_cast<std::size_t>(i)].sGrupo;
  if (grupo.empty()) return false;
  bGameOver = false;
  int first = -1;
  for (std::size_t i = 0; i < lEncuentros.size(); ++i) {
    Encuentro& e = lEncuentros[i];
    if (e.sGrupo != grupo) continue;
    e.iGolesLocal = e.iGolesVisit = e.iPenaltisLocal = e.iPenaltisVisit = 0;
    e.bJugado = false;
    e.iResolucion = Encuentro::kTiempoReglamentario;
    // The cursor goes to the lowest matchday of the group; on a tie the earlier position stays.
    if (first < 0 || e.iJornada < lEncuentros[static_cast<std::size_t>(first)].iJornada)
      first = static_cast<int>(i);
  }
  index = first;
  if (Puntuacion* own = dPuntuaciones.Find(grupo)) {
    // ventaja is not cleared, since the own row keeps it for as long as it exists.
    own->pg = own->pe = own->pp = own->gf = own->gc = 0;
    own->pass = false;
  }
  SaveData();
  if (Ranking* ranking = oRanking.Get()) ranking->ResetRankingGrupo(grupo);
  return true;
}

// --- The file ---

void Calendario::LoadCalendario() {
  const std::optional<std::string> text = platform::DataFolder::Current().Read(kSaveFile);
  if (!text || text->empty()) return;
  // The file is the whole calendar: a second load must not add its fixtures twice.
  ClearCampaign();
  save_line::ForEachKeyedLine(*text, "Calendario.txt", [&](std::string_view key, std::string_view body) {
    // A value that does not read keeps the default.
    const auto set = [](auto& out, const auto& value) {
      if (value) out = *value;
      return value.has_value();
    };
    bool read = true;
    if (key == "gameOver")
      read = set(bGameOver, ParseBool(body));
    else if (key == "winGame")
      read = set(bWinGame, ParseBool(body));
    else if (key == "gameOverTemp")
      read = set(bGameOverTemp, ParseBool(body));
    else if (key == "gameWinTemp")
      read = set(bGameWinTemp, ParseBool(body));
    else if (key == "equipo")
      idEquipo = std::string(platform::text::Trim(body));
    else if (key == "competicion")
      idCompeticionActual = std::string(platform::text::Trim(body));
    else if (key == "grupo")
      idGrupoActual = std::string(platform::text::Trim(body));
    else if (key == "ronda")
      read = set(rondaActual, save_line::ParseCount(body));
    else if (key == "index")
      read = set(index, platform::text::ParseInt(body));
    else if (key == "jornadasAcumuladas")
      read = set(jornadasAcumuladas, save_line::ParseCount(body));
    else if (key == "encuentro") {
      auto e = Encuentro::FromLineCSV(body);
      if ((read = e.has_value())) lEncuentros.push_back(std::move(*e));
    } else if (key == "puntuacion") {
      auto row = Puntuacion::FromLineCSV(body);
      if ((read = row.has_value())) {
        // The own rows always carry the advantage; the line does not hold it.
        row->ventaja = 1;
        // The id is copied out first because the row is moved in the same call, and the order in
        // which arguments are evaluated is not fixed.
        std::string grupo = row->idGrupo;
        dPuntuaciones.Set(std::move(grupo), std::move(*row));
      }
    } else if (key == "suplantacion") {
      const auto cells = platform::text::Split(body, ',');
      // The group id must be present, while the two team ids may be empty.
      if ((read = cells.size() == 3 && !cells[0].empty())) {
        dSuplantaciones.Set(std::string(cells[0]), {std::string(cells[1]), std::string(cells[2])});
      }
    } else {
      read = false;
    }
    return read;
  });
  // Without a group no stage is under way, so unplayed fixtures are dropped. This comes before the
  // cursor check because it shortens the list.
  if (idGrupoActual.empty()) std::erase_if(lEncuentros, [](const Encuentro& e) { return !e.bJugado; });
  if (index < -1 || index >= static_cast<int>(lEncuentros.size())) {
    Debugger::LogWarning(DebugTags::LOAD, "Calendario.txt: the cursor is outside the fixtures");
    // With six fixtures a cursor of 9 becomes 5; with none, -1 is the only value left.
    index = std::clamp(index, -1, static_cast<int>(lEncuentros.size()) - 1);
  }
  if (!idEquipo.empty() && WorldLacksTeam(idEquipo)) {
    // Nothing of it can be played; rebuilding it for the same team would empty the store at every start.
    Debugger::LogWarning(DebugTags::LOAD,
                         "Calendario.txt names the team " + Printable(idEquipo) +
                             ", which the world does not have: a new calendar for the player's team");
    const PlayerMNG* player = GetGameObject().GetComponent<PlayerMNG>();
    std::string playerTeam = player ? player->getEquipo() : std::string{};
    // If the world lacks the player's team too, the id becomes empty and CreateCalendario saves a
    // calendar without fixtures.
    if (WorldLacksTeam(playerTeam)) playerTeam.clear();
    CreateCalendario(playerTeam);
    return;
  }
  if (idGrupoActual.empty()) {
    // A team without a group has no stage yet, so its campaign is built now.
    if (!idEquipo.empty()) CreateCalendario(std::string(idEquipo));
    return;
  }
  CatchUpWithStore();
}

bool Calendario::WorldLacksTeam(std::string_view id) const {
  // A world that failed its load tells nothing about the calendar, and nothing is rebuilt on it.
  const bool whole = !platform::Resources::Current().Broken();
  const Data* data = oInfoData.Get();
  // False also covers the case where nothing can be said, because there is no data or the
  // resources are broken. Only true is a definite answer.
  return data && whole && !data->dEquipos.Find(id);
}

void Calendario::CatchUpWithStore() {
  const Ranking* ranking = oRanking.Get();
  if (!ranking) return;
  const auto& grupos = ranking->ListGrupos();
  if (std::find(grupos.begin(), grupos.end(), idGrupoActual) == grupos.end()) {
    // The store holds a campaign this calendar never saw: it was being created anew.
    Debugger::LogWarning(DebugTags::LOAD,
                         "Calendario: the store is of another campaign; the calendar starts it again");
    CreateCalendario(std::string(idEquipo));
    return;
  }
  // The store reaches the disk first, so a restart between the two saves finds it one result
  // ahead, never more: a store further ahead holds results that were never played.
  const Encuentro* e = Current();
  if (!e || e->bJugado || bGameOver || bWinGame) return;
  const std::vector<Encuentro> stored = ranking->ListEncuentrosEquipo(e->sGrupo, idEquipo);
  const auto copy =
      std::find_if(stored.begin(), stored.end(), [&](const Encuentro& s) { return SameFixture(s, *e); });
  if (copy == stored.end() || !copy->bJugado) return;
  Debugger::LogWarning(DebugTags::GAME_MANAGER, "Calendario: taking over the result the store already holds");
  // Going through ApplyOwnResult updates the standings and the cursor as after a normal match, and
  // may even generate the next stage, without recording the result in the store again.
  ApplyOwnResult(copy->iGolesLocal, copy->iGolesVisit, copy->iPenaltisLocal, copy->iPenaltisVisit,
                 copy->iResolucion);
  SaveData();
}

void Calendario::SaveData() {
  std::string text;
  text += "gameOver," + FormatBool(bGameOver) + "\n";
  text += "winGame," + FormatBool(bWinGame) + "\n";
  text += "equipo," + idEquipo + "\n";
  text += "competicion," + idCompeticionActual + "\n";
  text += "grupo," + idGrupoActual + "\n";
  text += "ronda," + FormatInt(rondaActual) + "\n";
  text += "index," + FormatInt(index) + "\n";
  text += "jornadasAcumuladas," + FormatInt(jornadasAcumuladas) + "\n";
  // The outcome of an ended campaign must survive a restart before it is settled.
  text += "gameOverTemp," + FormatBool(bGameOverTemp) + "\n";
  text += "gameWinTemp," + FormatBool(bGameWinTemp) + "\n";
  // The cursor was written above as a position, so this sort must leave the fixtures in the order
  // the cursor was set for.
  SortEncuentros(lEncuentros);
  // No line break is added here or for the standings below, so ConvertToLineCSV has to end its
  // text with one.
  for (const Encuentro& e : lEncuentros) text += "encuentro," + e.ConvertToLineCSV();
  for (const auto& [grupo, row] : dPuntuaciones) text += "puntuacion," + row.ConvertToLineCSV();
  // Ids are written without escaping. One that contains a comma would give more than three cells,
  // and the loader would refuse the line.
  for (const auto& [grupo, pair] : dSuplantaciones)
    text += "suplantacion," + grupo + "," + pair[0] + "," + pair[1] + "\n";
  text += "\n";
  if (!platform::DataFolder::Current().Write(kSaveFile, text)) {
    Debugger::LogError(DebugTags::LOAD, "Calendario.txt could not be saved");
  }
}

void Calendario::ResetData() {
  auto& folder = platform::DataFolder::Current();
  // Without a file nothing is reset, not even the memory.
  if (!folder.Exists(kSaveFile)) return;
  folder.Delete(kSaveFile);
  // A new career counts its matchdays from nothing: the memory goes with the file.
  ClearCampaign();
  idEquipo.clear();
  idCompeticionActual.clear();
  jornadasAcumuladas = 0;
  bGameOverTemp = bGameWinTemp = false;
  // The members are cleared before this call because a start that finds nothing to load leaves
  // them as they are.
  StartCalendario();
}
