// The contracts tab of the statistics panel in the real "Menu" scene: the per-match amounts with
// the agent's extras, the agent's level and matchdays left, and one card per sponsor, filled afresh
// every time the tab opens. A small stand-in screen shows what an empty sponsor table does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/ContratosGUI.h"
#include "foundation/MenuScene.h"
#include "foundation/tests/MenuWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Localization.h"
#include "platform/storage/Resources.h"
#include "platform/testing/LogCapture.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISprite.h"

namespace {

using platform::GameObject;

constexpr const char* kPanel = "UI Root/Camera/Anchor/Panel_Clasificacion";
constexpr const char* kTab = "UI Root/Camera/Anchor/Panel_Clasificacion/Tab3_Contrato";
constexpr double kLoaded = 0.3;  // the 0.1 s delay and the two end-of-frame layouts

std::string Text(const char* key) { return platform::Localization::Current().Get(key); }

std::string Shown(const platform::Handle<platform::UILabel>& label) {
  return label ? label->ShownText() : "<no label>";
}

class ContratosScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    menu.LoadCareer();
    // Set before the tab first opens, so the tests below start from the same figures: 30 for
    // salary, 11 for a goal and 5 for an assist.
    menu.Player()->Level = 20;
  }

  // The bottom bar's ranking tab, then the contracts tab; returns the screen once it has loaded.
  ContratosGUI& Open() {
    EXPECT_TRUE(menu.world.Tap("UI Root/Camera/Anchor/Panel_Menu/Ranking"));
    menu.world.RunFor(1.5);
    return ShowTab();
  }
  // The tap starts a fill that takes longer than a frame, so kLoaded must pass before a label or
  // card is read.
  ContratosGUI& ShowTab() {
    EXPECT_TRUE(menu.world.Tap(std::string(kPanel) + "/2TabsFondo/BotonContratos"));
    menu.world.RunFor(kLoaded);
    auto* gui = menu.world.Find<ContratosGUI>(kTab);
    EXPECT_NE(gui, nullptr) << "the contracts tab is not showing";
    return *gui;
  }
  // Leaves the contracts tab, so that the next ShowTab counts as a new showing and fills the
  // screen afresh.
  void ShowOtherTab() {
    EXPECT_TRUE(menu.world.Tap(std::string(kPanel) + "/2TabsFondo/BotonRanking"));
    menu.world.Frame();
  }
  static std::vector<std::string> CardNames(const ContratosGUI& gui) {
    std::vector<std::string> names;
    for (const GameObject* card : gui.oScrollview->Children()) {
      // A refill can leave old cards among the children until their destruction is carried out;
      // without this check they would be counted beside the new ones.
      if (!card->IsBeingDestroyed()) names.push_back(card->Name());
    }
    return names;
  }
  // Cards are named after their sponsor's id. For a missing one the failure is recorded and the
  // screen's own object is returned, since a reference must refer to something.
  static GameObject& Card(const ContratosGUI& gui, int id) {
    GameObject* card = gui.oScrollview->FindChild(std::to_string(id));
    EXPECT_NE(card, nullptr) << "no card " << id;
    return card ? *card : gui.GetGameObject();
  }
  static std::string CardText(const GameObject& card, const char* child) {
    const GameObject* object = card.FindChild(child, true);
    const auto* label = object ? object->GetComponent<platform::UILabel>() : nullptr;
    return label ? label->ShownText() : std::string("<no ") + child + ">";
  }
  static const platform::UISprite* CardSprite(const GameObject& card, const char* child) {
    const GameObject* object = card.FindChild(child, true);
    return object ? object->GetComponent<platform::UISprite>() : nullptr;
  }
  // The coloured marker is reached from the matchdays label, as a child of the same parent.
  static platform::Color Marker(const ContratosGUI& gui) {
    const GameObject* marker = gui.labelAgenteRest->GetGameObject().Parent()->FindChild("Sprite_Cantidad");
    return marker->GetComponent<platform::UISprite>()->Tint();
  }
  // Changes the manager's own table at index 1, where the bonus is kept as text, so a fill has to
  // follow before a card shows it. A failed ASSERT leaves this helper, not the test that called
  // it.
  void SetSponsor(int id, const char* bonus) {
    auto* entry = menu.Patrocinadores().getdPatrocinadores().Find(id);
    ASSERT_NE(entry, nullptr) << id;
    (*entry)[1] = bonus;
  }

  MenuWorld menu;
};

