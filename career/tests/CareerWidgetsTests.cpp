/*
 * Runs the career widgets in a loaded menu world and checks what a player reads on them, taps and
 * sees fade. A widget is reached in two ways: the copy that the menu scene carries is looked up
 * under the popup anchor, or a fresh one is built from its prefab under the main anchor and run
 * for a frame so that it starts. Most expected texts are put together from the shared localization
 * and the shop's records, so a record, file or language has to change before the widget reads it.
 */
#include <gtest/gtest.h>

#include <string>

#include "career/AgenteEntrenadorPopGUI.h"
#include "career/LujoItemPrefab.h"
#include "career/PatrocinadoresGUI.h"
#include "foundation/MenuScene.h"
#include "foundation/tests/MenuWorld.h"
#include "menus/MenuGUI.h"
#include "platform/storage/Localization.h"
#include "platform/storage/Resources.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UISprite.h"
#include "shop/StoreGUI.h"

namespace {

using brivantix::MenuScene::kMainAnchor;
using brivantix::MenuScene::kPopupAnchor;

class CareerWidgets : public ::testing::Test {
 protected:
  void SetUp() override { menu.LoadMenu(); }

  platform::GameObject& Anchor(const char* path) { return *menu.world.GetEngine().Find(path); }
  // A fresh copy of a widget's prefab under the main anchor, started.
  platform::GameObject* Build(const char* prefab) {
    platform::PrefabInstance instance =
        platform::Resources::Current().InstantiatePrefab(prefab, &Anchor(kMainAnchor));
    // The message after << is evaluated on failure alone, so front() is not reached while the list
    // of problems is empty.
    EXPECT_TRUE(instance.problems.empty()) << prefab << ": " << instance.problems.front().Line();
    menu.world.Frame();
    return instance.root;
  }
  static std::string Text(const char* key) { return platform::Localization::Current().Get(key); }
  // A missing object or label comes back as a text that names the path, so the comparison fails
  // with a readable message instead of a null pointer stopping the run.
  static std::string Shown(platform::GameObject& root, const std::string& path) {
    platform::GameObject* object = root.FindChild(path, true);
    auto* label = object ? object->GetComponent<platform::UILabel>() : nullptr;
    return label ? label->ShownText() : "<no label at " + path + ">";
  }

