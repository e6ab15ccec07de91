// The process killed between the store's save and the calendar's: after the restart the match
// counts exactly once, in both.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/storage/DataFolder.h"
#include "season/tests/CampaignDriver.h"

namespace {

using platform::testing::TestWorld;

int PlayedBy(const std::vector<Encuentro>& fixtures, const std::string& team) {
  int played = 0;
  for (const Encuentro& e : fixtures)
    played += e.bJugado && (e.sEquipoLocal == team || e.sEquipoVisit == team);
  return played;
}

void ExpectStoreAndCalendarAgree(const CampaignDriver& career) {
  const Calendario& c = *career.calendario;
  for (const auto& [grupo, own] : c.dPuntuaciones) {
    const int at = career.ranking->getIndexPuntuaciones(grupo, c.idEquipo);
    ASSERT_GE(at, 0) << grupo;
    const Puntuacion& stored = career.ranking->lPuntuaciones[static_cast<std::size_t>(at)];
    EXPECT_EQ(std::tie(own.pg, own.pe, own.pp, own.gf, own.gc),
              std::tie(stored.pg, stored.pe, stored.pp, stored.gf, stored.gc))
        << grupo;
  }
  EXPECT_EQ(PlayedBy(c.lEncuentros, c.idEquipo), PlayedBy(career.ranking->lEncuentros, c.idEquipo));
}

TEST(CalendarioCrash, AKillBetweenTheTwoSavesNeitherLosesNorRepeatsTheMatch) {
  // Killed in the first match, at the end of the qualifying group (the next stage is being built),
  // in the world-cup groups and in the knockout.
  for (const int killedIn : {1, 5, 7, 10, 12}) {
    SCOPED_TRACE(killedIn);
    TestWorld world;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      CampaignDriver career(world);
      career.NewCareer("SUI");
      for (int match = 1; match < killedIn; ++match) career.PlayNext(AlwaysWin);
      platform::DataFolder::Current().AfterWrite([](const std::string& name) {
        if (name == "Ranking.txt") ::raise(SIGKILL);
      });
      career.PlayNext(AlwaysWin);
      // The saves are still on their way to the disk.
      platform::DataFolder::Current().Flush();
      ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child was not stopped between the saves";

    std::optional<CampaignDriver> career(std::in_place, world);
    EXPECT_EQ(PlayedBy(career->calendario->lEncuentros, "SUI"), killedIn);
    ExpectStoreAndCalendarAgree(*career);
    career->PlayToEnd(AlwaysWin);
    EXPECT_TRUE(career->calendario->bWinGame);
    ExpectStoreAndCalendarAgree(*career);
  }
}

}  // namespace
