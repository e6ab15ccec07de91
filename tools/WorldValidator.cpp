/*
 * Checks the world's data tables against each other and returns every problem found as a line of
 * text. Validator first reads the assets into maps keyed by id, then runs checks that look across
 * them: competitions, groups with their standings and matchday templates, the knockout bracket,
 * the path of teams from stage to stage, and the localized texts. The maps are filled in an order
 * where each table finds the ones it refers to already loaded. Nothing stops at the first problem,
 * so one bad row can be reported again by a later check that misses it.
 */
#include "tools/WorldValidator.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "foundation/Competicion.h"
#include "foundation/Continente.h"
#include "foundation/Data.h"
#include "foundation/Equipo.h"
#include "foundation/Grupo.h"
#include "foundation/Plantilla.h"
#include "foundation/Puntuacion.h"
#include "platform/core/Csv.h"
#include "platform/core/Text.h"

namespace content {
namespace {

namespace text = platform::text;
using Row = std::vector<std::string_view>;

// A file that cannot be opened gives an empty string, the same as an empty file; it then shows up
// as missing rows in the checks.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string Joined(const Row& row) {
  std::string line;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i) line += ',';
    line += row[i];
  }
  return line;
}

// The words the stage descriptions and the match screen put around the world's own names.
constexpr const char* kStageWords[] = {"amistoso",    "ronda", "grupo",     "octavos",      "cuartos",
                                       "semifinales", "final", "nuevafase", "partidospara", "Sub17",
                                       "Sub19",       "Sub21", "Sub23",     "WorldStar"};

// A stage is one round of one competition.
using Stage = std::pair<std::string, int>;

// Round 2 of competition 9 is written 9/2.
std::string StageName(const Stage& stage) { return stage.first + "/" + text::FormatInt(stage.second); }

// Made for a single Run, which moves the problems out. It keeps a reference to the assets, so they
// must outlive it.
class Validator {
 public:
  explicit Validator(const WorldAssets& world) : world_(world) {}

  std::vector<std::string> Run() {
    // Teams look up continents, and standings rows look up groups and teams, so these reads must
    // keep this order. The checks after them change none of the maps, so their order only decides
    // the order of the problems.
    ReadContinentes();
    ReadEquipos();
    ReadCompeticiones();
    ReadGrupos();
    ReadClasificaciones();
    ReadPlantilla();
    CheckCompeticiones();
    CheckGrupos();
    CheckKnockout();
    CheckChain();
    CheckTexts();
    return std::move(problems_);
  }

 private:
  void Problem(std::string message) { problems_.push_back(std::move(message)); }

  // Every row of an asset, headers left out; rows the game's own reader refuses are problems.
  template <class Record>
  std::vector<Record> ReadRows(std::string_view asset, const std::string& source, std::string_view header,
                               const std::function<std::optional<Record>(const Row&)>& parse) {
    // A refused row is reported and left out, so the checks that follow see only records that
    // could be read. The cells in a Row are views into source.
    std::vector<Record> records;
    for (const Row& row : text::SplitTable(source, header)) {
      if (auto record = parse(row))
        records.push_back(std::move(*record));
      else
        Problem(std::string(asset) + ": damaged row: " + Joined(row));
    }
    return records;
  }

  // For records whose type has a FromCells and whose header row starts with "id".
  template <class Record>
  std::vector<Record> ReadRecords(std::string_view asset, const std::string& source) {
    return ReadRows<Record>(asset, source, "id", [](const Row& row) { return Record::FromCells(row); });
  }

  template <class Record>
  void Index(std::string_view asset, const std::vector<Record>& records,
             std::map<std::string, Record, std::less<>>& out) {
    for (const Record& record : records) {
      // emplace does not overwrite, so the first row with an id is the one all later checks use.
      if (!out.emplace(record.id, record).second) Problem(std::string(asset) + ": repeated id " + record.id);
    }
  }

  void ReadContinentes() {
    Index("Data_Continentes", ReadRecords<Continente>("Data_Continentes", world_.continentes), continentes_);
  }