  MenuWorld menu;
};

TEST_F(CareerWidgets, EachPrefabBuildsWithItsComponent) {
  platform::GameObject* pop = Build("Widgets/AgenteEntrenadorPop");
  platform::GameObject* tile = Build("Widgets/LujoItem");
  platform::GameObject* sponsors = Build("Widgets/Patrocinadores");
  ASSERT_TRUE(pop && tile && sponsors);
  EXPECT_NE(pop->GetComponent<AgenteEntrenadorPopGUI>(), nullptr);
  EXPECT_NE(tile->GetComponent<LujoItemPrefab>(), nullptr);
  EXPECT_NE(sponsors->GetComponent<PatrocinadoresGUI>(), nullptr);
}

// --- The agent and trainer tiers ---

// The pop-up's fixed figures must say what the shop's catalogue sells: each line is checked
// against the catalogue record of its tier, so a drift on either side fails here.
TEST_F(CareerWidgets, TierPopUpFiguresMatchTheCatalogue) {
  auto* pop = Anchor(kPopupAnchor).GetComponentInChildren<AgenteEntrenadorPopGUI>(true);
  ASSERT_NE(pop, nullptr) << "the menu scene carries the pop-up";
  EXPECT_FALSE(pop->IsOpen());
  pop->Open();
  menu.world.Frame();
  platform::GameObject& root = pop->GetGameObject();
  // A line's child object has the same name as its localization key, so one string serves as the
  // end of the path and as the key for Text.
  auto line = [&](const char* tier, const char* key) {
    return Shown(root, std::string("Container/") + tier + "/" + key);
  };

  // Tier objects and catalogue keys are paired by hand because they do not always match: the
  // object AgenteGalac goes with the record exp_coach.
  const struct {
    const char* tier;
    const char* key;
  } agents[] = {{"amt_coach", "amt_coach"}, {"pro_coach", "pro_coach"}, {"AgenteGalac", "exp_coach"}};
  for (const auto& agent : agents) {
    const Agente* record = menu.Agente().getAgente().Find(agent.key);
    ASSERT_NE(record, nullptr) << agent.key;
    // One bonus feeds three lines: a record with bonus 10 must read "10%" after all three
    // captions.
    const std::string percent = std::to_string(record->bonus) + "%";
    EXPECT_EQ(line(agent.tier, "Tienda_Partidos"), Text("Tienda_Partidos") + std::to_string(record->durMax));
    EXPECT_EQ(line(agent.tier, "Tienda_Salario"), Text("Tienda_Salario") + percent) << agent.tier;
    EXPECT_EQ(line(agent.tier, "Tienda_BonusGolAsis"), Text("Tienda_BonusGolAsis") + percent) << agent.tier;
    EXPECT_EQ(line(agent.tier, "Tienda_Patrocinio"), Text("Tienda_Patrocinio") + percent) << agent.tier;
  }
  const struct {
    const char* tier;
    const char* key;
  } trainers[] = {{"EntrenadorAmateur", "TrainAmateur"},
                  {"EntrenadorPro", "TrainPro"},
                  {"EntrenadorGalactico", "super_coach"}};
  for (const auto& trainer : trainers) {
    const Entrenador* record = menu.Entrenador().getEntrenador().Find(trainer.key);
    ASSERT_NE(record, nullptr) << trainer.key;
    EXPECT_EQ(line(trainer.tier, "Tienda_Partidos"),
              Text("Tienda_Partidos") + std::to_string(record->durMax));
    EXPECT_EQ(line(trainer.tier, "Tienda_RecuperacionNRG"),
              Text("Tienda_RecuperacionNRG") + std::to_string(record->nrg) + "%");
    // Training shows five points less than recovery, both from the same nrg: a record with 30 must
    // read 30% and 25%.
    EXPECT_EQ(line(trainer.tier, "Tienda_EntrenamientoNRG"),
              Text("Tienda_EntrenamientoNRG") + std::to_string(record->nrg - 5) + "%");
  }
  // The caption runs straight into its figure.
  EXPECT_EQ(line("AgenteGalac", "Tienda_Partidos"), "Matchdays: 100");
  // A literal catches what the loop cannot, a change in the record and the pop-up together: 25%
  // here means that super_coach has an nrg of 30.
  EXPECT_EQ(line("EntrenadorGalactico", "Tienda_EntrenamientoNRG"), "Training energy saved: 25%");
}

// Each closer is tried on a pop-up opened anew, so closing must also leave it fit to open again.
// The language then changes while it is closed, and the next Open has to show the Spanish caption.
TEST_F(CareerWidgets, TierPopUpClosesAndReopensInTheCurrentLanguage) {
  auto* pop = Anchor(kPopupAnchor).GetComponentInChildren<AgenteEntrenadorPopGUI>(true);
  ASSERT_NE(pop, nullptr);
  const std::string base = std::string(kPopupAnchor) + "/AgenteEntrenadorPop/";
  for (const char* closer : {"Container/Button_Close", "Container/Button_Accept", "Scrim"}) {
    pop->Open();
    menu.world.RunFor(0.5);
    ASSERT_TRUE(menu.world.Tap(base + closer)) << closer;
    EXPECT_FALSE(pop->IsOpen()) << closer;
  }
  platform::Localization::Current().SetLanguage("Spanish");
  pop->Open();
  menu.world.Frame();
  EXPECT_EQ(menu.world.ShownText(base + "Container/amt_coach/Tienda_Partidos"), "Jornadas: 15");
}

// --- The luxury tile ---

TEST_F(CareerWidgets, LuxuryTileShowsOwnershipDurabilityAndPrice) {
  platform::GameObject* root = Build("Widgets/LujoItem");
  ASSERT_NE(root, nullptr);
  auto& tile = *root->GetComponent<LujoItemPrefab>();
  auto on = [&](const char* path) { return root->FindChild(path, true)->ActiveSelf(); };
  const std::string owned = Text("Tienda_Propiedad");
  // Repair prices fit half the price times the share of matchdays used up: with 5 of 20 left, 1000
  // x 15/20 / 2 = 375, and with 1 left, 1000 x 19/20 / 2 = 475. The bar is what remains, 5/20 =
  // 0.25 and 1/20 = 0.05. Zero or less left counts as not owned and shows the full price.
  const struct {
    const char* name;
    int durRest;
    LujoItemPrefab::Estado estado;
    std::string price;
    bool coin;
    float bar;  // < 0: hidden
  } cases[] = {
      {"not owned", 0, LujoItemPrefab::Estado::NoComprado, "1000", true, -1.0f},
      {"worn out below 0", -2, LujoItemPrefab::Estado::NoComprado, "1000", true, -1.0f},
      {"full durability", 20, LujoItemPrefab::Estado::Comprado, owned, false, 1.0f},
      {"5 of 20 left", 5, LujoItemPrefab::Estado::Reparar, "375", true, 0.25f},
      {"last matchday", 1, LujoItemPrefab::Estado::Reparar, "475", true, 0.05f},
  };
  // One tile goes through all the cases in turn, so each state has to undo what the one before it
  // showed.
  for (const auto& c : cases) {
    tile.ShowItem(ItemLujo{"Moto", 1000, 20, c.durRest, 1, 2});
    EXPECT_EQ(tile.CurrentEstado(), c.estado) << c.name;
    EXPECT_EQ(Shown(*root, LujoItemPrefab::kPrecioLabel), c.price) << c.name;
    EXPECT_EQ(on(LujoItemPrefab::kPrecioMoneda), c.coin) << c.name;
    // A negative bar doubles as the mark for a tile that is not owned, so kComprar and kBarra are
    // never expected on together.
    EXPECT_EQ(on(LujoItemPrefab::kComprar), c.bar < 0) << c.name;
    EXPECT_EQ(on(LujoItemPrefab::kBarra), c.bar >= 0) << c.name;
    if (c.bar >= 0) {
      EXPECT_FLOAT_EQ(
          root->FindChild(LujoItemPrefab::kBarra, true)->GetComponent<platform::UIProgressBar>()->Value(),
          c.bar)
          << c.name;
    }
    const platform::Color background =
        root->FindChild(LujoItemPrefab::kFondo)->GetComponent<platform::UISprite>()->Tint();
    EXPECT_EQ(background, c.bar < 0 ? tile.colorNoComprado : tile.colorComprado) << c.name;
  }
  EXPECT_EQ(Shown(*root, LujoItemPrefab::kTitulo), Text("moto"));
  EXPECT_EQ(root->FindChild(LujoItemPrefab::kSprite)->GetComponent<platform::UISprite>()->SpriteName(),
            "Item_32_MotorbikeGP");
  // A key outside the 28 keeps the previous title and shows no picture.
  tile.ShowItem(ItemLujo{"Submarino", 10, 5, 0, 0, 0});
  EXPECT_EQ(Shown(*root, LujoItemPrefab::kTitulo), Text("moto"));
  EXPECT_EQ(root->FindChild(LujoItemPrefab::kSprite)->GetComponent<platform::UISprite>()->SpriteName(), "");
}

// Started with a key, the tile reads the shop's shared record, matchdays left included.
TEST_F(CareerWidgets, LuxuryTileStartsFromTheSharedRecord) {
  ItemLujo* deportivo = menu.Lujo().dLujo().Find("Deportivo");
  ASSERT_NE(deportivo, nullptr);
  // Set before the tile is built, since the tile reads the record when it starts.
  deportivo->durRest = deportivo->durMax - 3;
  platform::GameObject* root = Build("Widgets/LujoItem");  // shows "Deportivo"
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetComponent<LujoItemPrefab>()->CurrentEstado(), LujoItemPrefab::Estado::Reparar);
  EXPECT_EQ(Shown(*root, LujoItemPrefab::kPrecioLabel), std::to_string(deportivo->CosteReparacion()));
}

