/*
 * Drives LogrosMNG through stage counting, batching, saving, loading, resetting and reward
 * collection, and checks the results in its public tables and in the text of its save file. The
 * fixture creates managers with a hand-set dLogros table inside one TestWorld, so several managers
 * in a test share the same save file and the latest write is what gets read. Two tests run the
 * same input through a one-call-at-a-time manager and a batched one, then compare them field by
 * field. The reward test builds a separate world per case because collecting also needs a
 * PlayerMNG.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Debugger.h"
#include "foundation/PlayerMNG.h"
#include "platform/storage/DataFolder.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"
#include "season/LogrosMNG.h"
#include "season/tests/ReplacedAssets.h"

namespace {

class Logros : public ::testing::Test {
 protected:
  // The four entries start at different points: 1 untouched, 2 partway at 40 of 900, 3 complete
  // with its achieved flag set, 4 one stage short at 99 of 100. Tests rely on these exact numbers,
  // so changing one shifts the expected sums and save text.
  LogrosMNG& Make(const char* name) {
    auto& logros = world.GetEngine().CreateObject(name).AddComponent<LogrosMNG>();
    logros.dLogros.Set(1, Logro{1, "Logro_50Monedas", 0, 50});
    logros.dLogros.Set(2, Logro{2, "Logro_900coins", 40, 900});
    logros.dLogros.Set(3, Logro{3, "Logro_6000coins", 6000, 6000, true});
    logros.dLogros.Set(4, Logro{4, "Logro_100Monedas", 99, 100});
    return logros;
  }
  // Achievements of a few stages, none started.
  LogrosMNG& MakeSmall(const char* name) {
    // The last value of each entry is its level. Required counts of 3, 5 and 1 let a handful of
    // calls finish one achievement while leaving another open.
    auto& logros = world.GetEngine().CreateObject(name).AddComponent<LogrosMNG>();
    logros.dLogros.Set(1, Logro{1, "Logro_Hattrick", 0, 3, false, 0.0f, 0, 1});
    logros.dLogros.Set(2, Logro{2, "Logro_5EstrellaPartido", 0, 5, false, 0.0f, 0, 2});
    logros.dLogros.Set(3, Logro{3, "Logro_GanarPartido", 0, 1, false, 0.0f, 0, 3});
    return logros;
  }
  // A missing file reads as "?", which keeps it distinct from a file that exists but is empty, the
  // state expected after ResetData.
  static std::string Saved() {
    return platform::DataFolder::Current().Read(LogrosMNG::kSaveFile).value_or("?");
  }
  platform::testing::TestWorld world;
};

// Switches the game's diagnostics on for one test.
struct DebugLog {
  DebugLog() { Quarnel::Debugging::Debugger::Enabled(true); }
  ~DebugLog() { Quarnel::Debugging::Debugger::Enabled(false); }
  // As a member, the capture is built before the constructor body turns diagnostics on and
  // destroyed after the destructor body turns them off, so it spans the whole enabled period.
  platform::testing::LogCapture capture;
};

TEST_F(Logros, BatchedStagesEndAsStageByStageWithOneSave) {
  LogrosMNG& single = Make("Single");
  LogrosMNG& batched = Make("Batched");
  // Each pair covers one case: 1 stops a stage short at 49 of 50, 2 overshoots, 3 is already
  // achieved, 4 adds zero, and 99 has no entry in the table.
  const std::vector<std::pair<int, int>> stages = {{1, 49}, {2, 5000}, {3, 10}, {4, 0}, {99, 3}};
  for (const auto& [id, count] : stages) {
    for (int i = 0; i < count; ++i) single.SumarEtapa(id);
  }
  batched.SumarEtapas(stages);
  EXPECT_EQ(batched.SaveCount(), 1);
  // Stages that count are 49 for achievement 1 and 860 for achievement 2 (900 - 40), 909 in total.
  // Saving on each of them passes 900, while the calls made after completion add no stage.
  EXPECT_GT(single.SaveCount(), 900);
  for (const auto& [id, logro] : single.dLogros) {
    const Logro& other = *batched.dLogros.Find(id);
    EXPECT_EQ(other.curEtapas, logro.curEtapas) << id;
    EXPECT_EQ(other.conseguido, logro.conseguido) << id;
  }
  EXPECT_EQ(batched.lNuevosLogros, single.lNuevosLogros);
  // 40 + 5000 would be 5040; the count is cut to the required 900.
  EXPECT_EQ(batched.dLogros.Find(2)->curEtapas, 900);

  // Nothing to add: the file is not rewritten.
  batched.SumarEtapas({{3, 5}, {4, -2}});
  // Achievement 3 is already complete and -2 is not a positive count, so the total stays at the
  // one save of the first batch.
  EXPECT_EQ(batched.SaveCount(), 1);
}

TEST_F(Logros, ProgressFileRoundTrip) {
  LogrosMNG& logros = Make("Saved");
  logros.dLogros.Find(1)->recolectado = true;
  logros.SaveLogrosPlayer();
  // A line holds id, stages and the collected mark, and a blank line ends the file. The achieved
  // flag is not stored: 3 is written as False although it is achieved, since it has not been
  // collected.
  EXPECT_EQ(platform::DataFolder::Current().Read(LogrosMNG::kSaveFile),
            "1,0,True\n2,40,False\n3,6000,False\n4,99,False\n\n");
  LogrosMNG& loaded = Make("Loaded");
  // Make presets progress of its own, so it is wiped first; otherwise 99 stages on 4 and the
  // achieved flag on 3 would be there without loading anything. Loading must derive that flag
  // again from 6000 of 6000.
  for (auto& [id, logro] : loaded.dLogros) {
    logro.curEtapas = 0;
    logro.conseguido = false;
  }
  loaded.LoadSaveData();
  EXPECT_TRUE(loaded.dLogros.Find(1)->recolectado);
  EXPECT_EQ(loaded.dLogros.Find(4)->curEtapas, 99);
  EXPECT_TRUE(loaded.dLogros.Find(3)->conseguido);
}

TEST_F(Logros, StageCountsStayWithinTheirAchievement) {
  constexpr int kMax = std::numeric_limits<int>::max();
  LogrosMNG& logros = Make("Loaded");
  logros.dLogros.Set(5, Logro{5, "Logro_Hattrick", kMax, 3});  // past its count, by hand
  // A negative count is no count at all; one past the required count is the required count.
  platform::DataFolder::Current().Write(LogrosMNG::kSaveFile,
                                        "1,-5,True\n2,2147483647,False\n4,-2147483648,True\n");
  logros.LoadSaveData();
  EXPECT_EQ(logros.dLogros.Find(1)->curEtapas, 0);
  EXPECT_FALSE(logros.dLogros.Find(1)->recolectado);
  EXPECT_EQ(logros.dLogros.Find(2)->curEtapas, 900);
  EXPECT_TRUE(logros.dLogros.Find(2)->conseguido);
  // A line with a negative count leaves the entry as it was: 4 keeps the 99 from Make instead of
  // dropping to 0, just as 1 keeps its 0 and stays uncollected despite the True.
  EXPECT_EQ(logros.dLogros.Find(4)->curEtapas, 99);

  // Adding first and cutting afterwards would overflow int here, as 99 + kMax does not fit.
  // Achievement 4 must still end at 100, and 5, already past its 3 stages, must be neither
  // increased nor cut back.
  logros.SumarEtapas({{1, kMax}, {4, kMax}, {5, kMax}});
  EXPECT_EQ(logros.dLogros.Find(1)->curEtapas, 50);
  EXPECT_EQ(logros.dLogros.Find(4)->curEtapas, 100);
  EXPECT_EQ(logros.dLogros.Find(5)->curEtapas, kMax);
}

TEST_F(Logros, AnAchievementOfNoStagesIsNeverAchieved) {
  // The replacement table and the save file have to be in place before the component is added and
  // the frame runs, because the test never fills dLogros or calls LoadSaveData itself.
  ReplacedAssets assets(world);
  assets.Write("Data_Logros", "id,key,stages,level\n1,Logro_A,0,1\n2,Logro_B,-3,1\n3,Logro_C,2,1\n");
  platform::DataFolder::Current().Write(LogrosMNG::kSaveFile, "1,0,False\n2,0,False\n3,0,False\n\n");
  LogrosMNG& logros = world.GetEngine().CreateObject("Defined").AddComponent<LogrosMNG>();
  world.Frame();
  for (const int id : {1, 2}) {
    const Logro* logro = logros.dLogros.Find(id);
    // With 0 or -3 required stages, a plain "count >= required" test would hold at once with 0
    // stages. Dropping such an entry and keeping it unachieved are both accepted.
    EXPECT_FALSE(logro && logro->conseguido) << id;
    EXPECT_FALSE(logros.CheckCompletado(id)) << id;
  }
  // Finding 3 proves the replaced table was read; with an empty table the loop above would pass
  // without testing anything.
  ASSERT_NE(logros.dLogros.Find(3), nullptr);
  EXPECT_FALSE(logros.dLogros.Find(3)->conseguido);
}

TEST_F(Logros, StagesAchieveOnceThenWaitForCollection) {
  LogrosMNG& logros = MakeSmall("Stages");
  for (int i = 0; i < 2; ++i) logros.SumarEtapa(1);
  EXPECT_FALSE(logros.CheckCompletado(1));
  EXPECT_FALSE(logros.CheckLogrosPendientes());
  logros.SumarEtapa(1);
  const Logro& hattrick = *logros.dLogros.Find(1);
  EXPECT_TRUE(hattrick.conseguido);
  EXPECT_TRUE(logros.CheckCompletado(1));
  EXPECT_TRUE(logros.dLogrosCompletados.Contains(1));
  EXPECT_EQ(logros.lNuevosLogros, std::vector<int>{1});
  EXPECT_TRUE(logros.CheckLogrosPendientes());
  // From here the achievement is closed: one more stage and a reset must both leave the count at
  // 3, add no second entry to lNuevosLogros and write nothing.
  const int saves = logros.SaveCount();
  logros.SumarEtapa(1);
  logros.ResetEtapas(1);
  EXPECT_EQ(hattrick.curEtapas, 3);
  EXPECT_EQ(logros.lNuevosLogros, std::vector<int>{1});
  EXPECT_EQ(logros.SaveCount(), saves);

  logros.SumarEtapa(2);
  logros.SumarEtapa(2);
  // Unlike an achieved entry, one at 2 of 5 does go back to 0, and the reset itself saves; without
  // that write the file would still show 2 stages.
  logros.ResetEtapas(2);
  EXPECT_EQ(logros.dLogros.Find(2)->curEtapas, 0);
  EXPECT_EQ(Saved(), "1,3,False\n2,0,False\n3,0,False\n\n");
}

TEST_F(Logros, ABatchSavesOnceWithTheStateOfOneCallAtATime) {
  LogrosMNG& single = MakeSmall("Single");
  LogrosMNG& batched = MakeSmall("Batched");
  // Traced through: achievement 2 goes 1, 2, back to 0, then 1; achievement 1 takes 5 but stops at
  // 3; achievement 3 completes with its single stage.
  auto run = [](LogrosMNG& logros) {
    logros.SumarEtapa(2);
    logros.SumarEtapa(2);
    logros.ResetEtapas(2);
    logros.SumarEtapa(2);
    logros.SumarEtapas({{1, 5}});
    logros.ResetEtapas(1);  // achieved by now: refused
    logros.SumarEtapa(3);
  };
  run(single);
  {
    // Batches nest: closing the inner one writes nothing, and the single save comes when the
    // outermost one is destroyed at the end of its scope.
    const LogrosMNG::Batch outer(batched);
    {
      const LogrosMNG::Batch inner(batched);
      run(batched);
    }
    EXPECT_EQ(batched.SaveCount(), 0);
  }
  EXPECT_EQ(batched.SaveCount(), 1);
  for (const auto& [id, logro] : single.dLogros) {
    EXPECT_EQ(batched.dLogros.Find(id)->curEtapas, logro.curEtapas) << id;
    EXPECT_EQ(batched.dLogros.Find(id)->conseguido, logro.conseguido) << id;
  }
  EXPECT_EQ(batched.lNuevosLogros, single.lNuevosLogros);
  EXPECT_EQ(Saved(), "1,3,False\n2,1,False\n3,1,False\n\n");
  { const LogrosMNG::Batch nothing(batched); }
  // A batch in which nothing changed does not save when it closes.
  EXPECT_EQ(batched.SaveCount(), 1);
}

TEST_F(Logros, DamagedAndOldLinesLoadWhatTheyCan) {
  const DebugLog log;
  LogrosMNG& logros = MakeSmall("Loaded");
  logros.dLogros.Set(4, Logro{4, "Logro_50Goles", 0, 50});
  platform::DataFolder::Current().Write(LogrosMNG::kSaveFile,
                                        "1,2\n"         // the older format: uncollected
                                        "x,1,True\n"    // not a number
                                        "77,1,False\n"  // no longer defined
                                        "2,abc,True\n"  // stages that do not read
                                        ",5,True\n"     // no id
                                        "3,9,False\n"   // past its stages: achieved, waiting
                                        "4,50,True\n"   // achieved and collected
                                        "5\n\n");
  logros.LoadSaveData();
  const struct {
    int id, etapas;
    bool conseguido, recolectado;
  } expected[] = {{1, 2, false, false}, {2, 0, false, false}, {3, 1, true, false}, {4, 50, true, true}};
  for (const auto& e : expected) {
    const Logro& logro = *logros.dLogros.Find(e.id);
    EXPECT_EQ(logro.curEtapas, e.etapas) << e.id;
    EXPECT_EQ(logro.conseguido, e.conseguido) << e.id;
    EXPECT_EQ(logro.recolectado, e.recolectado) << e.id;
  }
  // dLogrosCompletados holds what is achieved and still waiting for collection, so 4, already
  // collected, is absent and 3 is alone in it.
  EXPECT_EQ(logros.dLogrosCompletados.size(), 1u);
  EXPECT_TRUE(logros.dLogrosCompletados.Contains(3));
  EXPECT_TRUE(logros.CheckLogrosPendientes());
  EXPECT_TRUE(log.capture.Contains("Savedata antiguo de Logros"));
}

TEST_F(Logros, ResetDataStartsANewCareerInMemoryAsWellAsOnDisk) {
  LogrosMNG& logros = MakeSmall("Reset");
  // This leaves one entry achieved (3 of 3) and one partway (4 of 5); the next lines set the third
  // as collected by hand, so the reset meets all three states.
  logros.SumarEtapas({{1, 3}, {2, 4}});
  logros.dLogros.Find(3)->conseguido = logros.dLogros.Find(3)->recolectado = true;
  logros.dLogros.Find(3)->curEtapas = 1;
  logros.ResetData();
  EXPECT_EQ(Saved(), "");
  for (const auto& [id, logro] : logros.dLogros) {
    EXPECT_EQ(logro.curEtapas, 0) << id;
    EXPECT_FALSE(logro.conseguido) << id;
    EXPECT_FALSE(logro.recolectado) << id;
  }
  EXPECT_EQ(logros.dLogrosCompletados.size(), 0u);
  EXPECT_TRUE(logros.lNuevosLogros.empty());
  EXPECT_FALSE(logros.CheckLogrosPendientes());
  // The new career's first stage writes the new career only.
  logros.SumarEtapa(3);
  EXPECT_EQ(Saved(), "1,0,False\n2,0,False\n3,1,False\n\n");
  EXPECT_EQ(logros.lNuevosLogros, std::vector<int>{3});
}

TEST(LogrosRewards, CollectingPaysTheRewardOfItsLevelOnce) {
  const struct {
    const char* name;
    int level, playerLevel, maxExp;
    int coins, exp, energy;
  } cases[] = {
      {"level 1 pays energy", 1, 1, 800, 0, 10, 5},
      {"level 3 pays twice the wage", 3, 10, 800, 30, 30, 0},
      {"level 2 at a small need", 2, 1, 100, 1, 2, 0},
      {"too little experience still pays 1", 1, 1, 79, 0, 1, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::testing::TestWorld own;
    platform::GameObject& managers = own.GetEngine().CreateObject("Managers");
    PlayerMNG& player = managers.AddComponent<PlayerMNG>();
    LogrosMNG& logros = managers.AddComponent<LogrosMNG>();
    own.Frame();
    // The table is replaced after the frame has run, so the save file later contains entry 7 and
    // nothing else.
    logros.dLogros.clear();
    logros.dLogros.Set(7, Logro{7, "Logro_GanarPartido", 0, 1, false, 0.0f, 0, c.level});
    player.SetTestingLevel(c.playerLevel);
    player.MaxExp = c.maxExp;
    player.CurExp = 0;
    player.UpdateEnergy(-50.0f);
    const int coins = player.getCoins();
    const int energy = player.getEnergy();

    EXPECT_FALSE(logros.RecolectarRecompensa(7));  // not achieved yet
    logros.SumarEtapa(7);
    EXPECT_EQ(logros.GetRecompensaCoins(7), c.coins);
    EXPECT_EQ(logros.GetRecompensaExp(7), c.exp);
    // The getter returns 5 at each level, yet the energy column shows that it is paid for level 1
    // and not for 2 or 3.
    EXPECT_EQ(logros.GetRecompensaEnergia(7), 5);
    ASSERT_TRUE(logros.RecolectarRecompensa(7));
    EXPECT_EQ(player.getCoins() - coins, c.coins);
    EXPECT_EQ(player.getExperience(), c.exp);
    EXPECT_EQ(player.getEnergy() - energy, c.energy);
    EXPECT_TRUE(logros.dLogros.Find(7)->recolectado);
    EXPECT_FALSE(logros.CheckLogrosPendientes());
    EXPECT_FALSE(logros.dLogrosCompletados.Contains(7));
    EXPECT_EQ(platform::DataFolder::Current().Read(LogrosMNG::kSaveFile), "7,1,True\n\n");

    // A second collection is refused, and coins and experience stay where the first one left them.
    EXPECT_FALSE(logros.RecolectarRecompensa(7));
    EXPECT_EQ(player.getCoins() - coins, c.coins);
    EXPECT_EQ(player.getExperience(), c.exp);
  }
}

}  // namespace
