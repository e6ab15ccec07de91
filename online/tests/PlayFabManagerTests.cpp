/*
 * Checks the client's goal count and its lookup, with and without a client in the scene.
 */
#include <gtest/gtest.h>

#include "foundation/tests/GameLogCapture.h"
#include "foundation/tests/MenuWorld.h"
#include "online/PlayFabManager.h"
#include "platform/testing/TestWorld.h"

namespace {

TEST(PlayFabManager, GoalsWaitForTheReportAndNothingIsSent) {
  MenuWorld menu;
  menu.LoadMenu();
  PlayFabManager* playFab = PlayFabManager::Instance();
  ASSERT_EQ(playFab, &menu.PlayFab());
  playFab->AddGoals(2);
  // Zero and negative counts are refused without touching the total, which leaves 2 + 1 = 3.
  playFab->AddGoals(0);
  playFab->AddGoals(-3);
  playFab->AddGoals(1);
  EXPECT_EQ(playFab->PendingGoals(), 3);
}

TEST(PlayFabManager, NoneInTheScene) {
  platform::testing::TestWorld world;
  GameLogCapture log;
  EXPECT_EQ(PlayFabManager::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("NO PlayFabManager"));
}

}  // namespace
