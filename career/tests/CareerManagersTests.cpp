/*
 * Checks the skill, relation, luxury, item and drink managers together with the player record,
 * achievements and toasts they affect. Career loads the menu world; Items and Drinks build on it
 * with a small catalogue of their own and 100 coins, so prices and counts in the tests can be
 * worked out by hand. Tests often write a manager's fields directly to reach an edge, then call
 * one action and read the results from the other managers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/BebidasMNG.h"
#include "career/HabilidadesMNG.h"
#include "career/ItemsMNG.h"
#include "career/LujoMNG.h"
#include "career/RelacionesMNG.h"
#include "foundation/PlayerMNG.h"
#include "foundation/tests/MenuWorld.h"
#include "menus/NotificationCenter.h"
#include "season/LogrosMNG.h"

namespace {

class Career : public ::testing::Test {
 protected:
  // The derived fixtures must call this first: it loads the menu and sets player, which they use
  // to hand out coins.
  void SetUp() override { player = &menu.LoadMenu(); }
  // The managers look an achievement up by its key and the tests read it back by id. Its step
  // count starts at 0.
  void AddLogro(int id, const char* key, bool conseguido = false) {
    menu.Logros().dLogros.Set(id, Logro{id, key, 0, 50, conseguido});
  }
  int Etapas(int id) { return menu.Logros().dLogros.Find(id)->curEtapas; }
  // Codes of the toasts waiting to be shown, in the order they were raised.
  const std::vector<int>& Toasts() { return menu.world.Find<NotificationCenter>("/Managers")->Pending(); }
  MenuWorld menu;
  PlayerMNG* player = nullptr;
};

TEST_F(Career, FormIsTheTruncatedMeanOfTheSkills) {
  HabilidadesMNG& habilidades = menu.Habilidades();
  // 299 / 3 = 99.67 gives 99, 2 / 3 gives 0 and 149 / 3 = 49.67 gives 49: the mean is cut, never
  // rounded up. The skills are set directly, so getForma itself must refresh promedio.
  const struct {
    float p, t, tl;
    int forma;
  } cases[] = {{100, 100, 99, 99}, {0, 0, 2, 0}, {50, 50, 49, 49}, {60, 60, 60, 60}};
  for (const auto& c : cases) {
    habilidades.potencia = c.p;
    habilidades.tecnica = c.t;
    habilidades.tirosLibres = c.tl;
    EXPECT_EQ(habilidades.getForma(), c.forma) << c.p << "," << c.t << "," << c.tl;
    EXPECT_EQ(habilidades.promedio, c.forma);
  }
}

TEST_F(Career, TrainingClampsStampsAndTakesATraining) {
  // Matchday 7 is stamped only by a positive amount; zero and losses leave the old 2. Each call
  // uses up one training, 3 to 2, whatever the amount.
  const struct {
    const char* name;
    float before, amount, after;
    int lastJornada;
  } cases[] = {
      {"gain", 40, 5, 45, 7},   {"zero", 40, 0, 40, 2},      {"loss", 40, -3, 37, 2},
      {"below 0", 2, -5, 0, 2}, {"past 100", 97, 5, 100, 7},
  };
  for (const auto& c : cases) {
    HabilidadesMNG& habilidades = menu.Habilidades();
    habilidades.tecnica = c.before;
    habilidades.lastJornadaTecnica = 2;
    habilidades.EntrenamientosMax = 3;
    habilidades.EntrenarHabilidad(SkillTypes::Tecnica, c.amount, 7);
    EXPECT_FLOAT_EQ(habilidades.tecnica, c.after) << c.name;
    EXPECT_EQ(habilidades.lastJornadaTecnica, c.lastJornada) << c.name;
    EXPECT_EQ(habilidades.EntrenamientosMax, 2) << c.name;
    // Counts on the other two skills being 0 in a new career: 45 / 3 gives 15.
    EXPECT_EQ(habilidades.promedio, static_cast<int>(c.after / 3.0f)) << c.name;
  }
}

TEST_F(Career, EveryTrainingAtAMaxedSkillAdvancesItsAchievement) {
  AddLogro(1, "Logro_MaxPotencia");
  AddLogro(2, "Logro_MaxTecnica");
  AddLogro(3, "Logro_MaxTirosLibres", true);
  HabilidadesMNG& habilidades = menu.Habilidades();
  habilidades.potencia = 99.5f;
  habilidades.tirosLibres = 100.0f;
  habilidades.EntrenarHabilidad(SkillTypes::Tecnica, 1.0f, 1);  // power still short of 100
  EXPECT_EQ(Etapas(1), 0);
  // 99.5 + 1 is held at 100, which gives the first step.
  habilidades.EntrenarHabilidad(SkillTypes::Potencia, 1.0f, 2);
  // Training technique, even downwards, gives power its second step: each call looks at the maxed
  // skills, not just at the trained one. Technique itself is far from 100 and gets none.
  habilidades.EntrenarHabilidad(SkillTypes::Tecnica, -1.0f, 3);
  EXPECT_EQ(Etapas(1), 2);
  EXPECT_EQ(Etapas(2), 0);
  EXPECT_EQ(Etapas(3), 0);  // already achieved
}

TEST_F(Career, RelationsClampAndAverage) {
  RelacionesMNG& relaciones = menu.Relaciones();
  EXPECT_EQ(relaciones.promedio, 37);  // a new career: 50, 50, 50, 0
  // "Sponsor" is not the id this manager uses for sponsors, so the call changes nothing. Had the
  // 30 been added, the average would be 180 / 4 = 45 and not 150 / 4 = 37.5, cut to 37.
  relaciones.IncrementarRelacion("Sponsor", 30.0f);
  EXPECT_EQ(relaciones.promedio, 37);  // 50, 50, 50, 0
  EXPECT_FLOAT_EQ(relaciones.patrocinadores, 0.0f);

  // 95 + 15 stops at 100 and 30 - 100 stops at 0. With the team still at 50 and sponsors at 0 the
  // sum is 150 again.
  relaciones.fans = 95.0f;
  relaciones.entrenador = 30.0f;
  relaciones.IncrementarRelacion(RelacionesMNG::IdFans(), 15.0f);
  relaciones.IncrementarRelacion(RelacionesMNG::IdEntrenador(), -100.0f);
  EXPECT_FLOAT_EQ(relaciones.fans, 100.0f);
  EXPECT_FLOAT_EQ(relaciones.entrenador, 0.0f);
  EXPECT_EQ(relaciones.promedio, 37);  // 150 / 4

  // 100 + 100 + 100 + 99 = 399, and 399 / 4 = 99.75 is cut to 99, so full motivation needs all
  // four at 100.
  relaciones.entrenador = relaciones.equipo = 100.0f;
  relaciones.IncrementarRelacion(RelacionesMNG::IdPatrocinadores(), 99.0f);
  EXPECT_EQ(relaciones.promedio, 99);
}

TEST_F(Career, LuxuryPointsCountOwnedGoodsOnly) {
  LujoMNG& lujo = menu.Lujo();
  EXPECT_EQ(lujo.getSumaLujoComprados(), 0);
  // 7 for the Moto and 12 for the Yate make 19. The Phone has 0 in the third number and its 3
  // points stay out; the Moto's 11 there does not multiply its points.
  lujo.dLujo().Set("Moto", ItemLujo{"Moto", 500, 20, 11, 2, 7});
  lujo.dLujo().Set("Phone", ItemLujo{"Phone", 100, 10, 0, 1, 3});
  lujo.dLujo().Set("Yate", ItemLujo{"Yate", 900, 30, 1, 3, 12});
  EXPECT_EQ(lujo.getSumaLujoComprados(), 19);
}

class Items : public Career {
 protected:
  void SetUp() override {
    Career::SetUp();
    ItemsMNG& items = menu.Items();
    // The numbers the tests rely on are, in order, price, power, matchdays added by a purchase (-1
    // for a permanent item) and matchdays left.
    items.dItems().Set("Botas L5", Item{"Botas L5", 40, 20, 10, 0, 3, 5});
    items.dItems().Set("Botas L6", Item{"Botas L6", 60, 25, 10, 0, 3, 6});
    items.dItems().Set("Espin L2", Item{"Espin L2", 20, 10, 5, 0, 2, 2});
    items.dItems().Set("BotasHalloween", Item{"BotasHalloween", 30, 15, -1, 0, 3, 4});
    items.dPacks().Set("super_pack", {"Espin L2", "Botas L5", "Botas L6"});
    player->SetTestingCoins(100);
  }
};

TEST_F(Items, BuyingWearsTheItemAddsItsMatchdaysAndPays) {
  AddLogro(1, "Logro_ComprarBotas");
  ItemsMNG& items = menu.Items();
  // The 2 matchdays left are added to the 10 bought, giving 12, and 100 - 40 leaves 60 coins.
  items.dItems().Find("Botas L5")->durRest = 2;
  items.BotasUsingSlot = "Botas L5";
  items.ComprarItems("Botas L5");
  EXPECT_EQ(items.getBotasUsing_Rest(), 12);
  EXPECT_EQ(player->Coins, 60);
  EXPECT_EQ(Etapas(1), 1);

  items.ComprarItems("Espin L2");
  EXPECT_EQ(items.getEspiUsingSlot(), "Espin L2");
  // The worn boots give 20 and the shin guards slot 10; unworn items add nothing.
  EXPECT_EQ(items.getEquipmentPower(), 30);

  // A permanent item holds -1 after its purchase and stays worn.
  items.ComprarItems("BotasHalloween");
  EXPECT_EQ(items.getBotasUsingSlot(), "BotasHalloween");
  EXPECT_EQ(items.getBotasUsing_Rest(), -1);
  EXPECT_EQ(player->Coins, 10);
  EXPECT_EQ(items.dItems().Find("Botas L5")->durRest, 12);  // kept while not worn
}

TEST_F(Items, RefusedAndUnknownPurchasesChangeNothing) {
  ItemsMNG& items = menu.Items();
  // One coin short of the price of Botas L5, so the first purchase is refused and the flag
  // bBuyCoins is raised. The next two calls use keys that are in neither table.
  player->SetTestingCoins(39);
  items.ComprarItems("Botas L5");
  items.ComprarItems("Botas L9");
  items.ComprarPack("no_pack");
  EXPECT_TRUE(player->bBuyCoins);
  EXPECT_EQ(player->Coins, 39);
  EXPECT_EQ(items.getBotasUsingSlot(), "");
  EXPECT_EQ(items.dItems().Find("Botas L5")->durRest, 0);
}

TEST_F(Items, APackWearsEachItemWithoutCoins) {
  AddLogro(1, "Logro_ComprarPackGalactico");
  ItemsMNG& items = menu.Items();
  // The three items would cost 120 coins one by one, more than the player has, so the pack cannot
  // be going through the coin purchase. Both boots get their 10 matchdays even though one pair
  // ends up worn.
  items.ComprarPack("super_pack");
  EXPECT_EQ(items.getEspiUsingSlot(), "Espin L2");
  EXPECT_EQ(items.getBotasUsingSlot(), "Botas L6");  // the later boots of the pack
  EXPECT_EQ(items.dItems().Find("Botas L5")->durRest, 10);
  EXPECT_EQ(items.getBotasUsing_Rest(), 10);
  EXPECT_EQ(player->Coins, 100);
  EXPECT_EQ(Etapas(1), 1);
}

class Drinks : public Career {
 protected:
  void SetUp() override {
    Career::SetUp();
    BebidasMNG& bebidas = menu.Bebidas();
    // The numbers are price, cans owned and energy; the two flags say whether a can gives skill
    // points and relation points.
    bebidas.dBebidas().Set("EngMax", Bebida{"EngMax", 15, 0, 30, true, true});
    bebidas.dBebidas().Set("EngHab", Bebida{"EngHab", 5, 0, 10, true, false});
    bebidas.dBebidas().Set("EngHabRel", Bebida{"EngHabRel", 8, 0, 15, true, true});
    bebidas.dBebidas().Set("EngRel", Bebida{"EngRel", 0, 0, 5, false, true});
    // A kind listed twice gives two cans.
    bebidas.dPacks().Set("pack", {"EngRel", "EngRel", "EngHab", "EngHab"});
    player->SetTestingCoins(100);
  }
  int Cans(const char* key) { return menu.Bebidas().dBebidas().Find(key)->iCantidad; }
};

TEST_F(Drinks, StarterCansOnlyWithNoCanOwned) {
  BebidasMNG& bebidas = menu.Bebidas();
  bebidas.BebidasIniciales();
  EXPECT_EQ(bebidas.sSlot1, "EngMax");
  EXPECT_EQ(bebidas.sSlot2, "EngHab");
  EXPECT_EQ(bebidas.sSlot3, "EngHabRel");
  EXPECT_EQ(bebidas.getTotalBebidas(), 3);
  // Drinking is refused at full energy, so some is taken away first.
  player->UpdateEnergy(-50.0f);
  bebidas.ConsumirBebida("EngHab");
  // Two cans are still owned, so this second call must add none.
  bebidas.BebidasIniciales();
  EXPECT_EQ(bebidas.getTotalBebidas(), 2);
}

TEST_F(Drinks, BuyingSlotsTheKindAndPaysOnlyAPrice) {
  AddLogro(1, "Logro_1BebidaNRG");
  AddLogro(2, "Logro_15BebidasNRG");
  BebidasMNG& bebidas = menu.Bebidas();
  // The free can counts as a purchase too: the five calls here bring both achievements to 5.
  bebidas.ComprarBebida("EngRel");  // priced 0
  bebidas.ComprarBebida("EngHab");
  bebidas.ComprarBebida("EngHab");
  bebidas.ComprarBebida("EngMax");
  bebidas.ComprarBebida("EngHabRel");  // a fourth kind: no free slot
  EXPECT_EQ(player->Coins, 100 - 5 - 5 - 15 - 8);
  EXPECT_EQ(bebidas.getBebidaSlot1(), "EngRel");
  EXPECT_EQ(bebidas.getBebidaSlot2(), "EngHab");
  EXPECT_EQ(bebidas.getBebidaSlot3(), "EngMax");
  EXPECT_EQ(bebidas.getBebida2_Rest(), 2);
  EXPECT_EQ(Etapas(1), 5);
  EXPECT_EQ(Etapas(2), 5);

  // One coin short of the price of 5: no can is added and bBuyCoins is raised.
  player->SetTestingCoins(4);
  bebidas.ComprarBebida("EngHab");
  EXPECT_EQ(Cans("EngHab"), 2);
  EXPECT_TRUE(player->bBuyCoins);

  // The last can of a slotted kind frees its slot for the first owned kind without one.
  player->UpdateEnergy(-50.0f);
  // EngRel had a single can, so slot 1 empties and goes to EngHabRel, the kind that found no slot
  // before.
  bebidas.ConsumirBebida("EngRel");
  EXPECT_EQ(bebidas.getBebidaSlot1(), "EngHabRel");
}

TEST_F(Drinks, APackAddsItsCansWithoutCoins) {
  BebidasMNG& bebidas = menu.Bebidas();
  bebidas.ComprarPack("pack");
  bebidas.ComprarPack("no_pack");
  EXPECT_EQ(Cans("EngRel"), 2);
  EXPECT_EQ(Cans("EngHab"), 2);
  EXPECT_EQ(bebidas.sSlot1, "EngRel");
  EXPECT_EQ(bebidas.sSlot2, "EngHab");
  EXPECT_EQ(player->Coins, 100);
  // One toast for two calls: the unknown pack raises none.
  EXPECT_EQ(Toasts(), std::vector<int>{BebidasMNG::kToastPack});
}

TEST_F(Drinks, DrinkingRefusesWithoutCansOrAtFullEnergy) {
  BebidasMNG& bebidas = menu.Bebidas();
  bebidas.ConsumirBebida("EngMax");
  bebidas.ConsumirBebida("EngNada");
  // With a can in hand, the next refusal can come only from the energy.
  bebidas.dBebidas().Find("EngMax")->iCantidad = 1;
  player->UpdateEnergy(-0.4f);  // 99.6 shows as 100: full
  bebidas.ConsumirBebida("EngMax");
  EXPECT_EQ(Toasts(), (std::vector<int>{BebidasMNG::kToastSinBebidas, BebidasMNG::kToastSinBebidas,
                                        BebidasMNG::kToastEnergiaLlena}));
  EXPECT_EQ(Cans("EngMax"), 1);
  EXPECT_FALSE(bebidas.bHab);

  // 99.6 - 0.2 = 99.4 shows as 99, so the can is accepted, and its 30 energy stops at 100. This
  // kind also sets bRayo and gives 3 points of each sort.
  player->UpdateEnergy(-0.2f);  // 99.4
  bebidas.ConsumirBebida("EngMax");
  EXPECT_EQ(Cans("EngMax"), 0);
  EXPECT_EQ(player->CurEnergy, 100);
  EXPECT_TRUE(bebidas.bHab && bebidas.bRel && bebidas.bRayo);
  EXPECT_EQ(bebidas.iPointsHab, 3);
  EXPECT_EQ(bebidas.iPointsRel, 3);
}

TEST_F(Drinks, AnOrdinaryCanGivesOnePointOfItsKinds) {
  BebidasMNG& bebidas = menu.Bebidas();
  bebidas.dBebidas().Find("EngHab")->iCantidad = 2;
  // Puts the kind in slot 1, which getBebida1_Rest reads below: 2 cans less 1 leave 1. Energy goes
  // from 80 to 90.
  bebidas.EquipBebida("EngHab");
  player->UpdateEnergy(-20.0f);
  bebidas.ConsumirBebida("EngHab");
  EXPECT_EQ(player->CurEnergy, 90);
  EXPECT_TRUE(bebidas.bHab);
  EXPECT_FALSE(bebidas.bRel);
  EXPECT_FALSE(bebidas.bRayo);
  EXPECT_EQ(bebidas.iPointsHab, 1);
  EXPECT_EQ(bebidas.getBebida1_Rest(), 1);
}

}  // namespace
