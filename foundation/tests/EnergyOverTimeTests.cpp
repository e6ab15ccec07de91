/*
 * These tests cover energy that refills with real time, both while the game runs and while it is
 * closed or paused, and the countdown that shows the time left. Each test loads a full menu world
 * with a chosen energy, moves the fake clock, and reads the player's energy, the manager's last
 * check time and the stored date. Energy grows by 0.35 for each whole minute up to 100, and the
 * expected numbers below follow from that rate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>

#include "foundation/EnergyOverTimeMNG.h"
#include "foundation/EnergyRecoveryOverTimeGUI.h"
#include "foundation/MenuScene.h"
#include "foundation/tests/GameLogCapture.h"
#include "foundation/tests/MenuWorld.h"
#include "match/PartidoMNG.h"
#include "platform/core/ClockText.h"

namespace {

using namespace std::chrono;
using platform::TimePoint;

constexpr const char* kKey = EnergyOverTimeMNG::kLastDateKey;

// Formats with the manager's own pattern, so the expected text cannot drift from the stored
// format.
std::string Stamp(TimePoint at) {
  return platform::clocktext::FormatPattern(at, EnergyOverTimeMNG::kDatePattern);
}

std::string Record(int energy) { return std::to_string(energy) + ",1,0,120,50,Luis,ESP,100,Normal\n"; }

// 2026-01-05 10:00:00 UTC.
TimePoint T0() { return platform::testing::TestWorld::DefaultStart() - hours(2); }

// Load must come first in each test, because the managers and the countdown are looked up in the
// loaded menu scene.
class EnergyOverTime : public ::testing::Test {
 protected:
  // The save record and preferences are written before the menu loads, since the player's data is
  // read during that load.
  PlayerMNG& Load(int energy) {
    MenuWorld::Folder().Write(PlayerMNG::kSaveFile, Record(energy));
    MenuWorld::Prefs().SetString("EquipoSeleccionado", "true");
    return menu.LoadMenu();
  }
  EnergyOverTimeMNG& Energy() { return *menu.world.Find<EnergyOverTimeMNG>("/Managers"); }
  EnergyRecoveryOverTimeGUI& Countdown() {
    return *menu.world.Find<EnergyRecoveryOverTimeGUI>(brivantix::MenuScene::kMainAnchor);
  }
  static std::string Stored() { return MenuWorld::Prefs().GetString(kKey); }

  MenuWorld menu;
};

// The check time and the stored time are separate expectations because they can differ: the first
// advances by whole minutes when energy is credited, the second is the present moment.
struct CreditCase {
  const char* name;
  int energy;
  seconds elapsed;  // from the last check to now, in UTC
  bool inMatch;
  minutes zoneShift;  // the local offset moves by this between the two moments
  float energyAfter;
  seconds checkAfter;  // the check time afterwards, from the last check
  bool stores;         // the preference then holds now
};

class EnergyCredit : public EnergyOverTime, public ::testing::WithParamInterface<CreditCase> {};

TEST_P(EnergyCredit, CreditsWholeMinutesOfRealTime) {
  const CreditCase& c = GetParam();
  PlayerMNG& player = Load(c.energy);
  EnergyOverTimeMNG& energy = Energy();
  // Being in the second half stands for a match in progress; the other value stands for the time
  // before it.
  menu.world.Find<PartidoMNG>("/Managers")->iPartMatch =
      c.inMatch ? PartidoMNGFields::kSegundaParte : PartidoMNGFields::kAntesDelPartido;
  menu.world.Clock().Set(T0() + c.elapsed);
  // The clock is set in UTC and the local offset is moved separately, so a credit computed from
  // local time would be wrong by an hour in the two clock-change cases.
  menu.world.Clock().SetUtcOffset(minutes(60) + c.zoneShift);
  // Set after loading, because the load makes a check of its own and would overwrite it.
  energy.m_lastTimeChecked = T0();
  // A marker text that is no date: if it is still there afterwards, the check stored nothing.
  MenuWorld::Prefs().SetString(kKey, "untouched");

  energy.CheckAndDoRecovery();

  EXPECT_FLOAT_EQ(player.fEnergy, c.energyAfter);
  // The whole-number energy is rounded to nearest and capped at 100: 41.75 becomes 42, while 40.35
  // stays 40.
  EXPECT_EQ(player.CurEnergy, std::min(100, static_cast<int>(c.energyAfter + 0.5f)));
  EXPECT_EQ(energy.m_lastTimeChecked, T0() + c.checkAfter);
  EXPECT_EQ(Stored(), c.stores ? Stamp(T0() + c.elapsed) : "untouched");
}

// At full energy or in a match nothing is credited, but the check time still moves to now, so
// those hours are not paid out later. When the clock has gone back, or less than a minute has
// passed, neither the check time nor the stored date changes.
INSTANTIATE_TEST_SUITE_P(
    Table, EnergyCredit,
    ::testing::Values(
        // 5 min 30 s at 40: +1.75; the 30 s count towards the next minute, the store is now.
        CreditCase{"Behind", 40, minutes(5) + seconds(30), false, {}, 41.75f, minutes(5), true},
        CreditCase{"PartialMinute", 40, seconds(59), false, {}, 40.0f, seconds(0), false},
        CreditCase{"Full", 100, hours(3), false, {}, 100.0f, hours(3), true},
        CreditCase{"InAMatch", 40, hours(2), true, {}, 40.0f, hours(2), true},
        CreditCase{"ClockWentBack", 40, -minutes(30), false, {}, 40.0f, seconds(0), false},
        CreditCase{"LongAbsence", 10, hours(5), false, {}, 100.0f, hours(5), true},
        // The local clock jumps an hour ahead (spring) or back (autumn): only the real minute counts.
        CreditCase{"SpringForward", 40, minutes(1), false, minutes(60), 40.35f, minutes(1), true},
        CreditCase{"FallBack", 40, minutes(1), false, -minutes(60), 40.35f, minutes(1), true}),
    [](const ::testing::TestParamInfo<CreditCase>& row) { return std::string(row.param.name); });

// Energy starts at 10 in each row. One hour closed gives 60 times 0.35, or 21, hence 31; five
// hours would give 105 and stop at 100.
struct StartCase {
  const char* name;
  const char* stored;  // nullptr: no preference
  int energyAfter;
};

class EnergyAtStart : public EnergyOverTime, public ::testing::WithParamInterface<StartCase> {};

// The game opens 12:00 UTC with energy 10 and a local zone two hours ahead of the one it was closed
// in; the stored time is UTC, so only the real time closed counts.
TEST_P(EnergyAtStart, CreditsTheTimeClosedAndTreatsAnUnreadableTimeAsMissing) {
  const StartCase& c = GetParam();
  // Without a stored text the key is left unset, which is how a first start looks.
  if (c.stored) MenuWorld::Prefs().SetString(kKey, c.stored);
  menu.world.Clock().SetUtcOffset(minutes(120));
  PlayerMNG& player = Load(10);
  EnergyOverTimeMNG& energy = Energy();

  EXPECT_TRUE(energy.DataLoaded());
  EXPECT_EQ(player.CurEnergy, c.energyAfter);
  const TimePoint now = platform::Time::UtcNow();
  // The text is parsed back instead of compared, because a little time may pass between the load
  // and this line. A store in local time would miss by two hours.
  const auto stored = platform::clocktext::ParsePattern(Stored(), EnergyOverTimeMNG::kDatePattern);
  ASSERT_TRUE(stored);
  EXPECT_GE(now - *stored, seconds(0));
  EXPECT_LE(now - *stored, seconds(1)) << "stored in UTC, at the moment of the load";
  // The check time may trail the present by the part of a minute not yet credited.
  EXPECT_LE(now - energy.m_lastTimeChecked, minutes(1));
}

INSTANTIATE_TEST_SUITE_P(Table, EnergyAtStart,
                         ::testing::Values(StartCase{"FiveHoursClosed", "01/05/2026 07:00:00.000", 100},
                                           StartCase{"OneHourClosed", "01/05/2026 11:00:00.000", 31},
                                           StartCase{"Missing", nullptr, 10}, StartCase{"Null", "NULL", 10},
                                           StartCase{"Damaged", "02/31/2026 11:00:00.000", 10},
                                           StartCase{"NotADate", "yesterday", 10}),
                         [](const ::testing::TestParamInfo<StartCase>& row) {
                           return std::string(row.param.name);
                         });

TEST_F(EnergyOverTime, KeepsOneTimerHoweverOftenTheRecordReloads) {
  PlayerMNG& player = Load(40);
  EnergyOverTimeMNG& energy = Energy();
  EXPECT_TRUE(energy.TimerRunning());
  // Capturing starts after the first load, so the check made by that load is not counted.
  GameLogCapture capture;
  for (int i = 0; i < 3; ++i) player.LoadData();
  const auto checks = [&capture] {
    return std::count_if(capture.lines.begin(), capture.lines.end(), [](const auto& line) {
      return line.text.find("energy: check at") != std::string::npos;
    });
  };
  EXPECT_EQ(checks(), 3) << "each reload checks at once";
  // In 150 seconds a single timer fires at 60 and 120, adding two checks to the three from the
  // reloads. One timer per reload would give far more.
  menu.world.RunFor(150.0, 0.5);
  EXPECT_EQ(checks(), 5) << "then one check a minute, not one per reload";
  EXPECT_TRUE(energy.TimerRunning());
  // The two timed checks credit one minute each, 0.7 in total; the reloads themselves add nothing.
  EXPECT_FLOAT_EQ(player.fEnergy, 40.7f);
}

TEST_F(EnergyOverTime, ComesBackToTheForegroundWithTheTimeAway) {
  PlayerMNG& player = Load(40);
  menu.world.GetEngine().Pause(true);
  // The clock moves without any frame running, so the ten minutes can only be credited on return:
  // 10 times 0.35 is 3.5.
  menu.world.Clock().Advance(minutes(10));
  EXPECT_EQ(player.CurEnergy, 40) << "nothing happens on the way out";
  menu.world.GetEngine().Pause(false);
  EXPECT_FLOAT_EQ(player.fEnergy, 43.5f);
}

TEST_F(EnergyOverTime, TellsTheSecondsToFullOnlyOnceLoaded) {
  // The time is cut down to whole minutes: one missing point needs 2.86 minutes and gives 2, and a
  // hundred need 285.7 and give 285. From 65 the 35 missing points take exactly 100.
  EXPECT_EQ(EnergyOverTimeMNG::SecondsToFullEnergy(99), 120);
  EXPECT_EQ(EnergyOverTimeMNG::SecondsToFullEnergy(65), 100 * 60);
  EXPECT_EQ(EnergyOverTimeMNG::SecondsToFullEnergy(0), 285 * 60);
  EXPECT_EQ(EnergyOverTimeMNG::SecondsToFullEnergy(100), 0);
  Load(99);
  EnergyOverTimeMNG& energy = Energy();
  EXPECT_EQ(energy.SecondsToFullEnergy(), 120);
  // Before the data is loaded the answer is the largest int, so it cannot be mistaken for zero,
  // which means full.
  energy.m_dataLoaded = false;
  EXPECT_EQ(energy.SecondsToFullEnergy(), std::numeric_limits<int>::max());
}

TEST_F(EnergyOverTime, TheCountdownShowsTheTimeToFullAndHidesAtFull) {
  EXPECT_EQ(EnergyRecoveryOverTimeGUI::FormatCountdown(0), "00:00:00");
  EXPECT_EQ(EnergyRecoveryOverTimeGUI::FormatCountdown(3599), "00:59:59");
  EXPECT_EQ(EnergyRecoveryOverTimeGUI::FormatCountdown(285 * 60), "04:45:00");
  // Hours are not wrapped at 24 or cut to two digits.
  EXPECT_EQ(EnergyRecoveryOverTimeGUI::FormatCountdown(100 * 3600 + 1), "100:00:01");

  PlayerMNG& player = Load(99);
  EnergyRecoveryOverTimeGUI& countdown = Countdown();
  ASSERT_TRUE(countdown.timerRoot && countdown.timerLabel && countdown.energyTween);
  EXPECT_TRUE(countdown.Running());
  EXPECT_TRUE(countdown.timerRoot->ActiveSelf());
  EXPECT_TRUE(countdown.energyTween->Enabled()) << "the lightning pulses";
  EXPECT_EQ(countdown.timerLabel->Text(), "00:02:00");
  menu.world.RunFor(1.0, 0.25);
  EXPECT_EQ(countdown.timerLabel->Text(), "00:01:59");

  player.UpdateEnergy(1);
  // The countdown notices full energy on a later tick, so time has to run before it is expected to
  // hide.
  menu.world.RunFor(1.0, 0.25);
  EXPECT_FALSE(countdown.Running());
  EXPECT_FALSE(countdown.timerRoot->ActiveSelf());
  EXPECT_FALSE(countdown.energyTween->Enabled());
  // The pulse is put back to its start, so the icon does not stay frozen halfway.
  EXPECT_FLOAT_EQ(countdown.energyTween->Factor(), 0.0f);

  // From 70, the 30 missing points take 85.7 minutes, cut to 85, which reads 01:25:00. No time
  // runs in between, so the restart comes from the energy change itself.
  player.UpdateEnergy(-30);
  EXPECT_TRUE(countdown.Running()) << "a drop below full starts it again";
  EXPECT_TRUE(countdown.timerRoot->ActiveSelf());
  EXPECT_EQ(countdown.timerLabel->Text(), "01:25:00");
}

TEST_F(EnergyOverTime, TheCountdownStaysHiddenAtFullEnergy) {
  Load(100);
  EnergyRecoveryOverTimeGUI& countdown = Countdown();
  EXPECT_FALSE(countdown.Running());
  // The root object must exist even though it is hidden, and the next line reads through it.
  ASSERT_TRUE(countdown.timerRoot);
  EXPECT_FALSE(countdown.timerRoot->ActiveSelf());
}

}  // namespace
