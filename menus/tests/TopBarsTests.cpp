// The two top bars in the real "Menu" scene: the coins count-up, the level and ranking dot, the
// energy bar's location gauges, its glides and the call-up status, and the first frame of a
// seeded career.

#include <gtest/gtest.h>

#include <string>

#include "foundation/MenuScene.h"
#include "foundation/tests/MenuWorld.h"
#include "menus/MenuGUI.h"
#include "menus/TopEnergyLevelGUI.h"
#include "menus/TopMenuGUI.h"
#include "platform/storage/Localization.h"
#include "platform/ui/TweenKinds.h"
#include "platform/ui/UISprite.h"
#include "season/Calendario.h"
#include "season/Encuentro.h"

namespace {

using platform::Component;
constexpr const char* kTopMenu = "/UI Root/Camera/Anchor/TopMenu";
constexpr const char* kTopEnergy = "/UI Root/Camera/Anchor/TopEnergyLevel";
constexpr const char* kGaugePanels[] = {"Progress_Bar_Energy", "Progress_Bar_Training",
                                        "Progress_Bar_Equipment", "Progress_Bar_Social", "Category"};
// Steps that land exactly on 0.375 s and 0.75 s.
constexpr double kStep = 0.125;

std::string L(const char* key) { return platform::Localization::Current().Get(key); }

class TopBars : public ::testing::Test {
 protected:
  void SetUp() override {
    player = &menu.LoadCareer();
    top = menu.world.Find<TopMenuGUI>(kTopMenu);
    shell = menu.world.Find<MenuGUI>(brivantix::MenuScene::kMainAnchor);
    ASSERT_TRUE(top && shell);
    // Hidden until a tab shows it, so not found by path.
    energy = shell->GetGameObject().GetComponentInChildren<TopEnergyLevelGUI>(true);
    ASSERT_NE(energy, nullptr);
  }
  void Steps(int count) { menu.world.Frames(count, kStep); }
  std::string Coins() { return menu.world.ShownText(std::string(kTopMenu) + "/Label_Coins"); }
  platform::GameObject& Part(const Component& bar, const std::string& path) {
    return *bar.GetGameObject().FindChild(path, true);
  }
  template <class T>
  T& Widget(const Component& bar, const std::string& path) {
    return *Part(bar, path).GetComponent<T>();
  }
  platform::UISprite& EnergyFill() {
    return Widget<platform::UISprite>(*energy, "Gauges/Progress_Bar_Energy/Fill_Energy");
  }
  std::string EnergyNumber() {
    return Widget<platform::UILabel>(*energy, "Gauges/Progress_Bar_Energy/Label_Num").Text();
  }
  void SetEnergy(int value) { player->UpdateEnergy(static_cast<float>(value - player->getEnergy())); }
  void SetMatchdays(int total) {
    Calendario& calendario = *Calendario::Instance();
    calendario.lEncuentros = {Encuentro(1, "A", "B", Encuentro::kAmistoso, "1", "")};
    calendario.index = 0;
    calendario.jornadasAcumuladas = total - 1;
    ASSERT_EQ(calendario.JornadasTotales(), total);
  }
  // The store tab shows the energy bar; settled, so its slide-in is over.
  void ShowEnergyBar() {
    shell->OnStoreClick();
    menu.world.RunFor(1.5);
    ASSERT_TRUE(energy->IsActiveAndEnabled());
  }

  MenuWorld menu;
  PlayerMNG* player = nullptr;
  TopMenuGUI* top = nullptr;
  TopEnergyLevelGUI* energy = nullptr;
  MenuGUI* shell = nullptr;
};

TEST_F(TopBars, CoinsCountToTheBalanceCutTowardsZeroAndARestartStartsFromTheCoinsLastLoaded) {
  const struct {
    int change;
    const char* halfway;                       // at 0.375 s
  } cases[] = {{300, "1150"}, {-301, "849"}};  // 849.5 is cut, not rounded
  auto* tween = top->TweenMoneda->GetComponent<platform::TweenScale>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    player->SetTestingCoins(1000);
    top->LoadData();
    ASSERT_EQ(Coins(), "1000");
    player->UpdateCoins(c.change);
    EXPECT_TRUE(top->bAnimations);
    EXPECT_TRUE(tween->Enabled());
    EXPECT_EQ(Coins(), "1000");  // the reload that follows leaves the label to the count-up
    Steps(3);
    EXPECT_EQ(Coins(), c.halfway);
    Steps(3);
    EXPECT_EQ(Coins(), std::to_string(1000 + c.change));
    EXPECT_FALSE(top->bAnimations);
    EXPECT_FALSE(tween->Enabled());
  }