TEST_F(ContratosScreen, WithoutAnAgentTheAmountsShowAndTheExtrasAreZero) {
  ContratosGUI& gui = Open();
  EXPECT_TRUE(gui.dataLoaded);
  EXPECT_TRUE(gui.componentsInitialized);
  // Level 20: salary 20 + 10, goal bonus 10 + 1, assist bonus 4 + 1, no sponsor yet.
  EXPECT_EQ(Shown(gui.labelSueldo), "30");
  EXPECT_EQ(Shown(gui.labelBonoGol), "11");
  EXPECT_EQ(Shown(gui.labelBonoAsist), "5");
  EXPECT_EQ(Shown(gui.labelPatrocinadores), "0");
  EXPECT_EQ(Shown(gui.labelAgente), Text("Agente_Contrato"));
  EXPECT_EQ(Shown(gui.labelAgenteRest), "0");
  EXPECT_EQ(Marker(gui), gui.colorRojo);
  for (const auto* extra : {&gui.labelSueldoAgente, &gui.labelBonoGolAgente, &gui.labelBonoAsistAgente,
                            &gui.labelPatrocinadoresAgente}) {
    EXPECT_EQ(Shown(*extra), "+0");
  }
}

TEST_F(ContratosScreen, AHiredAgentShowsHisLevelMatchdaysAndShareOfEachAmount) {
  // At level 20 the salary is 30, so 10, 20 and 30 percent give 3, 6 and 9. The goal bonus of 11
  // gives 1.1, 2.2 and 3.3, which show as 1, 2 and 3.
  const struct {
    const char* key;
    const char* level;
    int bonus;  // percent, from the shop's catalogue
    const char* sueldo;
    const char* gol;
  } agents[] = {{"amt_coach", "Agente_Amateur", 10, "+3", "+1"},
                {"pro_coach", "Agente_Pro", 20, "+6", "+2"},
                {"exp_coach", "Agente_Galactico", 30, "+9", "+3"}};
  Open();
  for (const auto& agent : agents) {
    SCOPED_TRACE(agent.key);
    // Ties the hand-written shares to the shop's catalogue: a changed bonus stops here rather than
    // as a puzzling label mismatch.
    ASSERT_EQ(menu.Agente().getAgente().Find(agent.key)->bonus, agent.bonus);
    menu.Agente().RegalarAgente(agent.key, 7);
    ShowOtherTab();
    ContratosGUI& gui = ShowTab();
    EXPECT_EQ(Shown(gui.labelAgente), Text(agent.level));
    EXPECT_EQ(Shown(gui.labelAgenteRest), std::to_string(menu.Agente().getCurrentAgenteRest()));
    EXPECT_EQ(Marker(gui), gui.colorVerde);
    EXPECT_EQ(Shown(gui.labelSueldoAgente), agent.sueldo);
    EXPECT_EQ(Shown(gui.labelBonoGolAgente), agent.gol);
    // A share under one coin still pays one.
    EXPECT_EQ(Shown(gui.labelBonoAsistAgente), "+1");
    // The sponsors' amount is 0 in this setup, yet the floor of one coin applies to its share as
    // well. The assist bonus of 5 at 10 percent is 0.5 and also shows 1.
    EXPECT_EQ(Shown(gui.labelPatrocinadoresAgente), "+1");
  }
}