TEST_F(CareerWidgets, LuxuryTileTapOpensTheShopOnItsLifestylePage) {
  platform::GameObject& anchor = Anchor(kMainAnchor);
  platform::GameObject* tienda = anchor.FindChild("Panel_Tienda", true);
  ASSERT_NE(tienda, nullptr);
  auto& store = tienda->AddComponent<StoreGUI>();
  platform::GameObject* root = Build("Widgets/LujoItem");
  ASSERT_NE(root, nullptr);
  auto& tile = *root->GetComponent<LujoItemPrefab>();
  tile.AnchorGUI = &anchor;
  ASSERT_TRUE(tile.SoundManager) << "found by its name when the tile starts";
  EXPECT_EQ(tile.SoundManager->Name(), "SoundManager");
  auto* shell = anchor.GetComponent<MenuGUI>();

  // The refusal is tried first, while the store is still on another tab; after a successful tap
  // these checks could not tell a tile that did nothing.
  tile.bComprar = false;
  root->GetComponent<platform::UIButton>()->Click();
  EXPECT_NE(store.sCurrentTab, StoreGUI::kLifestyleTab)
      << "a tile that does not lead to the shop does nothing";
  EXPECT_FALSE(shell->Marcado(MenuGUI::kTienda));

  tile.bComprar = true;
  ASSERT_TRUE(menu.world.Tap(std::string(kMainAnchor) + "/LujoItem"));
  EXPECT_EQ(store.sCurrentTab, StoreGUI::kLifestyleTab);
  EXPECT_TRUE(shell->Marcado(MenuGUI::kTienda));
}