  // A second change halfway: from the 1300 last loaded to 1500, not from the 1150 shown.
  player->SetTestingCoins(1000);
  top->LoadData();
  player->UpdateCoins(300);
  Steps(3);
  player->UpdateCoins(200);
  Steps(3);
  EXPECT_EQ(Coins(), "1400");
  Steps(3);
  EXPECT_EQ(Coins(), "1500");
  // No change, no count-up.
  top->EnableCoinsAnimation();
  EXPECT_FALSE(top->bAnimations);
}

TEST_F(TopBars, TheRankingDotShowsFromTheFifthMatchdayUntilTheLeaderboardWasVisited) {
  const struct {
    int matchdays;
    bool visited;
    bool dot;
  } cases[] = {{4, false, false}, {5, false, true}, {12, false, true}, {5, true, false}};
  platform::GameObject& dot = Part(*top, "ContainerLevel/Button_Ranking/Notification");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.matchdays);
    SetMatchdays(c.matchdays);
    if (c.visited) MenuWorld::Prefs().SetString(TopMenuGUI::kVisitedRanking, "true");
    top->LoadData();
    EXPECT_EQ(dot.ActiveSelf(), c.dot);
  }
  MenuWorld::Prefs().DeleteKey(TopMenuGUI::kVisitedRanking);
  SetMatchdays(5);
  top->LoadData();
  ASSERT_TRUE(dot.ActiveSelf());
  top->ShowRankingNotification(false);
  EXPECT_FALSE(dot.ActiveSelf());
}

TEST_F(TopBars, EachScreenShowsItsOwnGaugeBesideTheEnergy) {
  menu.Habilidades().potencia = 40;
  menu.Habilidades().tecnica = 50;
  menu.Habilidades().tirosLibres = 60;
  menu.Items().RegaloItem("Botas L2");
  const int power = menu.Items().getEquipmentPower();
  ASSERT_GT(power, 0);
  const int social = menu.Relaciones().promedio;
  using Click = void (MenuGUI::*)();
  const struct {
    const char* name;
    Click click;
    int shown;  // index in kGaugePanels besides the energy's
    std::string number;
  } cases[] = {
      {"training", &MenuGUI::OnEntreClick, 1, "50%"},
      {"store", &MenuGUI::OnStoreClick, 2, std::to_string(power) + "%"},
      {"social", &MenuGUI::OnSocialClick, 3, std::to_string(social) + "%"},
      {"ranking", &MenuGUI::OnRankingClick, 4, ""},
      {"cups", &MenuGUI::OnCopasClick, 4, ""},
  };
  MenuGUI& tabs = *shell;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    (tabs.*c.click)();
    menu.world.RunFor(1.5);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(Part(*energy, std::string("Gauges/") + kGaugePanels[i]).ActiveSelf(), i == 0 || i == c.shown)
          << kGaugePanels[i];
    if (c.shown == 4) {
      EXPECT_EQ(Widget<platform::UILabel>(*energy, "Gauges/Category/Label_Category").Text(),
                player->getCategoriaString());
    } else {
      const std::string panel = std::string("Gauges/") + kGaugePanels[c.shown];
      EXPECT_EQ(Widget<platform::UILabel>(*energy, panel + "/Label_Num").Text(), c.number);
    }
  }
  // Home: the location is Home and the tab bar hides the whole energy bar.
  shell->OnHomeClick();
  menu.world.RunFor(1.5);
  EXPECT_EQ(energy->CurrentLocation, TopEnergyLevelGUI::Locations::Home);
  EXPECT_FALSE(energy->GetGameObject().ActiveSelf());
}

TEST_F(TopBars, AGlideOwnsItsGaugeUntilItEndsAndASecondGlideTakesOverFromTheFirst) {
  ShowEnergyBar();
  ASSERT_EQ(player->getEnergy(), 100);
  player->AutoUpdateEnergy(-60.0f);  // glides 1.0 -> 0.4
  EXPECT_TRUE(energy->m_energiaAnimations);
  EXPECT_EQ(EnergyNumber(), "40%");  // the number shows the new value from the first frame
  Steps(3);
  EXPECT_FLOAT_EQ(EnergyFill().FillAmount(), 0.7f);
  EXPECT_EQ(EnergyFill().Tint(), energy->colorAzul);  // colour follows the current fill
  // Plain loads leave the gliding gauge alone.
  energy->LoadEnergia();
  energy->SetCurrentLocation(TopEnergyLevelGUI::Locations::Home);
  EXPECT_FLOAT_EQ(EnergyFill().FillAmount(), 0.7f);

  player->AutoUpdateEnergy(40.0f);  // 0.7 -> 0.8, replacing the first glide
  Steps(3);  // the first glide's end has passed: it must not land on 0.4 nor free the gauge
  EXPECT_FLOAT_EQ(EnergyFill().FillAmount(), 0.75f);
  EXPECT_TRUE(energy->m_energiaAnimations);
  Steps(3);
  EXPECT_FLOAT_EQ(EnergyFill().FillAmount(), 0.8f);
  EXPECT_TRUE(energy->m_energiaAnimations);  // cleared the frame after
  Steps(1);
  EXPECT_FALSE(energy->m_energiaAnimations);

  // The form gauge glides on its own flag; hiding the bar lands it at once.
  menu.Habilidades().potencia = menu.Habilidades().tecnica = menu.Habilidades().tirosLibres = 90;
  energy->AnimateTrainingWidget();
  EXPECT_TRUE(energy->m_skillsAnimations);
  EXPECT_FALSE(energy->m_energiaAnimations);
  Steps(1);
  shell->OnHomeClick();
  menu.world.RunFor(1.5);
  EXPECT_FALSE(energy->m_skillsAnimations);
  EXPECT_FLOAT_EQ(
      Widget<platform::UISprite>(*energy, "Gauges/Progress_Bar_Training/Fill_Training").FillAmount(), 0.9f);
}

