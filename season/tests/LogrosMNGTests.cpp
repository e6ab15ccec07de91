#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/storage/DataFolder.h"
#include "platform/testing/TestWorld.h"
#include "season/LogrosMNG.h"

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

}  // namespace