  void ReadEquipos() {
    // The loop is written out here because the checks below need the raw cells of the row as well
    // as the record: the exact word in cell 5 and the kit colours.
    for (const Row& row : text::SplitTable(world_.equipos, "id")) {
      const std::optional<Equipo> team = Equipo::FromCells(row);
      if (!team) {
        Problem("Data_Equipos: damaged row: " + Joined(row));
        continue;
      }
      if (!equipos_.emplace(team->id, *team).second) Problem("Data_Equipos: repeated id " + team->id);
      // Only the upper-case word makes a team a candidate for the display mapping.
      if (team->bEnabled && row[5] != "TRUE")
        Problem("Data_Equipos: team " + team->id + " must be enabled as TRUE");
      if (team->strength < 0 || team->strength > 100)
        Problem("Data_Equipos: team " + team->id + " has a strength outside 0-100");
      if (!continentes_.contains(team->idContinente)) {
        Problem("Data_Equipos: team " + team->id + " names unknown continent " + team->idContinente);
      }
      if (!Equipo::KitsRead(row)) Problem("Data_Equipos: team " + team->id + " has a damaged kit colour");
    }
    // Counted after all rows are in, over the map, so a repeated id cannot count twice.
    const auto strong = std::count_if(equipos_.begin(), equipos_.end(), [](const auto& team) {
      return team.second.bEnabled && team.second.strength >= 80;
    });
    if (strong < 2)
      Problem("Data_Equipos: friendlies need at least two enabled teams of strength 80 or more");
  }

  void ReadCompeticiones() {
    Index("Data_Competiciones", ReadRecords<Competicion>("Data_Competiciones", world_.competiciones),
          competiciones_);
  }

  // orden_ gets an id only when its group entered grupos_, so looking up its ids with at() cannot
  // fail, and no group is walked twice.
  void ReadGrupos() {
    for (const Grupo& grupo : ReadRecords<Grupo>("Data_Grupos", world_.grupos)) {
      if (!grupos_.emplace(grupo.id, grupo).second) {
        Problem("Data_Grupos: repeated id " + grupo.id);
        continue;
      }
      orden_.push_back(grupo.id);
    }
  }

  void ReadClasificaciones() {
    const auto rows = ReadRows<Puntuacion>("Data_Clasificaciones", world_.clasificaciones, "id",
                                           [](const Row& row) { return Puntuacion::FromCells(row); });
    // Rows of unknown groups, unknown or disabled teams and repeated teams never reach tablas_.
    // Such a row is reported here, and its group may be reported again by CheckTable for having
    // too few rows.
    for (const Puntuacion& row : rows) {
      const auto grupo = grupos_.find(row.IdGrupo());
      if (grupo == grupos_.end()) {
        Problem("Data_Clasificaciones: row of unknown group " + row.IdGrupo());
        continue;
      }
      const auto team = equipos_.find(row.IdEquipo());
      if (team == equipos_.end() || !team->second.bEnabled) {
        Problem("Data_Clasificaciones: group " + row.IdGrupo() + " lists unknown or disabled team " +
                row.IdEquipo());
        continue;
      }
      auto& list = tablas_[row.IdGrupo()];
      if (std::any_of(list.begin(), list.end(),
                      [&](const Puntuacion& p) { return p.IdEquipo() == row.IdEquipo(); })) {
        Problem("Data_Clasificaciones: group " + row.IdGrupo() + " lists " + row.IdEquipo() + " twice");
        continue;
      }
      list.push_back(row);
    }
  }

  void ReadPlantilla() {
    const auto jornadas =
        ReadRows<PlantillaPartidos>("Data_Plantilla", world_.plantilla, "nEquipos",
                                    [](const Row& row) { return PlantillaPartidos::FromCells(row); });
    // Kept in a Plantilla so that CheckTemplates can ask for the matchdays of one group size.
    plantilla_.lPlantilla = jornadas;
  }

  void CheckCompeticiones() {
    for (const auto& [id, c] : competiciones_) {
      // Knockout tie ids such as 92C put the competition in the first character and the round in
      // the second, which works only while the competition is one digit.
      if (id.size() != 1 || !text::ParseInt(id))
        Problem("Data_Competiciones: id " + id + " must be one digit");
      if (c.rondas < 1) Problem("Data_Competiciones: competition " + id + " has no rounds");
      // The bracket checked in CheckKnockout has four rounds, 91 to 94.
      if (c.tipo == Data::COMPETICION_ELIMINATORIA && c.rondas > 4) {
        Problem("Data_Competiciones: knockout " + id + " has more than four rounds");
      }
      if (!c.next.empty() && !competiciones_.contains(c.next)) {
        Problem("Data_Competiciones: competition " + id + " is followed by unknown " + c.next);
      }
      // Following `next` must end; a cycle would never finish a campaign.
      std::set<std::string> seen{id};
      // The walk starts with id itself as seen: for 1 followed by 2 followed by 1, the second step
      // finds 1 again and reports the cycle. Each step adds a new id or stops, so the walk ends.
      // An unknown follower also ends it, having been reported above or at its own competition.
      for (std::string at = c.next; !at.empty();) {
        if (!seen.insert(at).second) {
          Problem("Data_Competiciones: competition " + id + " leads into a cycle");
          break;
        }
        const auto found = competiciones_.find(at);
        at = found == competiciones_.end() ? std::string{} : found->second.next;
      }
    }
    // CheckChain takes a team's continent id as the competition of its first stage, so each
    // continent needs a competition with the same id.
    for (const auto& [id, continente] : continentes_) {
      if (!competiciones_.contains(id))
        Problem("Data_Continentes: continent " + id + " has no competition of its id");
    }
  }

