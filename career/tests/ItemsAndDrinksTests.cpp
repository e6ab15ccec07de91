// The equipment and the drinks on the shipped catalogue: their files, gifts, packs, purchases,
// countdown, quick slots and the career reset.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/BebidasMNG.h"
#include "career/ItemsMNG.h"
#include "devtools/TestingDataMNG.h"
#include "foundation/PlayerMNG.h"
#include "foundation/tests/GameLogCapture.h"
#include "foundation/tests/MenuWorld.h"
#include "menus/NotificationCenter.h"
#include "platform/core/GameObject.h"
#include "season/LogrosMNG.h"

namespace {

// "Items.txt" of a new career: the permanent boots are always listed.
constexpr const char* kNoItems =
    "MuneUsingSlot,\nEspiUsingSlot,\nBotasUsingSlot,\ndItems,BotasHalloween,0\n\n";
// Unlike the boots in kNoItems, no kind of can is listed at a count of zero, so a career without
// drinks is three slot lines.
constexpr const char* kNoDrinks = "sSlot1,\nsSlot2,\nsSlot3,\n\n";

class Goods : public ::testing::Test {
 protected:
  void SetUp() override {
    player = &menu.LoadMenu();
    items = &menu.Items();
    bebidas = &menu.Bebidas();
  }
  // Returns a reference into the manager's live table, as Cans does, so a test can set a count
  // without buying, equipping or saving. The key must be in the catalogue, because the result of
  // Find is used at once.
  int& Rest(const char* key) { return items->dItems().Find(key)->durRest; }
  int& Cans(const char* key) { return bebidas->dBebidas().Find(key)->iCantidad; }
  // Slots are joined in the order Mune, Espi, Botas, with nothing for an empty one: "Muneq
  // L1||BotasHalloween" has the middle slot free.
  std::string WornItems() const {
    return items->getMuneUsingSlot() + "|" + items->getEspiUsingSlot() + "|" + items->getBotasUsingSlot();
  }
  std::string DrinkSlots() const {
    return bebidas->getBebidaSlot1() + "|" + bebidas->getBebidaSlot2() + "|" + bebidas->getBebidaSlot3();
  }
  // The count goes first because EquiparObjeto refuses an item that is not owned.
  void Own(const char* key, int rest) {
    Rest(key) = rest;
    items->EquiparObjeto(key);
  }
  // UpdateEnergy takes a change rather than a level, so the difference is passed: from 100 down to
  // 10 that is -90.
  void SetEnergy(float energy) { player->UpdateEnergy(energy - player->fEnergy); }
  // A missing file reads as a text of its own, so it cannot be taken for one that exists and is
  // empty.
  static std::string File(const char* name) { return MenuWorld::Folder().Read(name).value_or("<missing>"); }
  static void Write(const char* name, const std::string& content) {
    ASSERT_TRUE(MenuWorld::Folder().Write(name, content));
  }
  void AddLogro(int id, const char* key) { menu.Logros().dLogros.Set(id, Logro{id, key, 0, 50, false}); }
  int Etapas(int id) { return menu.Logros().dLogros.Find(id)->curEtapas; }
  const std::vector<int>& Toasts() { return menu.world.Find<NotificationCenter>("/Managers")->Pending(); }

