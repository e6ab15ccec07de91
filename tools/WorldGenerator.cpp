/*
 * Turns the text of a world description into three tables: the groups, their target standings and
 * the matchday templates. GenerateWorld walks the description line by line and hands group and
 * knockout lines to a Generator, which appends to one GeneratedWorld and gathers errors without
 * stopping. The listed team order of each group is remembered, so a knockout line can only name
 * places in groups above it. Scores come from the shared Random stream, so a group line added or
 * moved changes the draws of the lines after it, up to the next seed line.
 */
#include "tools/WorldGenerator.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "foundation/Equipo.h"
#include "foundation/Puntuacion.h"
#include "platform/core/Random.h"
#include "platform/core/Text.h"

namespace content {
namespace {

using platform::Random;
namespace text = platform::text;

struct Score {
  int home = 0;
  int away = 0;
};

struct GroupSpec {
  std::string id, name, competicion;
  int ronda = 1;
  int toPass = 0;
  std::vector<std::string> teams;  // in final order
};

// The table a set of single-leg results gives, rows in the group's listed order.
std::vector<Puntuacion> TableOf(const GroupSpec& group, const std::vector<std::vector<Score>>& results) {
  std::vector<Puntuacion> rows;
  for (const std::string& team : group.teams) rows.emplace_back(group.id, team);
  const std::size_t n = rows.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      // Only cells with i < j are read: results[i][j] is the match of team i against the
      // lower-listed team j, with i's goals as home. A 2-1 there is added as 2-1 to row i and as
      // 1-2 to row j.
      const Score s = results[i][j];
      for (auto [me, mine, theirs] : {std::tuple{i, s.home, s.away}, std::tuple{j, s.away, s.home}}) {
        rows[me].SumarPartido(mine, theirs);
      }
    }
  }
  return rows;
}

// The results give exactly the listed order, and no two rows are equal on every sort key (the
// simulation only lets equal rows draw, and a player who takes a place takes that row).
bool KeepsOrder(const GroupSpec& group, std::vector<Puntuacion> rows) {
  // rows is a copy, so sorting it leaves the caller's table alone. Equal rows end up as
  // neighbours, so comparing each row with the one before it is enough to find them.
  SortPuntuaciones(rows);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].IdEquipo() != group.teams[i]) return false;
    if (i > 0 && rows[i].CompareTo(&rows[i - 1]) == 0) return false;
  }
  return true;
}

// The loser's goals stay below the winner's, so this never gives a draw: a winner with 2 leaves 0
// or 1 for the loser. Knockout relies on that to send exactly one side through.
Score WinFor(bool homeWins) {
  const int winner = Random::IntInclusive(1, 3);
  const int loser = Random::IntInclusive(0, winner - 1);
  return homeWins ? Score{winner, loser} : Score{loser, winner};
}

// Starts from every side beating all the sides below it, then tries random draws, upsets and other
// scores, keeping each one that leaves the final order as listed.
std::vector<Puntuacion> TargetTable(const GroupSpec& group) {
  const std::size_t n = group.teams.size();
  std::vector<std::vector<Score>> results(n, std::vector<Score>(n));
  // Place i starts with n - 1 - i wins: 3, 2, 1 and 0 for four teams. This table stands if no
  // later try is accepted.
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) results[i][j] = WinFor(true);
  }
  // Four teams have six matches and get 4 * 4 * 20 = 320 tries.
  const int tries = static_cast<int>(n * n) * 20;
  for (int t = 0; t < tries; ++t) {
    // i stops before the last team so that j, drawn from the teams below i, has at least one
    // value. This needs two teams or more, which ParseGroup ensures.
    const auto i = static_cast<std::size_t>(Random::IntExclusive(0, static_cast<int>(n) - 1));
    const auto j =
        static_cast<std::size_t>(Random::IntExclusive(static_cast<int>(i) + 1, static_cast<int>(n)));
    const Score before = results[i][j];
    const int kind = Random::IntExclusive(0, 100);
    // Kinds below 25 are draws from 0-0 to 2-2, 25 to 39 are wins for the lower-listed side, and
    // 40 and up give the higher-listed side a win with a new score.
    if (kind < 25) {
      const int goals = Random::IntInclusive(0, 2);
      results[i][j] = {goals, goals};
    } else {
      results[i][j] = WinFor(kind >= 40);
    }
    // The whole table is added up again for each try, because one score changes two rows and
    // either may move past a third.
    if (!KeepsOrder(group, TableOf(group, results))) results[i][j] = before;
  }
  std::vector<Puntuacion> rows = TableOf(group, results);
  SortPuntuaciones(rows);
  // The mark follows the place, so it is set after the sort: with toPass 2, rows 0 and 1 get it.
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].Clasificado(static_cast<int>(i) < group.toPass);
  return rows;
}