TEST_F(TopBars, TheCallUpStatusAndTheEnergyColour) {
  const platform::Color azul = energy->colorAzul, verde = energy->colorVerde, rojo = energy->colorRojo,
                        naranja = energy->colorNaranja;
  const struct {
    int energy;
    float coach;
    std::string text;
    platform::Color pieces, buttons, fill;
  } cases[] = {
      {24, 80, L("notpicked") + " - " + L("lowenergy"), rojo, platform::Color::Red(), rojo},
      {60, 30, L("subtitute") + " - " + L("bossunhappy"), naranja, naranja, azul},
      {49, 30, L("subtitute") + " - " + L("lowenergy"), naranja, naranja, verde},
      {59, 5, L("notpicked") + " - " + L("poorform"), rojo, platform::Color::Red(), verde},
      {80, 80, L("1stteam"), azul, verde, azul},
      {29, 80, L("subtitute") + " - " + L("lowenergy"), naranja, naranja, rojo},
      {30, 80, L("subtitute") + " - " + L("lowenergy"), naranja, naranja, verde},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.energy);
    SetEnergy(c.energy);
    menu.Relaciones().entrenador = c.coach;
    energy->LoadEnergia();
    EXPECT_EQ(energy->LabelEntrenador->Text(), c.text);
    for (const auto* piece :
         {&energy->EntrenadorPanel, &energy->EntrenadorPanelIzq, &energy->EntrenadorPanelDer})
      EXPECT_EQ((*piece)->Tint(), c.pieces);
    for (const auto* button : {&energy->BotonPlay01, &energy->BotonPlay02})
      EXPECT_EQ((*button)->Tint(), c.buttons);
    EXPECT_EQ(EnergyFill().Tint(), c.fill);
    EXPECT_EQ(EnergyNumber(), std::to_string(c.energy) + "%");
  }
}

// A career saved earlier: both bars show its numbers on the first frame they are drawn.
TEST(TopBarsFirstFrame, ShowTheSavedCareer) {
  MenuWorld menu;
  MenuWorld::Folder().Write("/PlayerStats.txt", "40,12,300,1250,900,Ana,ESP,130,Normal,\n");
  MenuWorld::Prefs().SetString("EquipoSeleccionado", "ESP");
  menu.LoadMenu();
  auto text = [&](const std::string& path) {
    return menu.world.ShownText(std::string(kTopMenu) + "/" + path);
  };
  auto* top = menu.world.Find<TopMenuGUI>(kTopMenu);
  ASSERT_NE(top, nullptr);
  ASSERT_TRUE(top->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(text("Label_Coins"), "900");
  EXPECT_EQ(text("Jugador/Label_PlayerName"), "Ana");
  EXPECT_EQ(top->LabelFlag->SpriteName(), "ESP");
  EXPECT_EQ(text("ContainerLevel/Sprite_Escudo_Fondo/Label_iLevel"), "12");
  EXPECT_EQ(text("ContainerLevel/Progress_Bar_Exp/Label_Exp"), "300/1250");
  const auto* bar = menu.world.Find<platform::UISprite>(std::string(kTopMenu) +
                                                        "/ContainerLevel/Progress_Bar_Exp/ExperienciaBar");
  EXPECT_FLOAT_EQ(bar->FillAmount(), 300.0f / 1250.0f);

  // The energy bar is first shown by a tab, one frame later.
  menu.world.Find<MenuGUI>(brivantix::MenuScene::kMainAnchor)->OnEntreClick();
  menu.world.Frame();
  const std::string gauges = std::string(kTopEnergy) + "/Gauges/Progress_Bar_Energy/";
  EXPECT_EQ(menu.world.ShownText(gauges + "Label_Num"), "40%");
  EXPECT_FLOAT_EQ(menu.world.Find<platform::UISprite>(gauges + "Fill_Energy")->FillAmount(), 0.4f);
  EXPECT_TRUE(
      menu.world.GetEngine().Find(std::string(kTopEnergy) + "/Gauges/Progress_Bar_Training")->ActiveSelf());
}

}  // namespace