  MenuWorld menu;
  PlayerMNG* player = nullptr;
  ItemsMNG* items = nullptr;
  BebidasMNG* bebidas = nullptr;
};

struct FileCase {
  const char* name;
  std::string content;
  std::string loaded;  // the file as the manager would write it back
  bool damaged;
};

TEST_F(Goods, ItemsFileRoundTripIsExact) {
  Own("Muneq L5", 3);
  Own("Botas L5", 7);
  Rest("Espin L2") = 4;  // owned, not worn
  Rest("BotasHalloween") = -1;
  items->SaveData();
  // A count of -1 marks the permanent boots as owned. Other items at 0 leave no line, and the
  // lines do not follow the order in which the items were obtained above.
  const std::string expected =
      "MuneUsingSlot,Muneq L5\nEspiUsingSlot,\nBotasUsingSlot,Botas L5\n"
      "dItems,Botas L5,7\ndItems,BotasHalloween,-1\ndItems,Espin L2,4\ndItems,Muneq L5,3\n\n";
  EXPECT_EQ(File(ItemsMNG::kSaveFile), expected);

  // The file is the whole truth: what memory held besides it is gone after a load.
  Rest("Botas L1") = 9;
  items->BotasUsingSlot = "Botas L1";
  items->LoadData();
  EXPECT_EQ(items->Serialize(), expected);
  EXPECT_EQ(Rest("Botas L1"), 0);
  EXPECT_EQ(items->getEquipmentPower(), 50);
}

TEST_F(Goods, ItemsFileLoadsWholeOrNotAtAll) {
  const std::string example =
      "MuneUsingSlot,Muneq L5\nEspiUsingSlot,\nBotasUsingSlot,Botas L5\n"
      "dItems,Muneq L5,3\ndItems,Botas L5,7\n\n";
  const std::string exampleLoaded =
      "MuneUsingSlot,Muneq L5\nEspiUsingSlot,\nBotasUsingSlot,Botas L5\n"
      "dItems,Botas L5,7\ndItems,BotasHalloween,0\ndItems,Muneq L5,3\n\n";
  // Sound lines stand before the bad one in the cases that use this, and kNoItems is still
  // expected, so damage near the end must also discard what was read before it.
  const std::string valid = "BotasUsingSlot,Botas L5\ndItems,Botas L5,7\n";
  // Unknown keys are passed over whatever their value, which is why "Botas L9,x" is no damage
  // while "4x" for a known item is. 2147483648 is one above the largest 32-bit int. A count of -1
  // is accepted for BotasHalloween but refused for a temporary item.
  const FileCase cases[] = {
      {"the stored example", example, exampleLoaded, false},
      {"CR LF, no final empty line",
       "MuneUsingSlot,Muneq L5\r\nEspiUsingSlot,\r\nBotasUsingSlot,Botas L5\r\n"
       "dItems,Muneq L5,3\r\ndItems,Botas L5,7",
       exampleLoaded, false},
      {"empty file", "", kNoItems, false},
      {"unknown keys and lines are skipped",
       "BotasUsingSlot,Botas L9\nBasura,1\ndItems,Botas L9,x\ndItems,Espin L2,4\n",
       "MuneUsingSlot,\nEspiUsingSlot,\nBotasUsingSlot,\ndItems,BotasHalloween,0\ndItems,Espin L2,4\n\n",
       false},
      {"worn permanent boots", "BotasUsingSlot,BotasHalloween\ndItems,BotasHalloween,-1\n",
       "MuneUsingSlot,\nEspiUsingSlot,\nBotasUsingSlot,BotasHalloween\ndItems,BotasHalloween,-1\n\n", false},
      {"a worn item at 0 leaves its slot", "EspiUsingSlot,Espin L2\ndItems,Espin L2,0\n", kNoItems, false},
      {"short count line", valid + "dItems,Espin L2\n", kNoItems, true},
      {"count not a number", valid + "dItems,Espin L2,4x\n", kNoItems, true},
      {"negative count of a temporary item", valid + "dItems,Espin L2,-1\n", kNoItems, true},
      {"count past the int range", valid + "dItems,Espin L2,2147483648\n", kNoItems, true},
      {"short slot line", valid + "MuneUsingSlot\n", kNoItems, true},
      {"slot holding another kind", "BotasUsingSlot,Muneq L5\ndItems,Muneq L5,3\n", kNoItems, true},
  };
  for (const FileCase& c : cases) {
    Own("Muneq L1", 5);  // a career in memory that no file holds
    Write(ItemsMNG::kSaveFile, c.content);
    // The capture is made anew for each case, so a damage message from an earlier file cannot
    // count for this one.
    GameLogCapture log;
    items->LoadData();
    EXPECT_EQ(items->Serialize(), c.loaded) << c.name;
    EXPECT_EQ(log.Contains("Items.txt is damaged"), c.damaged) << c.name;
  }
}

TEST_F(Goods, CountdownKeepsPermanentBootsAndDropsWhatRunsOut) {
  Own("BotasHalloween", -1);
  Own("Espin L2", 1);
  Own("Muneq L1", 3);
  Rest("Muneq L2") = 2;  // not worn: keeps its matchdays
  // One countdown takes Muneq L1 from 3 to 2 and Espin L2 from 1 to 0, which empties its slot and
  // removes its line. The permanent boots stay at -1, and the file is expected to be up to date
  // without a call to SaveData.
  items->RestarJornadaItems();
  EXPECT_EQ(WornItems(), "Muneq L1||BotasHalloween");
  EXPECT_EQ(File(ItemsMNG::kSaveFile),
            "MuneUsingSlot,Muneq L1\nEspiUsingSlot,\nBotasUsingSlot,BotasHalloween\n"
            "dItems,BotasHalloween,-1\ndItems,Muneq L1,2\ndItems,Muneq L2,2\n\n");
}

TEST_F(Goods, OnlyAnOwnedItemIsWornAndOnlyZeroEmptiesASlot) {
  Own("Botas L2", 4);
  items->EquiparObjeto("Botas L3");        // never bought
  items->EquiparObjeto("BotasHalloween");  // permanent, never bought
  EXPECT_EQ(items->getBotasUsingSlot(), "Botas L2");
  // Botas L2 is worn and goes from 4 to 1. Botas L3 was never put on and must stay at 0, since a
  // step to -1 would read as permanent.
  for (int i = 0; i < 3; ++i) items->RestarJornadaItems();
  EXPECT_EQ(Rest("Botas L3"), 0) << "not made permanent by a countdown";
  Own("BotasHalloween", -1);
  EXPECT_EQ(items->getBotasUsingSlot(), "BotasHalloween");
  EXPECT_EQ(Rest("Botas L2"), 1) << "the replaced item keeps its matchdays";

  // The slots are written directly, since EquiparObjeto would refuse an item at 0.
  items->MuneUsingSlot = "Muneq L1";  // at 0
  items->EspiUsingSlot = "Espin L9";  // not in the catalogue: left alone, reads as empty
  items->ResetEmptySlots();
  EXPECT_EQ(WornItems(), "|Espin L9|BotasHalloween");
  // Muneq L1 has left its slot and Espin L9 counts for nothing, so the 30 comes from the permanent
  // boots alone.
  EXPECT_EQ(items->getEquipmentPower(), 30);
}

TEST_F(Goods, GiftsAddMatchdaysButNeverMakeAPermanentItemTemporary) {
  // Adds a permanent item for another slot than the boots, so the rule is not tried on
  // BotasHalloween alone.
  items->dItems().Set("Muneq Oro", Item{"Muneq Oro", 0, 12, -1, 0, 1, 0});
  // Captureless lambdas convert to plain function pointers, so each row can carry its own call.
  // RegaloItem adds 3 to Botas L2 (2 + 3 = 5), and RegaloPack without a count adds 10 to Espin L3
  // (1 + 10 = 11).
  const struct {
    const char* name;
    const char* key;
    int before;
    void (*give)(ItemsMNG&, const char*);
    int after;
    bool worn;
  } cases[] = {
      {"item, not owned", "Botas L2", 0, [](ItemsMNG& i, const char* k) { i.RegaloItem(k); }, 3, true},
      {"item, owned", "Botas L2", 2, [](ItemsMNG& i, const char* k) { i.RegaloItem(k); }, 5, true},
      {"pack", "Espin L3", 1, [](ItemsMNG& i, const char* k) { i.RegaloPack(k); }, 11, true},
      {"pack of 4", "Muneq L3", 0, [](ItemsMNG& i, const char* k) { i.RegaloPack(k, 4); }, 4, true},
      {"pack of 0 gives nothing", "Muneq L3", 0, [](ItemsMNG& i, const char* k) { i.RegaloPack(k, 0); }, 0,
       false},
      {"a negative pack takes nothing", "Muneq L3", 2,
       [](ItemsMNG& i, const char* k) { i.RegaloPack(k, -5); }, 2, true},
      {"permanent, not owned", "BotasHalloween", 0, [](ItemsMNG& i, const char* k) { i.RegaloItem(k); }, -1,
       true},
      {"permanent, owned", "BotasHalloween", -1, [](ItemsMNG& i, const char* k) { i.RegaloPack(k, 8); }, -1,
       true},
      {"permanent wristband", "Muneq Oro", -1, [](ItemsMNG& i, const char* k) { i.RegaloItem(k); }, -1, true},
  };
  for (const auto& c : cases) {
    // The reset clears the counts, slots and file left by the row before, so the starting count
    // has to be set after it.
    items->ResetData();
    Rest(c.key) = c.before;
    c.give(*items, c.key);
    EXPECT_EQ(Rest(c.key), c.after) << c.name;
    // The worn flag also tells whether a save is expected. The negative pack keeps the count at 2,
    // yet the owned item is still put on and saved.
    EXPECT_EQ(WornItems().find(c.key) != std::string::npos, c.worn) << c.name;
    // A gift that gives nothing writes nothing either.
    EXPECT_EQ(File(ItemsMNG::kSaveFile), c.worn ? items->Serialize() : "") << c.name;
  }
  // Wristbands count down whatever their mark, but a permanent one stays owned below 0.
  for (int i = 0; i < 5; ++i) items->RestarJornadaItems();
  // The last row of the table leaves Muneq Oro worn, so that row has to stay last. Five countdowns
  // take it from -1 to -6, and a check for exactly -1 would lose the item.
  EXPECT_EQ(items->getMuneUsingSlot(), "Muneq Oro");
  EXPECT_TRUE(items->dItems().Find("Muneq Oro")->IsOwned());
}

TEST_F(Goods, TheRewardBundleReplacesOnlyPiecesOfLevelFiveOrLess) {
  // Each slot is judged alone. The bundle brings 4 matchdays per piece: Espin L5 held 2 and ends
  // at 6, while Botas L3 is replaced and Botas L5 starts at 4. Where an L6 or L7 piece stays, the
  // L5 count remains 0. The key has to match exactly, so a trailing blank gives nothing.
  const struct {
    const char* name;
    const char* key;
    const char* muneq;
    const char* espin;
    const char* botas;
    const char* worn;
    int muneqL5, espinL5, botasL5;
  } cases[] = {
      {"empty slots fill", "pro_pack", "", "", "", "Muneq L5|Espin L5|Botas L5", 4, 4, 4},
      {"better pieces stay", "pro_pack", "Muneq L6", "Espin L5", "Botas L3", "Muneq L6|Espin L5|Botas L5", 0,
       6, 4},
      {"the level-0 permanent boots give way", "pro_pack", "Muneq L7", "Espin L7", "BotasHalloween",
       "Muneq L7|Espin L7|Botas L5", 0, 0, 4},
      {"a key with a blank", "pro_pack ", "", "", "", "||", 0, 0, 0},
      {"another pack", "spec_pack", "", "", "", "||", 0, 0, 0},
  };
  for (const auto& c : cases) {
    items->ResetData();
    for (const char* worn : {c.muneq, c.espin, c.botas}) {
      if (*worn) Own(worn, std::string(worn) == "BotasHalloween" ? -1 : 2);
    }
    items->RegaloPacks(c.key, 4);
    EXPECT_EQ(WornItems(), c.worn) << c.name;
    EXPECT_EQ(Rest("Muneq L5"), c.muneqL5) << c.name;
    EXPECT_EQ(Rest("Espin L5"), c.espinL5) << c.name;
    EXPECT_EQ(Rest("Botas L5"), c.botasL5) << c.name;
    if (std::string(c.botas) == "BotasHalloween") {
      EXPECT_TRUE(items->dItems().Find("BotasHalloween")->IsOwned()) << "replaced, still owned";
    }
  }
}

TEST_F(Goods, BuyingAddsTheMatchdaysAndTakesThePriceOrNothing) {
  items->dItems().Set("Muneq Rota", Item{"Muneq Rota", 5, 3, 0, 0, 1, 1});  // a purchase adds no matchday
  // Botas L1 costs 5 and adds 5: 2 + 5 = 7 matchdays and 100 - 5 = 95 coins. Espin L4 costs 30, so
  // 30 coins suffice and 29 do not. When nothing can be granted, the coins stay untouched.
  const struct {
    const char* name;
    const char* key;
    int rest, coins;
    int afterRest, afterCoins;
    const char* worn;
    bool askedForCoins;
  } cases[] = {
      {"adds to what is left", "Botas L1", 2, 100, 7, 95, "||Botas L1", false},
      {"the exact price", "Espin L4", 0, 30, 10, 0, "|Espin L4|", false},
      {"one coin short", "Espin L4", 0, 29, 0, 29, "||", true},
      {"a store good for no coins", "Botas L5", 0, 0, 20, 0, "||Botas L5", false},
      {"permanent", "BotasHalloween", 0, 0, -1, 0, "||BotasHalloween", false},
      {"nothing to grant", "Muneq Rota", 0, 100, 0, 100, "||", false},
  };
  for (const auto& c : cases) {
    items->ResetData();
    player->SetTestingCoins(c.coins);
    // Cleared for each row, or the refused purchase could make later rows look as if they had
    // asked for coins too.
    player->bBuyCoins = false;
    Rest(c.key) = c.rest;
    items->ComprarItems(c.key);
    EXPECT_EQ(Rest(c.key), c.afterRest) << c.name;
    EXPECT_EQ(player->Coins, c.afterCoins) << c.name;
    EXPECT_EQ(WornItems(), c.worn) << c.name;
    EXPECT_EQ(player->bBuyCoins, c.askedForCoins) << c.name;
    // A refused purchase wears nothing after the reset, so the slots tell whether a save should
    // have happened.
    const bool bought = std::string(c.worn) != "||";
    EXPECT_EQ(File(ItemsMNG::kSaveFile), bought ? items->Serialize() : "") << c.name;
  }
}

TEST_F(Goods, DrinksFileRoundTripIsExact) {
  for (const char* key : {"EngHab", "EngMax", "EngMax", "full_energy"}) bebidas->RegaloLata(key);
  // Slots follow the order in which the kinds were given, while the count lines follow the
  // catalogue, EngMax first. The second EngMax raises its count to 2 without taking another slot.
  const std::string expected =
      "sSlot1,EngHab\nsSlot2,EngMax\nsSlot3,full_energy\n"
      "dBebidas,EngMax,2\ndBebidas,EngHab,1\ndBebidas,full_energy,1\n\n";
  EXPECT_EQ(File(BebidasMNG::kSaveFile), expected);

  Cans("EngRel") = 4;
  bebidas->sSlot3 = "EngRel";
  bebidas->LoadData();
  EXPECT_EQ(bebidas->Serialize(), expected);
  // Slot 2 holds EngMax with 2 cans; all the kinds together make 1 + 2 + 1 = 4.
  EXPECT_EQ(bebidas->getBebida2_Rest(), 2);
  EXPECT_EQ(bebidas->getTotalBebidas(), 4);
}

TEST_F(Goods, DrinksFileLoadsWholeOrNotAtAll) {
  const std::string valid = "sSlot1,EngMax\ndBebidas,EngMax,2\n";
  // Loading also settles the slots: a free one goes to an owned kind in catalogue order, so EngMax
  // comes before EngHabRel although the file names it second. A slot whose kind has no can is
  // given to another. 1000001 is refused although it fits an int, and one kind in two slots counts
  // as damage.
  const FileCase cases[] = {
      {"the stored example",
       "sSlot1,EngMax\nsSlot2,EngHab\nsSlot3,\ndBebidas,EngMax,2\ndBebidas,EngHab,1\n\n",
       "sSlot1,EngMax\nsSlot2,EngHab\nsSlot3,\ndBebidas,EngMax,2\ndBebidas,EngHab,1\n\n", false},
      {"CR LF", "sSlot1,EngMax\r\nsSlot2,\r\nsSlot3,\r\ndBebidas,EngMax,2\r\n\r\n",
       "sSlot1,EngMax\nsSlot2,\nsSlot3,\ndBebidas,EngMax,2\n\n", false},
      {"empty file", "", kNoDrinks, false},
      {"owned kinds fill the slots in catalogue order", "dBebidas,EngHabRel,1\ndBebidas,EngMax,1\n",
       "sSlot1,EngMax\nsSlot2,EngHabRel\nsSlot3,\ndBebidas,EngMax,1\ndBebidas,EngHabRel,1\n\n", false},
      {"a slot of a kind with no can is refilled", "sSlot1,EngRel\ndBebidas,EngHab,1\n",
       "sSlot1,EngHab\nsSlot2,\nsSlot3,\ndBebidas,EngHab,1\n\n", false},
      {"unknown keys and lines are skipped",
       "sSlot1,EngNada\ndBebidas,EngNada,3\nBasura\ndBebidas,EngRel,2\n",
       "sSlot1,EngRel\nsSlot2,\nsSlot3,\ndBebidas,EngRel,2\n\n", false},
      {"short count line", valid + "dBebidas,EngHab\n", kNoDrinks, true},
      {"count not a number", valid + "dBebidas,EngHab,dos\n", kNoDrinks, true},
      {"negative count", valid + "dBebidas,EngHab,-1\n", kNoDrinks, true},
      {"count past the range", valid + "dBebidas,EngHab,1000001\n", kNoDrinks, true},
      {"short slot line", valid + "sSlot2\n", kNoDrinks, true},
      {"one kind in two slots", valid + "sSlot3,EngMax\n", kNoDrinks, true},
  };
  for (const FileCase& c : cases) {
    Cans("EngHabRel") = 5;  // a career in memory that no file holds
    bebidas->EquipBebida("EngHabRel");
    Write(BebidasMNG::kSaveFile, c.content);
    GameLogCapture log;
    bebidas->LoadData();
    EXPECT_EQ(bebidas->Serialize(), c.loaded) << c.name;
    EXPECT_EQ(log.Contains("Bebidas.txt is damaged"), c.damaged) << c.name;
  }
}

TEST_F(Goods, AFreedSlotTakesTheFirstOwnedKindWithoutOne) {
  for (const char* key : {"EngRel", "EngHab", "EngMax", "full_energy", "EngHabRel"}) bebidas->RegaloLata(key);
  EXPECT_EQ(DrinkSlots(), "EngRel|EngHab|EngMax") << "the fourth and fifth kinds are owned, not slotted";
  // Energy is lowered before each can, since drinking at full energy does nothing and would leave
  // the can and its slot as they were.
  SetEnergy(10.0f);
  bebidas->ConsumirBebida("EngHab");
  EXPECT_EQ(DrinkSlots(), "EngRel|EngHabRel|EngMax") << "catalogue order: EngHabRel before full_energy";
  SetEnergy(10.0f);
  bebidas->ConsumirBebida("EngRel");
  EXPECT_EQ(DrinkSlots(), "full_energy|EngHabRel|EngMax");
  EXPECT_EQ(File(BebidasMNG::kSaveFile), bebidas->Serialize());
}

TEST_F(Goods, DrinkingStopsAtFullEnergyAndFeedsTheTelemetryWhileCapturing) {
  auto& testing = menu.world.GetEngine().Find("/Managers")->AddComponent<TestingDataMNG>();
  ASSERT_EQ(TestingDataMNG::Instance(), &testing);
  testing.CaptureData = true;
  // 99.5 and 99.6 already read as 100 in CurEnergy, so the can is kept; at 99.4 it is drunk. The
  // counter must therefore run 0, 0, 1, 2 over the four rows.
  const struct {
    float energy;
    bool drunk;
  } cases[] = {{99.6f, false}, {99.5f, false}, {99.4f, true}, {0.0f, true}};
  int drunk = 0;
  for (const auto& c : cases) {
    Cans("EngMax") = 1;
    SetEnergy(c.energy);
    bebidas->ConsumirBebida("EngMax");
    drunk += c.drunk ? 1 : 0;
    EXPECT_EQ(Cans("EngMax"), c.drunk ? 0 : 1) << c.energy;
    EXPECT_EQ(player->CurEnergy, 100) << c.energy;
    EXPECT_EQ(testing.m_engMaxConsumidas, drunk) << c.energy;
  }
  Cans("full_energy") = 1;
  Cans("EngRel") = 2;
  SetEnergy(0.0f);
  bebidas->ConsumirBebida("full_energy");  // not one of the four counted kinds
  SetEnergy(0.0f);
  bebidas->ConsumirBebida("EngRel");
  // With capturing off the second EngRel can is still drunk, so the cans reach 0 while the counter
  // stays at 1.
  testing.CaptureData = false;
  SetEnergy(0.0f);
  bebidas->ConsumirBebida("EngRel");
  EXPECT_EQ(Cans("EngRel"), 0);
  EXPECT_EQ(testing.m_engRelConsumidas, 1);
  // The sum of 2 is the two EngMax cans of the loop; full_energy went to no counter.
  EXPECT_EQ(testing.m_engMaxConsumidas + testing.m_engHabConsumidas + testing.m_engHabRelConsumidas, 2);
}

TEST_F(Goods, StoreCansComeWithoutCoinsAndAPurchaseStillCounts) {
  AddLogro(1, "Logro_1BebidaNRG");
  player->SetTestingCoins(0);
  // This kind takes no coins, so it succeeds with 0 and advances the achievement. EngMax is
  // refused below, asks for coins and leaves the achievement where it was.
  bebidas->ComprarBebida("full_energy");
  EXPECT_EQ(Cans("full_energy"), 1);
  EXPECT_FALSE(player->bBuyCoins);
  EXPECT_EQ(Etapas(1), 1);
  bebidas->ComprarBebida("EngMax");  // 5 coins
  EXPECT_EQ(Cans("EngMax"), 0);
  EXPECT_TRUE(player->bBuyCoins);
  EXPECT_EQ(Etapas(1), 1);

  // Four cans join the one already bought, 1 + 4 = 5, and share its slot.
  bebidas->ComprarPack("4_full_energy");
  EXPECT_EQ(Cans("full_energy"), 5);
  EXPECT_EQ(Etapas(1), 1) << "a pack is no purchase of cans";
  EXPECT_EQ(Toasts(), std::vector<int>{BebidasMNG::kToastPack});
  EXPECT_EQ(player->Coins, 0);
  EXPECT_EQ(File(BebidasMNG::kSaveFile), "sSlot1,full_energy\nsSlot2,\nsSlot3,\ndBebidas,full_energy,5\n\n");
}

TEST_F(Goods, AResetIsANewCareerThatGetsItsStarterCans) {
  player->SetTestingCoins(100);
  items->ComprarItems("Botas L1");
  items->RegaloPacks("pro_pack", 5);
  items->ComprarItems("BotasHalloween");
  bebidas->BebidasIniciales();
  bebidas->ComprarBebida("EngRel");
  SetEnergy(10.0f);
  bebidas->ConsumirBebida("EngMax");
  // A boost must be on before the reset, or finding them all off afterwards would prove nothing.
  ASSERT_TRUE(bebidas->bHab || bebidas->bRel || bebidas->bRayo);

  items->ResetData();
  bebidas->ResetData();
  // The permanent boots bought above are included: their -1 returns to 0, so a new career does not
  // own them.
  for (const auto& [key, item] : items->dItems()) EXPECT_EQ(item.durRest, 0) << key;
  for (const auto& [key, bebida] : bebidas->dBebidas()) EXPECT_EQ(bebida.iCantidad, 0) << key;
  EXPECT_EQ(WornItems(), "||");
  EXPECT_EQ(DrinkSlots(), "||");
  EXPECT_FALSE(bebidas->bHab || bebidas->bRel || bebidas->bRayo);
  // The points go back to 1 on a reset, not to 0 like the counts.
  EXPECT_EQ(bebidas->iPointsHab, 1);
  EXPECT_EQ(bebidas->iPointsRel, 1);
  EXPECT_EQ(File(ItemsMNG::kSaveFile), "") << "created empty again";
  EXPECT_EQ(File(BebidasMNG::kSaveFile), "");

  bebidas->BebidasIniciales();
  EXPECT_EQ(DrinkSlots(), "EngMax|EngHab|EngHabRel");
  EXPECT_EQ(bebidas->getTotalBebidas(), 3);
  // Three cans are owned by now, so a second call must leave the total at 3 instead of raising it
  // to 6.
  bebidas->BebidasIniciales();
  EXPECT_EQ(bebidas->getTotalBebidas(), 3) << "only when no can is owned";
}

}  // namespace
