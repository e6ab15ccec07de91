/*
 * Checks how a match plans its chances and how each minute turns that plan into a play.
 * GenerateChances fills lOportunities, where index i stands for minute i + 1: 1 is an ordinary
 * chance of the player, 2 a chance without roll, 3 a goal chance and -1 a rival goal. The indexes
 * already used are kept in chancesList. ChanceOfTheMinute then reads the entry of iMatchMinute and
 * opens a play or not, while ScriptedMinute decides the minutes of the tutorial matchdays. The
 * tests set the match's fields directly, without a kick-off, and fix the random seed, so each
 * outcome can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "career/RelacionesMNG.h"
#include "match/PartidoMNG.h"
#include "platform/core/Random.h"
#include "season/tests/CampaignDriver.h"

// Reaches the placement rule, which is private to the match.
struct PartidoChancesProbe {
  // Both p and count are changed by the call: p is the index tried last and count the draws spent
  // so far, which several placements can share. The same bounds serve as the range to draw from
  // and as the outer limits.
  static int Place(PartidoMNG& m, int& p, int lo, int hi, int value, int limit, int& count) {
    return m.Place(p, {.lo = lo, .hi = hi, .min = lo, .max = hi}, value, limit, count);
  }
  static void Take(PartidoMNG& m, int index) { m.Take(index); }
};

namespace {

using platform::testing::TestWorld;

class PartidoChances : public ::testing::Test {
 protected:
  // The match goes on the calendar's own game object, and its links to the calendar and the
  // relations are set by hand after the frame that starts it. Prepare comes last because it reads
  // the fixture of the new career and writes into the match.
  void SetUp() override {
    career.NewCareer("ESP");
    platform::GameObject& managers = career.calendario->GetGameObject();
    relaciones = &managers.AddComponent<RelacionesMNG>();
    partido = &managers.AddComponent<PartidoMNG>();
    world.Frame();
    partido->oCalendario = career.calendario;
    partido->oRelaciones = relaciones;
    Prepare();
  }

  // The sides of the current fixture, as the kick-off sets them.
  void Prepare() {
    const Calendario& c = *career.calendario;
    ASSERT_NE(c.EquipoLocal(), nullptr);
    ASSERT_NE(c.EquipoVisitante(), nullptr);
    // The teams are copied into the match, so the copies go stale when the calendar moves on: call
    // this again after playing a fixture.
    partido->MiEquipoLocal = c.IsLocal();
    partido->bPlayerIsLocal = c.IsLocal();
    partido->MiEquipo = c.IsLocal() ? *c.EquipoLocal() : *c.EquipoVisitante();
    partido->Oponente = c.IsLocal() ? *c.EquipoVisitante() : *c.EquipoLocal();
    partido->iPartMatch = PartidoMNG::kPrimeraParte;
    partido->iTypeMatch = PartidoMNG::kNoventaMinutos;
  }

  // Nothing open, as after a resolved chance.
  void Close() {
    // Call it before each decision in a loop. The flags and the kind of play stay set after a
    // chance, and the checks would otherwise read those of the previous one.
    partido->bChanceTime = false;
    partido->bJugadaPlayer = false;
    partido->bForceGol = false;
    partido->bForceFail = false;
    partido->jugadaType = ChanceType::standby;
    partido->LimpiarJugada();
  }

  // The player's team `mine` goals, the rival `theirs`.
  void Score(int mine, int theirs) {
    // The match counts goals as home and away, so the pair is swapped when the player's team is
    // the visitor.
    const bool local = career.calendario->IsLocal();
    partido->homeScore = local ? mine : theirs;
    partido->awayScore = local ? theirs : mine;
  }

  // Both bounds are included and the result is in ascending order. The tests rely on that when
  // they take the first element as the earlier one. These are indexes, one less than the minute.
  std::vector<int> IndexesOf(int value, int lo = 0, int hi = PartidoMNG::kMinutos - 1) const {
    std::vector<int> found;
    for (int i = lo; i <= hi; ++i) {
      if (partido->lOportunities[static_cast<size_t>(i)] == value) found.push_back(i);
    }
    return found;
  }

  TestWorld world;
  // Built from the world declared above it, so the order of these two members matters.
  CampaignDriver career{world};
  RelacionesMNG* relaciones = nullptr;
  PartidoMNG* partido = nullptr;
};

TEST(PartidoChancesDraws, IntegerDrawsIncludeBothBoundsAndAnEmptyRangeGivesItsLowerBound) {
  platform::Random::Seed(7);
  std::vector<int> seen(10, 0);
  for (int i = 0; i < 500; ++i) {
    const int r = PartidoMNG::RandomRange(5, 9);
    ASSERT_GE(r, 5);
    ASSERT_LE(r, 9);
    ++seen[static_cast<size_t>(r)];
  }
  // The range has to include its ends: 500 draws over five values must reach 5 and 9 as well.
  EXPECT_GT(seen[5], 0);
  EXPECT_GT(seen[9], 0);
  EXPECT_EQ(PartidoMNG::RandomRange(5, 3), 5);
  EXPECT_EQ(PartidoMNG::RandomValue(0), 1);
  EXPECT_EQ(PartidoMNG::RandomValue(-4), 1);
}

TEST(PartidoChancesDraws, TheFirstHalfShareRoundsHalvesToEven) {
  struct Row {
    int goals;
    float divisor;
    int first;
  };
  // The share is goals / divisor, rounded and never more than the goals themselves: 2 / 1.3 = 1.54
  // gives 2, 2 / 1.4 = 1.43 gives 1, and 5 / 0.5 = 10 is held at 5.
  const Row rows[] = {
      {2, 1.0f, 2}, {2, 1.3f, 2}, {2, 1.4f, 1}, {2, 3.0f, 1}, {5, 2.0f, 2},  // 2.5 -> 2
      {1, 2.0f, 0},                                                          // 0.5 -> 0
      {1, 1.9f, 1}, {0, 1.0f, 0}, {5, 0.5f, 5},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(PartidoMNG::FirstHalfGoals(row.goals, row.divisor), row.first)
        << row.goals << " goals, divisor " << row.divisor;
  }
}

// Target 0-1: every placement draws from a wide range, so none runs out of draws and each value
// keeps its own minute.
TEST_F(PartidoChances, AStarterPlanHoldsEveryChanceInItsRangeAndTheFirstOrdinaryChanceAtMinute89) {
  // A relation of 100 with normal effort gives the full count of ordinary chances, 7 + 1 = 8,
  // which is checked below.
  relaciones->equipo = 100.0f;
  partido->iEsfuerzo = 1;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    platform::Random::Seed(seed);
    partido->GenerateChances(0, 1);
    SCOPED_TRACE(seed);
    EXPECT_EQ(partido->playerCalculate, 0);
    EXPECT_EQ(partido->rivalCalculate, 1);
    // Index 88 is minute 89.
    EXPECT_EQ(partido->lOportunities[88], 1);
    // floor(100 / 100 * (7 + 1)) - 0 ordinary chances.
    EXPECT_EQ(IndexesOf(1).size(), 8u);
    const std::vector<int> free = IndexesOf(2);
    // One chance without roll falls in each half, and the ascending order puts the first-half one
    // in front.
    ASSERT_EQ(free.size(), 2u);
    EXPECT_GE(free[0], 1);
    EXPECT_LE(free[0], 44);
    EXPECT_GE(free[1], 46);
    EXPECT_LE(free[1], 89);
    const std::vector<int> rival = IndexesOf(-1);
    ASSERT_EQ(rival.size(), 1u);
    EXPECT_GE(rival[0], 5);
    EXPECT_LE(rival[0], 88);
    EXPECT_TRUE(IndexesOf(3).empty());
    // Indexes from 90 on belong to extra time, which GenerateChances leaves empty;
    // GeneraExtraTimeChances fills them later.
    EXPECT_TRUE(std::all_of(partido->lOportunities.begin() + 90, partido->lOportunities.end(),
                            [](int v) { return v == 0; }));
    for (int index : partido->chancesList) {
      EXPECT_GE(index, 0);
      EXPECT_LE(index, 90);
    }
  }
}

// The second-half goal chances draw from a handful of minutes and may share one when all are taken.
TEST_F(PartidoChances, AStartersGoalChancesFallInBothHalves) {
  bool firstHalf = false;
  bool secondHalf = false;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    platform::Random::Seed(seed);
    partido->GenerateChances(3, 0);
    const std::vector<int> goal = IndexesOf(3);
    // Three goal chances may end up on fewer minutes, because a placement that finds every index
    // taken still writes its value and can land on another one.
    ASSERT_GE(goal.size(), 1u) << seed;
    ASSERT_LE(goal.size(), 3u) << seed;
    for (int index : goal) {
      EXPECT_GE(index, 5) << seed;
      EXPECT_LE(index, 88) << seed;
      EXPECT_NE(index, 46) << seed;
      firstHalf = firstHalf || index <= 45;
      secondHalf = secondHalf || index >= 47;
    }
  }
  EXPECT_TRUE(firstHalf);
  EXPECT_TRUE(secondHalf);
}

TEST_F(PartidoChances, WithoutOrdinaryChancesTheFirstHalfChanceTakesMinute89) {
  // The count of ordinary chances is multiplied by the relation, so 0 leaves none. Minute 89 is
  // then held by an entry of 2 instead of the usual 1.
  relaciones->equipo = 0.0f;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    platform::Random::Seed(seed);
    partido->GenerateChances(2, 0);
    EXPECT_TRUE(IndexesOf(1).empty());
    EXPECT_EQ(partido->lOportunities[88], 2) << seed;
  }
}

TEST_F(PartidoChances, TwoRivalGoalsBothFallInTheFirstHalfOnlyForSmallDivisors) {
  int bothFirst = 0;
  const int runs = 300;
  for (uint64_t seed = 1; seed <= static_cast<uint64_t>(runs); ++seed) {
    platform::Random::Seed(seed);
    partido->GenerateChances(0, 2);
    const std::vector<int> rival = IndexesOf(-1);
    ASSERT_EQ(rival.size(), 2u) << seed;
    const bool first0 = rival[0] <= 45;
    const bool first1 = rival[1] <= 45;
    // Even the largest divisor, 3, gives 2 / 3 = 0.67, which rounds to 1, so at least one of the
    // two goals belongs to the first half.
    ASSERT_TRUE(first0) << seed;  // never both in the second half
    EXPECT_GE(rival[0], 5);
    EXPECT_LE(rival[1], 88);
    if (first1) ++bothFirst;
  }
  // A divisor drawn from 1 to 3 is at most 4/3 one time in six.
  EXPECT_NEAR(static_cast<double>(bothFirst) / runs, 1.0 / 6.0, 0.07);
}

TEST_F(PartidoChances, ASubstituteGetsHisChanceWithoutRollAfterComingOnAndHisGoalChancesFromHisMinute) {
  partido->iMinutePlayerOn = 60;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    platform::Random::Seed(seed);
    partido->GenerateChances(2, 0);
    SCOPED_TRACE(seed);
    ASSERT_FALSE(partido->chancesList.empty());
    // The substitute's chance without roll is placed before the others, so it is the first index
    // in the list. It lies 10 to 25 after the minute he comes on.
    const int entry = partido->chancesList.front();
    EXPECT_GE(entry, 70);
    EXPECT_LE(entry, 85);
    EXPECT_EQ(partido->lOportunities[static_cast<size_t>(entry)], 2);
    const std::vector<int> goal = IndexesOf(3);
    ASSERT_EQ(goal.size(), 2u);
    for (int index : goal) {
      EXPECT_GE(index, 60);
      EXPECT_LE(index, 89);
    }
  }
  // Before he comes on a planned chance of his is no chance of his.
  partido->lOportunities.fill(0);
  // Index 29 is minute 30, ten minutes before he comes on. An entry of 2 needs no roll once he is
  // playing, so a single player chance in the 200 tries would mean that his entry minute was
  // ignored. The team may still open chances, which is why only bJugadaPlayer is checked.
  partido->lOportunities[29] = 2;
  partido->iMatchMinute = 30;
  partido->iMinutePlayerOn = 40;
  for (int i = 0; i < 200; ++i) {
    Close();
    partido->ChanceOfTheMinute();
    ASSERT_FALSE(partido->bJugadaPlayer);
  }
  EXPECT_EQ(partido->iPlayerOportunity, 0);
}

TEST_F(PartidoChances, ExtraTimePlansOneEventBetweenMinutes96And111) {
  bool goalChance = false;
  bool rivalGoal = false;
  for (uint64_t seed = 1; seed <= 80; ++seed) {
    platform::Random::Seed(seed);
    partido->GenerateChances(1, 1);
    const std::vector<int> taken = partido->chancesList;
    partido->GeneraExtraTimeChances();
    // Extra time adds its event to the plan without recording it as taken, so the list must be the
    // same as before the call.
    EXPECT_EQ(partido->chancesList, taken);
    const std::vector<int> mine = IndexesOf(3, 90);
    const std::vector<int> theirs = IndexesOf(-1, 90);
    // The search starts at index 90, past the regular plan, and finds one event in all: either a
    // goal chance of the player or a rival goal. Over the 80 seeds both kinds have to appear.
    ASSERT_EQ(mine.size() + theirs.size(), 1u) << seed;
    const int index = mine.empty() ? theirs[0] : mine[0];
    EXPECT_GE(index, 95);
    EXPECT_LE(index, 110);
    goalChance = goalChance || !mine.empty();
    rivalGoal = rivalGoal || !theirs.empty();
  }
  EXPECT_TRUE(goalChance);
  EXPECT_TRUE(rivalGoal);
}

TEST_F(PartidoChances, TheMinuteDecisionFollowsTheOddsOfThePlanAndTheEffort) {
  // Says which flag counts as a hit: bJugadaPlayer for a chance of the player himself, bChanceTime
  // for any chance that opens.
  enum class Measure { playerChance, anyChance };
  struct Row {
    const char* name;
    int minute;
    int entry;
    int esfuerzo;
    int minutePlayerOn;
    bool indexTaken;
    Measure measure;
    double rate;
  };
  // The entry goes to the index of that minute. Two rows mark the index as taken, which rules out
  // a team chance: at minute 30 nothing is left, and at minute 7 only the extra chance of one in
  // five remains.
  const Row rows[] = {
      {"high effort always", 30, 1, 2, 0, false, Measure::playerChance, 1.0},
      {"normal effort two in three", 30, 1, 1, 0, false, Measure::playerChance, 2.0 / 3.0},
      {"low effort one in two", 30, 1, 0, 0, false, Measure::playerChance, 0.5},
      {"substitute's first chance without roll", 30, 1, 0, 20, false, Measure::playerChance, 1.0},
      {"chance without roll", 30, 2, 0, 0, false, Measure::playerChance, 1.0},
      {"goal chance", 30, 3, 0, 0, false, Measure::playerChance, 1.0},
      {"team chance one in six", 30, 0, 1, 0, false, Measure::anyChance, 1.0 / 6.0},
      {"no team chance on a planned minute", 30, 0, 1, 0, true, Measure::anyChance, 0.0},
      {"extra chance of minutes 5 to 9", 7, 0, 1, 0, true, Measure::playerChance, 0.2},
  };
  const int trials = 2400;
  platform::Random::Seed(99);
  for (const Row& row : rows) {
    partido->lOportunities.fill(0);
    partido->lOportunities[static_cast<size_t>(row.minute - 1)] = row.entry;
    partido->chancesList.clear();
    if (row.indexTaken) partido->chancesList.push_back(row.minute - 1);
    partido->iMatchMinute = row.minute;
    partido->iEsfuerzo = row.esfuerzo;
    partido->iMinutePlayerOn = row.minutePlayerOn;
    int hits = 0;
    for (int i = 0; i < trials; ++i) {
      Close();
      // A substitute's first chance skips the roll, so the count of his chances goes back to 0
      // before each trial; otherwise only the first trial of that row would measure it.
      partido->iPlayerOportunity = 0;
      partido->ChanceOfTheMinute();
      hits += (row.measure == Measure::playerChance ? partido->bJugadaPlayer : partido->bChanceTime) ? 1 : 0;
    }
    // At 2400 trials an even chance has a spread of about 0.01, so 0.04 allows for luck and still
    // separates one in two from two in three.
    EXPECT_NEAR(static_cast<double>(hits) / trials, row.rate, 0.04) << row.name;
  }

  // A planned rival goal is a forced shot of the rival.
  partido->lOportunities.fill(0);
  partido->lOportunities[29] = -1;
  partido->iMatchMinute = 30;
  partido->iMinutePlayerOn = 0;
  Close();
  // Set on purpose before the call, to show that a planned goal clears a forced miss left over
  // from earlier.
  partido->bForceFail = true;
  partido->ChanceOfTheMinute();
  EXPECT_TRUE(partido->bChanceTime);
  EXPECT_EQ(partido->jugadaType, ChanceType::shoot);
  EXPECT_TRUE(partido->bForceGol);
  EXPECT_FALSE(partido->bForceFail);
  EXPECT_EQ(partido->EquipoOfensivo.id, partido->Oponente.id);
}

// The minute and the score from the player's side go in; the rest is what must come out. With
// nothing opened, the attacking side is expected to be the player's own team.
struct ScriptRow {
  int minute;
  int mine;
  int theirs;
  ChanceType kind;  // standby: nothing opens
  bool mineAttacks;
  bool forceGol;
};

TEST_F(PartidoChances, MatchdayOneFollowsItsScriptWithAForcedGoalAtMinute89UnlessAhead) {
  ASSERT_EQ(career.calendario->JornadasTotales(), 1);
  // The script looks at the score as well as the minute. At 89 a lead of 1-0 opens nothing, while
  // 1-1 and 0-2 both give the player's team a forced goal; at 42 a lead brings an interception and
  // a deficit a shot that is not forced.
  const ScriptRow rows[] = {
      {89, 1, 0, ChanceType::standby, true, false},   {89, 1, 1, ChanceType::shoot, true, true},
      {89, 0, 2, ChanceType::shoot, true, true},      {16, 0, 0, ChanceType::shoot, false, true},
      {42, 1, 0, ChanceType::intercept, true, false}, {42, 0, 1, ChanceType::shoot, true, false},
      {84, 0, 0, ChanceType::penalty, true, false},   {30, 0, 0, ChanceType::standby, true, false},
  };
  platform::Random::Seed(3);
  for (const ScriptRow& row : rows) {
    Close();
    Score(row.mine, row.theirs);
    partido->iMatchMinute = row.minute;
    SCOPED_TRACE(row.minute);
    // True means that the script has settled this minute, not that a chance opened: it is also
    // returned at minute 30, where nothing happens.
    EXPECT_TRUE(partido->ScriptedMinute());
    EXPECT_EQ(partido->jugadaType, row.kind);
    EXPECT_EQ(partido->bChanceTime, row.kind != ChanceType::standby);
    EXPECT_EQ(partido->EquipoOfensivo.id == partido->MiEquipo.id, row.mineAttacks);
    EXPECT_EQ(partido->bForceGol, row.forceGol);
  }
}

TEST_F(PartidoChances, MatchdayTwoFollowsItsScriptAndLaterMatchdaysAreNotScripted) {
  // The win moves the calendar to its second matchday, so the sides have to be copied again before
  // the script is tried.
  career.PlayNext(AlwaysWin);
  Prepare();
  ASSERT_EQ(career.calendario->JornadasTotales(), 2);
  partido->bPartidoTutorial = true;
  // The rival's forced goal at minute 32 comes only when the player's team leads: at 1-0 it is
  // given, at 0-1 the minute passes with nothing.
  const ScriptRow rows[] = {
      {84, 0, 0, ChanceType::freeKick, true, false}, {32, 0, 1, ChanceType::standby, true, false},
      {32, 1, 0, ChanceType::shoot, false, true},    {11, 0, 0, ChanceType::intercept, true, false},
      {89, 0, 0, ChanceType::shoot, true, true},     {89, 2, 0, ChanceType::standby, true, false},
  };
  platform::Random::Seed(4);
  for (const ScriptRow& row : rows) {
    Close();
    Score(row.mine, row.theirs);
    partido->iMatchMinute = row.minute;
    SCOPED_TRACE(row.minute);
    EXPECT_TRUE(partido->ScriptedMinute());
    EXPECT_EQ(partido->jugadaType, row.kind);
    EXPECT_EQ(partido->EquipoOfensivo.id == partido->MiEquipo.id, row.mineAttacks);
    EXPECT_EQ(partido->bForceGol, row.forceGol);
  }
  // Ahead at minute 84 the player gets his chance instead of the free kick.
  Close();
  Score(1, 0);
  partido->iMatchMinute = 84;
  EXPECT_TRUE(partido->ScriptedMinute());
  EXPECT_TRUE(partido->bJugadaPlayer);

  // Later matchdays are represented by this flag alone, with the calendar still on matchday two.
  // Once it is off, the script leaves the minute undecided.
  partido->bPartidoTutorial = false;
  EXPECT_FALSE(partido->ScriptedMinute());
}

TEST_F(PartidoChances, RemoteTunablesThatWouldBreakThePlanOrTheOddsKeepTheirDefaults) {
  struct Row {
    int jugadas, penaltis, faltas;
    int expectJugadas, expectPenaltis, expectFaltas;
  };
  // A value out of range is replaced by its default, not moved to the nearest limit: 1000000
  // becomes 7 and not 87. At high effort the plan adds 2 to the minimum, so 87 + 2 = 89 is the
  // most that fits. INT_MAX shows that the range has to be checked before anything is added, or
  // the sum would overflow.
  const Row rows[] = {
      {1000000, 0, -3, 7, 50, 10},
      {INT_MAX, INT_MIN, 0, 7, 50, 10},
      {-4, 1, 1, 7, 1, 1},
      {87, 50, 10, 87, 50, 10},  // the most the first 89 minutes hold at high effort
  };
  relaciones->equipo = 100.0f;
  for (const Row& row : rows) {
    partido->Config_JugadasMinimasPartido = row.jugadas;
    partido->Config_ProbabilidadPenaltis = row.penaltis;
    partido->Config_ProbabilidadFaltas = row.faltas;
    partido->iEsfuerzo = 2;
    platform::Random::Seed(5);
    partido->GenerateChances(0, 0);
    SCOPED_TRACE(row.jugadas);
    EXPECT_EQ(partido->Config_JugadasMinimasPartido, row.expectJugadas);
    EXPECT_EQ(partido->Config_ProbabilidadPenaltis, row.expectPenaltis);
    EXPECT_EQ(partido->Config_ProbabilidadFaltas, row.expectFaltas);
    // With the default back in place and high effort, the plan holds 7 + 2 = 9 ordinary chances.
    if (row.expectJugadas == 7) {
      EXPECT_EQ(IndexesOf(1).size(), 9u);
    }
  }

  // Odds of 1 in 0 met before any plan is built read as the defaults, not as a certainty.
  partido->Config_ProbabilidadPenaltis = 0;
  partido->Config_ProbabilidadFaltas = -1;
  partido->iMatchMinute = 30;
  int penalties = 0;
  int freeKicks = 0;
  const int trials = 2000;
  platform::Random::Seed(6);
  for (int i = 0; i < trials; ++i) {
    Close();
    partido->CreateJugada(false);
    penalties += partido->jugadaType == ChanceType::penalty ? 1 : 0;
    freeKicks += partido->jugadaType == ChanceType::freeKick ? 1 : 0;
  }
  EXPECT_NEAR(static_cast<double>(penalties) / trials, 1.0 / 50.0, 0.015);
  // The free kick is rolled only when the penalty has missed, so its rate is 49/50 of one in ten,
  // about 0.098.
  EXPECT_NEAR(static_cast<double>(freeKicks) / trials, 49.0 / 50.0 / 10.0, 0.03);
}

TEST_F(PartidoChances, APlacementWithEveryIndexTakenStopsWhenItsBudgetIsSpent) {
  // Takes every index from 0 to 90, so a draw between 46 and 89 can never find a free one and only
  // the draw limit ends the search.
  for (int i = 0; i <= 90; ++i) PartidoChancesProbe::Take(*partido, i);
  struct Row {
    int startCount, limit, draws;
  };
  // The second-half chance's own 100 draws; a shared count past 100 draws no more.
  const Row rows[] = {{0, 100, 100}, {100, 101, 1}, {101, 101, 0}};
  platform::Random::Seed(8);
  for (const Row& row : rows) {
    int p = 60;
    int count = row.startCount;
    // Clears the values but not the record of taken indexes, so the placement still finds
    // everything occupied.
    partido->lOportunities.fill(0);
    const int index = PartidoChancesProbe::Place(*partido, p, 46, 89, 2, row.limit, count);
    EXPECT_EQ(count - row.startCount, row.draws);
    EXPECT_GE(index, 46);
    EXPECT_LE(index, 89);
    if (row.draws == 0) {
      // With the budget already spent nothing is drawn and the index passed in is used as it
      // stands. The value is written even then, so a planned chance is not lost.
      EXPECT_EQ(index, 60);
    }
    EXPECT_EQ(partido->lOportunities[static_cast<size_t>(index)], 2);
  }
}

// After a long pass the player's next chance is not simply a goal-area play: his effort decides, as
// on any chance that is not his first of the move.
TEST_F(PartidoChances, AfterALongPassTheEffortDecidesThePlayersNextChance) {
  // The share of goal-area plays for each effort; the remaining chances are won balls.
  const struct {
    int esfuerzo;
    double porteria;
  } cases[] = {{0, 0.25}, {1, 2.0 / 3.0}, {2, 1.0}};
  partido->iMatchMinute = 30;
  constexpr int kTrials = 600;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.esfuerzo);
    partido->iEsfuerzo = c.esfuerzo;
    platform::Random::Seed(11);
    int porteria = 0;
    for (int i = 0; i < kTrials; ++i) {
      Close();
      // Set again in every trial because ChanceForPlayer clears it, as the check below requires: a
      // long pass affects one chance and not the ones after it.
      partido->bForceChancePorteria = true;
      partido->ChanceForPlayer();
      EXPECT_FALSE(partido->bForceChancePorteria) << "the long pass counts for one chance";
      ASSERT_TRUE(partido->jugadaType == ChanceType::porteria || partido->jugadaType == ChanceType::wonBall);
      porteria += partido->jugadaType == ChanceType::porteria ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(porteria) / kTrials, c.porteria, 0.06);
  }
}

}  // namespace