  const Competicion* CompeticionOf(const Grupo& grupo) const {
    const auto found = competiciones_.find(grupo.competicion);
    return found == competiciones_.end() ? nullptr : &found->second;
  }

  // The matches each team must have behind it in a finished table. Four teams make 3 matches each,
  // or 6 in a COMPETICION_GRUPOS_2 group; a knockout tie counts as one.
  int MatchesPlayed(const Competicion& c, int equipos) const {
    if (c.tipo == Data::COMPETICION_ELIMINATORIA) return 1;
    return (c.tipo == Data::COMPETICION_GRUPOS_2 ? 2 : 1) * (equipos - 1);
  }

  // Works on a sorted copy, so tablas_ keeps its row order. A group without rows gives an empty
  // list.
  std::vector<Puntuacion> Standings(const std::string& idGrupo) const {
    const auto found = tablas_.find(idGrupo);
    std::vector<Puntuacion> rows = found == tablas_.end() ? std::vector<Puntuacion>{} : found->second;
    SortPuntuaciones(rows);
    return rows;
  }

  // The teams a group's target table sends to the next stage.
  std::vector<std::string> Qualifiers(const Grupo& grupo) const {
    // Chosen by place and nToPass, not by the qualified marks in the rows; CheckTable reports
    // marks that disagree with the places.
    std::vector<std::string> teams;
    for (const Puntuacion& row : Standings(grupo.id)) {
      if (static_cast<int>(teams.size()) < grupo.nToPass) teams.push_back(row.IdEquipo());
    }
    return teams;
  }

  void CheckGrupos() {
    std::set<int> sizes;
    std::string lastContinental, firstOther;
    for (const std::string& id : orden_) {
      const Grupo& grupo = grupos_.at(id);
      const Competicion* c = CompeticionOf(grupo);
      if (!c) {
        Problem("Data_Grupos: group " + id + " names unknown competition " + grupo.competicion);
        // Without its competition the group's round and match counts cannot be judged, so the rest
        // is skipped.
        continue;
      }
      if (grupo.nRonda < 1 || grupo.nRonda > c->rondas)
        Problem("Data_Grupos: group " + id + " has a round outside its competition");
      if (grupo.nToPass < 1 || grupo.nToPass > grupo.nEquipos)
        Problem("Data_Grupos: group " + id + " sends an impossible number of teams through");
      // The greatest continental id and the smallest other id are enough: if the first sorts
      // before the second, every continental id sorts before every other one. With 6C and 7A the
      // order holds; a continental 7B beside a world-cup 7A breaks it. The ids are compared as
      // text.
      if (continentes_.contains(grupo.competicion))
        lastContinental = std::max(lastContinental, id);
      else if (firstOther.empty() || id < firstOther)
        firstOther = id;
      sizes.insert(grupo.nEquipos);
      CheckTable(grupo, *c);
    }
    // The standings tabs find the qualifying table and the world-cup tables by the order of the ids.
    if (!lastContinental.empty() && !firstOther.empty() && lastContinental >= firstOther) {
      Problem("Data_Grupos: continental group " + lastContinental + " does not sort before world-cup group " +
              firstOther);
    }
    // Groups of the same size share their templates, so each size is checked once.
    for (const int size : sizes) CheckTemplates(size);
  }

