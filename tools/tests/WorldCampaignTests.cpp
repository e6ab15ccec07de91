// Every team a player can pick, taken through whole campaigns of the shipped world.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/storage/DataFolder.h"
#include "platform/testing/LogCapture.h"
#include "season/tests/CampaignDriver.h"

namespace {

using platform::testing::TestWorld;

// Builds a short-lived world just to read the list. The ids are copied out because that world ends
// with the function.
std::vector<std::string> EnabledTeams() {
  TestWorld world;
  CampaignDriver career(world);
  std::vector<std::string> ids;
  for (const Equipo& team : career.data->ListEquipos()) ids.push_back(team.id);
  return ids;
}

// The marker makes a file that was never written differ from one that was, so the comparison fails
// visibly.
std::string Saved(const char* file) {
  return platform::DataFolder::Current().Read(file).value_or("<missing>");
}

// A restart reads back exactly what was saved: saving again right after the load changes nothing.
void ExpectReloadKeepsBothFiles(TestWorld& world, std::optional<CampaignDriver>& career) {
  // Both files are read before the restart, since the saves below overwrite them.
  const std::string calendario = Saved(Calendario::kSaveFile);
  const std::string ranking = Saved(Ranking::kSaveFile);
  career.reset();
  career.emplace(world);
  career->ranking->SaveData();
  career->calendario->SaveData();
  EXPECT_EQ(Saved(Ranking::kSaveFile), ranking);
  EXPECT_EQ(Saved(Calendario::kSaveFile), calendario);
}

TEST(WorldCampaigns, EveryTeamWinsFiveTitlesLosesInItsFirstStageAndSurvivesRandomResults) {
  const std::vector<std::string> teams = EnabledTeams();
  ASSERT_EQ(teams.size(), 70u);
  std::uint64_t seed = 1;
  for (const std::string& team : teams) {
    SCOPED_TRACE(team);
    TestWorld world;
    platform::testing::LogCapture log;
    // Held in an optional so that the reload check can destroy the driver and start another in the
    // same world. The log already listens, so it also catches lines from loading.
    std::optional<CampaignDriver> career(std::in_place, world);
    career->NewCareer(team);
    // One title per category, from the under-17 cup to the senior one.
    for (int categoria = 0; categoria < 5; ++categoria) {
      career->player->iCategoriaActual = categoria;
      // The rounds pile up across titles, so they are cleared to compare each title with 1 to 4
      // alone.
      career->rondas.clear();
      career->PlayToEnd(AlwaysWin);
      ASSERT_TRUE(career->calendario->bWinGame) << "category " << categoria;
      EXPECT_EQ(career->calendario->idGrupoActual, "94A");
      EXPECT_EQ(career->rondas, (std::vector<int>{1, 2, 3, 4}));
      // This also runs after the fifth title, so the losing campaign below starts afresh.
      career->calendario->RestartMundial();
    }

    career->PlayToEnd(AlwaysLose);
    const Calendario& lost = *career->calendario;
    EXPECT_TRUE(lost.bGameOver);
    // The first stage is the continent's own competition: a team of continent 6 must still be in
    // competition 6.
    EXPECT_EQ(lost.idCompeticionActual, career->data->dEquipos.Find(team)->idContinente)
        << "out in the first stage";
    ExpectReloadKeepsBothFiles(world, career);

    // Seeds run from 1 to 70, one per team, so a failing random campaign can be repeated.
    platform::Random::Seed(seed++);
    career->calendario->RestartMundial();
    career->PlayToEnd(RandomScore);
    // Random results may win or lose, so only reaching an end is required.
    EXPECT_TRUE(career->Ended());
    ExpectReloadKeepsBothFiles(world, career);
    EXPECT_FALSE(log.Contains("skipped")) << log.lines.front().text;
  }
}

}  // namespace
