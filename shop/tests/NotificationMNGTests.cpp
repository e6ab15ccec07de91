/*
 * Checks which local notifications are planned when the game pauses, and that coming back or
 * starting anew withdraws them. The fixture loads a career with notifications allowed and gives
 * access to the planner, its local provider and the season. The table-driven test sets preference,
 * energy, free box and season, pauses, then compares the planner's list with what the provider
 * holds; the other tests cover the next-match text, repeated planning and a second run on the same
 * saves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Data.h"
#include "foundation/EnergyOverTimeMNG.h"
#include "foundation/Equipo.h"
#include "foundation/tests/MenuWorld.h"
#include "platform/services/LocalNotificationProvider.h"
#include "platform/storage/Localization.h"
#include "season/Calendario.h"
#include "shop/NotificationMNG.h"
#include "shop/RewardsMNG.h"

namespace {

using namespace std::chrono;
using platform::LocalNotificationProvider;
using Quarnel::Notifications::NotificationMNG;

std::string L(std::string_view key) { return platform::Localization::Current().Get(key); }

enum class Energy { Full, At40, NotLoaded };
enum class Season { Empty, NextFixture, Over };

struct PlanCase {
  const char* name;
  std::optional<const char*> allowed;  // the preference, or none
  Energy energy;
  seconds box;  // until the free box opens; 0 or less: ready
  Season season;
  // The notifications planned, as (text key or "next", delay from now), in planning order.
  std::vector<std::pair<std::string, seconds>> expected;
};

const std::vector<std::pair<std::string, seconds>> kReminders = {{"Notificacion_Recordatorio01", hours(24)},
                                                                 {"Notificacion_Recordatorio02", hours(48)},
                                                                 {"Notificacion_Recordatorio03", hours(72)}};

// Puts a case's own notifications before the three reminders, since the plan is compared in order.
std::vector<std::pair<std::string, seconds>> With(std::vector<std::pair<std::string, seconds>> first) {
  first.insert(first.end(), kReminders.begin(), kReminders.end());
  return first;
}

class Notifications : public ::testing::Test {
 protected:
  // The preference is stored before the career loads; the table test overwrites or removes it
  // afterwards.
  void SetUp() override {
    MenuWorld::Prefs().SetString(NotificationMNG::kAllowedKey, "si");
    menu.LoadCareer();
  }
  NotificationMNG& Planner() { return *menu.world.Find<NotificationMNG>("/Managers"); }
  // Casting the reference throws std::bad_cast if the planner uses another provider, which fails
  // the test at once.
  LocalNotificationProvider& Local() {
    return dynamic_cast<LocalNotificationProvider&>(Planner().Provider());
  }
  // Shares its name with the enum. Lookup before :: skips functions, so Season::Over still names
  // the enum inside the tests.
  Calendario& Season() { return *menu.world.Find<Calendario>("/Managers"); }
  void Pause() { menu.world.GetEngine().Pause(true); }
  void Resume() { menu.world.GetEngine().Pause(false); }
  // A file that can't be read counts as 0 lines, distinct from the 1 of a header alone.
  static std::size_t FileLines() {
    const std::string file = MenuWorld::Folder().Read(LocalNotificationProvider::kFileName).value_or("");
    return static_cast<std::size_t>(std::count(file.begin(), file.end(), '\n'));
  }

  MenuWorld menu;
};

class NotificationPlan : public Notifications, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(NotificationPlan, PlansWhatTheStateCallsFor) {
  const PlanCase& c = GetParam();
  if (c.allowed) {
    MenuWorld::Prefs().SetString(NotificationMNG::kAllowedKey, *c.allowed);
  } else {
    // SetUp stored a value, so the state of never having been asked needs the key removed.
    MenuWorld::Prefs().DeleteKey(NotificationMNG::kAllowedKey);
  }
  PlayerMNG& player = *menu.Player();
  player.CurEnergy = c.energy == Energy::Full ? 100 : 40;
  // Energy is 40 here too, so the flag alone accounts for the absent refill notification.
  if (c.energy == Energy::NotLoaded) EnergyOverTimeMNG::Instance()->m_dataLoaded = false;
  // The box date is set from local time while the planned times below are compared in UTC; the
  // delay must come out the same.
  menu.Rewards().DateQuick = platform::Time::LocalNow() + c.box;
  Calendario& season = Season();
  if (c.season != Season::Empty) season.CreateCalendario("ESP");
  if (c.season == Season::Over) {
    // Last fixture, played, campaign ended: no match is left to announce.
    season.index = static_cast<int>(season.lEncuentros.size()) - 1;
    season.lEncuentros.back().IsJugado(true);
    season.bGameOver = true;
  }
  // Read before the pause and compared exactly, which needs a test clock that stands still in
  // between.
  const platform::TimePoint now = platform::Time::UtcNow();

  Pause();

  NotificationMNG& planner = Planner();
  const auto& pending = Local().Pending();
  // Asserted, not just expected, because the loop below indexes the list by the table's length.
  ASSERT_EQ(planner.m_notifications.size(), c.expected.size());
  ASSERT_EQ(pending.size(), c.expected.size());
  for (std::size_t i = 0; i < c.expected.size(); ++i) {
    const auto& [key, delay] = c.expected[i];
    const auto& planned = planner.m_notifications[i];
    const std::string text = key == "next" ? planner.GetProximoPartido() : L(key);
    EXPECT_EQ(planned.Text, text) << i;
    EXPECT_EQ(planned.When, now + delay) << key;
    EXPECT_EQ(planned.Title, "Brivantix");
    EXPECT_EQ(planned.Icon, "");
    // The provider holds what was planned, under the id it gave.
    const LocalNotificationProvider::Scheduled held{planned.Id, planned.When, "Brivantix", text, ""};
    // Counted over the whole list, so the provider's order doesn't matter, but a duplicate would
    // fail.
    EXPECT_EQ(std::count(pending.begin(), pending.end(), held), 1) << key;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, NotificationPlan,
    ::testing::Values(
        PlanCase{"NotAllowed", "no", Energy::At40, seconds(300), Season::NextFixture, {}},
        PlanCase{"NeverAsked", std::nullopt, Energy::At40, seconds(300), Season::NextFixture, {}},
        PlanCase{"FullEnergyAndBoxReady", "si", Energy::Full, seconds(0), Season::Empty, With({})},
        // 60 points short: 171 whole minutes.
        PlanCase{"Everything", "si", Energy::At40, seconds(300), Season::NextFixture,
                 With({{"Notificacion_RecargaEnergia", minutes(171)},
                       {"Notificacion_Recompensa", seconds(300)},
                       {"next", minutes(60)}})},
        PlanCase{"EnergyNotLoadedYet", "si", Energy::NotLoaded, -seconds(5), Season::NextFixture,
                 With({{"next", minutes(60)}})},
        PlanCase{"CampaignOver", "si", Energy::Full, hours(2), Season::Over,
                 With({{"Notificacion_Recompensa", hours(2)}})}),
    [](const ::testing::TestParamInfo<PlanCase>& row) { return std::string(row.param.name); });

TEST_F(Notifications, TheNextMatchNamesTheShownTeamsAndTheStage) {
  Calendario& season = Season();
  season.CreateCalendario("ESP");
  const Data& data = *menu.world.Find<Data>("/Managers");
  // Goes from the slot's team to the team under its idFicticia and takes the name of that one.
  const auto shown = [&data](const std::string& slot) {
    return data.dEquipos.Find(data.dEquipos.Find(slot)->idFicticia)->name;
  };
  EXPECT_EQ(Planner().GetProximoPartido(), shown(season.IdEquipoLocal()) + " vs " +
                                               shown(season.IdEquipoVisitante()) + "\nNext match - " +
                                               data.DescriptionOfStage(season.IdGrupo()));
  EXPECT_TRUE(Planner().HasNextMatch()) << "the first fixture of a new calendar is next";
}

TEST_F(Notifications, EveryPauseLeavesOneSetAndTheForegroundClearsIt) {
  Season().CreateCalendario("ESP");
  menu.Player()->CurEnergy = 40;
  for (int cycle = 0; cycle < 2; ++cycle) {
    Pause();
    // The five are the energy refill, the next match and the three reminders.
    EXPECT_EQ(Local().Pending().size(), 5u) << "cycle " << cycle;
    EXPECT_EQ(Planner().m_notifications.size(), 5u);
    EXPECT_EQ(FileLines(), 6u) << "the header and one line each";
    Resume();
    EXPECT_TRUE(Local().Pending().empty());
    EXPECT_TRUE(Planner().m_notifications.empty());
    // Just the header remains: the entries are cleared, but the file isn't deleted.
    EXPECT_EQ(FileLines(), 1u);
  }
  // Planning again without coming back first replaces the set.
  Planner().ScheduleNotifications();
  Planner().ScheduleNotifications();
  EXPECT_EQ(Local().Pending().size(), 5u);
  menu.world.GetEngine().Quit();
  EXPECT_EQ(Local().Pending().size(), 5u) << "quitting plans too";
}

TEST(NotificationsAcrossRuns, AStartWithdrawsWhatTheLastRunLeftPlanned) {
  // Declared outside the inner block so that the folder outlives the first world and the second
  // opens the same saves.
  ScratchFolder saves;
  {
    MenuWorld first(saves.Existing());
    MenuWorld::Prefs().SetString(NotificationMNG::kAllowedKey, "si");
    first.LoadCareer();
    first.world.GetEngine().Pause(true);
    // The title serves as the mark of a planned entry in the file: present after the first run,
    // gone once the second has started.
    EXPECT_NE(MenuWorld::Folder().Read(LocalNotificationProvider::kFileName)->find("Brivantix"),
              std::string::npos);
  }
  MenuWorld second(saves.Existing());
  second.LoadMenu();
  auto& planner = *second.world.Find<NotificationMNG>("/Managers");
  EXPECT_TRUE(dynamic_cast<LocalNotificationProvider&>(planner.Provider()).Pending().empty());
  EXPECT_EQ(MenuWorld::Folder().Read(LocalNotificationProvider::kFileName)->find("Brivantix"),
            std::string::npos);
}

}  // namespace