// --- The sponsors panel ---

TEST_F(CareerWidgets, SponsorsPanelShowsTheFlagsAndTotalAndFadesInOnPhysicsSteps) {
  auto* panel = Anchor(kPopupAnchor).GetComponentInChildren<PatrocinadoresGUI>(true);
  ASSERT_NE(panel, nullptr) << "the menu scene carries the sponsors panel";
  ASSERT_TRUE(panel->PanelSponsor);
  platform::UIPanel& fade = *panel->PanelSponsor;
  EXPECT_FLOAT_EQ(fade.Alpha(), 0.0f);
  // The button reads the sponsors' file again before the panel shows it.
  ASSERT_TRUE(MenuWorld::Folder().Write(PatrocinadoresMNG::kSaveFile, "3,27,18,4\n"));

  panel->OnSponsorsClick();
  // The first three sponsors must read 1 and the others 0, which agrees with the total of 3.
  for (int i = 0; i < PatrocinadoresGUI::kSponsors; ++i) {
    EXPECT_EQ(panel->iSponsor[static_cast<std::size_t>(i)]->Text(), i < 3 ? "1" : "0") << "sponsor " << i + 1;
  }
  EXPECT_EQ(panel->iTotal->Text(), "3");
  EXPECT_EQ(panel->sSponsor[0]->ShownText(), Text("bebidasnrg"));

  // alpha += (1 - alpha) x clamp01(step x 9), until past 0.998 it snaps to 1.
  const float gain = platform::math::Clamp01(platform::Time::FixedStep() * 9.0f);
  float expected = 0.0f;
  int steps = 0;
  // With a step of 0.02 s, for example, gain is 0.18 and alpha runs 0.18, 0.3276 and so on,
  // passing 0.998 at step 32. The limit of 200 ends the loop if the fade never finishes, and the
  // check of bFadeIn after it then fails.
  while (panel->bFadeIn && steps < 200) {
    // Each frame lasts exactly one fixed step, so the panel's fade and the value in expected move
    // on together.
    menu.world.Frame(platform::Time::FixedStep());
    ++steps;
    expected += (1.0f - expected) * gain;
    // The step that ends the fade snaps alpha to 1 while expected stays just below it, so that
    // step is left out of the comparison.
    if (panel->bFadeIn) {
      EXPECT_NEAR(fade.Alpha(), expected, 1e-4f) << "step " << steps;
    }
  }
  EXPECT_FALSE(panel->bFadeIn);
  EXPECT_FLOAT_EQ(fade.Alpha(), 1.0f);
  // Shows that the fade ran to its threshold instead of ending early, since expected never snaps.
  EXPECT_GT(expected, 0.998f);

  const std::string close = std::string(kPopupAnchor) + "/Patrocinadores/PanelSponsor/Container/Button_Close";
  ASSERT_TRUE(menu.world.Tap(close));
  EXPECT_FLOAT_EQ(fade.Alpha(), 0.0f);
  EXPECT_FALSE(menu.world.Tap(close)) << "a closed panel takes no taps";
}

}  // namespace
