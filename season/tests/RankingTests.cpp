/*
 * Exercises the season's ranking store through its public lists: standings rows, group fixtures,
 * friendlies, the knockout pre-draw and the text file that carries them. Most tests build a
 * StoreFixture, enter a group, then play, reset or rewind it and compare the store with counts
 * worked out from the number of teams. The group's data holds target rows that steer simulated
 * scores, while the store holds the live rows that results change. Where chance is involved, a
 * test either pins the seed or repeats the draw and checks a rule that must hold each time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "foundation/tests/GameLogCapture.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "season/tests/CampaignDriver.h"

namespace {

using platform::testing::TestWorld;

// The store of a campaign-less world, with group 1A entered for the listed teams.
struct StoreFixture {
  // Members are initialised in the order they are declared, so the world exists before the career
  // that uses it, and the career before the two references taken from it. Reordering the
  // declarations breaks this.
  StoreFixture() : career(world), ranking(*career.ranking), data(*career.data) {}

  // Matchdays are numbered from after + 1: the default 0 starts the group at matchday 1, and 3
  // starts it at matchday 4.
  void Enter(const std::vector<std::string>& teams, const std::string& grupo = "1A", int after = 0) {
    ranking.GenerateRankingGrupo(grupo, teams, after);
  }
  // The row the simulation steers towards, from the group's data. Neither lookup is checked, so
  // the group and the team must both exist there.
  Puntuacion& Target(const std::string& grupo, const std::string& team) {
    return *data.dGrupos.Find(grupo)->dPuntuacionEquipos.Find(team);
  }
  // The row that results are added to. It is a reference into the store's vector, so don't hold it
  // across a call that enters or rebuilds a group.
  Puntuacion& Live(const std::string& grupo, const std::string& team) {
    return ranking.lPuntuaciones[static_cast<std::size_t>(ranking.getIndexPuntuaciones(grupo, team))];
  }
  // An unreadable file and an empty one both come back as empty text.
  static std::string Saved() { return platform::DataFolder::Current().Read(Ranking::kSaveFile).value_or(""); }

  TestWorld world;
  CampaignDriver career;
  Ranking& ranking;
  Data& data;
};

void SetCounts(Puntuacion& row, int won, int drawn, int lost, int goalsFor, int goalsAgainst) {
  row.pg = won;
  row.pe = drawn;
  row.pp = lost;
  row.gf = goalsFor;
  row.gc = goalsAgainst;
}

// Six teams make 6 * 5 / 2 = 15 pairs, played as five matchdays of three fixtures. The counts in
// the tests below rest on this size.
const std::vector<std::string> k1A = {"JPN", "AUS", "KSA", "IRQ", "JOR", "OMA"};

// What a side still owes is its target row minus its live row. In the first case home has won 4 of
// 5 and away has lost 3 of 4, so a home win settles both. With nothing owed, the target rows are
// compared with each other.
TEST(Ranking, SimulatedScoresSteerTowardsTheTargetTables) {
  enum class Winner { Home, Away, Draw };
  const struct {
    const char* name;
    // The order must match the parameters of SetCounts, because the values are passed on by
    // position.
    std::array<int, 5> targetHome, liveHome, targetAway, liveAway;  // won, drawn, lost, for, against
    Winner winner;
  } cases[] = {
      {"home still owes a win, away a loss",
       {5, 0, 1, 9, 3},
       {4, 0, 1, 8, 3},
       {2, 0, 4, 4, 8},
       {2, 0, 3, 4, 7},
       Winner::Home},
      {"away still owes a win, home a loss",
       {2, 0, 4, 4, 8},
       {2, 0, 3, 4, 7},
       {5, 0, 1, 9, 3},
       {4, 0, 1, 8, 3},
       Winner::Away},
      {"nothing owed: the better target row wins",
       {3, 0, 2, 6, 5},
       {3, 0, 2, 6, 5},
       {2, 0, 3, 5, 6},
       {2, 0, 3, 5, 6},
       Winner::Home},
      {"nothing owed: the better target row away",
       {1, 0, 4, 2, 9},
       {1, 0, 4, 2, 9},
       {4, 0, 1, 8, 2},
       {4, 0, 1, 8, 2},
       Winner::Away},
      {"equal target rows, nothing owed: a draw",
       {2, 1, 2, 5, 5},
       {2, 1, 2, 5, 5},
       {2, 1, 2, 5, 5},
       {2, 1, 2, 5, 5},
       Winner::Draw},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new store for each case, so no counts carry over from the case before.
    StoreFixture f;
    f.Enter(k1A);
    const auto set = [](Puntuacion& row, const std::array<int, 5>& v) {
      SetCounts(row, v[0], v[1], v[2], v[3], v[4]);
    };
    set(f.Target("1A", "AUS"), c.targetHome);
    set(f.Live("1A", "AUS"), c.liveHome);
    set(f.Target("1A", "KSA"), c.targetAway);
    set(f.Live("1A", "KSA"), c.liveAway);
    // The exact score may vary between calls, so the expected winner has to hold in each of twenty
    // draws.
    for (int draw = 0; draw < 20; ++draw) {
      const auto [home, away] = f.ranking.getScores("1A", "AUS", "KSA");
      EXPECT_TRUE(home >= 0 && home <= 4 && away >= 0 && away <= 4);
      if (c.winner == Winner::Home) {
        EXPECT_GT(home, away);
      }
      if (c.winner == Winner::Away) {
        EXPECT_LT(home, away);
      }
      if (c.winner == Winner::Draw) {
        EXPECT_EQ(home, away);
      }
    }
  }
}

// BRA is not one of the teams entered in 1A, so there is nothing to steer by. The call must still
// return a level score and log the reason.
TEST(Ranking, ASideWithoutATargetRowDrawsInsteadOfFailing) {
  StoreFixture f;
  f.Enter(k1A);
  GameLogCapture log;
  const auto [home, away] = f.ranking.getScores("1A", "AUS", "BRA");
  EXPECT_EQ(home, away);
  EXPECT_TRUE(log.Contains("no target rows"));
}

TEST(Ranking, RecordsEachResultOnceAndOnlyIntoFixturesItHolds) {
  StoreFixture f;
  f.Enter(k1A);
  // A copy, so the teams and matchday used below don't depend on the stored fixture that
  // SetResultado changes.
  const Encuentro first = f.ranking.ListEncuentrosEquipo("1A", "AUS").front();
  // Saves are compared with this baseline because entering the group may already have written the
  // file.
  const int saves = f.ranking.SaveCount();
  f.ranking.SetResultado(first.iJornada, first.sEquipoLocal, first.sEquipoVisit, 2, 2, 0, 0, 1);
  EXPECT_EQ(f.ranking.SaveCount(), saves + 1);
  // A 2-2 result gives both sides the same counts, so one set of checks serves home and away.
  for (const std::string& team : {first.sEquipoLocal, first.sEquipoVisit}) {
    const Puntuacion& row = f.Live("1A", team);
    EXPECT_EQ(row.pe, 1);
    EXPECT_EQ(row.gf, 2);
    EXPECT_EQ(row.gc, 2);
  }

  GameLogCapture log;
  f.ranking.SetResultado(first.iJornada, first.sEquipoLocal, first.sEquipoVisit, 5, 0, 0, 0, 1);
  // Matchday 99 lies far beyond the group's five, so no fixture can match even though both teams
  // are in the group.
  f.ranking.SetResultado(99, "AUS", "KSA", 1, 0, 0, 0, 1);
  EXPECT_EQ(f.ranking.SaveCount(), saves + 1) << "neither call writes";
  EXPECT_EQ(f.Live("1A", first.sEquipoLocal).pe, 1) << "the first result stands";
  EXPECT_TRUE(log.Contains("already played"));
  EXPECT_TRUE(log.Contains("no fixture"));

  // A matchday whose fixtures are all played is simulated without a write.
  f.ranking.JugarJornada(first.iJornada);
  // Taken after the first simulation, which still had the matchday's other fixtures to play. The
  // second run finds them all played and must add no save.
  const int afterSimulation = f.ranking.SaveCount();
  f.ranking.JugarJornada(first.iJornada);
  EXPECT_EQ(f.ranking.SaveCount(), afterSimulation);
  for (const Encuentro& e : f.ranking.lEncuentros) {
    if (e.iJornada == first.iJornada) {
      EXPECT_TRUE(e.bJugado);
    }
  }
}

// Follows the fixtures of JPN, the player's team, whose friendlies each take a matchday of their
// own and move the group matches after them back by one.
TEST(Ranking, AGroupFollowsItsTemplatesWithFriendliesPushingLaterMatchdaysBack) {
  StoreFixture f;
  platform::Random::Seed(7);
  f.Enter(k1A, "1A", 3);
  std::set<std::pair<std::string, std::string>> pairs;
  int friendlies = 0;
  // Starts at the matchday the group is built after, so the first fixture must fall on 4 or later.
  int previous = 3;
  for (const Encuentro& e : f.ranking.ListEncuentrosEquipo("1A", "JPN")) {
    EXPECT_GT(e.iJornada, previous) << "one fixture of the player's team per matchday";
    previous = e.iJornada;
    if (e.iTipo == Encuentro::kAmistoso) {
      ++friendlies;
      EXPECT_NE(e.iJornada, 4) << "the first matchday has no friendly before it";
      // Both sides are booleans: JPN is at home exactly when the matchday is even.
      EXPECT_EQ(e.sEquipoLocal == "JPN", e.iJornada % 2 == 0) << "rival at home on odd matchdays";
      const std::string rival = e.sEquipoLocal == "JPN" ? e.sEquipoVisit : e.sEquipoLocal;
      EXPECT_GE(f.data.dEquipos.Find(rival)->strength, Ranking::kFuerzaAmistoso);
    } else {
      EXPECT_EQ(e.iTipo, Encuentro::kPartidoUnico);
    }
  }
  EXPECT_EQ(f.ranking.ListEncuentrosGrupo("1A").size(), 15u) << "every pair once";
  for (const Encuentro& e : f.ranking.ListEncuentrosGrupo("1A"))
    pairs.insert(std::minmax(e.sEquipoLocal, e.sEquipoVisit));
  // Each pair is stored with its smaller id first, so a fixture and its reverse would count as
  // one. Fifteen distinct pairs therefore mean that no two teams meet twice.
  EXPECT_EQ(pairs.size(), 15u);
  // JPN has five group matches, so with two friendlies the last matchday would be 3 + 5 + 2 = 10.
  // As the matchdays also rise strictly, none is left empty.
  EXPECT_EQ(previous, 3 + 5 + friendlies);

  // Entered again, the group is built afresh rather than twice.
  GameLogCapture log;
  f.Enter(k1A, "1A", 3);
  EXPECT_EQ(f.ranking.ListEncuentrosGrupo("1A").size(), 15u);
  EXPECT_EQ(f.ranking.ListPuntuaciones("1A").size(), 6u);
  EXPECT_EQ(std::count(f.ranking.lGrupos.begin(), f.ranking.lGrupos.end(), "1A"), 1);
}

TEST(Ranking, AStageBuiltAfterTheLastMatchdayThereIsStopsThere) {
  StoreFixture f;
  constexpr int kLast = std::numeric_limits<int>::max();
  // Neither start leaves room for five matchdays: the first has no number left and the second only
  // three. The numbering has to stop at the largest int instead of overflowing.
  for (const int after : {kLast, kLast - 3}) {
    f.Enter(k1A, "1A", after);
    const std::vector<Encuentro> fixtures = f.ranking.ListEncuentrosEquipo("1A", "JPN");
    ASSERT_FALSE(fixtures.empty());
    EXPECT_EQ(fixtures.back().iJornada, kLast) << after;
    // The order check allows equal neighbours, since fixtures held at the last matchday share its
    // number.
    EXPECT_TRUE(std::is_sorted(fixtures.begin(), fixtures.end(), [](const Encuentro& a, const Encuentro& b) {
      return a.iJornada < b.iJornada;
    }));
  }
}

TEST(Ranking, HomeAndAwayGroupsAddTheirReturnLegs) {
  StoreFixture f;
  // Both settings have to change before the group is entered, because the fixtures are generated
  // then. Without friendlies the matchdays run on without gaps.
  f.data.dCompeticiones.Find("1")->tipo = Data::COMPETICION_GRUPOS_2;
  f.data.dCompeticiones.Find("1")->friendlyMatch = false;
  f.Enter(k1A);
  const std::vector<Encuentro> fixtures = f.ranking.ListEncuentrosGrupo("1A");
  ASSERT_EQ(fixtures.size(), 30u);
  for (std::size_t i = 0; i < fixtures.size(); ++i) {
    EXPECT_EQ(fixtures[i].iTipo, i < 15 ? Encuentro::kIda : Encuentro::kVuelta);
    // Three fixtures share a matchday: indexes 0 to 2 give 1, index 14 gives 5, the first return
    // leg at 15 gives 6, and index 29 gives 10.
    EXPECT_EQ(fixtures[i].iJornada, static_cast<int>(i / 3) + 1);
  }
}

// A countdown of 1 must give a friendly and go back to 3. The seeds then try different runs of
// misses from 3.
TEST(Ranking, TheFriendlyCountdownMakesTheThirdChanceCertain) {
  StoreFixture f;
  f.ranking.iAmistosoTpc = 1;
  EXPECT_TRUE(f.ranking.CheckAmistoso());
  EXPECT_EQ(f.ranking.iAmistosoTpc, 3);
  // From 3, each miss lowers the countdown; a friendly is due within three steps.
  for (int seed = 0; seed < 30; ++seed) {
    platform::Random::Seed(static_cast<std::uint64_t>(seed));
    f.ranking.iAmistosoTpc = 3;
    int steps = 1;
    while (!f.ranking.CheckAmistoso()) {
      // The first miss leaves 2 and the second leaves 1, so the third call has to succeed.
      EXPECT_EQ(f.ranking.iAmistosoTpc, 3 - steps);
      ++steps;
    }
    EXPECT_LE(steps, 3);
    EXPECT_EQ(f.ranking.iAmistosoTpc, 3);
  }
}

TEST(Ranking, FriendlyRivalsDoNotRepeatUntilThePoolIsUsedUp) {
  StoreFixture f;
  // Counts the teams strong enough to be a rival, leaving out FRA itself. This is how many
  // friendlies one filling of the pool can serve.
  std::size_t strong = 0;
  for (const Equipo& team : f.data.ListEquipos())
    strong += team.id != "FRA" && team.strength >= Ranking::kFuerzaAmistoso;
  std::set<std::string> rivals;
  for (std::size_t k = 0; k < strong; ++k) {
    ASSERT_TRUE(f.ranking.CreateAmistoso(static_cast<int>(k) + 1, "FRA", "6", "6A"));
    const Encuentro& e = f.ranking.lEncuentros.back();
    EXPECT_EQ(e.iTipo, Encuentro::kAmistoso);
    rivals.insert(e.sEquipoLocal == "FRA" ? e.sEquipoVisit : e.sEquipoLocal);
  }
  // As many different rivals as friendlies created means that none came up twice.
  EXPECT_EQ(rivals.size(), strong);
  EXPECT_FALSE(rivals.contains("FRA"));
  EXPECT_TRUE(f.ranking.lEquiposToAmistoso.empty());
  EXPECT_TRUE(f.ranking.CreateAmistoso(99, "FRA", "6", "6A")) << "the pool refills";

  // A friendly's result changes no standings row.
  f.Enter({"FRA", "NED", "DEN", "TUR", "SWE", "ROU"}, "6A");
  const Encuentro friendly = f.ranking.lEncuentros.front();
  f.ranking.SetResultado(friendly.iJornada, friendly.sEquipoLocal, friendly.sEquipoVisit, 3, 0, 0, 0, 1);
  for (const Puntuacion& row : f.ranking.ListPuntuaciones("6A")) EXPECT_EQ(row.PartidosJugados(), 0);
}

TEST(Ranking, AWorldWithoutStrongRivalsHasNoFriendlies) {
  StoreFixture f;
  // Caps the strengths instead of setting them, so teams already below 70 keep their own value.
  for (auto& [id, team] : f.data.dEquipos) team.strength = std::min(team.strength, 70);
  GameLogCapture log;
  EXPECT_FALSE(f.ranking.CreateAmistoso(2, "FRA", "6", "6A"));
  EXPECT_TRUE(f.ranking.lEncuentros.empty());
}

TEST(Ranking, TheKnockoutPreDrawLetsTheQualifiedSideWinEveryTie) {
  StoreFixture f;
  // A value other than 0, so the 0 read afterwards can only come from the reset.
  platform::Preferences::Current().SetInt("GA_CurrentIndexAmistoso", 4);
  f.Enter(k1A);
  f.ranking.ResetRanking();
  EXPECT_EQ(platform::Preferences::Current().GetInt("GA_CurrentIndexAmistoso", -1), 0);
  EXPECT_TRUE(f.ranking.lEncuentros.empty());
  ASSERT_EQ(f.ranking.lEliminatoria.size(), 15u);
  for (std::size_t i = 0; i < 15; ++i) {
    const Encuentro& tie = f.ranking.lEliminatoria[i];
    EXPECT_EQ(tie.iJornada, static_cast<int>(i) + 1);
    EXPECT_EQ(tie.sGrupo, Data::lGruposEliminatoria[i]);
    EXPECT_EQ(tie.iTipo, Encuentro::kPartidoUnico);
    EXPECT_FALSE(tie.bJugado);
    const Grupo& grupo = *f.data.dGrupos.Find(tie.sGrupo);
    // A qualified home side must be ahead, and one that did not qualify must not be.
    EXPECT_EQ(grupo.IsClasificado(tie.sEquipoLocal), tie.iGolesLocal > tie.iGolesVisit);
  }
  EXPECT_EQ(f.ranking.PartidoEliminatorio("92B")->iJornada, 10);
  EXPECT_FALSE(f.ranking.PartidoEliminatorio("1A").has_value());
  const std::string saved = StoreFixture::Saved();
  std::size_t lines = 0;
  for (std::size_t at = saved.find("eliminatoria,"); at != std::string::npos;
       at = saved.find("eliminatoria,", at + 1))
    ++lines;
  EXPECT_EQ(lines, 15u);
}

TEST(Ranking, TheFileReloadsToTheSameStoreAndSkipsDamagedLines) {
  TestWorld world;
  std::vector<std::string> grupos;
  std::vector<Puntuacion> rows;
  std::vector<Encuentro> fixtures;
  {
    // This career ends with the block, so the one built later on the same world has to get its
    // store from the file.
    CampaignDriver career(world);
    Ranking& r = *career.ranking;
    r.ResetRanking();
    r.GenerateRankingGrupo("1A", k1A, 0);
    r.GenerateRankingGrupo("8A", {"JPN", "NED", "SEN", "KSA"}, 5);
    r.JugarJornada(1);
    r.JugarJornada(2);
    // Equal rows keep their order through the save.
    rows = r.lPuntuaciones;
    fixtures = r.lEncuentros;
    grupos = r.lGrupos;
  }
  std::string text = platform::DataFolder::Current().Read(Ranking::kSaveFile).value();
  // Adds a row with too few fields, a line with an unknown tag and a blank line. Only the first
  // two may warn, which gives the two warnings counted below.
  text += "puntuacion,broken\nsomething,else\n\r\n";
  platform::DataFolder::Current().Write(Ranking::kSaveFile, text);
  GameLogCapture log;
  CampaignDriver again(world);
  EXPECT_EQ(again.ranking->lPuntuaciones, rows);
  EXPECT_EQ(again.ranking->lEncuentros, fixtures);
  EXPECT_EQ(again.ranking->lEliminatoria.size(), 15u);
  // The groups come back in the order of their first rows in the file.
  std::vector<std::string> byFirstRow;
  // Works out the expected group order from the rows, since it may differ from the order in which
  // the groups were entered.
  for (const Puntuacion& row : rows) {
    if (std::find(byFirstRow.begin(), byFirstRow.end(), row.idGrupo) == byFirstRow.end())
      byFirstRow.push_back(row.idGrupo);
  }
  EXPECT_EQ(again.ranking->lGrupos, byFirstRow);
  EXPECT_EQ(std::set(grupos.begin(), grupos.end()), std::set(byFirstRow.begin(), byFirstRow.end()));
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2u);
  // A second load replaces the store instead of adding to it.
  again.ranking->LoadRanking();
  // A load that appended would leave each row twice and fail here.
  EXPECT_EQ(again.ranking->lPuntuaciones, rows);
}

TEST(Ranking, RewindingAGroupClearsItsResultsAndKeepsTheAdvantage) {
  StoreFixture f;
  f.Enter(k1A);
  f.ranking.JugarJornada(1);
  // Set by hand, so the rewind has a value other than 0 that it could lose. An empty group id is
  // refused first.
  f.Live("1A", "JPN").ventaja = 1;
  EXPECT_FALSE(f.ranking.ResetRankingGrupo(""));
  EXPECT_TRUE(f.ranking.ResetRankingGrupo("1A"));
  for (const Encuentro& e : f.ranking.lEncuentros) EXPECT_FALSE(e.bJugado);
  for (const Puntuacion& row : f.ranking.lPuntuaciones) EXPECT_EQ(row.PartidosJugados(), 0);
  EXPECT_EQ(f.Live("1A", "JPN").ventaja, 1);
}

TEST(Ranking, AFullResetEmptiesTheStoreAndItsFile) {
  StoreFixture f;
  // Fills the pre-draw and saves it, so that ResetData has something to empty.
  f.ranking.ResetRanking();
  f.ranking.ResetData();
  EXPECT_TRUE(f.ranking.lEliminatoria.empty());
  EXPECT_EQ(StoreFixture::Saved(), "");
}

}  // namespace
