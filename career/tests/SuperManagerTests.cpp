/*
 * Checks the facade that the menus use in front of the player, skills, relations, items, drinks
 * and luxury managers. Changes made through it go straight to the manager that owns the data,
 * while its plain getters return a snapshot that only moves when LoadData is called. The tests
 * therefore change an owner, look at the old snapshot, call LoadData and look again. Total
 * strength is the exception, being computed from the live values. LoadData also refreshes the
 * menu's highlights and badges.
 */
#include <gtest/gtest.h>

#include <string>

#include "career/BebidasMNG.h"
#include "career/HabilidadesMNG.h"
#include "career/ItemsMNG.h"
#include "career/LujoMNG.h"
#include "career/RelacionesMNG.h"
#include "career/SuperManager.h"
#include "foundation/PlayerMNG.h"
#include "foundation/tests/MenuWorld.h"
#include "menus/AnimationManager.h"
#include "menus/NotificationCenter.h"
#include "platform/ui/UISprite.h"

namespace {

// Both pointers refer to objects that belong to the menu's world, so they are not deleted here and
// are valid only while menu lives.
class Facade : public ::testing::Test {
 protected:
  void SetUp() override {
    player = &menu.LoadMenu();
    super = &menu.Super();
  }
  // Catalogue records as the shop will hand them over.
  void Catalogue() {
    // The records are filled by position, so the order of the numbers matters. The tests rely on
    // the first as the price and on the use counts starting at 0 until something is bought.
    ItemsMNG& items = menu.Items();
    items.dItems().Set("Botas L5", Item{"Botas L5", 40, 10, 10, 0, 3, 5});
    items.dItems().Set("Espin L2", Item{"Espin L2", 20, 5, 5, 0, 2, 2});
    items.dItems().Set("Muneq L1", Item{"Muneq L1", 10, 2, 3, 0, 1, 1});
    items.dPacks().Set("super_pack", {"Muneq L1", "Espin L2", "Botas L5"});
    BebidasMNG& bebidas = menu.Bebidas();
    bebidas.dBebidas().Set("EngMax", Bebida{"EngMax", 15, 0, 30, true, true});
    bebidas.dBebidas().Set("EngHab", Bebida{"EngHab", 5, 0, 10, true, false});
    bebidas.dBebidas().Set("EngHabRel", Bebida{"EngHabRel", 8, 0, 15, true, true});
    // The same drink is listed four times, and each entry counts: buying the pack adds 4.
    bebidas.dPacks().Set("pack_nrg", {"EngHab", "EngHab", "EngHab", "EngHab"});
  }
  MenuWorld menu;
  PlayerMNG* player = nullptr;
  SuperManager* super = nullptr;
};

TEST_F(Facade, IsTheInstanceAndStartsWithASnapshot) {
  EXPECT_EQ(SuperManager::Instance(), super);
  EXPECT_EQ(super->getName(), player->playername);
  EXPECT_EQ(super->getCoins(), player->Coins);
  EXPECT_EQ(super->getMaxEnergy(), 100);
  EXPECT_EQ(SuperManager::LOCAL_BUNDLE, "0");
}

// Each owner is changed behind the facade's back. The getters must still give the starting values
// before LoadData and the new ones after it.
TEST_F(Facade, SnapshotIsStaleUntilLoadData) {
  const int before = player->Coins;
  super->UpdateCoins(25);
  EXPECT_EQ(player->Coins, before + 25);
  EXPECT_EQ(super->Coins, before);

  Catalogue();
  player->UpdateName("Ana");
  player->UpdateEquipo("ESP");
  player->SetTestingLevel(7);
  player->UpdateEnergy(-40.0f);
  HabilidadesMNG& habilidades = menu.Habilidades();
  // Writing the fields directly does not update the average, so the form checked below depends on
  // LoadData having it recomputed.
  habilidades.potencia = 45.0f;
  habilidades.tecnica = 38.0f;
  habilidades.tirosLibres = 20.0f;
  RelacionesMNG& relaciones = menu.Relaciones();
  relaciones.IncrementarRelacion("fans", 20.0f);
  relaciones.IncrementarRelacion("patrocinadores", 10.0f);
  menu.Lujo().dLujo().Set("Moto", ItemLujo{"Moto", 500, 20, 11, 2, 7});
  // Its third number is 0, so its 3 must not be added: the luxury total is the 7 of "Moto" and not
  // 10.
  menu.Lujo().dLujo().Set("Phone", ItemLujo{"Phone", 100, 10, 0, 1, 3});  // worn out
  ItemsMNG& items = menu.Items();
  items.dItems().Find("Botas L5")->durRest = 4;
  items.BotasUsingSlot = "Botas L5";
  BebidasMNG& bebidas = menu.Bebidas();
  bebidas.dBebidas().Find("EngHab")->iCantidad = 2;
  bebidas.sSlot2 = "EngHab";
  EXPECT_EQ(super->getName(), "Jugador");
  EXPECT_EQ(super->getForma(), 0);
  EXPECT_EQ(super->getBotasUsingSlot(), "");

  super->LoadData();
  EXPECT_EQ(super->getCoins(), before + 25);
  EXPECT_EQ(super->getName(), "Ana");
  EXPECT_EQ(super->getBandera(), "ESP");
  EXPECT_EQ(super->getLevel(), 7);
  EXPECT_EQ(super->getCurExp(), player->CurExp);
  EXPECT_EQ(super->getMaxExp(), player->MaxExp);
  EXPECT_EQ(super->getCurEnergy(), 60);
  EXPECT_EQ(super->getForma(), 34);  // 103 / 3
  // LoadData updates the average in the skills manager itself, not just the copy in the snapshot.
  EXPECT_EQ(habilidades.promedio, 34);
  EXPECT_FLOAT_EQ(super->getPotencia(), 45.0f);
  EXPECT_FLOAT_EQ(super->getTecnica(), 38.0f);
  EXPECT_FLOAT_EQ(super->getTirosLibres(), 20.0f);
  EXPECT_FLOAT_EQ(super->getEntrenador(), 50.0f);
  EXPECT_FLOAT_EQ(super->getEquipo(), 50.0f);
  EXPECT_FLOAT_EQ(super->getFans(), 70.0f);
  EXPECT_FLOAT_EQ(super->getPatrocinadores(), 10.0f);
  EXPECT_EQ(super->getMotivacion(), 45);  // 180 / 4
  EXPECT_FLOAT_EQ(super->getSocialAverage(), 45.0f);
  EXPECT_EQ(super->getLujo(), 7);
  EXPECT_EQ(super->getBotasUsingSlot(), "Botas L5");
  EXPECT_EQ(super->getBotasUsing_Rest(), 4);
  EXPECT_EQ(super->getBebidaSlot2(), "EngHab");
  EXPECT_EQ(super->getBebida2_Rest(), 2);
}

TEST_F(Facade, EmptySlotsGiveEmptyKeysAndNoUses) {
  Catalogue();
  // A key the catalogue does not know counts as empty for uses and power.
  menu.Items().EspiUsingSlot = "Espin L9";
  menu.Bebidas().sSlot3 = "EngUnknown";
  super->LoadData();
  for (const std::string& key : {super->getMuneUsingSlot(), super->getBotasUsingSlot(),
                                 super->getBebidaSlot1(), super->getBebidaSlot2()}) {
    EXPECT_EQ(key, "");
  }
  for (int rest : {super->getMuneUsing_Rest(), super->getEspiUsing_Rest(), super->getBotasUsing_Rest(),
                   super->getBebida1_Rest(), super->getBebida2_Rest(), super->getBebida3_Rest()}) {
    EXPECT_EQ(rest, 0);
  }
  EXPECT_EQ(menu.Items().getEquipmentPower(), 0);
}

// The strength must follow the owners without a LoadData. An integer division would turn 95 / 3
// into 31.
TEST_F(Facade, TotalStrengthIsLiveAndAFloatDivision) {
  Catalogue();
  HabilidadesMNG& habilidades = menu.Habilidades();
  habilidades.potencia = habilidades.tecnica = habilidades.tirosLibres = 60.0f;
  player->SetTestingLevel(4);
  ItemsMNG& items = menu.Items();
  items.BotasUsingSlot = "Botas L5";
  items.EspiUsingSlot = "Espin L2";
  EXPECT_FLOAT_EQ(super->GetTotalStrength(), 95.0f / 3.0f);

  super->LoadData();
  // The skills become 63, 60 and 60, so the live form is 183 / 3 = 61. One more point of form adds
  // a third to the strength, from 95 / 3 to 96 / 3 = 32, while getForma still returns the 60 of
  // the last LoadData.
  super->EntrenarHabilidad(SkillTypes::Potencia, 3.0f, 1);  // form 61
  EXPECT_FLOAT_EQ(super->GetTotalStrength(), 32.0f);
  EXPECT_EQ(super->getForma(), 60);
}

// The steps build on each other, so their order matters: the coins go from 100 to 60 for the boots
// and to 55 for the drink, and each check counts on the purchases before it.
TEST_F(Facade, ForwardersReachTheOwners) {
  Catalogue();
  player->SetTestingCoins(100);
  RelacionesMNG& relaciones = menu.Relaciones();
  HabilidadesMNG& habilidades = menu.Habilidades();
  ItemsMNG& items = menu.Items();
  BebidasMNG& bebidas = menu.Bebidas();

  // The coach starts at 50, so this leaves 5, low enough for the call-up status to become 0
  // without a LoadData in between.
  super->IncrementarRelacion("entrenador", -45.0f);
  EXPECT_FLOAT_EQ(relaciones.entrenador, 5.0f);
  EXPECT_EQ(super->CheckStatusConvocado(), 0);  // the coach below 10

  super->EntrenarHabilidad(SkillTypes::TirosLibres, 9.0f, 6);
  EXPECT_FLOAT_EQ(habilidades.tirosLibres, 9.0f);
  EXPECT_EQ(habilidades.lastJornadaTLibres, 6);
  EXPECT_EQ(habilidades.EntrenamientosMax, 2);

  // A new name stays in memory only. Choosing the team saves, and the pending name goes into the
  // file with it.
  const std::string saved = MenuWorld::Saved();
  super->UpdateName("Bea");
  EXPECT_EQ(player->playername, "Bea");
  EXPECT_EQ(MenuWorld::Saved(), saved);
  super->SetEquipo("ARG");
  EXPECT_EQ(player->idEquipo, "ARG");
  EXPECT_NE(MenuWorld::Saved().find(",Bea,ARG,"), std::string::npos);

  super->ComprarItems("Botas L5");
  EXPECT_EQ(items.BotasUsingSlot, "Botas L5");
  EXPECT_EQ(items.dItems().Find("Botas L5")->durRest, 10);
  EXPECT_EQ(player->Coins, 60);
  // Buying a pack puts all its items into their slots and takes no coins here, so the balance
  // stays at 60.
  super->ComprarPackItem("super_pack");
  EXPECT_EQ(items.MuneUsingSlot, "Muneq L1");
  EXPECT_EQ(items.EspiUsingSlot, "Espin L2");
  EXPECT_EQ(player->Coins, 60);

  super->BebidasIniciales();
  // The starting set is one of each of the three drinks. EngHab then goes from 1 to 2 with the
  // single purchase and to 6 with the pack.
  EXPECT_EQ(bebidas.getTotalBebidas(), 3);
  super->ComprarBebida("EngHab");
  EXPECT_EQ(bebidas.dBebidas().Find("EngHab")->iCantidad, 2);
  EXPECT_EQ(player->Coins, 55);
  super->ComprarPackBebida("pack_nrg");
  EXPECT_EQ(bebidas.dBebidas().Find("EngHab")->iCantidad, 6);
  player->UpdateEnergy(-50.0f);
  // The energy is 100 - 50 = 50 before the drink, and EngMax adds 30. Its only unit is used up.
  super->ConsumirBebida("EngMax");
  EXPECT_EQ(player->CurEnergy, 80);
  EXPECT_EQ(bebidas.dBebidas().Find("EngMax")->iCantidad, 0);
}

TEST_F(Facade, LoadDataRefreshesTheCuesFromTheNewSnapshot) {
  platform::Engine& engine = menu.world.GetEngine();
  AnimationManager& cues = *menu.world.Find<AnimationManager>("/Managers");
  auto& highlight = engine.CreateObject("Entrenador_highlight").AddComponent<platform::UISprite>();
  auto& fansHighlight = engine.CreateObject("Fans_highlight").AddComponent<platform::UISprite>();
  platform::GameObject& badge = engine.CreateObject("MenuRelNotification");
  // The cues work on scene objects that this world does not provide, so the test creates them and
  // connects those it looks at.
  cues.PanelMenu = &engine.CreateObject("PanelMenu");
  cues.spriteEntrenador_highlight = &highlight;
  cues.spriteFans_highlight = &fansHighlight;
  cues.MenuRelNotification = &badge;

  menu.Relaciones().IncrementarRelacion("entrenador", -10.1f);  // 39.9
  super->LoadData();
  EXPECT_TRUE(highlight.GetGameObject().ActiveSelf());
  // Fans still stand at 50, so only the coach is highlighted; a single low relation is enough to
  // show the badge.
  EXPECT_FALSE(fansHighlight.GetGameObject().ActiveSelf());
  EXPECT_TRUE(badge.ActiveSelf());

  // With the tab bar hidden (a match) the badges keep their last state.
  cues.PanelMenu->SetActive(false);
  // The coach rises to 69.9, which would clear the cue. The badge staying on shows that LoadData
  // skipped the refresh while the panel was hidden; the next one with the panel visible catches
  // up.
  menu.Relaciones().IncrementarRelacion("entrenador", 30.0f);
  super->LoadData();
  EXPECT_TRUE(badge.ActiveSelf());
  cues.PanelMenu->SetActive(true);
  super->LoadData();
  EXPECT_FALSE(highlight.GetGameObject().ActiveSelf());
  EXPECT_FALSE(badge.ActiveSelf());
}

}  // namespace