// Matchdays by the circle method: team 1 stays and plays every matchday, home and away in turn;
// the return legs follow all first legs with home and away swapped.
std::string Templates(int size) {
  // For size 4 the circle 1,2,3,4 gives 1-4;3-2, then 1,4,2,3 gives 3-1;4-2, and 1,3,4,2 gives
  // 1-2;4-3. That is all six pairs in three matchdays.
  std::vector<int> circle;
  for (int t = 1; t <= size; ++t) circle.push_back(t);
  std::vector<std::vector<std::pair<int, int>>> firstLegs;
  for (int round = 0; round < size - 1; ++round) {
    std::vector<std::pair<int, int>> pairs;
    for (int k = 0; k < size / 2; ++k) {
      int home = circle[static_cast<std::size_t>(k)];
      int away = circle[static_cast<std::size_t>(size - 1 - k)];
      // Team 1 stays at k = 0, so it is at home in even rounds and away in odd ones. For size 2
      // this puts it at home in the first leg, as the world validator demands.
      if ((round + k) % 2 == 1) std::swap(home, away);
      pairs.emplace_back(home, away);
    }
    firstLegs.push_back(pairs);
    std::rotate(circle.begin() + 1, circle.end() - 1, circle.end());
  }
  std::string out;
  int jornada = 1;
  for (int leg = 0; leg < 2; ++leg) {
    for (const auto& pairs : firstLegs) {
      std::string cell;
      for (const auto& [home, away] : pairs) {
        if (!cell.empty()) cell += ';';
        cell += leg == 0 ? text::FormatInt(home) + "-" + text::FormatInt(away)
                         : text::FormatInt(away) + "-" + text::FormatInt(home);
      }
      // jornada counts on through both legs: size 4 starts with 4,1,0,1-4;3-2 and its return is
      // 4,4,1,4-1;2-3.
      out += text::FormatInt(size) + "," + text::FormatInt(jornada++) + "," + text::FormatInt(leg) + "," +
             cell + "\n";
    }
  }
  return out;
}

// Rows that Equipo refuses are passed over without an error, so their teams show up later as
// unknown. For a repeated id the last row counts.
std::map<std::string, int, std::less<>> Strengths(std::string_view equipos) {
  std::map<std::string, int, std::less<>> strengths;
  for (const auto& row : text::SplitTable(equipos, "id")) {
    if (const auto team = Equipo::FromCells(row)) strengths[team->id] = team->strength;
  }
  return strengths;
}

// Cell 0 is the word "group"; then come id, name, competition, round, places and the teams parted
// by spaces. Doubled spaces are harmless, as empty pieces are dropped.
std::optional<GroupSpec> ParseGroup(const std::vector<std::string_view>& cells) {
  if (cells.size() != 7) return std::nullopt;
  const auto ronda = text::ParseInt(cells[4]);
  const auto toPass = text::ParseInt(cells[5]);
  if (!ronda || !toPass) return std::nullopt;
  GroupSpec group{std::string(cells[1]), std::string(cells[2]), std::string(cells[3]), *ronda, *toPass, {}};
  for (const std::string_view team : text::Split(cells[6], ' ')) {
    if (!team.empty()) group.teams.emplace_back(team);
  }
  if (group.id.empty() || group.teams.size() < 2) return std::nullopt;
  return group;
}

class Generator {
 public:
  explicit Generator(std::string_view equipos) : strengths_(Strengths(equipos)) {}

  // Errors here do not stop the group from being written, so one run can report several; a caller
  // must look at the errors before using the text.
  void Group(const GroupSpec& group) {
    for (const std::string& team : group.teams) {
      if (!strengths_.contains(team)) Error("group " + group.id + ": unknown team " + team);
    }
    if (group.teams.size() % 2 != 0) Error("group " + group.id + ": an odd number of teams leaves byes");
    sizes_.insert(static_cast<int>(group.teams.size()));
    WriteGroup(group);
    for (const Puntuacion& row : TargetTable(group)) world_.clasificaciones += row.ConvertToLineCSV();
    finalOrder_[group.id] = group.teams;
  }

