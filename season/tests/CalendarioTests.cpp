/*
 * Plays campaigns through CampaignDriver on a TestWorld and checks the calendar's cursor, group,
 * standings and end flags, often together with the text it saved. A restart is a second driver
 * built on the same world, so what it knows comes from the data folder and the preferences. The
 * driver loads while it is built: tests of damaged files write them first, and a log capture meant
 * to see the load's warnings is opened before the driver.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "foundation/tests/GameLogCapture.h"
#include "platform/core/Text.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "season/tests/CampaignDriver.h"

namespace {

using platform::testing::TestWorld;

// A missing file reads as the empty string, so a caller cannot tell it from a file that was
// emptied.
std::string SavedCalendar() {
  return platform::DataFolder::Current().Read(Calendario::kSaveFile).value_or("");
}

TEST(Calendario, ANewCalendarStartsAtTheFirstMatchdayOfTheContinentalGroup) {
  TestWorld world;
  CampaignDriver career(world);
  Calendario& c = *career.calendario;
  // Seven matchdays carried over plus matchday 1 of the new calendar give the total of 8 below;
  // starting the career adds none itself.
  c.jornadasAcumuladas = 7;
  career.NewCareer("JPN");
  EXPECT_EQ(c.index, 0);
  EXPECT_EQ(c.Jornada(), 1);
  EXPECT_EQ(c.JornadasTotales(), 8);
  EXPECT_EQ(c.idGrupoActual, "1A");
  EXPECT_EQ(c.idCompeticionActual, "1");
  EXPECT_TRUE(c.IsNewStage());
  const std::vector<Puntuacion> table = career.ranking->ListPuntuaciones("1A");
  ASSERT_EQ(table.size(), 6u);
  EXPECT_EQ(career.ranking->lPuntuaciones.front().idGrupo, "1A");
  const std::string saved = SavedCalendar();
  // The line end in the searched text pins the whole value: a longer group id starting with 1A
  // would not match.
  EXPECT_NE(saved.find("grupo,1A\n"), std::string::npos);
  EXPECT_NE(saved.find("index,0\n"), std::string::npos);
}

TEST(Calendario, WinningEveryMatchTakesTheTitleThroughEveryKnockoutRound) {
  TestWorld world;
  CampaignDriver career(world);
  // Starts above zero so that the 0 expected at the end shows a reset; the default of -1 there
  // tells a stored 0 from a missing preference.
  platform::Preferences::Current().SetInt(Calendario::kGameOvers, 2);
  career.NewCareer("JPN");
  const int played = career.PlayToEnd(AlwaysWin);
  Calendario& c = *career.calendario;
  EXPECT_TRUE(c.bWinGame);
  EXPECT_FALSE(c.bGameOver);
  EXPECT_EQ(c.idGrupoActual, "94A");
  EXPECT_EQ(career.rondas, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(platform::Preferences::Current().GetInt(Calendario::kGameOvers, -1), 0);
  // A lower bound of 12: five rivals in the six-team 1A, three world-cup group matches and four
  // knockout rounds. Friendlies, which vary with the random draw, may add to it.
  EXPECT_GE(played, 5 + 3 + 4);
  EXPECT_EQ(c.index, static_cast<int>(c.lEncuentros.size()) - 1);
}

TEST(Calendario, LosingEveryMatchEndsTheCampaignAfterTheFirstStage) {
  TestWorld world;
  CampaignDriver career(world);
  // One game over already counted, so the lost campaign must bring the preference to exactly 2.
  platform::Preferences::Current().SetInt(Calendario::kGameOvers, 1);
  career.NewCareer("FRA");
  career.PlayToEnd(AlwaysLose);
  Calendario& c = *career.calendario;
  EXPECT_TRUE(c.bGameOver);
  EXPECT_EQ(c.idGrupoActual, "6A");
  EXPECT_EQ(c.index, static_cast<int>(c.lEncuentros.size()) - 1) << "the cursor stays on the last match";
  EXPECT_FALSE(c.IsNewStage());
  EXPECT_FALSE(c.dPuntuaciones.Find("6A")->pass);
  EXPECT_EQ(platform::Preferences::Current().GetInt(Calendario::kGameOvers, 0), 2);

  // An ended campaign takes no further result.
  GameLogCapture log;
  // The saved text is taken before the extra result and compared after it. The preference is
  // checked again as well, since a result let through could count the same game over twice.
  const std::string saved = SavedCalendar();
  c.SetResultado(3, 0, 0, 0, 1);
  EXPECT_EQ(SavedCalendar(), saved);
  EXPECT_EQ(platform::Preferences::Current().GetInt(Calendario::kGameOvers, 0), 2);
}

TEST(Calendario, AQualifierTakesThePlaceOfTheTeamAtItsPositionInTheTargetTable) {
  const struct {
    const char* team;
    const char* replaces;  // in the next stage
  } cases[] = {
      // IRQ is fourth in the target table of 1A and in no later draw: first, it takes JPN's place.
      {"IRQ", "JPN"},
      // KSA is drawn in 8A itself, so it plays there as itself whatever place it finished in.
      {"KSA", "KSA"},
  };
  // Each team wins its way out of 1A, and slot 1 of the group's dSuplantaciones entry then names
  // the drawn team whose place it takes. In 8A both slots hold that name, while the table lists
  // the player's own team.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.team);
    TestWorld world;
    CampaignDriver career(world);
    career.NewCareer(k.team);
    while (career.calendario->idGrupoActual == "1A") career.PlayNext(AlwaysWin);
    Calendario& c = *career.calendario;
    EXPECT_TRUE(c.dPuntuaciones.Find("1A")->pass);
    EXPECT_EQ((*c.dSuplantaciones.Find("1A"))[1], k.replaces);
    EXPECT_EQ(c.idGrupoActual, "8A");
    EXPECT_EQ(*c.dSuplantaciones.Find("8A"), (std::array<std::string, 2>{k.replaces, k.replaces}));
    std::vector<std::string> teams;
    for (const Puntuacion& p : career.ranking->ListPuntuaciones("8A")) teams.push_back(p.idEquipo);
    std::sort(teams.begin(), teams.end());
    std::vector<std::string> expected = career.data->dGrupos.Find("8A")->lEquipos;
    // For IRQ this swaps JPN out of the drawn list. For KSA it replaces KSA by itself, so the draw
    // is expected unchanged. Both lists are sorted because the test is about who plays, not the
    // table's order.
    std::replace(expected.begin(), expected.end(), std::string(k.replaces), std::string(k.team));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(teams, expected);
    EXPECT_EQ(c.dPuntuaciones.Find("8A")->ventaja, 1);
  }
}

TEST(Calendario, FriendliesCountNoStandingsAndOnlyLaterCalendarsCountThePastMatchdays) {
  TestWorld world;
  CampaignDriver career(world);
  Calendario& c = *career.calendario;
  // Whether a calendar has friendlies depends on the draw, so seeds 1 to 39 are tried until one
  // gives some.
  for (std::uint64_t seed = 1; seed < 40 && c.ListEncuentrosAmistosos().empty(); ++seed) {
    platform::Random::Seed(seed);
    career.NewCareer("ESP");
  }
  // Has to stop the test here: with no friendly in the calendar, the loop below would wait for a
  // match that never comes.
  ASSERT_FALSE(c.ListEncuentrosAmistosos().empty());
  while (!c.IsAmistoso()) career.PlayNext(AlwaysWin);
  // A copy, not the pointer Find returns: the live row would be compared with itself after the
  // match.
  const Puntuacion own = *c.dPuntuaciones.Find("6B");
  const std::vector<Puntuacion> table = career.ranking->ListPuntuaciones("6B");
  career.PlayNext(AlwaysWin);
  EXPECT_EQ(*c.dPuntuaciones.Find("6B"), own);
  EXPECT_EQ(career.ranking->ListPuntuaciones("6B"), table);

  // A cursor at 9 stands for ten matchdays, 9 + 1, so 5 becomes 15. A cursor at 0 or -1 adds
  // nothing, as no match has been left behind.
  const struct {
    int index;
    int added;
  } cases[] = {{9, 10}, {0, 0}, {-1, 0}};
  for (const auto& k : cases) {
    // Set again for each case, because CreateCalendario adds to the count and the cases would
    // otherwise build on one another.
    c.jornadasAcumuladas = 5;
    c.index = k.index;
    c.CreateCalendario("ESP");
    EXPECT_EQ(c.jornadasAcumuladas, 5 + k.added) << k.index;
  }
}

// A two-legged tie: won 2-1 at home, lost 0-1 away. Level on every count, the player's advantage
// takes it, before and after a restart.
TEST(Calendario, ALevelTwoLeggedTieGoesThePlayersWayAlsoAfterARestart) {
  TestWorld world;
  // The tie lives in a driver's Data and not in the save, so it is added again to the second
  // driver once that is built.
  const auto addTie = [](Data& data) {
    Competicion copa;
    copa.id = "7";
    copa.rondas = 1;
    copa.tipo = Data::COMPETICION_GRUPOS_2;
    copa.next = "8";
    data.dCompeticiones.Set("7", copa);
    Grupo tie;
    tie.id = "7A";
    tie.competicion = "7";
    tie.nRonda = 1;
    tie.nEquipos = 2;
    tie.nToPass = 1;
    // KOR's row is the one marked True, so KOR is the side the draw sends on and the one whose
    // place JPN takes when it goes through.
    for (const char* row : {"x,7A,KOR,2,1,0,1,2,1,1,3,True", "x,7A,JPN,2,1,0,1,1,2,-1,3,False"}) {
      const auto cells = platform::text::Split(row, ',');
      tie.AddPtosEquipo(cells);
    }
    data.dGrupos.Set("7A", tie);
  };
  {
    CampaignDriver career(world);
    addTie(*career.data);
    Calendario& c = *career.calendario;
    c.idEquipo = "JPN";
    c.idCompeticionActual = "7";
    c.idGrupoActual = "7A";
    // Over both legs JPN scores 2 + 0 and KOR 1 + 1, with one win each, so neither wins nor total
    // goals separate them.
    Encuentro ida(1, "JPN", "KOR", Encuentro::kIda, "7", "7A");
    ida.iGolesLocal = 2;
    ida.iGolesVisit = 1;
    ida.bJugado = true;
    Encuentro vuelta(2, "KOR", "JPN", Encuentro::kVuelta, "7", "7A");
    vuelta.iGolesLocal = 1;
    vuelta.bJugado = true;
    c.lEncuentros = {ida, vuelta};
    c.index = 1;
    EXPECT_EQ(c.EncuentroIda()->iJornada, 1);
    Puntuacion own("7A", "JPN");
    own.pg = own.pp = 1;
    own.gf = own.gc = 2;
    // This advantage decides the level tie for the player. It has to come back from the save,
    // which the second driver checks before judging the tie again.
    own.ventaja = 1;
    c.dPuntuaciones.Set("7A", own);
    c.dSuplantaciones.Set("7A", {"JPN", "JPN"});
    c.SaveData();
    EXPECT_TRUE(c.CheckClasificado());
    EXPECT_EQ((*c.dSuplantaciones.Find("7A"))[1], "KOR") << "the side the draw sends through";
  }
  // The store never saw this tie, so the reload would rebuild the calendar; keep it as saved.
  platform::DataFolder::Current().Write(Ranking::kSaveFile,
                                        "puntuacion,7A_JPN,7A,JPN,0,0,0,0,0,0,0,0,False\n");
  CampaignDriver again(world);
  addTie(*again.data);
  EXPECT_EQ(again.calendario->dPuntuaciones.Find("7A")->ventaja, 1);
  EXPECT_TRUE(again.calendario->CheckClasificado());
}

// Winning every match with a restart after each one: every stage reloads to what was saved, and
// the campaign still ends with the title and one event per knockout round.
TEST(Calendario, ACampaignReloadsAtEveryStep) {
  TestWorld world;
  std::optional<CampaignDriver> career(std::in_place, world);
  career->NewCareer("BRA");
  std::vector<int> rondas;
  // The cap of 40 matches ends the loop even if the campaign never does; the title check after it
  // then fails.
  for (int match = 0; match < 40 && !career->Ended(); ++match) {
    career->PlayNext(AlwaysWin);
    // The driver's list of rounds goes with the driver, so it is gathered before the restart.
    rondas.insert(rondas.end(), career->rondas.begin(), career->rondas.end());
    const std::string calendario = SavedCalendar();
    const std::string ranking = platform::DataFolder::Current().Read(Ranking::kSaveFile).value_or("");
    career.reset();
    career.emplace(world);
    // Both files were read before this, because saving overwrites them. Equal text after a load
    // and a save shows that the reload neither dropped nor changed a saved value.
    career->calendario->SaveData();
    career->ranking->SaveData();
    ASSERT_EQ(SavedCalendar(), calendario) << "after match " << match;
    ASSERT_EQ(platform::DataFolder::Current().Read(Ranking::kSaveFile).value_or(""), ranking);
  }
  EXPECT_TRUE(career->calendario->bWinGame);
  EXPECT_EQ(rondas, (std::vector<int>{1, 2, 3, 4}));
}

TEST(Calendario, ASecondLoadReplacesTheCalendarInsteadOfAddingToIt) {
  TestWorld world;
  CampaignDriver career(world);
  career.NewCareer("BRA");
  career.PlayNext(AlwaysWin);
  const std::string saved = SavedCalendar();
  const std::size_t fixtures = career.calendario->lEncuentros.size();
  // With no fixtures, a load that added to the list would still give the same count, and the test
  // would prove nothing.
  ASSERT_GT(fixtures, 0u);
  // Loads into a calendar that already holds these fixtures; adding instead of replacing would
  // double them.
  career.calendario->LoadCalendario();
  EXPECT_EQ(career.calendario->lEncuentros.size(), fixtures);
  career.calendario->SaveData();
  EXPECT_EQ(SavedCalendar(), saved);
}

TEST(Calendario, TheEndedCampaignSurvivesARestartUntilItIsSettled) {
  TestWorld world;
  {
    CampaignDriver career(world);
    career.NewCareer("ARG");
    career.PlayToEnd(AlwaysWin);
    Calendario& c = *career.calendario;
    // What the match screen does after the last match.
    c.bGameWinTemp = c.bWinGame;
    c.bGameOverTemp = c.bGameOver;
    // Must follow the two copies: the reset clears bWinGame, and a copy taken afterwards would
    // lose the title.
    c.ResetCalendario();
    EXPECT_FALSE(c.bWinGame);
  }
  CampaignDriver again(world);
  EXPECT_TRUE(again.calendario->bGameWinTemp);
  const int accumulated = again.calendario->jornadasAcumuladas;
  // Settles the ended campaign: the kept title flag is cleared and a calendar at its first match
  // takes its place.
  again.calendario->RestartMundial();
  EXPECT_FALSE(again.calendario->bGameWinTemp);
  EXPECT_EQ(again.calendario->jornadasAcumuladas, accumulated)
      << "a calendar at its first match adds nothing";
  EXPECT_EQ(again.calendario->index, 0);
}

TEST(Calendario, ASavedCalendarWithoutAGroupIsBuiltAgainAndDamagedLinesAreSkipped) {
  TestWorld world;
  platform::DataFolder::Current().Write(
      Calendario::kSaveFile,
      "gameOver,False\nwinGame,maybe\nequipo,MEX\ncompeticion,3\ngrupo,\nronda,x\nindex,-1\n"
      "jornadasAcumuladas,12\nencuentro,1,MEX,USA\nmystery,1\n\n");
  GameLogCapture log;
  CampaignDriver career(world);
  Calendario& c = *career.calendario;
  EXPECT_EQ(c.idEquipo, "MEX");
  EXPECT_EQ(c.idGrupoActual, "3A");
  EXPECT_EQ(c.index, 0);
  // The 12 matchdays read from the file plus matchday 1 of the rebuilt calendar; the saved cursor
  // of -1 adds none.
  EXPECT_EQ(c.JornadasTotales(), 13);
  // Matches the four lines that cannot be read: winGame with maybe, ronda with x, the encuentro
  // that ends after its teams, and the unknown key mystery.
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 4u);
}

TEST(Calendario, ADamagedCalendarLeavesNoCursorPastItsFixturesNorAnImpossibleMatchdayCount) {
  std::string sixUnplayed;
  for (int j = 1; j <= 6; ++j)
    sixUnplayed += "encuentro," + platform::text::FormatInt(j) + ",MEX,USA,0,0,0,0,False,1,1,3,ABCD\n";
  // Index 1 is already past a single fixture, while index 5 is within six and goes out of range
  // once the unplayed ones are dropped. The value 2147483647 is the largest 32-bit int, with no
  // room for one more matchday.
  const struct {
    const char* name;
    std::string file;
  } cases[] = {
      // Without a group the unplayed fixtures are dropped, and the cursor with them.
      {"one fixture", "gameOver,True\nindex,1\nencuentro,1,MEX,USA,0,0,0,0,False,1,1,3,ABCD\n"},
      {"six fixtures", "gameOver,True\nindex,5\n" + sixUnplayed},
      {"six fixtures of a team", "equipo,MEX\nindex,5\n" + sixUnplayed},
      {"matchdays past any career", "jornadasAcumuladas,2147483647\n"},
      {"negative matchdays", "jornadasAcumuladas,-6\n"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    TestWorld world;
    platform::DataFolder::Current().Write(Calendario::kSaveFile, k.file);
    CampaignDriver career(world);
    Calendario& c = *career.calendario;
    // The size is cast to int because the cursor may be -1, which an unsigned comparison would
    // turn into a huge number.
    EXPECT_LT(c.index, static_cast<int>(c.lEncuentros.size()));
    EXPECT_FALSE(c.ResetCurrentStage()) << "no stage to play again";
    career.NewCareer("JPN");
    // A total of 1 means nothing was carried over: neither the impossible counts in the file nor
    // matchdays derived from a stale cursor.
    EXPECT_EQ(c.JornadasTotales(), 1) << "a new career starts at its first matchday";
  }
}

// The player's record names JPN; the calendar a team the world does not have.
TEST(Calendario, ACalendarOfAnUnknownTeamIsBuiltAgainForThePlayersTeamOnlyOnce) {
  // A known team in the player's record gets a calendar in its own group. With an empty or unknown
  // one there is no team to build for, so team and group end up empty.
  const struct {
    const char* playerTeam;
    const char* team;
    const char* grupo;
  } cases[] = {{"JPN", "JPN", "1A"}, {"", "", ""}, {"ZZZ", "", ""}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.playerTeam);
    TestWorld world;
    auto& folder = platform::DataFolder::Current();
    folder.Write(PlayerMNG::kSaveFile, std::string("100,1,0,120,50,Ana,") + k.playerTeam + ",100,Normal,\n");
    folder.Write(Calendario::kSaveFile,
                 "equipo,ZZZ\ncompeticion,1\ngrupo,1A\nindex,0\n"
                 "encuentro,1,ZZZ,AUS,0,0,0,0,False,1,1,1,1A\n");
    {
      GameLogCapture log;
      CampaignDriver career(world);
      EXPECT_EQ(career.calendario->idEquipo, k.team);
      EXPECT_EQ(career.calendario->idGrupoActual, k.grupo);
      EXPECT_TRUE(log.Contains("which the world does not have"));
    }
    // Read after the first driver is gone and before the second is built, so that any change made
    // by the second start shows.
    const std::string store = folder.Read(Ranking::kSaveFile).value_or("");
    GameLogCapture log;
    CampaignDriver again(world);
    // The first start must leave files that need no further repair: the second neither saves the
    // store nor logs a warning.
    EXPECT_EQ(again.ranking->SaveCount(), 0) << "the store is not drawn again";
    EXPECT_EQ(folder.Read(Ranking::kSaveFile).value_or(""), store);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0u);
  }
}

TEST(Calendario, ARestartTakesOverOnlyTheOneResultTheSaveOrderCanLeaveInTheStore) {
  TestWorld world;
  std::string calendario;
  {
    CampaignDriver career(world);
    career.NewCareer("SUI");
    calendario = SavedCalendar();
    for (int i = 0; i < 4; ++i) career.PlayNext(AlwaysWin);
  }
  // The calendar back at its first match, the store four results on.
  platform::DataFolder::Current().Write(Calendario::kSaveFile, calendario);
  CampaignDriver again(world);
  const auto& fixtures = again.calendario->lEncuentros;
  // The store is saved before the calendar, so a stop between the two leaves it one result ahead.
  // Here it is four ahead: one is taken over, the cursor moves from 0 to 1, and the other three
  // are not.
  EXPECT_EQ(std::count_if(fixtures.begin(), fixtures.end(), [](const Encuentro& e) { return e.bJugado; }), 1);
  EXPECT_EQ(again.calendario->index, 1);
}

TEST(Calendario, AFullResetStartsTheNextCareerFromNothing) {
  TestWorld world;
  CampaignDriver career(world);
  career.NewCareer("ENG");
  for (int i = 0; i < 4; ++i) career.PlayNext(AlwaysWin);
  career.calendario->ResetData();
  EXPECT_EQ(SavedCalendar(), "");
  EXPECT_TRUE(career.calendario->lEncuentros.empty());
  career.NewCareer("ENG");
  // Had the cursor stayed at 4, the new calendar would have carried over five matchdays and the
  // total would be 6; after the full reset it is 0 + 1.
  EXPECT_EQ(career.calendario->JornadasTotales(), 1);
}

}  // namespace
