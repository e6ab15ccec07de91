/*
 * Checks the career statistics component: reports of plays and ratings go in, and counters,
 * records, an average, a player profile and one saved line come out. Most tests start the
 * component beside the player record, feed it reports, then compare its fields with the text on
 * disk or with a second component that loads the same file. The order matters, because loading
 * happens in the first frame: a prepared file must be written before that frame, and fields set by
 * hand must be set after it. Further tests cover damaged, empty and hand-edited files, the reset
 * and the component's place in the menu scene.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/ManagerStartOrder.h"
#include "foundation/PlayerMNG.h"
#include "foundation/tests/GameLogCapture.h"
#include "foundation/tests/MenuWorld.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Localization.h"
#include "platform/testing/TestWorld.h"
#include "season/EstadisticasJugadorMNG.h"

namespace {

using Stats = EstadisticasJugadorMNG;

// The expected profile text follows whatever table is installed; with none installed, the key
// itself is the expected text.
std::string Localized(const char* key) {
  return platform::Localization::IsInstalled() ? platform::Localization::Current().Get(key) : key;
}

platform::DataFolder& Folder() { return platform::DataFolder::Current(); }
// The placeholder keeps a file that does not exist apart from an empty one, which is what a new
// career has.
std::string Saved() { return Folder().Read(Stats::kSaveFile).value_or("<missing>"); }

class Estadisticas : public ::testing::Test {
 protected:
  // "Managers" with the player record and the statistics, started.
  Stats& Start(int level = 1) {
    platform::GameObject& managers = world.GetEngine().CreateObject("Managers");
    player = &managers.AddComponent<PlayerMNG>();
    Stats& stats = managers.AddComponent<Stats>();
    // Runs the components' start, where the statistics load their file; the level is set
    // afterwards.
    world.Frame();
    player->SetTestingLevel(level);
    return stats;
  }

  platform::testing::TestWorld world;
  PlayerMNG* player = nullptr;
};

// Checks the numbers and the profile but not the unbeaten-in-cup flag, which callers check
// themselves where it matters. With all counters at 0 the profile is the one for
// Perfil_TipoCentro.
void ExpectNewCareer(const Stats& s) {
  for (const int value : {s.iGoles, s.iPases, s.iAsistencias, s.iHattricks, s.iPartidos, s.iFiguraPartido,
                          s.iMundialesGanados, s.iMundialesJugados, s.iTotaCalificaciones, s.iPasesCortos,
                          s.iPasesLargos, s.iRemates, s.iRematesLejanos, s.iRematesCabeza, s.iCentros}) {
    EXPECT_EQ(value, 0);
  }
  EXPECT_EQ(s.MejorGol, 0.0f);
  EXPECT_EQ(s.MejorPase, 0.0f);
  EXPECT_EQ(s.MediaCalificaciones, 0.0f);
  EXPECT_EQ(s.sPerfilJugador, Localized("Perfil_TipoCentro"));
}

TEST_F(Estadisticas, ANewCareerStartsWithAnEmptyFileThatTheFirstReportFillsWhole) {
  platform::GameObject& managers = world.GetEngine().CreateObject("Managers");
  managers.AddComponent<PlayerMNG>();
  Stats& stats = managers.AddComponent<Stats>();
  EXPECT_EQ(Stats::Instance(), &stats) << "published when it wakes";
  EXPECT_FALSE(Folder().Exists(Stats::kSaveFile)) << "loaded when it starts";
  world.Frame();
  // A new career is saved as an empty file, not as a line of zeros.
  EXPECT_EQ(Saved(), "");
  ExpectNewCareer(stats);
  EXPECT_TRUE(stats.InvictoEnCopa());

  stats.AgregarJugada(TipoJugada::Pase, 20.0f, true);
  // A pass of 20 raises the long-pass counter in cell 2 and the pass count in cell 8, and becomes
  // the best pass in cell 16. The line ends in a comma after its eighteenth value.
  EXPECT_EQ(Saved(), "0,1,0,0,0,0,0,1,0,0,0,0,0,0,0,20,0,0,\n");

  // A save finds the file gone: it is written again, not left empty.
  ASSERT_TRUE(Folder().Delete(Stats::kSaveFile));
  stats.AgregarJugada(TipoJugada::Gol, 31.5f, false);
  // The earlier pass is still there because the whole line is written from memory. The goal adds
  // to cells 4 and 7 and sets the best goal in cell 15.
  EXPECT_EQ(Saved(), "0,1,0,1,0,0,1,1,0,0,0,0,0,0,31.5,20,0,0,\n");
}

TEST_F(Estadisticas, TheFileRoundTripsEveryValue) {
  Stats& saved = Start();
  // Nearly every field gets a value of its own, so two cells swapped in writing or reading would
  // show. -102 is in range for a counter: a failure costing 3 can take it there from -99.
  saved.iPasesCortos = -102;
  saved.iPasesLargos = 100;
  saved.iRemates = 30;
  saved.iRematesLejanos = -4;
  saved.iRematesCabeza = 5;
  saved.iCentros = 6;
  saved.iGoles = 7;
  saved.iPases = 8;
  saved.iAsistencias = 9;
  saved.iHattricks = 10;
  saved.iPartidos = 11;
  saved.iFiguraPartido = 12;
  saved.iMundialesGanados = 13;
  saved.iMundialesJugados = 14;
  saved.MejorGol = 41.25f;
  saved.MejorPase = 0.1f;
  saved.MediaCalificaciones = 7.3f;
  saved.iTotaCalificaciones = 2147483647;
  saved.SaveData();
  EXPECT_EQ(Saved(), "-102,100,30,-4,5,6,7,8,9,10,11,12,13,14,41.25,0.1,7.3,2147483647,\n");

  // A second component on another object starts with nothing of the first, so what it holds after
  // LoadData came from the file.
  Stats& loaded = world.GetEngine().CreateObject("Other").AddComponent<Stats>();
  loaded.LoadData();
  EXPECT_EQ(loaded.getPasesCortos(), -102);
  EXPECT_EQ(loaded.getPasesLargos(), 100);
  EXPECT_EQ(loaded.getRemates(), 30);
  EXPECT_EQ(loaded.getRematesLejanos(), -4);
  EXPECT_EQ(loaded.getRematesCabeza(), 5);
  EXPECT_EQ(loaded.getCentros(), 6);
  EXPECT_EQ(loaded.getGoles(), 7);
  EXPECT_EQ(loaded.getPases(), 8);
  EXPECT_EQ(loaded.getAsistencias(), 9);
  EXPECT_EQ(loaded.getHattricks(), 10);
  EXPECT_EQ(loaded.getPartidos(), 11);
  EXPECT_EQ(loaded.getFigura(), 12);
  EXPECT_EQ(loaded.getMundialesWin(), 13);
  EXPECT_EQ(loaded.getMundialesJugados(), 14);
  EXPECT_EQ(loaded.getBestGol(), 41.25f);
  EXPECT_EQ(loaded.getBestPase(), 0.1f);
  EXPECT_EQ(loaded.getMediaCalif(), 7.3f);
  EXPECT_EQ(loaded.iTotaCalificaciones, 2147483647);
  EXPECT_EQ(loaded.sPerfilJugador, Localized("Perfil_TipoDelantero")) << "the profile follows the load";

  // A rating on a full count neither overflows nor breaks the file.
  loaded.AgregarCalificacion(7.3f);
  // One more rating would take the count past the int maximum, so it stays there while the average
  // is still worked out.
  EXPECT_EQ(loaded.iTotaCalificaciones, 2147483647);
  EXPECT_EQ(loaded.getMediaCalif(), 7.3f);
}

// One row of the counter test: the counter is set to start, the same play is reported times times
// at the given level, and expected is the final value. The member pointer names the one counter
// that may move.
struct CounterCase {
  const char* name;
  TipoJugada kind;
  float distance;
  int level;
  int start;
  int times;
  int Stats::*counter;
  int expected;
};
void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Counters : public Estadisticas, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(Counters, RiseAndFallWithinTheirBounds) {
  const CounterCase& c = GetParam();
  Stats& stats = Start(c.level);
  // Has to follow Start, whose load would set the counter back to 0.
  stats.*c.counter = c.start;
  for (int i = 0; i < c.times; ++i) stats.AgregarJugada(c.kind, c.distance, true);
  EXPECT_EQ(stats.*c.counter, c.expected);
  for (int Stats::*other : {&Stats::iPasesCortos, &Stats::iPasesLargos, &Stats::iRemates,
                            &Stats::iRematesLejanos, &Stats::iRematesCabeza, &Stats::iCentros}) {
    if (other != c.counter) {
      EXPECT_EQ(stats.*other, 0) << "only one counter moves";
    }
  }
  // Reading the file back also covers the cases where the counter does not move: the start value
  // was only put in memory, so finding it on disk proves that the report saved.
  Stats& loaded = world.GetEngine().CreateObject("Other").AddComponent<Stats>();
  loaded.LoadData();
  EXPECT_EQ(loaded.*c.counter, c.expected) << "every report saves";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Counters,
    ::testing::Values(
        CounterCase{"LongPassesAtLevel3", TipoJugada::Pase, 20.0f, 3, 0, 20, &Stats::iPasesLargos, 20},
        CounterCase{"FailedLongPassesAtLevel3", TipoJugada::FalloPase, 20.0f, 3, 0, 20, &Stats::iPasesLargos,
                    -60},
        CounterCase{"FailedLongPassesAtLevel2", TipoJugada::FalloPase, 20.0f, 2, 0, 20, &Stats::iPasesLargos,
                    -40},
        CounterCase{"NotRaisedAtTheTop", TipoJugada::Pase, 15.0f, 3, 100, 1, &Stats::iPasesLargos, 100},
        CounterCase{"RaisedJustBelowTheTop", TipoJugada::Gol, 29.9f, 3, 99, 3, &Stats::iRemates, 100},
        CounterCase{"LoweredOncePastTheBottom", TipoJugada::FalloTiro, 30.0f, 3, -99, 2,
                    &Stats::iRematesLejanos, -102},
        CounterCase{"NotLoweredAtTheBottom", TipoJugada::FalloCabeza, 0.0f, 3, -100, 1,
                    &Stats::iRematesCabeza, -100},
        CounterCase{"ShortPass", TipoJugada::Pase, 14.9f, 1, 0, 2, &Stats::iPasesCortos, 2},
        CounterCase{"FailedShortPass", TipoJugada::FalloPase, 14.9f, 1, 0, 1, &Stats::iPasesCortos, -2},
        CounterCase{"FarGoal", TipoJugada::Gol, 30.0f, 1, 0, 1, &Stats::iRematesLejanos, 1},
        CounterCase{"FailedNearShot", TipoJugada::FalloTiro, 29.9f, 1, 0, 1, &Stats::iRemates, -2},
        CounterCase{"Header", TipoJugada::GolCabeza, 5.0f, 1, 0, 1, &Stats::iRematesCabeza, 1},
        CounterCase{"Assist", TipoJugada::Asistencia, 40.0f, 1, 0, 1, &Stats::iCentros, 1},
        CounterCase{"FailedAssist", TipoJugada::FalloAsistencia, 40.0f, 3, 0, 1, &Stats::iCentros, -3}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Estadisticas, ReportsCountTheirPlaysAndKeepTheLongest) {
  Stats& stats = Start();
  stats.AgregarJugada(TipoJugada::Pase, 25.0f, false);
  stats.AgregarJugada(TipoJugada::Pase, 10.0f, true);
  stats.AgregarJugada(TipoJugada::Asistencia, 18.0f, true);
  stats.AgregarJugada(TipoJugada::Gol, 35.0f, true);
  stats.AgregarJugada(TipoJugada::Gol, 8.0f, true);
  stats.AgregarJugada(TipoJugada::GolCabeza, 40.0f, true);
  stats.AgregarJugada(TipoJugada::Gol, std::numeric_limits<float>::infinity(), true);
  // At 90 these failures would beat both records, so the checks below fail if a missed play is
  // ever counted as one.
  for (TipoJugada failed :
       {TipoJugada::FalloPase, TipoJugada::FalloAsistencia, TipoJugada::FalloCabeza, TipoJugada::FalloTiro}) {
    stats.AgregarJugada(failed, 90.0f, true);
  }
  EXPECT_EQ(stats.getPases(), 2);
  EXPECT_EQ(stats.getAsistencias(), 1);
  // The three are the goals from 35, 8 and infinity. The infinite one still counts as a goal, and
  // the header from 40 neither counts nor replaces the record of 35.
  EXPECT_EQ(stats.getGoles(), 3) << "a header's goal is reported apart";
  EXPECT_EQ(stats.getBestPase(), 25.0f);
  EXPECT_EQ(stats.getBestGol(), 35.0f) << "an infinite distance is no record";
}

// The crosses come third here, unlike in the saved line, where they follow the three shot
// counters. The fields are plain ints, so a row filled in the file's order would compile and test
// the wrong thing.
struct ProfileCase {
  const char* name;
  int cortos, largos, centros, remates, lejanos, cabeza;
  const char* key;
};
void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.name; }

class Profile : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(Profile, FollowsTheCounters) {
  const ProfileCase& c = GetParam();
  platform::testing::TestWorld world;
  // No frame is run, so no load overwrites the counters set below, and the profile is worked out
  // by the direct call alone.
  Stats& stats = world.GetEngine().CreateObject("Managers").AddComponent<Stats>();
  stats.iPasesCortos = c.cortos;
  stats.iPasesLargos = c.largos;
  stats.iCentros = c.centros;
  stats.iRemates = c.remates;
  stats.iRematesLejanos = c.lejanos;
  stats.iRematesCabeza = c.cabeza;
  stats.SetTipoJugador();
  EXPECT_EQ(stats.sPerfilJugador, Localized(c.key));
}

// Passes are halved before they meet the shots: 4 short passes weigh 2 and lose to 3 shots. Short
// passes need a strict lead over crosses, so 3 against 2 gives Perfil_TipoDefensa but 5 against 5
// gives Perfil_TipoCentro.
INSTANTIATE_TEST_SUITE_P(
    Cases, Profile,
    ::testing::Values(ProfileCase{"NothingReported", 0, 0, 0, 0, 0, 0, "Perfil_TipoCentro"},
                      ProfileCase{"OneShot", 0, 0, 0, 0, 0, 1, "Perfil_TipoDelantero"},
                      ProfileCase{"HalvedPassesLoseToShots", 4, 0, 0, 3, 0, 0, "Perfil_TipoDelantero"},
                      ProfileCase{"ShortPasses", 3, 2, 2, 1, 0, 0, "Perfil_TipoDefensa"},
                      ProfileCase{"ShortPassesTieCrosses", 5, 0, 5, 0, 0, 0, "Perfil_TipoCentro"},
                      // -1 / 2 is 0, so passes 0 is not below shots -1.
                      ProfileCase{"HalvesTowardZero", -1, -1, 0, -1, 0, 0, "Perfil_TipoCentro"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Estadisticas, TheAverageRoundsHalvesToEvenAndKeepsFollowingTheRatings) {
  Stats& stats = Start();
  stats.AgregarCalificacion(6.5f);
  stats.AgregarCalificacion(7.0f);
  // The mean of 6.5 and 7.0 is 6.75, halfway between 6.7 and 6.8, and the even last digit wins.
  // The saved line keeps 6.75, so rounding touches only what the getter returns.
  EXPECT_EQ(stats.getMediaCalif(), 6.8f);
  EXPECT_EQ(stats.iTotaCalificaciones, 2);
  EXPECT_EQ(Saved(), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,6.75,2,\n");

  // Rounding the running mean would hold it at 6.0 here: each 7.0 moves it by less than 0.05.
  stats.getMediaCalif(6.0f);
  // Despite its name, getMediaCalif with an argument sets the average. The count is its weight: as
  // the 31st rating, a 7.0 moves 6.0 by 1/31, about 0.03.
  stats.iTotaCalificaciones = 30;
  for (int i = 0; i < 6; ++i) stats.AgregarCalificacion(7.0f);
  // Halfway through, the mean is (30 x 6.0 + 6 x 7.0) / 36 = 6.17. The other six ratings go to a
  // component that knows the average and the count only from the file.
  Stats& reloaded = world.GetEngine().CreateObject("Other").AddComponent<Stats>();
  reloaded.LoadData();
  for (int i = 0; i < 6; ++i) reloaded.AgregarCalificacion(7.0f);
  EXPECT_EQ(reloaded.getMediaCalif(), 6.3f) << "(30 x 6.0 + 12 x 7.0) / 42 = 6.29";
  EXPECT_EQ(reloaded.iTotaCalificaciones, 42);

  GameLogCapture log;
  const std::string before = Saved();
  // A NaN let into the running mean would turn every later average into NaN, so the rating is
  // dropped and the file stays as it was.
  reloaded.AgregarCalificacion(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(Saved(), before);
  EXPECT_EQ(reloaded.getMediaCalif(), 6.3f);
}

struct DamagedCase {
  const char* name;
  const char* file;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class Damaged : public Estadisticas, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(Damaged, LoadsAsANewCareerWithALogLine) {
  // The file must be there before Start, because the load runs in its first frame; the log capture
  // has to be in place by then too.
  ASSERT_TRUE(Folder().Write(Stats::kSaveFile, GetParam().file));
  GameLogCapture log;
  Stats& stats = Start();
  // One bad cell rejects the whole line, so the good values in front of it must not be left in the
  // fields.
  ExpectNewCareer(stats);
  EXPECT_TRUE(log.Contains("Estadisticas.txt is damaged"));
}

// The first six cells may be negative but not the counts after them, hence -7 in cell 7. A decimal
// comma splits 6,5 into two cells and makes nineteen values. 2147483648 is one past the int
// maximum.
INSTANTIATE_TEST_SUITE_P(
    Cases, Damaged,
    ::testing::Values(DamagedCase{"TooFewValues", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,\n"},
                      DamagedCase{"NoComma", "garbage\n"},
                      DamagedCase{"NotANumber", "1,2,3,4,5,6,7,x,9,10,11,12,13,14,15,16,7,18,\n"},
                      DamagedCase{"NegativeCount", "1,2,3,4,5,6,-7,8,9,10,11,12,13,14,15,16,7,18,\n"},
                      DamagedCase{"CounterOutOfRange", "1,2,3,4,5,150,7,8,9,10,11,12,13,14,15,16,7,18,\n"},
                      DamagedCase{"NotFinite", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,inf,16,7,18,\n"},
                      DamagedCase{"NaN", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,nan,7,18,\n"},
                      DamagedCase{"DecimalComma", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,6,5,18,\n"},
                      DamagedCase{"IntegerOverflow",
                                  "1,2,3,4,5,6,7,8,9,10,11,12,13,2147483648,15,16,7,18,\n"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Estadisticas, AnEmptyFileLeavesAllButTheCountersAndAnEditedLineReads) {
  Stats& stats = Start();
  stats.iGoles = 4;
  stats.iRemates = 9;
  // A file of nothing but blanks and a line ending counts as empty, not as damaged.
  ASSERT_TRUE(Folder().Write(Stats::kSaveFile, " \r\n"));
  GameLogCapture log;
  stats.LoadData();
  // Loading an empty file clears the play counters but leaves the goals in memory, so LoadData
  // alone does not start a new career; ResetData does.
  EXPECT_EQ(stats.iGoles, 4);
  EXPECT_EQ(stats.iRemates, 0);
  EXPECT_FALSE(log.Contains("Estadisticas.txt"));

  // Written elsewhere: blanks around values, CRLF, no final comma.
  ASSERT_TRUE(Folder().Write(Stats::kSaveFile, "1, 2,3,4,5,6,7,8,9,10,11,12,13,14,15.5,16,7.25,18\r\n"));
  stats.LoadData();
  EXPECT_EQ(stats.iPasesLargos, 2);
  EXPECT_EQ(stats.iTotaCalificaciones, 18);
  // 7.25 lies halfway between 7.2 and 7.3, and the even digit gives 7.2.
  EXPECT_EQ(stats.getMediaCalif(), 7.2f);
  EXPECT_FALSE(log.Contains("Estadisticas.txt"));
}

TEST_F(Estadisticas, AResetReturnsToANewCareerInMemoryAndOnDisk) {
  Stats& stats = Start(5);
  stats.AgregarJugada(TipoJugada::Gol, 12.0f, true);
  stats.AgregarJugada(TipoJugada::FalloPase, 5.0f, true);
  stats.AgregarCalificacion(8.0f);
  // Called with an argument, this sets the number of World Cups played, so the reset has a value
  // to clear that no play report touches.
  stats.getMundialesJugados(1);
  stats.InvictoEnCopa(false);
  stats.ResetData();
  ExpectNewCareer(stats);
  EXPECT_TRUE(stats.InvictoEnCopa());
  EXPECT_EQ(Saved(), "");

  stats.AgregarCalificacion(6.0f);
  // Had the old rating of 8.0 survived, the line would end in an average of 7 and a count of 2.
  EXPECT_EQ(Saved(), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,6,1,\n") << "nothing of the old career comes back";

  // With the file gone the reset still clears memory and leaves a new career's file.
  ASSERT_TRUE(Folder().Delete(Stats::kSaveFile));
  stats.ResetData();
  ExpectNewCareer(stats);
  EXPECT_EQ(Saved(), "");
}

TEST(EstadisticasScene, TheMenuManagersCarryTheStatistics) {
  MenuWorld menu;
  PlayerMNG& player = menu.LoadMenu();
  Stats* stats = menu.world.Find<Stats>("/Managers");
  // Stops here if the scene lacks the component, as the checks below dereference the pointer.
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(Stats::Instance(), stats);
  // The component's player reference must lead to the very object the menu loaded, not merely to
  // some player record.
  EXPECT_EQ(stats->playerMNG.Get(), &player);
  EXPECT_TRUE(stats->HasStarted());
  EXPECT_EQ(stats->StartOrder(), brivantix::ManagerStartOrder::OtherManagers);
}

}  // namespace