TEST_F(ContratosScreen, EachSponsorGetsACardColouredByItsBonus) {
  // Both bonuses are set before the tab opens, so the first fill already sees them. A small and a
  // large value must give the same blue, because the colour depends on being "0" or not.
  SetSponsor(2, "1");
  SetSponsor(5, "25");
  ContratosGUI& gui = Open();
  EXPECT_EQ(CardNames(gui), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
  const platform::SpriteAtlas* atlas = menu.world.Ui().Atlases().Get("Common");
  ASSERT_NE(atlas, nullptr);
  for (const auto& [id, entry] : menu.Patrocinadores().getdPatrocinadores()) {
    SCOPED_TRACE(id);
    const GameObject& card = Card(gui, id);
    // The logo follows from the sponsor's name at index 0, and the Common atlas must hold a sprite
    // of that name or the card would have no picture to show.
    const std::string logo = ContratosGUI::GetSpriteNameForPatrocinador(entry[0]);
    EXPECT_FALSE(logo.empty()) << entry[0];
    EXPECT_TRUE(atlas->Has(logo)) << logo;
    EXPECT_EQ(CardSprite(card, "Sprite_Logo")->SpriteName(), logo);
    EXPECT_EQ(CardText(card, "Label_NombrePatro"), menu.Patrocinadores().GetNamePatrocinador(id));
    EXPECT_EQ(CardText(card, "Label_Moneda"), entry[1]);
    EXPECT_EQ(CardSprite(card, "Sprite_Fondo")->Tint(), entry[1] == "0" ? gui.colorGris : gui.colorAzul);
  }
  EXPECT_EQ(ContratosGUI::GetSpriteNameForPatrocinador("Mascotas"), "");
  EXPECT_EQ(CardSprite(Card(gui, 5), "Sprite_Fondo")->Tint(), gui.colorAzul);
  EXPECT_EQ(CardSprite(Card(gui, 1), "Sprite_Fondo")->Tint(), gui.colorGris);
}

TEST_F(ContratosScreen, EveryShowingShowsTheAmountsOfTheMoment) {
  ContratosGUI& first = Open();
  EXPECT_EQ(Shown(first.labelSueldo), "30");
  EXPECT_EQ(CardText(Card(first, 3), "Label_Moneda"), "0");

  // Level 30 moves the salary to 30 + 15 = 45 and the goal bonus to 15 + 1 = 16. The change is
  // made while the tab is open, and the new figures are expected after the next showing.
  menu.Player()->Level = 30;
  SetSponsor(3, "1");
  ShowOtherTab();
  ContratosGUI& again = ShowTab();
  EXPECT_EQ(Shown(again.labelSueldo), "45");
  EXPECT_EQ(Shown(again.labelBonoGol), "16");
  EXPECT_EQ(Shown(again.labelPatrocinadores), "1");
  EXPECT_EQ(CardText(Card(again, 3), "Label_Moneda"), "1");
  EXPECT_EQ(CardSprite(Card(again, 3), "Sprite_Fondo")->Tint(), again.colorAzul);
  // The old cards are gone, not kept beside the new ones.
  menu.world.Frame();
  EXPECT_EQ(CardNames(again).size(), 8u);
}

TEST_F(ContratosScreen, CardsThatCannotBeBuiltAreLoggedAndSkipped) {
  ContratosGUI& gui = Open();
  platform::testing::LogCapture log;
  // A path with no prefab makes each card fail. The load must go on through the sponsors, with a
  // logged line for an id, and leave the amounts readable.
  gui.PatrocinadoresPrefab = "Widgets/NoSuchCard";
  gui.LoadData();
  menu.world.Frame();
  EXPECT_TRUE(CardNames(gui).empty());
  EXPECT_TRUE(log.Contains("ContratosGUI: Sponsor kartı oluşturulamadı: 1"));
  EXPECT_TRUE(log.Contains("ContratosGUI: Sponsor kartı oluşturulamadı: 8"));
  EXPECT_EQ(Shown(gui.labelSueldo), "30");

  // A card short of children gets what it has; each missing one is named.
  platform::Resources::Current().RegisterTemplate("Tests/TarjetaSoloMoneda", [](GameObject& card) {
    // This card has one of the four children that the fill looks for, so three missing names are
    // expected in the log and the present one must still get its text.
    card.CreateChild("Label_Moneda").AddComponent<platform::UILabel>();
  });
  gui.PatrocinadoresPrefab = "Tests/TarjetaSoloMoneda";
  SetSponsor(4, "1");
  // Lines of the first load are dropped, so the checks below see messages of the second one alone.
  log.lines.clear();
  gui.LoadData();
  EXPECT_EQ(CardNames(gui).size(), 8u);
  EXPECT_EQ(CardText(Card(gui, 4), "Label_Moneda"), "1");
  for (const char* child : {"Sprite_Logo", "Label_NombrePatro", "Sprite_Fondo"}) {
    EXPECT_TRUE(
        log.Contains(std::string("ContratosGUI: Sponsor öğesi oluşturulurken hata: card 4 has no ") + child));
  }
  EXPECT_FALSE(log.Contains("has no Label_Moneda"));
}

// --- An empty sponsor table, on a small stand-in screen ---

class ContratosSinPatrocinadores : public ContratosGUI {
 public:
  // Flipped between showings, so that one and the same screen meets an empty table or the real
  // one.
  bool vacia = true;

 protected:
  const TablaPatrocinadores& Patrocinadores() override {
    // A reference is returned, so the empty table has to outlive the call; static keeps it.
    static const TablaPatrocinadores empty;
    return vacia ? empty : ContratosGUI::Patrocinadores();
  }
};

TEST_F(ContratosScreen, AnEmptySponsorTableFillsTheLabelsLeavesTheGridEmptyAndIsTriedAgain) {
  GameObject& anchor = *menu.world.GetEngine().Find(brivantix::MenuScene::kMainAnchor);
  GameObject& root = anchor.CreateChild("Contratos");
  // The object stays inactive while its component is added and its fields are assigned; otherwise
  // the screen could start to load before it had labels, grid and prefab.
  root.SetActive(false);
  GameObject& sueldo = root.CreateChild("Sueldo");
  GameObject& agente = root.CreateChild("Agente");
  GameObject& scroll = root.CreateChild("Scroll");
  scroll.AddComponent<platform::UIScrollView>();
  GameObject& grid = scroll.CreateChild("Grid");
  grid.AddComponent<platform::UIGrid>();
  auto& gui = root.AddComponent<ContratosSinPatrocinadores>();
  gui.labelSueldo = &sueldo.AddComponent<platform::UILabel>();
  gui.labelAgente = &agente.AddComponent<platform::UILabel>();
  gui.oScrollview = &grid;
  gui.PatrocinadoresPrefab = "Widgets/TarjetaPatrocinio";

  platform::testing::LogCapture log;
  root.SetActive(true);
  menu.world.RunFor(kLoaded);
  EXPECT_EQ(gui.labelSueldo->ShownText(), "30");
  EXPECT_EQ(gui.labelAgente->ShownText(), Text("Agente_Contrato"));
  EXPECT_EQ(grid.ChildCount(), 0u);
  // Filled labels are not enough: dataLoaded stays false as long as the sponsors have not come.
  EXPECT_FALSE(gui.dataLoaded);
  EXPECT_TRUE(log.Contains("ContratosGUI: Patron verileri boş, veriler yüklenemeyebilir."));
  EXPECT_TRUE(log.Contains("ContratosGUI: Patron verileri yüklenemedi, grid gösterilemiyor."));

  // Back in the foreground it tries again, and so does the next showing.
  gui.vacia = false;
  // Pausing and resuming stands for the app leaving the foreground and returning; the object
  // itself stays active all the while.
  menu.world.GetEngine().Pause(true);
  menu.world.GetEngine().Pause(false);
  menu.world.RunFor(kLoaded);
  EXPECT_TRUE(gui.dataLoaded);
  EXPECT_EQ(grid.ChildCount(), 8u);

  // A loaded screen must also fall back: a showing with an empty table clears dataLoaded, and the
  // next one with the real table sets it. Eight cards at the end, not sixteen, show that a refill
  // replaces the cards.
  gui.vacia = true;
  root.SetActive(false);
  root.SetActive(true);
  menu.world.RunFor(kLoaded);
  EXPECT_FALSE(gui.dataLoaded);
  gui.vacia = false;
  root.SetActive(false);
  root.SetActive(true);
  menu.world.RunFor(kLoaded);
  EXPECT_TRUE(gui.dataLoaded);
  EXPECT_EQ(grid.ChildCount(), 8u);
}

TEST_F(ContratosScreen, WithoutTheManagersNothingIsFilledAndItSaysWhy) {
  GameObject& anchor = *menu.world.GetEngine().Find(brivantix::MenuScene::kMainAnchor);
  GameObject& root = anchor.CreateChild("Contratos");
  root.SetActive(false);
  GameObject& elsewhere = anchor.CreateChild("NoManagers");
  auto& gui = root.AddComponent<ContratosGUI>();
  // The screen is pointed at an object that carries no manager, so it must stop before filling
  // anything, leave both flags false and log the reason.
  gui.oManagers = &elsewhere;
  gui.labelSueldo = &root.AddComponent<platform::UILabel>();

  platform::testing::LogCapture log;
  root.SetActive(true);
  menu.world.RunFor(kLoaded);
  EXPECT_FALSE(gui.componentsInitialized);
  EXPECT_FALSE(gui.dataLoaded);
  EXPECT_EQ(gui.labelSueldo->ShownText(), "");
  EXPECT_TRUE(log.Contains("ContratosGUI: Bir veya daha fazla yönetici bileşeni bulunamadı!"));
  EXPECT_TRUE(log.Contains("ContratosGUI: Yöneticiler yüklenemedi, veriler gösterilemiyor."));
}

}  // namespace
