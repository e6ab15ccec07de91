/*
 * Checks two shop services in a loaded menu: the saving of the reward boxes and the counting of
 * interstitial requests. The saving test first runs SaveData with no file present and expects none
 * to appear, then creates an empty file and expects the dates and counters in it as soon as the
 * routine starts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "foundation/tests/MenuWorld.h"
#include "platform/core/ClockText.h"
#include "shop/AdmobMNG.h"
#include "shop/RewardsMNG.h"

namespace {

using namespace std::chrono;

class ShopForTheMatch : public ::testing::Test {
 protected:
  void SetUp() override { menu.LoadMenu(); }
  MenuWorld menu;
};

TEST_F(ShopForTheMatch, RewardBoxesSaveOnlyIntoAnExistingFile) {
  RewardsMNG& rewards = menu.Rewards();
  ASSERT_EQ(RewardsMNG::Instance(), &rewards);
  platform::RoutineHandle save = rewards.StartRoutine(rewards.SaveData());
  EXPECT_FALSE(MenuWorld::Folder().Exists(RewardsMNG::kSaveFile));
  EXPECT_FALSE(rewards.dataSaved);
  menu.world.Frame();
  EXPECT_FALSE(save.IsRunning());

  ASSERT_TRUE(MenuWorld::Folder().CreateEmpty(RewardsMNG::kSaveFile));
  const platform::TimePoint quick =
      platform::testing::TestWorld::DefaultStart() + minutes(90) + milliseconds(250);
  const platform::TimePoint slow = platform::testing::TestWorld::DefaultStart() - hours(30);
  rewards.DateQuick = quick;
  rewards.quickCounter = 4;
  rewards.DateSlow = slow;
  rewards.slowCounter = 2;
  rewards.goalCounter = 3;
  save = rewards.StartRoutine(rewards.SaveData());
  // Written in the step that started it, before the routine's one frame.
  EXPECT_TRUE(rewards.dataSaved);
  EXPECT_TRUE(save.IsRunning());
  const std::string saved = MenuWorld::Folder().Read(RewardsMNG::kSaveFile).value_or("");
  // The start is noon: 90 minutes and 250 ms later is 13:30:00.250, 30 hours earlier is 06:00 the
  // day before. The quick box fills the first line with its counter, the slow box the second,
  // followed by slowCounter and goalCounter.
  EXPECT_EQ(saved, "2026-01-05T13:30:00.250,4\n2026-01-04T06:00:00.000,2,3\n");
  // The dates read back as they were held.
  EXPECT_EQ(platform::clocktext::ParseIso(saved.substr(0, saved.find(','))), quick);
  menu.world.Frame();
  EXPECT_FALSE(save.IsRunning());
}

TEST_F(ShopForTheMatch, AnInterstitialRequestIsCountedAndShowsNothing) {
  AdmobMNG& admob = menu.Admob();
  ASSERT_EQ(AdmobMNG::Instance(), &admob);
  EXPECT_EQ(admob.InterstitialRequests(), 0);
  admob.RequestInterstitial();
  admob.RequestInterstitial();
  EXPECT_EQ(admob.InterstitialRequests(), 2);
}

}  // namespace