  // Each round's ties are named competition + round + letter; the winners meet in pairs in the next.
  void Knockout(std::string_view competicion, std::string_view ties) {
    std::vector<std::pair<std::string, std::string>> round;
    for (const std::string_view tie : text::Split(ties, ' ')) {
      if (tie.empty()) continue;
      const auto sides = text::Split(tie, '-');
      const auto home = sides.size() == 2 ? Place(sides[0]) : std::nullopt;
      const auto away = sides.size() == 2 ? Place(sides[1]) : std::nullopt;
      if (!home || !away) {
        Error("knockout " + std::string(competicion) + ": bad tie " + std::string(tie));
        return;
      }
      round.emplace_back(*home, *away);
    }
    // Each round halves the ties, so only a power of two comes down to one final. Six ties fail,
    // as 6 & 5 is 4; eight pass, as 8 & 7 is 0.
    if (round.empty() || (round.size() & (round.size() - 1)) != 0) {
      Error("knockout " + std::string(competicion) + ": the first round needs a power of two of ties");
      return;
    }
    sizes_.insert(2);
    for (int ronda = 1; !round.empty(); ++ronda) {
      std::vector<std::string> winners;
      for (std::size_t t = 0; t < round.size(); ++t) {
        const auto& [home, away] = round[t];
        // Tie 2 of round 1 in competition 9 gets the id 91C and the name C.
        const GroupSpec tie{std::string(competicion) + text::FormatInt(ronda) + static_cast<char>('A' + t),
                            std::string(1, static_cast<char>('A' + t)),
                            std::string(competicion),
                            ronda,
                            1,
                            {home, away}};
        // The stronger side goes through, and the home side when both are equal; only the score is
        // random.
        const bool homeWins = Strength(home) >= Strength(away);
        const Score score = WinFor(homeWins);
        WriteGroup(tie);
        for (const auto& [team, mine, theirs] :
             {std::tuple{home, score.home, score.away}, std::tuple{away, score.away, score.home}}) {
          Puntuacion row(tie.id, team);
          row.gf = mine;
          row.gc = theirs;
          (mine > theirs ? row.pg : row.pp) = 1;
          row.Clasificado(mine > theirs);
          world_.clasificaciones += row.ConvertToLineCSV();
        }
        winners.push_back(homeWins ? home : away);
      }
      round.clear();
      // Neighbouring winners meet, so those of ties A and B play tie A of the next round. After
      // the final a single winner makes no pair, round stays empty and the loop ends.
      for (std::size_t w = 0; w + 1 < winners.size(); w += 2) round.emplace_back(winners[w], winners[w + 1]);
    }
  }

  void Error(std::string message) { world_.errors.push_back(std::move(message)); }

  // Moves the result out, so a Generator is finished once. sizes_ is a set, which gives one block
  // of templates per size, in rising order.
  GeneratedWorld Finish() {
    world_.grupos = "id,name,competition,round,teams,toPass\n" + world_.grupos;
    world_.clasificaciones = "id,group,team,played,won,drawn,lost,for,against,difference,points,qualified\n" +
                             world_.clasificaciones;
    world_.plantilla = "nEquipos,jornada,vuelta,partidos\n";
    for (const int size : sizes_) world_.plantilla += Templates(size);
    return std::move(world_);
  }

 private:
  void WriteGroup(const GroupSpec& group) {
    world_.grupos +=
        group.id + "," + group.name + "," + group.competicion + "," + text::FormatInt(group.ronda) + "," +
        text::FormatInt(static_cast<int>(group.teams.size())) + "," + text::FormatInt(group.toPass) + "\n";
  }

  // "8A:1" is the team placed first in group 8A.
  std::optional<std::string> Place(std::string_view cell) const {
    const auto parts = text::Split(cell, ':');
    if (parts.size() != 2) return std::nullopt;
    const auto group = finalOrder_.find(parts[0]);
    const auto place = text::ParseInt(parts[1]);
    if (group == finalOrder_.end() || !place || *place < 1 ||
        *place > static_cast<int>(group->second.size())) {
      return std::nullopt;
    }
    return group->second[static_cast<std::size_t>(*place - 1)];
  }

  int Strength(const std::string& team) const {
    const auto found = strengths_.find(team);
    return found == strengths_.end() ? 0 : found->second;
  }

  std::map<std::string, int, std::less<>> strengths_;
  std::map<std::string, std::vector<std::string>, std::less<>> finalOrder_;
  std::set<int> sizes_;
  GeneratedWorld world_;
};

}  // namespace

GeneratedWorld GenerateWorld(std::string_view description, std::string_view equipos) {
  // The caller's random sequence is put back at the end, so generating a world does not disturb
  // it. Output repeats from run to run only if a seed line comes before the first group or
  // knockout line.
  const Random::State saved = Random::GetState();
  Generator generator(equipos);
  for (const std::string_view line : text::SplitRows(description)) {
    const std::string_view row = text::Trim(line);
    if (row.empty() || row.front() == '#') continue;
    const std::vector<std::string_view> cells = text::Split(row, ',');
    if (cells[0] == "seed" && cells.size() == 2) {
      const auto seed = text::ParseInt64(cells[1]);
      if (seed)
        Random::Seed(static_cast<std::uint64_t>(*seed));
      else
        generator.Error("bad seed: " + std::string(row));
    } else if (cells[0] == "group") {
      if (const auto group = ParseGroup(cells))
        generator.Group(*group);
      else
        generator.Error("bad group line: " + std::string(row));
    } else if (cells[0] == "knockout" && cells.size() == 3) {
      generator.Knockout(cells[1], cells[2]);
    } else {
      generator.Error("unknown line: " + std::string(row));
    }
  }
  GeneratedWorld world = generator.Finish();
  Random::SetState(saved);
  return world;
}

}  // namespace content
