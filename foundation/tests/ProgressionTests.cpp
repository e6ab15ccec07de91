/*
 * Checks the rules by which a career grows and earns: experience and levels, pay, the agent's
 * share, call-ups, energy and coins. The fixture loads the menu once for each test and the tests
 * set the player's public fields directly, call an updater or a getter, and compare the result.
 * Since one player serves all the rows of a table, a row has to set each value it depends on. The
 * coin tests also follow a change outwards to the preferences, the save file, the achievements,
 * the slot machine, the telemetry and the labels on screen.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "casino/SlotMachine.h"
#include "devtools/TestingDataMNG.h"
#include "foundation/PlayerMNG.h"
#include "foundation/tests/MenuWorld.h"
#include "menus/PopUpContextualGUI.h"
#include "menus/PostPartidoGUI.h"
#include "menus/TopMenuGUI.h"

namespace {

class Progression : public ::testing::Test {
 protected:
  Progression() : player(menu.LoadMenu()) {}
  PostPartidoGUI& Results() {
    return *menu.world.GetEngine().Find("/UI Root")->GetComponentInChildren<PostPartidoGUI>(true);
  }
  // Puts the agent in the manager's table and makes it the current one; both are needed for the
  // player to find it. The bonus is a percentage, and an agent with 0 matchdays left counts as
  // gone.
  void HireAgent(int bonus, int matchdays = 5) {
    menu.Agente().dAgente().Set("amt_coach", Agente{"amt_coach", matchdays, bonus});
    menu.Agente().CurrentAgente = "amt_coach";
  }
  // Has to stay declared before player: members are initialised in the order of declaration, and
  // player is bound to what menu.LoadMenu() returns.
  MenuWorld menu;
  PlayerMNG& player;
};

TEST_F(Progression, ExperienceCases) {
  // Reaching the target levels up and carries the rest over: 100 + 50 is 150, less 120 leaves 30
  // towards the new target of 150. Reaching it exactly is enough, as 4950 of 4950 at level 49
  // shows. In the last row the sum is held at 2147483647, which equals the target and leaves 0.
  const struct {
    int level, curExp, maxExp, amount;
    int wantLevel, wantExp, wantMax;
    bool levelUp;
  } cases[] = {
      {1, 100, 120, 50, 2, 30, 150, true},        // plain level-up
      {1, 0, 120, 1000, 2, 880, 150, true},       // one level per call
      {2, 880, 150, 0, 3, 730, 300, true},        // the surplus levels up on the next call
      {1, 10, 120, -30, 1, 0, 120, false},        // never below 0
      {20, 2000, 2050, 100, 21, 50, 2150, true},  // past the end of the old table
      {49, 4950, 4950, 0, 50, 0, 5050, true},
      {50, 0, 5050, 99999, 50, 0, 5050, false},            // experience stops at 50
      {1, 2147483547, 2147483647, 1000, 2, 0, 150, true},  // the sum stops at the int limit
  };
  for (const auto& c : cases) {
    player.Level = c.level;
    player.CurExp = c.curExp;
    player.MaxExp = c.maxExp;
    // The flag stays up after a level-up, so it is lowered before each row.
    Results().bLanzarNivel = false;
    player.UpdateExperience(c.amount);
    EXPECT_EQ(player.Level, c.wantLevel) << c.level << "+" << c.amount;
    EXPECT_EQ(player.CurExp, c.wantExp) << c.level << "+" << c.amount;
    EXPECT_EQ(player.MaxExp, c.wantMax) << c.level << "+" << c.amount;
    EXPECT_EQ(Results().bLanzarNivel, c.levelUp) << c.level << "+" << c.amount;
  }
}

TEST_F(Progression, EveryLevelUpToFiftyHasAPositiveGrowingTarget) {
  int previous = 0;
  for (int level = 1; level < PlayerMNG::kMaxLevel; ++level) {
    ASSERT_EQ(player.Level, level);
    // Starting from 0, this asks for a first target above zero and for each later one to be larger
    // than the one before.
    ASSERT_GT(player.MaxExp, previous) << level;
    previous = player.MaxExp;
    // From 0 experience, adding exactly the target gives one level and leaves 0 again, so each
    // pass starts from the same state.
    player.UpdateExperience(player.MaxExp);
    EXPECT_EQ(player.CurExp, 0) << level;
  }
  EXPECT_EQ(player.Level, 50);
  player.UpdateExperience(player.MaxExp);
  EXPECT_EQ(player.Level, 50);
  EXPECT_EQ(player.CurExp, 0);
  // The top level has to come back from the save file unchanged.
  player.LoadData();
  EXPECT_EQ(player.Level, 50);
}

TEST_F(Progression, PayByLevel) {
  // Divisions drop the remainder: level 5 earns 5 + 2 = 7, gets 2 + 1 = 3 for a goal and 1 + 1 = 2
  // for an assist with an agent. Without an agent the assist pay differs in this table only at
  // levels 1 and 2, where it is 0 instead of 1.
  const struct {
    int level, salary, goal, assistAlone, assistAgent;
  } table[] = {{1, 1, 1, 0, 1},   {2, 3, 2, 0, 1},    {3, 4, 2, 1, 1},     {5, 7, 3, 2, 2},
               {10, 15, 6, 3, 3}, {20, 30, 11, 5, 5}, {50, 75, 26, 11, 11}};
  for (const auto& row : table) {
    EXPECT_EQ(PlayerMNG::getSueldo(row.level), row.salary) << row.level;
    EXPECT_EQ(PlayerMNG::getBonoGol(row.level), row.goal) << row.level;
    EXPECT_EQ(player.getBonoAsist(row.level), row.assistAlone) << row.level;
  }
  // The agent stays hired for the rest of the test, so the loop over all levels checks the assist
  // formula with an agent.
  HireAgent(10);
  for (const auto& row : table) EXPECT_EQ(player.getBonoAsist(row.level), row.assistAgent) << row.level;
  // Every level 1..50 follows the formulas (the overloads read the record's level).
  for (int level = 1; level <= 50; ++level) {
    player.Level = level;
    EXPECT_EQ(player.getSueldo(), level + level / 2);
    EXPECT_EQ(player.getBonoGol(), level / 2 + 1);
    EXPECT_EQ(player.getBonoAsist(), level / 5 + 1);
  }
}

TEST_F(Progression, AgentCut) {
  // With no agent there is no share. With one at 10 percent, 500 gives 50, while amounts whose
  // share rounds down to 0 still give 1: 10 percent of 9 is 0 in whole coins, and the result is 1.
  EXPECT_EQ(player.getBonusAgente(500), 0);
  HireAgent(10);
  EXPECT_EQ(player.getBonusAgente(0), 1);
  EXPECT_EQ(player.getBonusAgente(9), 1);
  EXPECT_EQ(player.getBonusAgente(10), 1);
  EXPECT_EQ(player.getBonusAgente(500), 50);
  HireAgent(10, 0);  // run out: forgotten on the next look
  EXPECT_EQ(player.getBonusAgente(500), 0);
  EXPECT_EQ(menu.Agente().CurrentAgente, "");
}

TEST_F(Progression, CallUpBoundaries) {
  // Both values have to reach a step for its status: energy 25 and coach 10 for status 1, energy
  // 50 and coach 40 for status 2. The lower of the two decides, so energy 49 with coach 80 stays
  // at 1.
  const struct {
    int energy;
    float coach;
    int status;
  } cases[] = {{24, 100.0f, 0}, {25, 9.9f, 0},  {25, 10.0f, 1},  {25, 39.9f, 1},
               {49, 80.0f, 1},  {50, 40.0f, 2}, {100, 100.0f, 2}};
  for (const auto& c : cases) {
    player.CurEnergy = c.energy;
    menu.Relaciones().entrenador = c.coach;
    EXPECT_EQ(player.CheckStatusConvocado(), c.status) << c.energy << "/" << c.coach;
  }
}

TEST_F(Progression, EnergyClampsRoundsHalfUpSavesAndRaises) {
  int raised = 0;
  player.OnEnergyUpdatedCallback.Subscribe([&] { ++raised; });
  // The exact value is limited to 0 to 100 and keeps its fraction; only the rounded one goes to
  // the file. 60 - 3.5 is 56.5 and rounds up to 57, while 40.4 rounds down to 40.
  const struct {
    float from, amount, fEnergy;
    int rounded;
  } cases[] = {{60.0f, -3.5f, 56.5f, 57},
               {99.8f, 1.0f, 100.0f, 100},
               {3.0f, -10.0f, 0.0f, 0},
               {40.0f, 0.4f, 40.4f, 40}};
  for (const auto& c : cases) {
    player.fEnergy = c.from;
    player.UpdateEnergy(c.amount);
    EXPECT_FLOAT_EQ(player.fEnergy, c.fEnergy);
    EXPECT_EQ(player.getEnergy(), c.rounded);
    // Energy is the first field of the line, so the text before the first comma is compared.
    // Reading it in each pass shows that every update is saved.
    EXPECT_EQ(MenuWorld::Saved().substr(0, MenuWorld::Saved().find(',')), std::to_string(c.rounded));
  }
  // One event for each of the four rows, also where the value was held at a limit.
  EXPECT_EQ(raised, 4);
  player.AutoUpdateEnergy(-0.5f);
  EXPECT_EQ(raised, 5);
}

TEST_F(Progression, SpendingMilestonesOnePerCall) {
  auto& prefs = MenuWorld::Prefs();
  // The order of the calls matters from here on, because the total builds up in the preferences
  // and one call records at most one milestone. At 2600 only HighSpender is written; the next two
  // calls, of a single coin each, write BigSpender at 2601 and MediumSpender at 2602.
  player.UpdateCoins(300);  // the first one is not counted
  EXPECT_EQ(prefs.GetInt("MonedasGastadas", -1), 0);
  EXPECT_TRUE(prefs.HasKey("PrimeraCompra"));
  player.UpdateCoins(2600);
  EXPECT_EQ(prefs.GetInt("HighSpender"), 2600);
  EXPECT_FALSE(prefs.HasKey("BigSpender"));
  player.UpdateCoins(-100);  // payments are not counted
  EXPECT_EQ(prefs.GetInt("MonedasGastadas"), 2600);
  player.UpdateCoins(1);
  EXPECT_EQ(prefs.GetInt("BigSpender"), 2601);
  EXPECT_FALSE(prefs.HasKey("MediumSpender"));
  player.UpdateCoins(1);
  EXPECT_EQ(prefs.GetInt("MediumSpender"), 2602);
  EXPECT_EQ(player.getCoins(), 50 + 300 + 2600 - 100 + 2);
}

TEST_F(Progression, CoinChangeReachesTheScreensSlotAndTelemetry) {
  auto& slotObject = menu.world.GetEngine().CreateObject("SlotMachine");
  auto& slot = slotObject.AddComponent<SlotMachine>();
  auto& telemetry = menu.world.GetEngine().CreateObject("Testing").AddComponent<TestingDataMNG>();
  telemetry.CaptureData = true;
  platform::GameObject* anchor = menu.world.GetEngine().Find("/UI Root/Camera/Anchor");
  for (const char* bar : {"Panel_MonedasTienda", "TopMenu"}) anchor->FindChild(bar, true)->SetActive(true);
  // Lets the added components and the two bars start before the coins change.
  menu.world.Frame();

  player.UpdateCoins(150);
  player.UpdateCoins(-30);
  // 50 at the start, plus 150, less 30. The telemetry keeps the two directions apart, and both of
  // its totals are positive.
  EXPECT_EQ(slot.money, 170);
  EXPECT_EQ(telemetry.MonedasIngresadas, 150);
  EXPECT_EQ(telemetry.MonedasGastadas, 30);
  EXPECT_EQ(menu.world.ShownText("UI Root/Camera/Anchor/Panel_MonedasTienda/Label_Coins"), "170");
  // The shop's label shows the new total at once, while the top bar is read only after a second of
  // frames.
  menu.world.RunFor(1.0);
  EXPECT_EQ(menu.world.ShownText("UI Root/Camera/Anchor/TopMenu/Label_Coins"), "170");
}

TEST_F(Progression, CheckAndSpendCoins) {
  auto* popUp = menu.world.Find<PopUpContextualGUI>("/2UI_Popups/Camera/Anchor/PopUps/PopUpContextual");
  ASSERT_NE(popUp, nullptr);
  // A price equal to the balance can be paid. On a shortage the second argument decides whether
  // the pop-up opens, but bBuyCoins is set even when it stays closed.
  EXPECT_TRUE(player.CheckCoins(50, true));
  EXPECT_FALSE(player.CheckCoins(51, false));
  EXPECT_FALSE(popUp->IsShown());
  EXPECT_TRUE(player.bBuyCoins);
  EXPECT_FALSE(player.CheckCoins(51, true));
  EXPECT_TRUE(popUp->IsShown());
  // A refused payment changes nothing: the later balance of 30 is 50 less the one accepted payment
  // of 20.
  EXPECT_FALSE(player.SpendCoins(51));
  EXPECT_FALSE(player.SpendCoins(-20));  // would pay the player
  EXPECT_TRUE(player.SpendCoins(20));
  EXPECT_EQ(player.getCoins(), 30);
  EXPECT_EQ(MenuWorld::Saved(), "100,1,0,120,30,Jugador,,100,InitialBonus,\n");
}

// Only the achievements the test defines, not the shipped ones.
LogrosMNG& OwnLogros(MenuWorld& menu) {
  LogrosMNG& logros = menu.Logros();
  logros.dLogros.clear();
  // The banner queue as the record leaves it: no banner run takes from it.
  logros.logrosGUI.Reset();
  return logros;
}

TEST_F(Progression, CoinAchievementsFollowTheBalanceWithOneSave) {
  auto& logros = OwnLogros(menu);
  logros.dLogros.Set(1, Logro{1, "Logro_50Monedas", 0, 50});
  logros.dLogros.Set(2, Logro{2, "Logro_900coins", 0, 900});
  logros.dLogros.Set(3, Logro{3, "Logro_6000coins", 0, 6000});
  logros.dLogros.Set(4, Logro{4, "Logro_Hattrick", 0, 3});
  const int saves = logros.SaveCount();

  // Adds the difference to make the balance exactly 1000. Progress is the balance up to each
  // target: 50 of 50, 900 of 900 and 1000 of 6000. Logro_Hattrick does not depend on coins and
  // stays at 0. All changes together cost one save.
  player.UpdateCoins(1000 - player.getCoins());
  EXPECT_EQ(logros.SaveCount(), saves + 1);
  EXPECT_TRUE(logros.dLogros.Find(1)->conseguido);
  EXPECT_EQ(logros.dLogros.Find(1)->curEtapas, 50);
  EXPECT_TRUE(logros.dLogros.Find(2)->conseguido);
  EXPECT_EQ(logros.dLogros.Find(3)->curEtapas, 1000);
  EXPECT_EQ(logros.dLogros.Find(4)->curEtapas, 0);
  EXPECT_EQ(logros.lNuevosLogros, (std::vector<int>{1, 2}));
  EXPECT_EQ(*MenuWorld::Folder().Read("/LogrosSaveDataNew.txt"),
            "1,50,False\n2,900,False\n3,1000,False\n4,0,False\n\n");

  // A lower balance takes no stages back; the file is not touched.
  player.UpdateCoins(-500);
  EXPECT_EQ(logros.SaveCount(), saves + 1);
  EXPECT_EQ(logros.dLogros.Find(3)->curEtapas, 1000);
}

TEST_F(Progression, CoinAchievementsOfADamagedFileFollowTheBalanceInRange) {
  auto& logros = OwnLogros(menu);
  logros.dLogros.Set(1, Logro{1, "Logro_50Monedas", 0, 50});
  logros.dLogros.Set(3, Logro{3, "Logro_6000coins", 0, 6000});
  // The stored progress sits at both ends of int. The balance of 60 less the lowest int does not
  // fit in an int, so progress has to be brought into range before it is compared or added to.
  MenuWorld::Folder().Write("/LogrosSaveDataNew.txt", "1,-2147483648,False\n3,2147483647,False\n\n");
  logros.LoadSaveData();
  player.UpdateCoins(10);
  EXPECT_EQ(logros.dLogros.Find(1)->curEtapas, 50);
  EXPECT_EQ(logros.dLogros.Find(3)->curEtapas, 6000);
  // The second achievement was already past its target in the file, so only the first is announced
  // as new.
  EXPECT_EQ(logros.lNuevosLogros, (std::vector<int>{1}));
}

TEST_F(Progression, CoinsAndExperienceStopAtTheIntLimit) {
  constexpr int kMax = std::numeric_limits<int>::max();
  auto& prefs = MenuWorld::Prefs();
  // Five below the limit, so that adding 100 would overflow both the balance and the running
  // total; each is expected to stop at the limit.
  player.SetTestingCoins(kMax - 5);
  prefs.SetInt("MonedasGastadas", kMax - 5);
  player.UpdateCoins(100);
  EXPECT_EQ(player.getCoins(), kMax);
  EXPECT_EQ(prefs.GetInt("MonedasGastadas"), kMax);

  // 2525 of 5050 is 50 percent. 30,000,000 times 100 is more than an int holds, so that row checks
  // the multiplication as well as the cap at 100. A target of 0 gives 0 instead of a division by
  // zero.
  const struct {
    int curExp, maxExp, percent;
  } cases[] = {{2525, 5050, 50}, {30'000'000, 5050, 100}, {kMax, 1, 100}, {10, 0, 0}};
  for (const auto& c : cases) {
    player.CurExp = c.curExp;
    player.MaxExp = c.maxExp;
    EXPECT_EQ(player.getExperiencePercent(), c.percent) << c.curExp << "/" << c.maxExp;
  }
}

}  // namespace
