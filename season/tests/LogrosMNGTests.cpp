#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "platform/storage/DataFolder.h"
#include "platform/testing/TestWorld.h"
#include "season/LogrosMNG.h"
#include "season/tests/ReplacedAssets.h"

namespace {

class Logros : public ::testing::Test {
 protected:
  LogrosMNG& Make(const char* name) {
    auto& logros = world.GetEngine().CreateObject(name).AddComponent<LogrosMNG>();
    logros.dLogros.Set(1, Logro{1, "Logro_50Monedas", 0, 50});
    logros.dLogros.Set(2, Logro{2, "Logro_900coins", 40, 900});
    logros.dLogros.Set(3, Logro{3, "Logro_6000coins", 6000, 6000, true});
    logros.dLogros.Set(4, Logro{4, "Logro_100Monedas", 99, 100});
    return logros;
  }
  platform::testing::TestWorld world;
};

TEST_F(Logros, BatchedStagesEndAsStageByStageWithOneSave) {
  LogrosMNG& single = Make("Single");
  LogrosMNG& batched = Make("Batched");
  const std::vector<std::pair<int, int>> stages = {{1, 49}, {2, 5000}, {3, 10}, {4, 0}, {99, 3}};
  for (const auto& [id, count] : stages) {
    for (int i = 0; i < count; ++i) single.SumarEtapa(id);
  }
  batched.SumarEtapas(stages);
  EXPECT_EQ(batched.SaveCount(), 1);
  EXPECT_GT(single.SaveCount(), 900);
  for (const auto& [id, logro] : single.dLogros) {
    const Logro& other = *batched.dLogros.Find(id);
    EXPECT_EQ(other.curEtapas, logro.curEtapas) << id;
    EXPECT_EQ(other.conseguido, logro.conseguido) << id;
  }
  EXPECT_EQ(batched.lNuevosLogros, single.lNuevosLogros);
  EXPECT_EQ(batched.dLogros.Find(2)->curEtapas, 900);

  // Nothing to add: the file is not rewritten.
  batched.SumarEtapas({{3, 5}, {4, -2}});
  EXPECT_EQ(batched.SaveCount(), 1);
}

TEST_F(Logros, ProgressFileRoundTrip) {
  LogrosMNG& logros = Make("Saved");
  logros.dLogros.Find(1)->recolectado = true;
  logros.SaveLogrosPlayer();
  EXPECT_EQ(platform::DataFolder::Current().Read(LogrosMNG::kSaveFile),
            "1,0,True\n2,40,False\n3,6000,False\n4,99,False\n\n");
  LogrosMNG& loaded = Make("Loaded");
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
  EXPECT_EQ(logros.dLogros.Find(4)->curEtapas, 99);

  logros.SumarEtapas({{1, kMax}, {4, kMax}, {5, kMax}});
  EXPECT_EQ(logros.dLogros.Find(1)->curEtapas, 50);
  EXPECT_EQ(logros.dLogros.Find(4)->curEtapas, 100);
  EXPECT_EQ(logros.dLogros.Find(5)->curEtapas, kMax);
}

TEST_F(Logros, AnAchievementOfNoStagesIsNeverAchieved) {
  ReplacedAssets assets(world);
  assets.Write("Data_Logros", "id,key,stages,level\n1,Logro_A,0,1\n2,Logro_B,-3,1\n3,Logro_C,2,1\n");
  platform::DataFolder::Current().Write(LogrosMNG::kSaveFile, "1,0,False\n2,0,False\n3,0,False\n\n");
  LogrosMNG& logros = world.GetEngine().CreateObject("Defined").AddComponent<LogrosMNG>();
  world.Frame();
  for (const int id : {1, 2}) {
    const Logro* logro = logros.dLogros.Find(id);
    EXPECT_FALSE(logro && logro->conseguido) << id;
    EXPECT_FALSE(logros.CheckCompletado(id)) << id;
  }
  ASSERT_NE(logros.dLogros.Find(3), nullptr);
  EXPECT_FALSE(logros.dLogros.Find(3)->conseguido);
}

}  // namespace
