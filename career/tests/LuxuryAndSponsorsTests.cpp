/*
 * Checks the luxury-goods and sponsor managers inside a menu scene, from the catalogue down to the
 * exact text of the save files. Most tests set records or flags directly, call a manager method,
 * then compare memory, the save file, the preferences and the achievements. Luxury state lives in
 * two places: remaining durability in a file, first-purchase flags and their counter in the
 * preferences. Sponsor state is a single line in its own file. A damaged file must leave nothing
 * owned or unlocked, whatever its readable part said. The last two tests write saved data before
 * loading the scene, because loading is what reads it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "career/LujoMNG.h"
#include "career/PatrocinadoresMNG.h"
#include "career/RelacionesMNG.h"
#include "foundation/PlayerMNG.h"
#include "foundation/tests/GameLogCapture.h"
#include "foundation/tests/MenuWorld.h"
#include "platform/core/Random.h"
#include "platform/storage/Localization.h"
#include "season/LogrosMNG.h"

namespace {

// gtest builds a new fixture object for each test, so records changed in one test do not reach the
// next through menu. The helpers go through the loaded scene and are usable only once SetUp has
// run.
class Luxury : public ::testing::Test {
 protected:
  void SetUp() override {
    player = &menu.LoadMenu();
    // Covers the catalogue goods bought by the tests below, so a refused purchase there is not
    // about the balance. The price table sets its own coins in each row.
    player->Coins = 100'000;
  }
  LujoMNG& lujo() { return menu.Lujo(); }
  // The key must be in the catalogue, since the result of Find is dereferenced. Returning a
  // reference lets a test wear a good down by writing durRest, without going through a purchase or
  // a matchday.
  ItemLujo& Record(const char* key) { return *lujo().dLujo().Find(key); }
  // Looks the achievement up by its description key, because the table is keyed by id. An unknown
  // key fails the test without stopping it, and the static empty record keeps the returned
  // reference valid.
  const Logro& LogroDe(std::string_view key) {
    for (const auto& [id, logro] : menu.Logros().dLogros) {
      if (logro.descripcion == key) return logro;
    }
    static const Logro none;
    ADD_FAILURE() << "no achievement " << key;
    return none;
  }
  // A file that does not exist reads as "<missing>", so an expectation of "" proves that the file
  // is there and empty.
  std::string Saved() { return MenuWorld::Folder().Read(LujoMNG::kSaveFile).value_or("<missing>"); }

  MenuWorld menu;
  PlayerMNG* player = nullptr;
};

// The enumeration, the vehicles and the groups are the shipped catalogue's luxury rows; the group
// achievements need exactly their group's goods, or later first purchases would stop counting and
// the all-luxury achievement could never complete.
TEST_F(Luxury, KeysGroupsAndAchievementsMatchTheShippedData) {
  // The walk relies on the catalogue's iteration order: i rises by one per record and must equal
  // the enumeration value, so a row moved or inserted on one side only fails at the first key out
  // of step.
  const auto& catalogo = lujo().dLujo();
  ASSERT_EQ(catalogo.size(), static_cast<std::size_t>(LujoMNG::kNumLujo));
  std::vector<std::string_view> vehiculos;
  int gadgets = 0, propiedades = 0, i = 0;
  for (const auto& [key, item] : catalogo) {
    const auto lujoDe = LujoMNG::LujoDe(key);
    ASSERT_TRUE(lujoDe) << key;
    EXPECT_EQ(static_cast<int>(*lujoDe), i++) << key;
    EXPECT_GT(item.durMax, 0) << key;
    switch (LujoMNG::GrupoDe(*lujoDe)) {
      case LujoMNG::Grupo::Gadget:
        ++gadgets;
        break;
      case LujoMNG::Grupo::Vehiculo:
        // Names are collected in catalogue order, and the comparison after the loop is between
        // vectors, so vehiculosExistentes must match in order as well as in content.
        vehiculos.push_back(LujoMNG::NombreDe(*lujoDe));
        break;
      case LujoMNG::Grupo::Propiedad:
        ++propiedades;
        break;
    }
  }
  EXPECT_EQ(gadgets, 7);
  EXPECT_EQ(propiedades, 6);
  EXPECT_EQ(vehiculos, std::vector<std::string_view>(LujoMNG::vehiculosExistentes.begin(),
                                                     LujoMNG::vehiculosExistentes.end()));
  EXPECT_EQ(LogroDe("Logro_ComprarVehiculos").maxEtapas, 15);
  EXPECT_EQ(LogroDe("Logro_ComprarPropiedades").maxEtapas, 6);
  EXPECT_EQ(LogroDe("Logro_TodoLujo").maxEtapas, LujoMNG::kNumLujo);
  // Confirms that Reloj is no luxury key; the later tests use it as their example of a key the
  // catalogue does not have.
  EXPECT_FALSE(LujoMNG::LujoDe("Reloj"));
}

// A good at durRest 0 costs its full price, while a worn one costs half the price of the missing
// share: at 5 of 20, 1000 * 15 / 20 = 750, halved to 375. The rows with 374 and 999 coins sit one
// coin below the price, where the call must change neither the coins nor the durability.
TEST_F(Luxury, BuyingOrRepairingChargesThePriceOfWhatIsMissing) {
  const struct {
    const char* name;
    int coste, durMax, durRest, coins;
    bool bought;
    int spent, afterRest;
  } cases[] = {
      {"new purchase, full price", 1000, 20, 0, 1000, true, 1000, 20},
      {"repair at 5 of 20", 1000, 20, 5, 1000, true, 375, 20},
      {"repair at 19 of 20", 1000, 20, 19, 1000, true, 25, 20},
      {"repair at 1 of 20", 1000, 20, 1, 1000, true, 475, 20},
      {"full durability is refused", 1000, 20, 20, 1000, false, 0, 20},
      {"too few coins for the repair", 1000, 20, 5, 374, false, 0, 5},
      {"too few coins to buy", 1000, 20, 0, 999, false, 0, 0},
      {"no durability: nothing to buy, no division", 1000, 0, 0, 1000, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set replaces the whole record, so no row inherits the durability or price left by the row
    // before it.
    lujo().dLujo().Set("Moto", ItemLujo{"Moto", c.coste, c.durMax, c.durRest, 2, 3});
    player->Coins = c.coins;
    EXPECT_EQ(lujo().ComprarItem("Moto"), c.bought);
    EXPECT_EQ(player->Coins, c.coins - c.spent);
    EXPECT_EQ(Record("Moto").durRest, c.afterRest);
    if (c.bought) {
      // Only goods with durability left are written. Moto is the only one owned here, so the file
      // holds its line followed by the blank closing line.
      EXPECT_EQ(Saved(), "dLujo,Moto," + std::to_string(c.durMax) + "\n\n");
    }
  }
  EXPECT_FALSE(lujo().ComprarItem("Reloj"));

  // The repair price itself, without dividing by a durability of 0.
  const struct {
    int coste, durMax, durRest, price;
  } prices[] = {{1000, 20, 5, 375}, {1000, 20, 19, 25}, {1000, 20, 1, 475}, {1000, 0, 0, 500}, {7, 3, 1, 2}};
  // With a durMax of 0 the price falls back to half the cost, 1000 giving 500. The last row pins
  // the rounding down: 7 * 2 / 3 / 2 is about 2.33 and must give 2.
  for (const auto& p : prices) {
    EXPECT_EQ((ItemLujo{"x", p.coste, p.durMax, p.durRest, 0, 0}.CosteReparacion()), p.price)
        << p.coste << "/" << p.durMax << "/" << p.durRest;
  }
}

// What counts as a first purchase is decided by the stored flag, not by the durability, which
// returns to 0 when a good wears out. The flag, the counter, the group achievement and the
// all-luxury achievement have to advance together, once per good.
TEST_F(Luxury, FirstPurchasesSetTheFlagsAndAdvanceTheAchievements) {
  ASSERT_TRUE(lujo().ComprarItem("Moto"));
  EXPECT_TRUE(lujo().isComprado(LujoMNG::Lujo::Moto));
  EXPECT_EQ(lujo().contadorTotalLujoComprado, 1);
  EXPECT_EQ(LogroDe("Logro_ComprarVehiculos").curEtapas, 1);
  EXPECT_EQ(LogroDe("Logro_TodoLujo").curEtapas, 1);
  EXPECT_EQ(MenuWorld::Prefs().GetString("LujoMoto"), "True");
  // Saving writes flags of goods not yet bought too, as "False", so a missing key means that
  // nothing was saved for it.
  EXPECT_EQ(MenuWorld::Prefs().GetString("LujoPhone"), "False");
  EXPECT_EQ(MenuWorld::Prefs().GetInt("LujoContador"), 1);

  // Bought again once worn out, or repaired: no new first purchase.
  Record("Moto").durRest = 0;
  ASSERT_TRUE(lujo().ComprarItem("Moto"));
  Record("Moto").durRest = 3;
  ASSERT_TRUE(lujo().ComprarItem("Moto"));
  EXPECT_EQ(lujo().contadorTotalLujoComprado, 1);
  EXPECT_EQ(LogroDe("Logro_ComprarVehiculos").curEtapas, 1);

  // One property and one gadget on top of the vehicle: the property stage goes to 1, the vehicle
  // stage stays at 1, and the all-luxury stage reaches 3 because it spans the groups.
  ASSERT_TRUE(lujo().ComprarItem("Chalet03"));
  ASSERT_TRUE(lujo().ComprarItem("Phone"));
  EXPECT_EQ(LogroDe("Logro_ComprarPropiedades").curEtapas, 1);
  EXPECT_EQ(LogroDe("Logro_ComprarVehiculos").curEtapas, 1);
  EXPECT_EQ(LogroDe("Logro_TodoLujo").curEtapas, 3);
  EXPECT_EQ(lujo().contadorTotalLujoComprado, 3);

  // A gift is no purchase.
  lujo().RegalarItem("Tablet");
  EXPECT_EQ(Record("Tablet").durRest, Record("Tablet").durMax);
  EXPECT_FALSE(lujo().isComprado(LujoMNG::Lujo::Tablet));
  EXPECT_EQ(lujo().contadorTotalLujoComprado, 3);
}

// The all-luxury achievement catches up with the counter when its turn comes: listed before the
// vehicles, it stays one stage behind after a vehicle until the next purchase.
TEST_F(Luxury, AllLuxuryListedFirstLagsBehindTheCounter) {
  // Rebuilds the table with the all-luxury entry first. The second loop sets that entry again, so
  // the test depends on Set keeping the place of an id that is already present.
  auto& logros = menu.Logros().dLogros;
  decltype(menu.Logros().dLogros) reordered;
  for (const auto& [id, logro] : logros) {
    if (logro.descripcion == "Logro_TodoLujo") reordered.Set(id, logro);
  }
  for (const auto& [id, logro] : logros) reordered.Set(id, logro);
  logros = reordered;

  // The counter goes 1, 2, 3 while the stage goes 1, 1, 3. The jump from 1 to 3 shows that the
  // stage is taken from the counter and not raised by one per purchase.
  ASSERT_TRUE(lujo().ComprarItem("Phone"));
  ASSERT_TRUE(lujo().ComprarItem("Moto"));
  EXPECT_EQ(lujo().contadorTotalLujoComprado, 2);
  EXPECT_EQ(LogroDe("Logro_TodoLujo").curEtapas, 1);
  ASSERT_TRUE(lujo().ComprarItem("Tablet"));
  EXPECT_EQ(LogroDe("Logro_TodoLujo").curEtapas, 3);
}

// The repair offer holds while an owned good has exactly one matchday left. Phone at 1 raises it;
// after the tick Phone is at 0 and Moto at 2, so it drops; the next tick brings Moto to 1 and
// raises it again.
TEST_F(Luxury, CountdownEndsGoodsAndTheRepairOfferFollowsTheLastMatchday) {
  Record("Phone").durRest = 1;
  Record("Moto").durRest = 3;
  EXPECT_TRUE(lujo().CheckRepararLujo());
  // The tick reads the energy first: the good on its last matchday still gives it.
  EXPECT_EQ(lujo().getEnergyTotalLujo(), Record("Phone").nrg + Record("Moto").nrg);
  lujo().RestarJornada();
  EXPECT_EQ(Record("Phone").durRest, 0);
  EXPECT_FALSE(lujo().CheckRepararLujo());
  EXPECT_EQ(lujo().getEnergyTotalLujo(), Record("Moto").nrg);
  EXPECT_EQ(lujo().getSumaLujoComprados(), Record("Moto").lujo);
  EXPECT_EQ(Saved(), "dLujo,Moto,2\n\n");
  lujo().RestarJornada();
  EXPECT_TRUE(lujo().CheckRepararLujo());
  lujo().RestarJornada();
  // One tick more than Moto has left: durRest must stop at 0 and not turn negative. With nothing
  // owned the file is reduced to its blank closing line.
  lujo().RestarJornada();
  EXPECT_EQ(Record("Moto").durRest, 0);
  EXPECT_EQ(Saved(), "\n");
}

// A draw considers only vehicles with durability left and gives an empty name when there are none.
// Reseeding with the same number must repeat the sequence, which holds only if the draw takes its
// randomness from platform::Random.
TEST_F(Luxury, TheRandomVehicleIsAnOwnedOneFromTheSeededSource) {
  Record("Phone").durRest = 4;  // no vehicle
  EXPECT_EQ(lujo().GetRandomVehiculo(), "");
  for (const char* key : {"Moto", "Yate", "Caza"}) Record(key).durRest = 2;
  Record("Tank").durRest = 0;

  auto draw = [&] {
    std::vector<std::string> drawn;
    // Sixty draws give each of the three owned vehicles ample chance to appear, and the fixed seed
    // keeps the outcome the same on every run.
    for (int i = 0; i < 60; ++i) drawn.push_back(lujo().GetRandomVehiculo());
    return drawn;
  };
  platform::Random::Seed(7);
  const std::vector<std::string> first = draw();
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()),
            (std::set<std::string>{"Moto", "Yate", "Caza"}));
  platform::Random::Seed(7);
  EXPECT_EQ(draw(), first);

  lujo().EliminarVehiculo("Yate");
  lujo().EliminarVehiculo("Reloj");  // not in the catalogue: nothing
  EXPECT_EQ(Record("Yate").durRest, 0);
  // Removing a vehicle sets its durability to 0 and saves at once. The remaining lines follow
  // catalogue order, not the order in which the goods were acquired.
  EXPECT_EQ(Saved(), "dLujo,Phone,4\ndLujo,Moto,2\ndLujo,Caza,2\n\n");
  for (int i = 0; i < 20; ++i) EXPECT_NE(lujo().GetRandomVehiculo(), "Yate");
}

TEST_F(Luxury, FileRoundTripAndDamagedFiles) {
  Record("Phone").durRest = 4;
  Record("Moto").durRest = 11;
  lujo().SaveData();
  EXPECT_EQ(Saved(), "dLujo,Phone,4\ndLujo,Moto,11\n\n");
  // Memory is cleared first, so the values checked after LoadData can only have come from the
  // file.
  Record("Phone").durRest = Record("Moto").durRest = 0;
  lujo().LoadData();
  EXPECT_EQ(Record("Phone").durRest, 4);
  EXPECT_EQ(Record("Moto").durRest, 11);

  // Lines with an unknown key or another prefix are skipped, and a count above durMax is cut down
  // to it, 99 becoming 10. A count that is malformed, negative or too large, or a torn line,
  // rejects the whole file: Phone's valid 4 is dropped along with the bad Moto line.
  const struct {
    const char* name;
    const char* content;
    int phone, moto;
    bool damaged;
  } cases[] = {
      {"nothing owned", "\n", 0, 0, false},
      {"empty", "", 0, 0, false},
      {"carriage returns", "dLujo,Phone,4\r\ndLujo,Moto,11\r\n\r\n", 4, 11, false},
      {"unknown keys and other lines skipped", "dLujo,Reloj,3\nItems,Moto,9\ndLujo,Moto,2\n", 0, 2, false},
      {"more than full durability", "dLujo,Phone,99\n", 10, 0, false},
      {"a count that does not parse", "dLujo,Phone,4\ndLujo,Moto,x\n", 0, 0, true},
      {"a negative count", "dLujo,Phone,-3\n", 0, 0, true},
      {"a count that would wrap", "dLujo,Phone,99999999999\n", 0, 0, true},
      {"a torn line", "dLujo,Phone,4\ndLujo,Mo", 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The row that expects 99 to load as 10 rests on this catalogue value, so a change of the data
    // stops here with a clear cause.
    ASSERT_EQ(Record("Phone").durMax, 10);
    Record("Phone").durRest = Record("Moto").durRest = 7;  // a file never keeps what memory had
    ASSERT_TRUE(MenuWorld::Folder().Write(LujoMNG::kSaveFile, c.content));
    GameLogCapture log;
    lujo().LoadData();
    EXPECT_EQ(Record("Phone").durRest, c.phone);
    EXPECT_EQ(Record("Moto").durRest, c.moto);
    EXPECT_EQ(log.Contains("is damaged"), c.damaged);
  }

  ASSERT_TRUE(MenuWorld::Folder().Delete(LujoMNG::kSaveFile));
  lujo().LoadData();
  EXPECT_EQ(Saved(), "");  // created empty
}

// Flags are kept as text under "Lujo" plus the good's name, and the counter under its own key.
// Clearing the memory between save and load makes the preferences the only source of what is
// checked.
TEST_F(Luxury, FlagPreferencesRoundTripAndDamagedValues) {
  lujo().lujoComprado[static_cast<std::size_t>(LujoMNG::Lujo::Phone)] = true;
  lujo().lujoComprado[static_cast<std::size_t>(LujoMNG::Lujo::Chalet03)] = true;
  lujo().contadorTotalLujoComprado = 2;
  lujo().SaveLogrosLujo();
  EXPECT_EQ(MenuWorld::Prefs().GetString("LujoChalet03"), "True");
  lujo().lujoComprado = {};
  lujo().contadorTotalLujoComprado = 0;
  lujo().LoadLogrosLujo();
  EXPECT_TRUE(lujo().isComprado(LujoMNG::Lujo::Phone));
  EXPECT_TRUE(lujo().isComprado(LujoMNG::Lujo::Chalet03));
  EXPECT_FALSE(lujo().isComprado(LujoMNG::Lujo::Moto));
  EXPECT_EQ(lujo().contadorTotalLujoComprado, 2);

  // Only true, in any letter case, reads as bought. A counter outside the range from 0 to the
  // number of goods is replaced by the number of flags set: with Phone alone flagged, both -5 and
  // 1000 load as 1.
  const struct {
    const char* name;
    const char* phone;  // nullptr: missing
    int contador;       // below -1000: missing
    bool flag;
    int loaded;
  } cases[] = {
      {"missing", nullptr, -2000, false, 0},
      {"empty", "", 0, false, 0},
      {"any case", "true", 1, true, 1},
      {"not a boolean", "yes", 0, false, 0},
      {"counter below 0 counts the flags", "True", -5, true, 1},
      {"counter past the goods counts the flags", "True", 1000, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Preferences& prefs = MenuWorld::Prefs();
    prefs.DeleteAll();
    if (c.phone) prefs.SetString("LujoPhone", c.phone);
    // The -5 row passes this test and is really written, while -2000 leaves the key out, so a bad
    // counter and a missing one are tried separately.
    if (c.contador > -1000) prefs.SetInt("LujoContador", c.contador);
    lujo().LoadLogrosLujo();
    EXPECT_EQ(lujo().isComprado(LujoMNG::Lujo::Phone), c.flag);
    EXPECT_EQ(lujo().contadorTotalLujoComprado, c.loaded);
  }
  // A flag kept as another type reads as not bought.
  MenuWorld::Prefs().SetInt("LujoPhone", 1);
  lujo().LoadLogrosLujo();
  EXPECT_FALSE(lujo().isComprado(LujoMNG::Lujo::Phone));
}

// A reset has to reach all three stores. A flag or counter surviving in any of them would make the
// next purchase of that good in the new career not count as a first one.
TEST_F(Luxury, ResetIsANewCareerInMemoryOnDiskAndInThePreferences) {
  ASSERT_TRUE(lujo().ComprarItem("Moto"));
  ASSERT_TRUE(lujo().ComprarItem("Phone"));
  lujo().ResetData();
  // The file is emptied, not deleted, since a deleted one would read as "<missing>".
  EXPECT_EQ(Saved(), "");
  for (const auto& [key, item] : lujo().dLujo()) EXPECT_EQ(item.durRest, 0) << key;
  EXPECT_EQ(lujo().getEnergyTotalLujo(), 0);
  EXPECT_EQ(lujo().contadorTotalLujoComprado, 0);
  EXPECT_FALSE(lujo().isComprado(LujoMNG::Lujo::Moto));
  EXPECT_FALSE(MenuWorld::Prefs().HasKey("LujoMoto"));
  EXPECT_FALSE(MenuWorld::Prefs().HasKey("LujoContador"));
  // Nothing of the old career is written back by the next purchase.
  ASSERT_TRUE(lujo().ComprarItem("Tablet"));
  EXPECT_EQ(MenuWorld::Prefs().GetString("LujoMoto"), "False");
  EXPECT_EQ(MenuWorld::Prefs().GetInt("LujoContador"), 1);
  EXPECT_EQ(Saved(), "dLujo,Tablet," + std::to_string(Record("Tablet").durMax) + "\n\n");
}

// Sponsor tests drive the manager through three inputs: the player's level, the fans value in
// Relaciones and the unlocked flags. SetUp keeps the player so that a test can set the level.
class Sponsors : public ::testing::Test {
 protected:
  void SetUp() override { player = &menu.LoadMenu(); }
  PatrocinadoresMNG& sponsors() { return menu.Patrocinadores(); }
  // n sponsors unlocked, as the manager keeps them.
  void Unlock(int n) {
    // Each entry holds the name at index 0 and the flag at index 1, with ids starting at 1. Flags
    // and NextPatrocinio must move together: Unlock(3) sets ids 1 to 3 to "1", the rest to "0",
    // and the next sponsor to 4.
    for (auto& [id, sponsor] : sponsors().dPatrocinadores) sponsor[1] = id <= n ? "1" : "0";
    sponsors().NextPatrocinio = static_cast<float>(n + 1);
  }
  std::string Saved() { return MenuWorld::Folder().Read(PatrocinadoresMNG::kSaveFile).value_or("<missing>"); }

  MenuWorld menu;
  PlayerMNG* player = nullptr;
};

// The saved line holds the unlocked count, valorMaximo, valorMinimo and the next sponsor, so a new
// career reads 0,0,0,1. Names come out localized, and an id outside the table or a name that is
// not recognised gives "XXX".
TEST_F(Sponsors, ANewCareerStartsAllLockedAndWritesItsFile) {
  ASSERT_EQ(sponsors().dPatrocinadores.size(), 8u);
  EXPECT_EQ(sponsors().getTotalDesbloqueados(), 0);
  EXPECT_FLOAT_EQ(sponsors().NextPatrocinio, 1.0f);
  EXPECT_EQ(Saved(), "0,0,0,1\n");
  EXPECT_EQ(sponsors().GetNamePatrocinador(1), platform::Localization::Current().Get("bebidasnrg"));
  EXPECT_EQ(sponsors().GetNamePatrocinador(8), platform::Localization::Current().Get("Relojes"));
  EXPECT_EQ(sponsors().GetNamePatrocinador(9), "XXX");
  sponsors().dPatrocinadores.Find(2)->at(0) = "Gafas";
  EXPECT_EQ(sponsors().GetNamePatrocinador(2), "XXX");
}

// One call moves the count by at most one and returns that change. The level 10 rows fit a step of
// nine fans per sponsor: with four unlocked, 45.5 is above 45 and gains, 40 keeps, and 35.9 is
// below 36 and loses. Gaining the first sponsor lifts a relation of 0 to 50 and sets
// bPrimerPatrocinio, but leaves a relation of 30 alone; losing the last one drops the relation to
// 0.
TEST_F(Sponsors, OneStepByTheFansRelationAndTheLevel) {
  const struct {
    const char* name;
    int level, unlocked;
    float fans, relation;
    int result, after;
    float relationAfter;
    bool primer;
  } cases[] = {
      {"level 1 never gains", 1, 0, 100.0f, 0.0f, 0, 0, 0.0f, false},
      {"level 10, fans 9.5: the first sponsor", 10, 0, 9.5f, 0.0f, 1, 1, 50.0f, true},
      {"level 10, fans exactly 9: no gain", 10, 0, 9.0f, 0.0f, 0, 0, 0.0f, false},
      {"a first sponsor over a relation above 1", 10, 0, 9.5f, 30.0f, 1, 1, 30.0f, false},
      {"level 10, four and fans 40: no change", 10, 4, 40.0f, 50.0f, 0, 4, 50.0f, false},
      {"level 10, four and fans 45.5: a fifth", 10, 4, 45.5f, 50.0f, 1, 5, 50.0f, false},
      {"level 10, four and fans 35.9: one lost", 10, 4, 35.9f, 50.0f, -1, 3, 50.0f, false},
      {"level 2: the first", 2, 0, 100.0f, 0.0f, 1, 1, 50.0f, true},
      {"level 2: at most one", 2, 1, 100.0f, 50.0f, 0, 1, 50.0f, false},
      {"level 10, one and fans 8: the last lost", 10, 1, 8.0f, 50.0f, -1, 0, 0.0f, false},
      {"eight and fans 100: no more", 10, 8, 100.0f, 50.0f, 0, 8, 50.0f, false},
      {"none to lose", 10, 0, 0.0f, 0.0f, 0, 0, 0.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    player->SetTestingLevel(c.level);
    Unlock(c.unlocked);
    // Cleared for each row, because an earlier first sponsor would otherwise leave it set and hide
    // whether this call raised it.
    sponsors().bPrimerPatrocinio = false;
    menu.Relaciones().fans = c.fans;
    menu.Relaciones().patrocinadores = c.relation;
    EXPECT_EQ(sponsors().SetSponsors(), c.result);
    EXPECT_EQ(sponsors().getTotalDesbloqueados(), c.after);
    EXPECT_EQ(sponsors().getTotalBonus(), c.after);
    EXPECT_FLOAT_EQ(sponsors().NextPatrocinio, static_cast<float>(c.after + 1));
    EXPECT_FLOAT_EQ(menu.Relaciones().patrocinadores, c.relationAfter);
    EXPECT_EQ(sponsors().bPrimerPatrocinio, c.primer);
    // The first field must match even when nothing changed: the row with four sponsors and 40 fans
    // follows one that saved 1, and still expects 4 in the file.
    EXPECT_EQ(Saved().substr(0, Saved().find(',')), std::to_string(c.after));
  }
}

// Since a call unlocks at most one sponsor, eight are needed even with the fans at 100. The ninth
// must return 0, as there is no further id to unlock.
TEST_F(Sponsors, WinningAllEightPaysEightAndCompletesTheAchievements) {
  player->SetTestingLevel(10);
  menu.Relaciones().fans = 100.0f;
  for (int i = 1; i <= 8; ++i) ASSERT_EQ(sponsors().SetSponsors(), 1) << i;
  EXPECT_EQ(sponsors().SetSponsors(), 0);
  EXPECT_EQ(sponsors().getTotalBonus(), 8);
  for (const auto& [id, logro] : menu.Logros().dLogros) {
    if (logro.descripcion == "Logro_Patrocinio" || logro.descripcion == "Logro_8Patrocinio") {
      EXPECT_TRUE(logro.conseguido) << logro.descripcion;
    }
  }
}

TEST_F(Sponsors, FileRoundTripAndDamagedFiles) {
  player->SetTestingLevel(10);
  Unlock(3);
  // Both thresholds have exact float values, and the expected text shows that they are written
  // without trailing zeros.
  sponsors().valorMaximo = 27.5f;
  sponsors().valorMinimo = 18.0f;
  sponsors().SaveData();
  EXPECT_EQ(Saved(), "3,27.5,18,4\n");

  // Extra fields are ignored and an empty file counts as a new career. Too few fields, a count
  // outside 0 to 8 or a field that does not parse rejects the line as a whole, thresholds
  // included. The nan row matters because C++ float parsing can accept that word as a value.
  const struct {
    const char* name;
    const char* content;
    int unlocked;
    float maximo, minimo;
    bool damaged;
  } cases[] = {
      {"three", "3,27,18,4\n", 3, 27.0f, 18.0f, false},
      {"created empty", "", 0, 0.0f, 0.0f, false},
      {"extra fields", "2,1.5,0.25,3,x\n", 2, 1.5f, 0.25f, false},
      {"a next sponsor that disagrees follows the flags", "3,27,18,0\n", 3, 27.0f, 18.0f, false},
      {"short", "3,27,18\n", 0, 0.0f, 0.0f, true},
      {"a count past eight", "9,0,0,10\n", 0, 0.0f, 0.0f, true},
      {"a negative count", "-1,0,0,1\n", 0, 0.0f, 0.0f, true},
      {"a threshold that does not parse", "3,abc,18,4\n", 0, 0.0f, 0.0f, true},
      {"not a number", "3,nan,18,4\n", 0, 0.0f, 0.0f, true},
      {"a next sponsor that does not parse", "3,27,18,\n", 0, 0.0f, 0.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(MenuWorld::Folder().Write(PatrocinadoresMNG::kSaveFile, c.content));
    GameLogCapture log;
    sponsors().ReloadData();  // as at start: all locked, then the file
    EXPECT_EQ(sponsors().getTotalDesbloqueados(), c.unlocked);
    EXPECT_FLOAT_EQ(sponsors().NextPatrocinio, static_cast<float>(c.unlocked + 1));
    EXPECT_FLOAT_EQ(sponsors().valorMaximo, c.maximo);
    EXPECT_FLOAT_EQ(sponsors().valorMinimo, c.minimo);
    // Set even after a damaged file: it tells that loading has finished, not that the content was
    // usable.
    EXPECT_TRUE(sponsors().dataLoaded);
    EXPECT_EQ(log.Contains("is damaged"), c.damaged);
  }

  // After a torn next sponsor the next gain is the fourth, not an id outside the table.
  ASSERT_TRUE(MenuWorld::Folder().Write(PatrocinadoresMNG::kSaveFile, "3,27,18,0\n"));
  sponsors().ReloadData();
  menu.Relaciones().fans = 100.0f;
  EXPECT_EQ(sponsors().SetSponsors(), 1);
  EXPECT_EQ(sponsors().dPatrocinadores.Find(4)->at(1), "1");
  EXPECT_EQ(sponsors().getTotalDesbloqueados(), 4);
}

// Pausing the engine saves and resuming loads on top of what is in memory. A file with more
// sponsors than memory raises the count, while one with fewer takes none away.
TEST_F(Sponsors, PauseSavesAndResumeReadsTheFileAgain) {
  Unlock(2);
  menu.world.GetEngine().Pause(true);
  EXPECT_EQ(Saved().substr(0, 2), "2,");
  // Changed while away: the return reads it, and a read only ever unlocks.
  ASSERT_TRUE(MenuWorld::Folder().Write(PatrocinadoresMNG::kSaveFile, "4,0,0,5\n"));
  menu.world.GetEngine().Pause(false);
  EXPECT_EQ(sponsors().getTotalDesbloqueados(), 4);
  EXPECT_FLOAT_EQ(sponsors().NextPatrocinio, 5.0f);
  // The file has to be changed after the pause, because pausing saves the current 4 over whatever
  // was there.
  menu.world.GetEngine().Pause(true);
  ASSERT_TRUE(MenuWorld::Folder().Write(PatrocinadoresMNG::kSaveFile, "1,0,0,2\n"));
  menu.world.GetEngine().Pause(false);
  EXPECT_EQ(sponsors().getTotalDesbloqueados(), 4);
}

// Two gains first, so that the count, the next sponsor and the first-sponsor mark all hold
// something for the reset to undo.
TEST_F(Sponsors, ResetLocksEverySponsorOnDiskAndInMemory) {
  player->SetTestingLevel(10);
  menu.Relaciones().fans = 100.0f;
  ASSERT_EQ(sponsors().SetSponsors(), 1);
  ASSERT_EQ(sponsors().SetSponsors(), 1);
  ASSERT_TRUE(sponsors().bPrimerPatrocinio);
  sponsors().ResetData();
  EXPECT_EQ(sponsors().getTotalBonus(), 0);
  EXPECT_FLOAT_EQ(sponsors().NextPatrocinio, 1.0f);
  EXPECT_FALSE(sponsors().bPrimerPatrocinio);
  EXPECT_EQ(Saved(), "0,0,0,1\n");
  // An emptied table is rebuilt and read again on demand.
  sponsors().dPatrocinadores.clear();
  // The accessor does the rebuilding; reading dPatrocinadores directly would still show an empty
  // table.
  EXPECT_EQ(sponsors().getdPatrocinadores().size(), 8u);
}

// The file is read in the order the engine wakes, enables and starts the manager: a saved career
// comes back with the scene.
TEST(SponsorsAtStart, ASavedFileUnlocksItsSponsors) {
  MenuWorld menu;
  // Written before LoadMenu, which is why this test does not use the Sponsors fixture: its SetUp
  // would already have loaded the scene.
  ASSERT_TRUE(MenuWorld::Folder().Write(PatrocinadoresMNG::kSaveFile, "3,27,18,4\n"));
  menu.LoadMenu();
  PatrocinadoresMNG& sponsors = menu.Patrocinadores();
  EXPECT_EQ(sponsors.getTotalDesbloqueados(), 3);
  EXPECT_EQ(sponsors.dPatrocinadores.Find(3)->at(1), "1");
  EXPECT_EQ(sponsors.dPatrocinadores.Find(4)->at(1), "0");
  EXPECT_FLOAT_EQ(sponsors.NextPatrocinio, 4.0f);
  EXPECT_TRUE(sponsors.dataLoaded);
}

// Durability and purchase history come from different stores and load independently: Phone is
// owned with 4 left although only Moto is flagged as bought.
TEST(LuxuryAtStart, ASavedFileAndFlagsComeBackWithTheScene) {
  MenuWorld menu;
  ASSERT_TRUE(MenuWorld::Folder().Write(LujoMNG::kSaveFile, "dLujo,Phone,4\ndLujo,Moto,11\n\n"));
  MenuWorld::Prefs().SetString("LujoMoto", "True");
  MenuWorld::Prefs().SetInt("LujoContador", 1);
  menu.LoadMenu();
  LujoMNG& lujo = menu.Lujo();
  EXPECT_EQ(lujo.dLujo().Find("Phone")->durRest, 4);
  EXPECT_EQ(lujo.dLujo().Find("Moto")->durRest, 11);
  EXPECT_TRUE(lujo.isComprado(LujoMNG::Lujo::Moto));
  EXPECT_EQ(lujo.contadorTotalLujoComprado, 1);
}

}  // namespace
