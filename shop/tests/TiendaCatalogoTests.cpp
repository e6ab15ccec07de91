/*
 * Checks the catalogue at three depths: the shipped asset against fixed lists of keys and figures,
 * small hand-written texts that isolate the pricing formulas and the handling of bad rows, and the
 * Tienda component inside a loaded menu. The ShippedCatalogue tests share a fixture that reads the
 * asset at level 1, so stored prices are base prices. The pricing tests build a new TiendaCatalogo
 * for each case, because Read skips keys already present and Reprice overwrites prices in place.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/tests/MenuWorld.h"
#include "match/PartidoMNG.h"
#include "platform/core/Text.h"
#include "platform/storage/Resources.h"
#include "shop/Tienda.h"

namespace {

// The world exists for the length of this call, and the text outlives it as a string of its own. A
// missing asset comes back empty, which the fixture asserts against.
std::string Shipped() {
  platform::testing::TestWorld world;
  return platform::Resources::Current().TextAsset(Tienda::kCatalogue).value_or("");
}

// Pay comes from the game's own getSueldo, so these cases follow it; cases that need a fixed pay
// build PreciosNivel directly.
PreciosNivel AtLevel(int level, int sponsors = 0, float multiplier = 1.0f) {
  return {level, PlayerMNG::getSueldo(level), sponsors, multiplier};
}

// The shipped catalogue, read as the game reads it, checked against what the rest of the game names.
class ShippedCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    text = Shipped();
    // A fatal failure here makes GoogleTest skip the test body, so a missing asset isn't reported
    // as a long list of missing keys.
    ASSERT_FALSE(text.empty());
    faults = catalogo.Read(text, 1);
  }
  bool Has(std::string_view kind, std::string_view key) const {
    if (kind == "Drink") return catalogo.dBebidas.Contains(key);
    if (kind == "DrinkPack") return catalogo.dPackBebidas.Contains(key);
    if (kind == "Item") return catalogo.dItems.Contains(key);
    if (kind == "ItemPack") return catalogo.dPackItems.Contains(key);
    if (kind == "Lujo") return catalogo.dLujo.Contains(key);
    if (kind == "Mon") return catalogo.dMonedas.Contains(key);
    if (kind == "Entrenador") return catalogo.dEntrenador.Contains(key);
    if (kind == "Agente") return catalogo.dAgente.Contains(key);
    return false;
  }
  std::string text;
  TiendaCatalogo catalogo;
  std::vector<std::string> faults;
};

TEST_F(ShippedCatalogue, ReadsWholeWithEveryKindCounted) {
  // Compared with an empty list rather than tested for emptiness, so a failure prints the faults
  // themselves.
  EXPECT_EQ(faults, std::vector<std::string>{});
  EXPECT_EQ(catalogo.dBebidas.size(), 6u);
  EXPECT_EQ(catalogo.dPackBebidas.size(), 2u);
  EXPECT_EQ(catalogo.dItems.size(), 22u);
  EXPECT_EQ(catalogo.dPackItems.size(), 3u);
  EXPECT_EQ(catalogo.dEntrenador.size(), 3u);
  EXPECT_EQ(catalogo.dAgente.size(), 3u);
  EXPECT_EQ(catalogo.dLujo.size(), 28u);
  EXPECT_EQ(catalogo.dMonedas.size(), 9u);
}

TEST_F(ShippedCatalogue, DefinesEveryKeyTheGameNamesUnderItsKind) {
  // Together with the counts in the test above, this pins the exact set of keys: 21 level pieces
  // and BotasHalloween make the 22 items, eight coin packs and Facebook the 9 coin rows.
  std::vector<std::pair<std::string, std::string>> named = {{"Drink", "EngMax"},
                                                            {"Drink", "EngHab"},
                                                            {"Drink", "EngRel"},
                                                            {"Drink", "EngHabRel"},
                                                            {"Drink", "full_energy"},
                                                            {"Drink", "4_full_energy"},
                                                            {"DrinkPack", "PackRayo"},
                                                            {"DrinkPack", "4_full_energy"},
                                                            {"Entrenador", "TrainAmateur"},
                                                            {"Entrenador", "TrainPro"},
                                                            {"Entrenador", "super_coach"},
                                                            {"Agente", "amt_coach"},
                                                            {"Agente", "pro_coach"},
                                                            {"Agente", "exp_coach"},
                                                            {"Item", "BotasHalloween"},
                                                            {"ItemPack", "pro_pack"},
                                                            {"ItemPack", "spec_pack"},
                                                            {"ItemPack", "super_pack"},
                                                            {"Mon", "Facebook"}};
  for (const char* piece : {"Botas L", "Espin L", "Muneq L"})
    for (int level = 1; level <= 7; ++level) named.emplace_back("Item", piece + std::to_string(level));
  for (const char* coins : {"60", "180", "400", "650", "900", "1900", "3000", "6000"})
    named.emplace_back("Mon", std::string(coins) + "coins");
  for (const char* lujo :
       {"Phone",      "Tablet",   "ArcadeLucha", "ArcadeFut", "AirHockey",   "Billar",   "Jukebox",
        "HoverBoard", "Scooter",  "MotoAgua",    "Moto",      "Harley",      "Aero",     "Ranchera",
        "Deportivo",  "F1",       "Lancha",      "Yate",      "Helicoptero", "Jet",      "Tank",
        "Caza",       "Bungalow", "ChaletSki",   "Establo",   "Chalet01",    "Chalet02", "Chalet03"})
    named.emplace_back("Lujo", lujo);
  for (const auto& [kind, key] : named) EXPECT_TRUE(Has(kind, key)) << kind << " " << key;

  // Retired spellings stay out, and the shop has no video coin row.
  for (const auto& [kind, key] :
       std::vector<std::pair<std::string, std::string>>{{"Entrenador", "TrainExp"},
                                                        {"Agente", "AgenteAmateur"},
                                                        {"Agente", "AgentePro"},
                                                        {"Agente", "super_manager"},
                                                        {"Entrenador", "pro_coach"},
                                                        {"Drink", "EngMax "},
                                                        {"ItemPack", "pro_pack "},
                                                        {"Mon", "MonedasVideoTienda"}})
    EXPECT_FALSE(Has(kind, key)) << kind << " '" << key << "'";

  // Every store product besides the offer packs (granted by code) is a catalogue row.
  for (const char* product : {"full_energy", "4_full_energy", "pro_pack", "spec_pack", "super_pack",
                              "TrainPro", "super_coach", "pro_coach", "exp_coach", "60coins", "6000coins"}) {
    // Asks each dictionary in turn, items and luxury goods left out, since a product name alone
    // doesn't tell its kind.
    const bool found = Has("Drink", product) || Has("DrinkPack", product) || Has("ItemPack", product) ||
                       Has("Entrenador", product) || Has("Agente", product) || Has("Mon", product);
    EXPECT_TRUE(found) << product;
  }
}

TEST_F(ShippedCatalogue, KeepsTheRulesOfItsRows) {
  std::map<std::string, std::set<std::string>> kindsOfKey;
  // Works on the raw text because reading would already have trimmed the keys and skipped repeated
  // rows.
  for (const auto& row : platform::text::SplitTable(text, "")) {
    // Drops comments, the header line whose first cell is tier, and lines too short to hold a
    // price.
    if (row.size() < 4 || row[0] == "#" || row[0] == "tier") continue;
    const std::string key(row[2]);
    EXPECT_EQ(platform::text::Trim(key), key) << "blanks in '" << key << "'";
    kindsOfKey[key].insert(std::string(row[1]));
    if (row[1] == "Drink" || row[1] == "Item" || row[1] == "Entrenador" || row[1] == "Agente") {
      // Compares two truths, so it fails both for a Premium row with a price and for a coin row at
      // 0.
      EXPECT_EQ(row[3] == "0", row[0] == "Premium") << "price 0 exactly for store goods: " << key;
    }
  }
  // A key may belong to one kind; 4_full_energy is the exception, being both a drink and a drink
  // pack.
  for (const auto& [key, kinds] : kindsOfKey)
    if (key != "4_full_energy") {
      EXPECT_EQ(kinds.size(), 1u) << key;
    }

  for (const auto& [key, drinks] : catalogo.dPackBebidas)
    for (const std::string& drink : drinks) EXPECT_TRUE(catalogo.dBebidas.Contains(drink)) << key;
  // The power is the sum of equipamiento over a pack's three pieces. A pack key not listed here
  // makes at() throw.
  const std::map<std::string, int> packPower = {{"pro_pack", 75}, {"spec_pack", 85}, {"super_pack", 100}};
  for (const auto& [key, items] : catalogo.dPackItems) {
    std::set<int> tipos;
    int power = 0;
    for (const std::string& piece : items) {
      const Item* item = catalogo.dItems.Find(piece);
      ASSERT_NE(item, nullptr) << key << " " << piece;
      tipos.insert(item->tipo);
      power += item->equipamiento;
    }
    // Three pieces and three different types, so each type occurs once.
    EXPECT_EQ(tipos, (std::set<int>{1, 2, 3})) << key;
    EXPECT_EQ(power, packPower.at(key)) << key;
  }

  for (const auto& [key, item] : catalogo.dItems)
    if (item.tipo == 3 && key != "BotasHalloween") {
      EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(key.back()))) << key;
    }

  // The lujo points of the luxury goods must add up to exactly 100, so changing one good means
  // adjusting another.
  int luxury = 0;
  for (const auto& [key, lujo] : catalogo.dLujo) luxury += lujo.lujo;
  EXPECT_EQ(luxury, 100);

  for (const auto& [key, entry] : catalogo.dMonedas) {
    // Cuts the five letters of "coins": 6000coins leaves 6000. The second entry is the row's
    // amount column, kept as text.
    const std::string amount = key == "Facebook" ? "15" : key.substr(0, key.size() - 5);
    EXPECT_EQ(entry[1], amount) << key;
  }
}

TEST_F(ShippedCatalogue, MatchesTheTierPopUpFigures) {
  struct Tier {
    const char* trainer;
    const char* agent;
    int durMax, nrg, bonus;
  };
  for (const Tier& t :
       {Tier{"TrainAmateur", "amt_coach", 15, 10, 10}, Tier{"TrainPro", "pro_coach", 50, 15, 20},
        Tier{"super_coach", "exp_coach", 100, 30, 30}}) {
    const Entrenador& trainer = *catalogo.dEntrenador.Find(t.trainer);
    const Agente& agent = *catalogo.dAgente.Find(t.agent);
    EXPECT_EQ(trainer.durMax, t.durMax) << t.trainer;
    EXPECT_EQ(trainer.nrg, t.nrg) << t.trainer;
    EXPECT_EQ(agent.durMax, t.durMax) << t.agent;
    EXPECT_EQ(agent.bonus, t.bonus) << t.agent;
  }
}

// The effective coin prices of the shipped catalogue, multiplier 1 and no sponsors.
TEST(CataloguePrices, ShippedDrinksAndItemsByLevel) {
  const std::string text = Shipped();
  struct Case {
    int level;
    std::vector<int> drinks;  // EngMax, EngHab, EngRel, EngHabRel
    std::vector<int> items;   // Botas L1 .. L4
  };
  // Level 1 shows the base prices, which Reprice leaves alone. Drinks add pay: at level 5 EngMax
  // is 5 + 7 = 12, at level 2 it is 5 + 3 - 2 = 6. Items multiply by half the level: Botas L4 at
  // level 5 is 30 x 2 + 1 = 61, at level 20 it is 30 x 10 + 1 = 301.
  const std::vector<Case> cases = {
      {1, {5, 8, 8, 12}, {5, 10, 18, 30}},       {2, {6, 9, 9, 13}, {6, 11, 19, 31}},
      {3, {8, 11, 11, 15}, {6, 11, 19, 31}},     {5, {12, 15, 15, 19}, {11, 21, 37, 61}},
      {10, {20, 23, 23, 27}, {26, 51, 91, 151}}, {20, {35, 38, 38, 42}, {51, 101, 181, 301}}};
  for (const Case& c : cases) {
    TiendaCatalogo catalogo;
    catalogo.Read(text, 1);
    catalogo.Reprice(text, AtLevel(c.level));
    int i = 0;
    for (const char* drink : {"EngMax", "EngHab", "EngRel", "EngHabRel"})
      EXPECT_EQ(catalogo.dBebidas.Find(drink)->iCoste, c.drinks[i++]) << "level " << c.level << " " << drink;
    for (int n = 1; n <= 4; ++n)
      EXPECT_EQ(catalogo.dItems.Find("Botas L" + std::to_string(n))->coste, c.items[n - 1])
          << "level " << c.level;
    // Store goods and the hired help keep their prices.
    EXPECT_EQ(catalogo.dBebidas.Find("full_energy")->iCoste, 0);
    EXPECT_EQ(catalogo.dItems.Find("Botas L5")->coste, 0);
    // Still the base price, because Reprice handles drinks and items alone.
    EXPECT_EQ(catalogo.dEntrenador.Find("TrainAmateur")->coste, 20);
  }
}

TEST(CataloguePrices, ReadAndRepricedByLevel) {
  // Lata, Coach and Pieza are coin goods, while Oro and Vip are Premium with a price above 0, so
  // they show that the tier alone is enough to keep a price fixed.
  const std::string text =
      "Normal,Drink,Lata,4,0,100,False,False,True\n"
      "Premium,Drink,Oro,4,0,100,False,False,True\n"
      "Normal,Entrenador,Coach,20,0,15,10\n"
      "Premium,Agente,Vip,20,0,15,10\n"
      "Normal,Item,Pieza,30,3,5,0,3,1\n";
  struct Case {
    const char* what;
    int readLevel;
    std::optional<PreciosNivel> reprice;
    int lata, oro, coach, vip, pieza;
  };
  // Reading at level 5 gives Lata 5 x 4 - 1 = 19 and Coach 20 + 2 x 5 = 30, while Pieza stays at
  // 30. Repricing at level 4 gives Lata 4 + 6 = 10, or 13 with three sponsors, and Pieza 30 x 2 +
  // 1 = 61. With multiplier 0.1 at level 2, Lata is 0.1 x 7 = 0.7, rounded to 1, less 2, and is
  // lifted back to 1.
  const std::vector<Case> cases = {
      {"read at level 1", 1, std::nullopt, 4, 4, 20, 20, 30},
      {"read at level 5", 5, std::nullopt, 19, 4, 30, 20, 30},
      {"repriced below level 2", 1, AtLevel(1), 4, 4, 20, 20, 30},
      {"repriced at level 2", 1, AtLevel(2), 5, 4, 20, 20, 31},
      {"repriced at level 4", 1, AtLevel(4), 10, 4, 20, 20, 61},
      {"sponsors count at level 4", 1, AtLevel(4, 3), 13, 4, 20, 20, 61},
      {"a tie rounds to even: 0.5 x 9", 1, PreciosNivel{4, 5, 0, 0.5f}, 4, 4, 20, 20, 61},
      {"a tie rounds to even: 0.5 x 11", 1, PreciosNivel{4, 7, 0, 0.5f}, 6, 4, 20, 20, 61},
      {"a coin good never becomes free", 1, PreciosNivel{2, 3, 0, 0.1f}, 1, 4, 20, 20, 31},
      {"a broken multiplier counts as 1", 1, PreciosNivel{4, 6, 0, -3.0f}, 10, 4, 20, 20, 61},
  };
  for (const Case& c : cases) {
    TiendaCatalogo catalogo;
    EXPECT_TRUE(catalogo.Read(text, c.readLevel).empty()) << c.what;
    if (c.reprice) catalogo.Reprice(text, *c.reprice);
    EXPECT_EQ(catalogo.dBebidas.Find("Lata")->iCoste, c.lata) << c.what;
    EXPECT_EQ(catalogo.dBebidas.Find("Oro")->iCoste, c.oro) << c.what;
    EXPECT_EQ(catalogo.dEntrenador.Find("Coach")->coste, c.coach) << c.what;
    EXPECT_EQ(catalogo.dAgente.Find("Vip")->coste, c.vip) << c.what;
    EXPECT_EQ(catalogo.dItems.Find("Pieza")->coste, c.pieza) << c.what;
  }
}

TEST(CataloguePrices, RepairPriceOfALuxuryGood) {
  struct Case {
    int coste, durMax, durRest, repair;
  };
  // The figures fit half the price, rounded down, times the worn share: 101 gives 50, and with 4
  // of 10 left, six tenths of that is 30. Nothing worn costs 0, nothing left costs 50, and a
  // durMax of 0 counts as fully worn.
  for (const Case& c : {Case{101, 10, 4, 30}, Case{101, 10, 10, 0}, Case{101, 10, 0, 50}, Case{101, 0, 3, 50},
                        Case{7, 3, 1, 2}}) {
    ItemLujo lujo{"Moto", c.coste, c.durMax, c.durRest, 1, 1};
    EXPECT_EQ(lujo.CosteReparacion(), c.repair) << c.coste << "/" << c.durMax << "/" << c.durRest;
  }
}

// Each text holds one bad line among good ones; the good rows load whatever the bad one is.
TEST(CatalogueRows, BadRowsAreSkippedAndTheRestLoads) {
  // One row in each of three dictionaries, so a bad line that disturbed its neighbours would show
  // in a count.
  const std::string good =
      "Normal,Drink,EngMax,5,0,100,False,False,True\n"
      "Normal,Item,Botas L1,5,3,5,0,3,1\n"
      "Normal,Lujo,Phone,20,0,10,1,1\n";
  struct Case {
    const char* what;
    std::string text;
    std::size_t faults;
  };
  // The pack names Botas L1, which exists, and Espin L5, which doesn't; one missing member gives
  // one fault. The coin row has four cells where five are needed. Blank lines and single cells
  // have no kind and leave no fault.
  const std::vector<Case> cases = {
      {"an unknown kind is ignored", "Normal,Bebida,EngMax,5\nheader only\n#,# comment\n", 0},
      {"CR, LF and CRLF alike", "\r\n\r\r\n\n", 0},
      {"a short row", "Normal,Drink,EngHab,8,0,100\n", 1},
      {"a bad number", "Normal,Item,Botas L2,ten,6,6,0,3,2\n", 1},
      {"a negative price", "Normal,Lujo,Moto,-300,0,15,1,2\n", 1},
      {"an item of no known type", "Normal,Item,Gorra,5,3,5,0,4,1\n", 1},
      {"a bad flag", "Normal,Drink,EngRel,8,0,100,False,yes,True\n", 1},
      {"a repeated key", "Normal,Drink,EngMax,9,0,100,False,False,True\n", 1},
      {"a pack of a missing good", "Premium,ItemPack,pro_pack,Botas L1,Espin L5,Botas L1\n", 1},
      {"a coin row without its amount", "Premium,Mon,60coins,0.99\n", 1},
  };
  for (const Case& c : cases) {
    // The bad line between two good ones, line ends mixed.
    std::string text = good.substr(0, good.find('\n')) + "\r" + c.text + good.substr(good.find('\n') + 1);
    TiendaCatalogo catalogo;
    EXPECT_EQ(catalogo.Read(text, 1).size(), c.faults) << c.what;
    ASSERT_NE(catalogo.dBebidas.Find("EngMax"), nullptr) << c.what;
    // The repeated key carries price 9; finding 5 shows that the first row wins.
    EXPECT_EQ(catalogo.dBebidas.Find("EngMax")->iCoste, 5) << c.what;
    EXPECT_EQ(catalogo.dBebidas.size(), 1u) << c.what;
    EXPECT_EQ(catalogo.dItems.size(), 1u) << c.what;
    EXPECT_EQ(catalogo.dLujo.size(), 1u) << c.what;
    EXPECT_TRUE(catalogo.dPackItems.empty()) << c.what;
    EXPECT_TRUE(catalogo.dMonedas.empty()) << c.what;
  }
}

TEST(CatalogueRows, MendsKeysWithBlanksAndFreeCoinGoods) {
  const std::string text =
      "Normal,Drink,EngMax ,5,0,100,False,False,True\n"
      "Normal,Entrenador,Regalo,0,0,15,10\n"
      "Normal,Item,Gratis,0,3,5,0,3,1\n"
      "Premium,DrinkPack, PackRayo,EngMax,EngMax,EngMax,EngMax \n";
  TiendaCatalogo catalogo;
  // PackRayo has a blank in its key and another in its last member, yet counts once, because
  // blanks are noted per row.
  EXPECT_EQ(catalogo.Read(text, 5).size(), 4u);  // two keys with blanks, two free goods
  EXPECT_TRUE(catalogo.dBebidas.Contains("EngMax"));
  EXPECT_EQ(catalogo.dPackBebidas.Find("PackRayo")->at(3), "EngMax");
  // Priced by no formula: they stay store goods.
  EXPECT_EQ(catalogo.dEntrenador.Find("Regalo")->coste, 0);
  catalogo.Reprice(text, AtLevel(5));
  // The item formula would have made it 0 x 2 + 1 = 1 coin.
  EXPECT_EQ(catalogo.dItems.Find("Gratis")->coste, 0);
  // The text still has the blank, and repricing trims it to find the record: 5 + 7 = 12, where
  // reading at level 5 had given 24.
  EXPECT_EQ(catalogo.dBebidas.Find("EngMax")->iCoste, 12);
}

TEST(TiendaInTheMenu, ReadsTheCatalogueBeforeThePlayerLoadsAndRepricesByLevel) {
  MenuWorld menu;
  PlayerMNG& player = menu.LoadMenu();
  Tienda* tienda = Tienda::Instance();
  ASSERT_NE(tienda, nullptr);
  EXPECT_EQ(&tienda->getBebidas(), &tienda->dBebidas);
  EXPECT_EQ(tienda->getLujo().size(), 28u);
  // The base price: the catalogue was read while the level still counted as 1.
  EXPECT_EQ(tienda->getBebidas().Find("EngMax")->iCoste, 5);
  player.SetTestingLevel(5);
  tienda->UpdatePreciosBebidas();
  EXPECT_EQ(tienda->getBebidas().Find("EngMax")->iCoste, 12);
  EXPECT_EQ(tienda->getItems().Find("Botas L4")->coste, 61);
  EXPECT_EQ(tienda->getEntrenador().Find("TrainAmateur")->coste, 20);

  // The match's remote multiplier reaches the drink prices.
  PartidoMNG* partido = player.GetGameObject().GetComponent<PartidoMNG>();
  ASSERT_NE(partido, nullptr);
  // The multiplier is asked for anew on each update, so no reload is needed. Sponsors aside, 2 x
  // 12 makes 24.
  partido->Config_PrecioLataMultiplier = 2.0f;
  tienda->UpdatePreciosBebidas();
  EXPECT_GT(tienda->getBebidas().Find("EngMax")->iCoste, 12);
}

}  // namespace
