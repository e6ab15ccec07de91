/*
 * Builds small achievement tables in a bare test world, feeds one match at a time to LogrosCheck
 * and compares the stages that moved. Match facts enter as a LogrosCheckPartido. Progress is left
 * in the manager's dLogros, and LogrosCheckResultado hands back the two values that outlive a
 * match, the unbeaten flag and the woodwork count. The table-driven tests make a new manager for
 * each row and destroy it before the next, so no stages leak between rows. The last test goes
 * through the overload that takes the career's statistics and calendar components.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Debugger.h"
#include "platform/storage/DataFolder.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"
#include "season/Calendario.h"
#include "season/EstadisticasJugadorMNG.h"
#include "season/LogrosCheck.h"
#include "season/LogrosMNG.h"

namespace {

using Stages = std::map<std::string, int>;

// Every key the match moves, in the shipped order, and one it does not; each far from its stages so
// a count shows whole.
const std::vector<std::string> kClaves = {"Logro_MarcaPrimerGol",
                                          "Logro_1Asistencia",
                                          "Logro_15Asistencias",
                                          "Logro_50Asistencias",
                                          "Logro_100Asistencias",
                                          "Logro_500Asistencias",
                                          "Logro_1000Asistencias",
                                          "Logro_50Goles",
                                          "Logro_100Goles",
                                          "Logro_500Goles",
                                          "Logro_1000Goles",
                                          "Logro_15Pases",
                                          "Logro_50Pases",
                                          "Logro_100Pases",
                                          "Logro_5Pases",
                                          "Logro_10Pases",
                                          "Logro_3AsistenciasPartido",
                                          "Logro_5AsistenciasPartido",
                                          "Logro_Estrella",
                                          "Logro_10Estrella",
                                          "Logro_25Estrella",
                                          "Logro_50Estrella",
                                          "Logro_100Estrella",
                                          "Logro_5EstrellaPartido",
                                          "Logro_10EstrellaPartido",
                                          "Logro_2GolesDif",
                                          "Logro_5GolesDif",
                                          "Logro_10GolesCopa",
                                          "Logro_20GolesCopa",
                                          "Logro_20PasesCopa",
                                          "Logro_50PasesCopa",
                                          "Logro_100PasesCopa",
                                          "Logro_10Copas",
                                          "Logro_100Partidos",
                                          "Logro_250Partidos",
                                          "Logro_500Partidos",
                                          "Logro_5Min",
                                          "Logro_CalPasesCortos",
                                          "Logro_CalPasesLargos",
                                          "Logro_CalRemates",
                                          "Logro_CalDisparosLejanos",
                                          "Logro_CalRematesCabeza",
                                          "Logro_CalCentros",
                                          "Logro_Hattrick",
                                          "Logro_HattrickDoble",
                                          "Logro_GolOlimpico",
                                          "Logro_3Larguero",
                                          "Logro_5Larguero",
                                          "Logro_CopaIn",
                                          "Logro_GanarPartido",
                                          "Logro_50Monedas"};

class Check : public ::testing::Test {
 protected:
  // Ids run from 1 in the order of the list, so a test picks the row order by the order it writes
  // the pairs in. Each achievement starts at 0 stages with the given maximum. The engine's object
  // owns the component, so the returned reference is good only until a test destroys that object.
  LogrosMNG& Make(const std::vector<std::pair<std::string, int>>& claves) {
    LogrosMNG& made = world.GetEngine().CreateObject("Managers").AddComponent<LogrosMNG>();
    int id = 0;
    for (const auto& [clave, max] : claves) {
      ++id;
      made.dLogros.Set(id, Logro{id, clave, 0, max});
    }
    return made;
  }
  // The largest count these tests add with this table is 12, far below 1000, so nothing completes
  // and a stage count equals exactly what the check added.
  LogrosMNG& MakeAll() {
    std::vector<std::pair<std::string, int>> claves;
    for (const std::string& clave : kClaves) claves.emplace_back(clave, 1000);
    return Make(claves);
  }
  // The table is keyed by id, so a search by key has to walk it. The result refers to the stored
  // entry itself: a test can set stages through it before the check and read them through the same
  // reference afterwards. A mistyped key throws instead of giving back a wrong row.
  static Logro& De(LogrosMNG& logros, const std::string& clave) {
    for (auto& [id, logro] : logros.dLogros) {
      if (logro.descripcion == clave) return logro;
    }
    throw std::runtime_error("no " + clave);
  }
  // Leaving out the zeros lets an expected map name just what should move. An achievement that
  // moved by mistake then turns up as an extra entry and fails the comparison.
  static Stages NonZero(const LogrosMNG& logros) {
    Stages stages;
    for (const auto& [id, logro] : logros.dLogros) {
      if (logro.curEtapas != 0) stages[logro.descripcion] = logro.curEtapas;
    }
    return stages;
  }
  // Takes the map by value, so the shared kPartido constant stays as it is while calls are nested.
  // It sets n and does not add it: a key named twice keeps the number from the outermost call.
  static Stages With(Stages stages, std::initializer_list<std::string> claves, int n) {
    for (const std::string& clave : claves) stages[clave] = n;
    return stages;
  }
  platform::testing::TestWorld world;
};

// The base of every expected map below: a match adds one stage to each of these three, even with
// no goals, no passes and no result given.
const Stages kPartido = {{"Logro_100Partidos", 1}, {"Logro_250Partidos", 1}, {"Logro_500Partidos", 1}};
// At namespace scope the array behind an initializer_list lives as long as the list, so these
// strings stay valid for every test. A list stored this way inside an object would be left
// dangling.
const std::initializer_list<std::string> kAsistencias = {"Logro_15Asistencias", "Logro_50Asistencias",
                                                         "Logro_100Asistencias", "Logro_500Asistencias",
                                                         "Logro_1000Asistencias"};
// These rise by the number of goals, campaign counters included. Logro_MarcaPrimerGol is left out
// because it gains one stage, not one per goal.
const std::initializer_list<std::string> kGoles = {"Logro_50Goles",     "Logro_100Goles",
                                                   "Logro_500Goles",    "Logro_1000Goles",
                                                   "Logro_10GolesCopa", "Logro_20GolesCopa"};
// Counters that rise by the number of passes. Logro_5Pases and Logro_10Pases are thresholds within
// one match and add a single stage, so the rows name them separately: 4 passes reach neither, 10
// passes reach both.
const std::initializer_list<std::string> kPases = {"Logro_15Pases",     "Logro_50Pases",
                                                   "Logro_100Pases",    "Logro_20PasesCopa",
                                                   "Logro_50PasesCopa", "Logro_100PasesCopa"};
const std::initializer_list<std::string> kEstrella = {
    "Logro_Estrella",    "Logro_10Estrella",       "Logro_25Estrella",       "Logro_50Estrella",
    "Logro_100Estrella", "Logro_5EstrellaPartido", "Logro_10EstrellaPartido"};

// Each row compares the whole set of moved achievements, so it also proves what must stay still.
// In the 3-1 home win the margin is 2, which gives Logro_2GolesDif but not Logro_5GolesDif. The
// 1-6 away win has a margin of 5 and gives both.
TEST_F(Check, EachMatchRowAddsItsStages) {
  auto with = [](Stages stages, std::initializer_list<std::string> claves, int n) {
    return Check::With(std::move(stages), claves, n);
  };
  const struct {
    const char* name;
    // Fields a row leaves out keep their defaults. With miEquipoLocal unset the margin is taken
    // from the away side, so 1-6 counts as plus 5, while 0-5 at home is minus 5 and earns nothing.
    LogrosCheckPartido partido;
    // The career row has 4 goals and 1 assist in the career but none in the match: each first-time
    // achievement gains one stage and the running counters gain none. In the play style row a
    // value of 100 counts and 99 does not, so Logro_CalPasesLargos is absent.
    Stages expected;
  } cases[] = {
      {"a draw of 4 passes", {.pases = 4, .ResultadoTemp = "Empate"}, with(kPartido, kPases, 4)},
      {"a home win by exactly 2 with a hat-trick, 3 assists and 10 passes",
       {.goles = 3,
        .asistencias = 3,
        .pases = 10,
        .homeScore = 3,
        .awayScore = 1,
        .miEquipoLocal = true,
        .ResultadoTemp = "Ganado",
        .golesCarrera = 3,
        .asistenciasCarrera = 3},
       with(with(with(with(kPartido, kGoles, 3), kAsistencias, 3), kPases, 10),
            {"Logro_MarcaPrimerGol", "Logro_1Asistencia", "Logro_5Pases", "Logro_10Pases",
             "Logro_3AsistenciasPartido", "Logro_2GolesDif", "Logro_Hattrick", "Logro_GanarPartido"},
            1)},
      {"an away win by 5 with six goals and 5 assists",
       {.goles = 6,
        .asistencias = 5,
        .homeScore = 1,
        .awayScore = 6,
        .ResultadoTemp = "Ganado",
        .golesCarrera = 6,
        .asistenciasCarrera = 5},
       with(with(with(kPartido, kGoles, 6), kAsistencias, 5),
            {"Logro_MarcaPrimerGol", "Logro_1Asistencia", "Logro_3AsistenciasPartido",
             "Logro_5AsistenciasPartido", "Logro_2GolesDif", "Logro_5GolesDif", "Logro_Hattrick",
             "Logro_HattrickDoble", "Logro_GanarPartido"},
            1)},
      {"a home defeat by 5 is no margin",
       {.homeScore = 0, .awayScore = 5, .miEquipoLocal = true, .ResultadoTemp = "Perdido"},
       kPartido},
      {"the star man's decisive olympic goal",
       {.goles = 1,
        .starMan = true,
        .bGolDecisivo = true,
        .bGolOlimpico = true,
        .ResultadoTemp = "Empate",
        .golesCarrera = 1},
       with(with(with(kPartido, kGoles, 1), kEstrella, 1),
            {"Logro_MarcaPrimerGol", "Logro_5Min", "Logro_GolOlimpico"}, 1)},
      {"earlier goals and assists of the career",
       {.golesCarrera = 4, .asistenciasCarrera = 1},
       with(kPartido, {"Logro_MarcaPrimerGol", "Logro_1Asistencia"}, 1)},
      {"play styles at the cap, one short of it",
       {.iPasesCortos = 100,
        .iPasesLargos = 99,
        .iRemates = 100,
        .iRematesLejanos = 100,
        .iRematesCabeza = 100,
        .iCentros = 100},
       with(kPartido,
            {"Logro_CalPasesCortos", "Logro_CalRemates", "Logro_CalDisparosLejanos", "Logro_CalRematesCabeza",
             "Logro_CalCentros"},
            1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogrosMNG& logros = MakeAll();
    const LogrosCheckResultado resultado = LogrosCheck(logros, c.partido);
    EXPECT_EQ(NonZero(logros), c.expected);
    // No row here ends a campaign, so a defeat is the one thing expected to clear the unbeaten
    // flag.
    EXPECT_EQ(resultado.invictoEnCopa, c.partido.ResultadoTemp != "Perdido");
    // The frame after Destroy lets the engine finish removing the object before the next row
    // creates another "Managers".
    platform::Destroy(logros.GetGameObject());
    world.Frame();
  }
}

// Many achievements move in this one check, yet the file must be written a single time, with the
// final numbers.
TEST_F(Check, AllOfOneCheckIsSavedOnceAfterItsLogLine) {
  // This switch is static and outlives the fixture, so the test has to turn it off again itself.
  Quarnel::Debugging::Debugger::Enabled(true);
  platform::testing::LogCapture log;
  LogrosMNG& logros = MakeAll();
  LogrosCheck(logros, {.goles = 7,
                       .asistencias = 7,
                       .pases = 12,
                       .starMan = true,
                       .ResultadoTemp = "Ganado",
                       .golesCarrera = 7,
                       .asistenciasCarrera = 7,
                       .bWinGame = true});
  // Switched off before the assertions, because a failing ASSERT returns from the test at once and
  // would leave logging on for the tests that follow.
  Quarnel::Debugging::Debugger::Enabled(false);
  EXPECT_EQ(logros.SaveCount(), 1);
  ASSERT_FALSE(log.lines.empty());
  EXPECT_NE(log.lines.front().text.find("LOGROS CHECK"), std::string::npos);
  // The expected text is built from the table as it stands after the check. Since bWinGame ends
  // the campaign, a save made before the campaign counters were set back would not match it.
  std::string saved;
  for (const auto& [id, logro] : logros.dLogros) {
    // One line for each achievement, such as "1,1,False" for Logro_MarcaPrimerGol. No count comes
    // near 1000, so nothing is achieved and the last field is False throughout.
    saved += std::to_string(id) + "," + std::to_string(logro.curEtapas) + ",False\n";
  }
  // The file closes with one more newline after the last row.
  EXPECT_EQ(platform::DataFolder::Current().Read(LogrosMNG::kSaveFile), saved + "\n");
}

// Logro_5EstrellaPartido counts matches in a row, while Logro_10Estrella is a running total and
// acts as the control. From 3 of 5, a star match gives 4 and any other match gives 0. From 4 it
// reaches 5 and is achieved, and a later match without the star leaves it at 5.
TEST_F(Check, StreaksAndAchievedOnesAreNotReset) {
  const struct {
    const char* name;
    bool starMan;
    int before, max, after;
  } cases[] = {
      {"a streak goes on", true, 3, 5, 4},
      {"a streak ends", false, 3, 5, 0},
      {"the streak's last match achieves it", true, 4, 5, 5},
      {"an achieved streak keeps its stages", false, 5, 5, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogrosMNG& logros = Make({{"Logro_5EstrellaPartido", c.max}, {"Logro_10Estrella", 10}});
    Logro& racha = De(logros, "Logro_5EstrellaPartido");
    racha.curEtapas = c.before;
    // The stages are written straight into the entry, so the achieved flag has to be set to match
    // them. Without it the row with 5 of 5 would look like an unfinished streak.
    racha.conseguido = c.before == c.max;
    De(logros, "Logro_10Estrella").curEtapas = 2;
    LogrosCheck(logros, {.starMan = c.starMan});
    EXPECT_EQ(racha.curEtapas, c.after);
    EXPECT_EQ(De(logros, "Logro_10Estrella").curEtapas, c.starMan ? 3 : 2);  // totals never go back
    platform::Destroy(logros.GetGameObject());
    world.Frame();
  }
}

// The order inside the check matters: the match's goals are added first, and only then are
// unfinished campaign counters set back. Starting at 5, a last match with 5 goals gives 10, so
// Logro_10GolesCopa is achieved and keeps its 10, while Logro_20GolesCopa goes from 10 to 0. With
// 4 goals both stand at 9 and both fall to 0.
TEST_F(Check, TheCampaignsEndStartsItsCountersAgainAfterItsStages) {
  const struct {
    const char* name;
    LogrosCheckPartido partido;
    // Logro_10Copas gains one stage whichever of the four flags ends the campaign, won or lost.
    int goles10, goles20, copas;
  } cases[] = {
      {"within the campaign", {.goles = 5}, 10, 10, 0},
      {"campaign won", {.goles = 5, .bWinGame = true}, 10, 0, 1},
      {"campaign lost", {.goles = 5, .bGameOver = true}, 10, 0, 1},
      {"campaign won, the calendar restarted", {.goles = 5, .bGameWinTemp = true}, 10, 0, 1},
      {"campaign lost, the calendar restarted", {.goles = 5, .bGameOverTemp = true}, 10, 0, 1},
      {"the last match short of both", {.goles = 4, .bWinGame = true}, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogrosMNG& logros = Make({{"Logro_10GolesCopa", 10}, {"Logro_20GolesCopa", 20}, {"Logro_10Copas", 10}});
    De(logros, "Logro_10GolesCopa").curEtapas = 5;
    De(logros, "Logro_20GolesCopa").curEtapas = 5;
    LogrosCheck(logros, c.partido);
    EXPECT_EQ(De(logros, "Logro_10GolesCopa").curEtapas, c.goles10);
    EXPECT_EQ(De(logros, "Logro_20GolesCopa").curEtapas, c.goles20);
    EXPECT_EQ(De(logros, "Logro_10Copas").curEtapas, c.copas);
    platform::Destroy(logros.GetGameObject());
    world.Frame();
  }
}

// The flag goes in with the match and comes out in the result. A defeat clears it, and the end of
// a campaign sets it to true for the next one. Winning adds the stage only if the flag was still
// true, so a campaign won after an earlier defeat adds 0 stages yet returns true.
TEST_F(Check, ACampaignWonUnbeatenAddsItsStage) {
  const struct {
    const char* name;
    bool invicto;
    const char* resultado;
    bool won, lost, achieved;
    int stages;
    // In the last row the achievement is already achieved, so even a won campaign leaves the flag
    // at false.
    bool invictoAfter;
  } cases[] = {
      {"a win within the campaign", true, "Ganado", false, false, false, 0, true},
      {"a defeat within the campaign", true, "Perdido", false, false, false, 0, false},
      {"won unbeaten", true, "Empate", true, false, false, 1, true},
      {"won after a defeat: unbeaten again next time", false, "Ganado", true, false, false, 0, true},
      {"lost: unbeaten again next time", true, "Perdido", false, true, false, 0, true},
      {"once achieved the flag stays as it is", false, "Ganado", true, false, true, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogrosMNG& logros = Make({{"Logro_CopaIn", 1}});
    Logro& copaIn = De(logros, "Logro_CopaIn");
    copaIn.curEtapas = c.achieved ? 1 : 0;
    copaIn.conseguido = c.achieved;
    const LogrosCheckResultado resultado = LogrosCheck(
        logros,
        {.ResultadoTemp = c.resultado, .invictoEnCopa = c.invicto, .bWinGame = c.won, .bGameOver = c.lost});
    EXPECT_EQ(copaIn.curEtapas, c.stages);
    EXPECT_EQ(resultado.invictoEnCopa, c.invictoAfter);
    platform::Destroy(logros.GetGameObject());
    world.Frame();
  }
}

// One hit count serves two rows. At 3 hits the first achievement gains its stage, at 5 the second
// does too. The count handed back is 0 below 5 and the match's own number from 5 up: 4 gives 0, 7
// gives 7.
TEST_F(Check, WoodworkThresholdsReadTheMatchsCountInEitherRowOrder) {
  const struct {
    int postes;
    // With the first achievement already achieved its stage stays at 1, and the count handed back
    // follows the same rule: 4 gives 0, 6 gives 6.
    bool achieved3;
    int stages3, stages5, after;
  } cases[] = {
      {0, false, 0, 0, 0}, {2, false, 0, 0, 0}, {3, false, 1, 0, 0}, {4, false, 1, 0, 0},
      {5, false, 1, 1, 5}, {7, false, 1, 1, 7}, {4, true, 1, 0, 0},  {6, true, 1, 1, 6},
  };
  // Both row orders are run because clearing the count while handling the 3-hit row would hide it
  // from a 5-hit row that comes later.
  for (const bool threeFirst : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.postes) + (threeFirst ? " hits, 3 first" : " hits, 5 first") +
                   (c.achieved3 ? ", 3 achieved" : ""));
      LogrosMNG& logros = threeFirst ? Make({{"Logro_3Larguero", 1}, {"Logro_5Larguero", 1}})
                                     : Make({{"Logro_5Larguero", 1}, {"Logro_3Larguero", 1}});
      Logro& tres = De(logros, "Logro_3Larguero");
      tres.curEtapas = c.achieved3 ? 1 : 0;
      tres.conseguido = c.achieved3;
      const LogrosCheckResultado resultado = LogrosCheck(logros, {.iDisparosPoste = c.postes});
      EXPECT_EQ(tres.curEtapas, c.stages3);
      EXPECT_EQ(De(logros, "Logro_5Larguero").curEtapas, c.stages5);
      EXPECT_EQ(resultado.iDisparosPoste, c.after);
      platform::Destroy(logros.GetGameObject());
      world.Frame();
    }
  }
}

// The match literal carries just the hits and the result. The goal, the crosses, the unbeaten flag
// and the campaign's end come from the two components, so their stages show that the overload
// copied them in.
TEST_F(Check, TheResultsScreensCallReadsTheCareerAndWritesTheFlagBack) {
  LogrosMNG& logros = Make({{"Logro_MarcaPrimerGol", 1},
                            {"Logro_CalCentros", 1},
                            {"Logro_CopaIn", 1},
                            {"Logro_10Copas", 10},
                            {"Logro_5Larguero", 1}});
  platform::GameObject& career = world.GetEngine().CreateObject("Career");
  auto& estadisticas = career.AddComponent<EstadisticasJugadorMNG>();
  auto& calendario = career.AddComponent<Calendario>();
  estadisticas.iGoles = 1;
  estadisticas.iCentros = 100;
  estadisticas.invictoEnCopa = true;
  calendario.bGameWinTemp = true;
  // This overload returns the woodwork count alone, 6 here because it is at least 5. The unbeaten
  // flag goes back through the statistics reference.
  const int postes =
      LogrosCheck(logros, {.iDisparosPoste = 6, .ResultadoTemp = "Perdido"}, estadisticas, calendario);
  EXPECT_EQ(postes, 6);
  EXPECT_EQ(NonZero(logros), (Stages{{"Logro_MarcaPrimerGol", 1},
                                     {"Logro_CalCentros", 1},
                                     {"Logro_10Copas", 1},
                                     {"Logro_5Larguero", 1}}));
  // The defeat cost the unbeaten stage; the next campaign starts unbeaten.
  EXPECT_TRUE(estadisticas.invictoEnCopa);
}

}  // namespace