  void CheckTable(const Grupo& grupo, const Competicion& c) {
    const std::string where = "Data_Clasificaciones: group " + grupo.id;
    const std::vector<Puntuacion> rows = Standings(grupo.id);
    // With a row missing or too many, the places and totals below would be wrong as well, so only
    // the count is reported.
    if (static_cast<int>(rows.size()) != grupo.nEquipos) {
      Problem(where + " has " + text::FormatInt(static_cast<int>(rows.size())) + " rows for " +
              text::FormatInt(grupo.nEquipos) + " teams");
      return;
    }
    long long won = 0, lost = 0, goalsFor = 0, goalsAgainst = 0;
    bool marksRight = true;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Puntuacion& row = rows[i];
      won += row.pg;
      lost += row.pp;
      goalsFor += row.gf;
      goalsAgainst += row.gc;
      // PartidosJugados is compared with what the competition type demands, so a draw in a
      // knockout counts as a match here and is caught by the win check below.
      if (row.PartidosJugados() != MatchesPlayed(c, grupo.nEquipos))
        Problem(where + ": " + row.IdEquipo() + " has played the wrong number of matches");
      // The rows are sorted, so two that compare equal stand next to each other. Level rows would
      // leave their order, and perhaps who qualifies, undecided.
      if (i > 0 && row.CompareTo(&rows[i - 1]) == 0)
        Problem(where + ": " + row.IdEquipo() + " is level with " + rows[i - 1].IdEquipo() +
                " on every count");
      // Gathered over all rows, so one wrong mark gives one problem for the group and not one for
      // each row it shifts.
      marksRight = marksRight && row.Clasificado() == (static_cast<int>(i) < grupo.nToPass);
      if (c.tipo == Data::COMPETICION_ELIMINATORIA && row.Clasificado() &&
          (row.pg != 1 || row.gf <= row.gc)) {
        Problem(where + ": the tie is not won by the side that goes through");
      }
    }
    if (!marksRight) Problem(where + ": the qualified marks are not the first places");
    // Each win is another side's loss and each goal scored is conceded by another side, so over a
    // whole group the sums must be equal. A 2-1 adds 1 to both won and lost, and 3 to both goal
    // sums.
    if (won != lost) Problem(where + ": wins and losses do not match");
    if (goalsFor != goalsAgainst) Problem(where + ": goals for and against do not match");
  }

  void CheckTemplates(int size) {
    const std::string where = "Data_Plantilla: size " + text::FormatInt(size);
    const std::vector<PlantillaPartidos> jornadas = plantilla_.getListJornadas(size);
    // Leaving here also keeps front() below from being called on an empty list.
    if (jornadas.empty()) {
      Problem(where + " has no matchdays");
      return;
    }
    if (size % 2 != 0) Problem(where + " is odd, so team 1 would sit out matchdays");
    bool returnLegSeen = false;
    std::map<int, std::set<std::pair<int, int>>> pairsByLeg;
    for (std::size_t k = 0; k < jornadas.size(); ++k) {
      const PlantillaPartidos& jornada = jornadas[k];
      // Matchday k of the list must carry the number k + 1, so a gap, a repeat or a wrong order is
      // reported.
      if (jornada.jornada != static_cast<int>(k) + 1)
        Problem(where + ": matchdays are not numbered from 1 in a row");
      // All first legs must come before all return legs: for size 4, matchdays 1 to 3 and then 4
      // to 6.
      if (jornada.idaVuelta == 1)
        returnLegSeen = true;
      else if (returnLegSeen)
        Problem(where + ": a first-leg matchday follows a return leg");
      std::set<int> playing;
      for (const TuplaPartido& partido : jornada.lPartidos) {
        const int home = partido.EquipoLocal, away = partido.EquipoVisit;
        // playing starts empty on every matchday. Inserting a team that is already there fails,
        // which catches a team in two matches, and the first test catches one set against itself.
        if (home == away || !playing.insert(home).second || !playing.insert(away).second) {
          Problem(where + ": matchday " + text::FormatInt(jornada.jornada) + " plays a team twice");
        }
        // minmax puts the smaller number first, so 0-3 and 3-0 are the same pair. They may both
        // occur, but only in different legs.
        if (!pairsByLeg[jornada.idaVuelta].insert(std::minmax(home, away)).second) {
          Problem(where + ": a pair meets twice in one leg");
        }
      }
      // Teams are numbered from 0 in the parsed matches, so team 1 of the messages is 0 here.
      if (!playing.contains(0))
        Problem(where + ": team 1 does not play matchday " + text::FormatInt(jornada.jornada));
    }
    // Size 4 has 4 * 3 / 2 = 6 pairs. As the repeats are reported above and each set holds a pair
    // once, a smaller count means that some pair does not meet in that leg.
    const std::size_t allPairs = static_cast<std::size_t>(size) * static_cast<std::size_t>(size - 1) / 2;
    for (const auto& [leg, pairs] : pairsByLeg) {
      if (pairs.size() != allPairs) Problem(where + ": a leg leaves pairs unplayed");
    }
    // A two-legged tie looks for the player's home fixture in the first leg.
    if (size == 2 && !jornadas.front().lPartidos.empty() &&
        jornadas.front().lPartidos.front().EquipoLocal != 0) {
      Problem(where + ": team 1 must be at home in the first leg");
    }
  }

  void CheckKnockout() {
    std::set<std::string> ties;
    for (const auto& [id, grupo] : grupos_) {
      const Competicion* c = CompeticionOf(grupo);
      if (c && c->tipo == Data::COMPETICION_ELIMINATORIA) ties.insert(id);
    }
    const std::set<std::string> bracket(Data::lGruposEliminatoria.begin(), Data::lGruposEliminatoria.end());
    // Compared as whole sets, so a missing tie and a knockout group outside the bracket are both
    // found.
    if (ties != bracket)
      Problem("Data_Grupos: the knockout ties must be exactly 91A-91H, 92A-92D, 93A, 93B and 94A");
    for (const std::string& id : Data::lGruposEliminatoria) {
      const auto found = grupos_.find(id);
      // A missing tie has already been reported by the set comparison.
      if (found == grupos_.end()) continue;
      const Grupo& tie = found->second;
      if (tie.nEquipos != 2 || tie.nToPass != 1)
        Problem("Data_Grupos: tie " + id + " must have two teams and one place");
      // The second character of the id is the round: for 92C, '2' - '0' is 2.
      if (tie.nRonda != id[1] - '0') Problem("Data_Grupos: tie " + id + " is in the wrong round");
    }
    // Tie k of a round is played by the winners of ties 2k and 2k+1 of the round before.
    CheckBracketRound({"91A", "91B", "91C", "91D", "91E", "91F", "91G", "91H"}, {"92A", "92B", "92C", "92D"});
    CheckBracketRound({"92A", "92B", "92C", "92D"}, {"93A", "93B"});
    CheckBracketRound({"93A", "93B"}, {"94A"});
  }

  // previous must hold two ties for each one in next. For 92B, k is 1, so its feeders are
  // previous[2] and previous[3], that is 91C and 91D.
  void CheckBracketRound(const std::vector<std::string>& previous, const std::vector<std::string>& next) {
    for (std::size_t k = 0; k < next.size(); ++k) {
      const auto tie = grupos_.find(next[k]);
      if (tie == grupos_.end()) continue;
      std::set<std::string> expected;
      for (const std::string& feeder : {previous[2 * k], previous[2 * k + 1]}) {
        const auto found = grupos_.find(feeder);
        // A missing feeder adds no team to expected, so a tie that lists both its sides is then
        // reported too.
        if (found == grupos_.end()) continue;
        for (const std::string& team : Qualifiers(found->second)) expected.insert(team);
      }
      std::set<std::string> listed;
      for (const Puntuacion& row : Standings(next[k])) listed.insert(row.IdEquipo());
      // Sets are compared, so it does not matter which side is listed first.
      if (listed != expected) {
        Problem("Data_Clasificaciones: tie " + next[k] + " is not played by the winners of " +
                previous[2 * k] + " and " + previous[2 * k + 1]);
      }
    }
  }

  // The next round of the same competition or, after its last round, round 1 of the competition
  // that follows. Empty when the last competition is over or the competition is unknown.
  std::optional<Stage> NextStage(const Stage& stage) const {
    const auto c = competiciones_.find(stage.first);
    if (c == competiciones_.end()) return std::nullopt;
    if (stage.second < c->second.rondas) return Stage{stage.first, stage.second + 1};
    if (c->second.next.empty()) return std::nullopt;
    return Stage{c->second.next, 1};
  }

  void CheckChain() {
    // Which groups of each stage list each team.
    std::map<Stage, std::map<std::string, std::vector<std::string>>> listings;
    for (const std::string& id : orden_) {
      const Grupo& grupo = grupos_.at(id);
      for (const Puntuacion& row : Standings(id))
        listings[{grupo.competicion, grupo.nRonda}][row.IdEquipo()].push_back(id);
    }
    for (const auto& [stage, teams] : listings) {
      for (const auto& [team, groups] : teams) {
        // A team may appear in many stages but in only one group of each.
        if (groups.size() > 1)
          Problem("Data_Grupos: " + team + " is listed twice in stage " + StageName(stage));
      }
    }
    for (const auto& [id, team] : equipos_) {
      if (!team.bEnabled) continue;
      const Stage first{team.idContinente, 1};
      // The [] adds an empty entry for a stage that lists nobody, so each enabled team of a
      // continent without groups is reported as missing.
      if (!listings[first].contains(id))
        Problem("Data_Clasificaciones: " + id + " is missing from the first round of its continent");
    }
    // Every qualifier goes on to exactly one group of the next stage, and no one else does.
    std::map<Stage, std::set<std::string>> sentOn;
    for (const std::string& id : orden_) {
      const Grupo& grupo = grupos_.at(id);
      const auto next = NextStage({grupo.competicion, grupo.nRonda});
      if (!next) continue;
      // Several groups, even of different competitions, can send teams to the same stage, so
      // sentOn is complete only when this loop has ended. The reverse check has to wait for the
      // loop below.
      for (const std::string& team : Qualifiers(grupo)) {
        sentOn[*next].insert(team);
        if (!listings[*next].contains(team)) {
          Problem("Data_Clasificaciones: " + team + " qualifies from " + id + " but has no group in stage " +
                  StageName(*next));
        }
      }
    }
    // Covers only stages that at least one group sends teams to; the first stages of the
    // continents are checked against the team table above.
    for (const auto& [stage, teams] : sentOn) {
      for (const auto& [team, groups] : listings[stage]) {
        if (!teams.contains(team))
          Problem("Data_Clasificaciones: " + team + " is listed in stage " + StageName(stage) +
                  " without qualifying for it");
      }
    }
  }

  void CheckTexts() {
    std::map<std::string, std::vector<std::string>, std::less<>> texts;
    std::size_t languages = 0;
    for (auto& row : platform::csv::Parse(world_.localization)) {
      if (row.empty()) continue;
      // The first row that is not empty is the header, and its length sets how many cells a full
      // row has, the key included. With no header at all languages stays 0, no key is found and
      // each one asked for is reported.
      if (languages == 0) {
        languages = row.size();
        continue;
      }
      // The key is copied before the row is moved into the map. When a key is repeated, the last
      // row counts.
      std::string key = row[0];
      texts[key] = std::move(row);
    }
    const auto check = [&](const std::string& key) {
      const auto found = texts.find(key);
      // A row counts as complete when it is as long as the header and has no empty cell.
      const bool complete = found != texts.end() && found->second.size() == languages &&
                            std::none_of(found->second.begin(), found->second.end(),
                                         [](const std::string& t) { return t.empty(); });
      if (!complete) Problem("Localization: " + key + " is not written in every language");
    };
    for (const auto& [id, c] : continentes_) check(c.tla);
    for (const auto& [id, team] : equipos_) {
      // Disabled teams may go without a text.
      if (team.bEnabled) check(team.tla);
    }
    // The record keeps the localized name only; the key is cell 1 of the row.
    for (const Row& row : text::SplitTable(world_.competiciones, "id")) {
      if (row.size() > 1) check(std::string(row[1]));
    }
    for (const char* word : kStageWords) check(word);
  }

  // The rows read from here are views into these strings, so the assets must stay unchanged while
  // the checks run.
  const WorldAssets& world_;
  std::vector<std::string> problems_;
  std::map<std::string, Continente, std::less<>> continentes_;
  std::map<std::string, Equipo, std::less<>> equipos_;
  std::map<std::string, Competicion, std::less<>> competiciones_;
  std::map<std::string, Grupo, std::less<>> grupos_;
  std::vector<std::string> orden_;  // group ids in row order
  // Rows by group id in file order, holding only those that ReadClasificaciones accepted;
  // Standings sorts a copy.
  std::map<std::string, std::vector<Puntuacion>, std::less<>> tablas_;
  Plantilla plantilla_;
};

}  // namespace

WorldAssets WorldAssets::Read(const std::filesystem::path& dataRoot) {
  const auto asset = [&](const char* name) { return ReadFile(dataRoot / (std::string(name) + ".txt")); };
  // The values are matched to the members by position, so this list must keep the order in which
  // WorldAssets declares them. The texts come from a .csv file, the other assets from .txt files.
  return {asset("Data_Continentes"),
          asset("Data_Equipos"),
          asset("Data_Competiciones"),
          asset("Data_Grupos"),
          asset("Data_Clasificaciones"),
          asset("Data_Plantilla"),
          ReadFile(dataRoot / "Localization.csv")};
}

std::vector<std::string> ValidateWorld(const WorldAssets& world) { return Validator(world).Run(); }

}  // namespace content
