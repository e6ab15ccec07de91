// The menu shell in the real "Menu" scene: which panels a tab shows, from which side they enter,
// where they land, and the branches around the switch (casino, pending purchase, Sunday panel).

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "career/EntrenamientoGUI.h"
#include "career/RelacionesMNG.h"
#include "casino/CasinoGUI.h"
#include "foundation/InternetTimeMNG.h"
#include "foundation/MenuScene.h"
#include "foundation/tests/MenuWorld.h"
#include "match/PrePartido.h"
#include "menus/FirstPlayTime.h"
#include "menus/MenuGUI.h"
#include "online/OnlineRankingGUI.h"
#include "platform/ui/UIHitBox.h"
#include "platform/ui/UISprite.h"
#include "season/Calendario.h"

namespace {

using P = MenuGUI::Panel;
using Click = void (MenuGUI::*)();

class MenuShell : public ::testing::Test {
 protected:
  void SetUp() override {
    menu.LoadMenu();
    shell = menu.world.Find<MenuGUI>(brivantix::MenuScene::kMainAnchor);
    ASSERT_NE(shell, nullptr);
    // The tests index Paneles by the Panel enum, so the scene must fill one slot for each value.
    ASSERT_EQ(shell->Paneles.size(), static_cast<std::size_t>(MenuGUI::kPaneles));
  }
  platform::GameObject& Panel(P panel) { return *shell->Paneles[panel].Get(); }
  platform::Vector3 Position(P panel) { return Panel(panel).GetTransform().LocalPosition(); }
  // A switch and every physics step of its slide-in.
  void SwitchAndSettle(Click click) {
    (shell->*click)();
    // 1.5 seconds outlast the slide-in. Without the wait the next tab click would be refused.
    menu.world.RunFor(1.5);
    ASSERT_FALSE(shell->bFadeIn);
  }
  bool PlayArea() { return shell->Play->GetComponentInChildren<platform::UIHitBox>(true)->Enabled(); }

  MenuWorld menu;
  MenuGUI* shell = nullptr;
};

// Each case builds its own world, because the side a panel enters from depends on the tab shown
// before it.
TEST(MenuShellSwitch, EachTabMarksItsPanelsEntersFromItsSideAndLandsExactly) {
  const platform::Vector3 origin = platform::Vector3::Zero();
  const struct {
    const char* name;
    Click from;  // settled before the switch; nullptr: the scene as it starts
    Click to;
    P target;
    // The side follows the order values: a target with a higher order than the last tab comes from
    // 2500, otherwise from -2500. Store (4) to ranking (3) gives -2500, cups (-1) to training (1)
    // gives 2500.
    float entryX;
    // The value PanelActual and UltimoPanel take, which is not the panel's index: the store has
    // order 4 but is panel 6, and cups has order -1 but is panel 12.
    int order;
    // Indices into Paneles. 3 and 4 are on in every row, 5 in every row but the two for home,
    // which show 15 instead, and 9 joins for training and social.
    std::set<int> shown;
  } cases[] = {
      {"home first", nullptr, &MenuGUI::OnHomeClick, P::kHome, -2500, 0, {0, 3, 4, 15}},
      {"home to store", &MenuGUI::OnHomeClick, &MenuGUI::OnStoreClick, P::kTienda, 2500, 4, {6, 3, 4, 5}},
      {"store to home", &MenuGUI::OnStoreClick, &MenuGUI::OnHomeClick, P::kHome, -2500, 0, {0, 3, 4, 15}},
      {"home to cups", &MenuGUI::OnHomeClick, &MenuGUI::OnCopasClick, P::kCopas, -2500, -1, {12, 3, 4, 5}},
      {"cups to training",
       &MenuGUI::OnCopasClick,
       &MenuGUI::OnEntreClick,
       P::kEntre,
       2500,
       1,
       {1, 3, 4, 5, 9}},
      {"home to social", &MenuGUI::OnHomeClick, &MenuGUI::OnSocialClick, P::kRela, 2500, 2, {2, 3, 4, 5, 9}},
      {"store to ranking",
       &MenuGUI::OnStoreClick,
       &MenuGUI::OnRankingClick,
       P::kClasificacion,
       -2500,
       3,
       {7, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MenuWorld fresh;
    fresh.LoadMenu();
    auto& s = *fresh.world.Find<MenuGUI>(brivantix::MenuScene::kMainAnchor);
    if (c.from) {
      (s.*c.from)();
      fresh.world.RunFor(1.5);
    }
    (s.*c.to)();
    EXPECT_EQ(s.PanelActual, c.order);
    EXPECT_TRUE(s.bFadeIn);
    // Read before a frame runs, so the click itself must have placed the panel at its entry side.
    EXPECT_EQ(s.Paneles[c.target]->GetTransform().LocalPosition(), (platform::Vector3{c.entryX, 0, 0}));
    fresh.world.RunFor(1.5);
    EXPECT_FALSE(s.bFadeIn);
    EXPECT_EQ(s.UltimoPanel, c.order);
    for (int i = 0; i < MenuGUI::kPaneles; ++i) {
      const bool shown = c.shown.count(i) > 0;
      EXPECT_EQ(s.Paneles[i]->ActiveSelf(), shown) << "panel " << i;
      // Marcado must agree with the real active state for every panel, so one left on from the
      // previous tab fails here.
      EXPECT_EQ(s.Marcado(static_cast<P>(i)), shown) << "panel " << i;
      if (!shown) continue;
      // The inventory panel is shared by training and social but rests in different places: at
      // kInventarioSocial for social (order 2), at the origin for training.
      const bool inventarioSocial = i == P::kInventaryFloat && c.order == 2;
      EXPECT_EQ(s.Paneles[i]->GetTransform().LocalPosition(),
                inventarioSocial ? MenuGUI::kInventarioSocial : origin)
          << "panel " << i;
    }
  }
}

TEST_F(MenuShell, ATabLooksSelectedAndCupsLeavesEveryTabUnselected) {
  auto iconTint = [](const platform::Handle<platform::GameObject>& tab, const char* icon) {
    return tab->FindChild(icon, true)->GetComponent<platform::UISprite>()->Tint();
  };
  SwitchAndSettle(&MenuGUI::OnStoreClick);
  EXPECT_TRUE(shell->StoreHover->ActiveSelf());
  EXPECT_FALSE(shell->HomeHover->ActiveSelf());
  EXPECT_EQ(iconTint(shell->Store, "SpriteStore"), MenuGUI::kColorSelected);
  EXPECT_EQ(iconTint(shell->Home, "SpriteHome"), MenuGUI::kColorUnselected);
  SwitchAndSettle(&MenuGUI::OnCopasClick);
  for (const auto* hover : {&shell->HomeHover, &shell->SkillsHover, &shell->SocialHover, &shell->RankingHover,
                            &shell->StoreHover}) {
    EXPECT_FALSE((*hover)->ActiveSelf());
  }
  EXPECT_EQ(iconTint(shell->Store, "SpriteStore"), MenuGUI::kColorUnselected);
}

TEST_F(MenuShell, ASwitchDuringASlideInIsRefusedButItsFinalStepsRun) {
  shell->OnStoreClick();
  menu.world.Frame();
  ASSERT_TRUE(shell->bFadeIn);
  EXPECT_FALSE(PlayArea());
  // Set so that the refused click leaves a trace: the purchase check clears it although the panel
  // switch doesn't happen.
  shell->bCompra = true;
  shell->OnSocialClick();
  EXPECT_EQ(shell->PanelActual, 4);
  EXPECT_FALSE(Panel(P::kRela).ActiveSelf());
  EXPECT_FALSE(shell->bCompra);  // VerificarCompra still ran
  menu.world.RunFor(1.5);
  EXPECT_TRUE(PlayArea());
  EXPECT_EQ(shell->UltimoPanel, 4);
  // The same tab again switches nothing; training re-enters while one of its levels is open.
  shell->OnStoreClick();
  EXPECT_FALSE(shell->bFadeIn);
  SwitchAndSettle(&MenuGUI::OnEntreClick);
  // A training type set here stands for an open level. It lifts the same-tab refusal, and as the
  // order is equal, not higher, the panel comes from -2500.
  shell->GetGameObject().GetComponentInChildren<EntrenamientoGUI>(true)->sTipoEntrenamiento = "Tecnica";
  shell->OnEntreClick();
  EXPECT_TRUE(shell->bFadeIn);
  EXPECT_EQ(Position(P::kEntre), (platform::Vector3{-2500, 0, 0}));
}

TEST_F(MenuShell, PlaySwitchesEveryPanelOffWithoutASlideIn) {
  SwitchAndSettle(&MenuGUI::OnHomeClick);
  // Opens one more panel than home shows, so the loop proves that Play closes that one too.
  shell->ShowSpecialEventPanel();
  shell->OnPlayClick();
  EXPECT_FALSE(shell->bFadeIn);
  for (int i = 0; i < MenuGUI::kPaneles; ++i) EXPECT_FALSE(Panel(static_cast<P>(i)).ActiveSelf()) << i;
  // Play isn't remembered as a tab, so home's 0 stays.
  EXPECT_EQ(shell->UltimoPanel, 0);
}

TEST_F(MenuShell, TheStoreOpensOverACasinoGameAsAPopUp) {
  SwitchAndSettle(&MenuGUI::OnHomeClick);
  auto& slot = menu.world.GetEngine().CreateObject("Slot");
  // An active object in oSlots is what counts as a running casino game, so a bare object is enough
  // here.
  shell->GetComponent<CasinoGUI>()->oSlots = &slot;
  shell->OnStoreClick();
  EXPECT_TRUE(Panel(P::kTienda).ActiveSelf());
  EXPECT_TRUE(Panel(P::kTienda).FindChild("Sprite_X", true)->ActiveSelf());
  EXPECT_TRUE(Panel(P::kTienda).FindChild("PopUpBack", true)->ActiveSelf());
  EXPECT_TRUE(Panel(P::kHome).ActiveSelf());
  EXPECT_FALSE(shell->bFadeIn);
  // The store lies over home without becoming the current tab: order 0 and home's hover stay, and
  // nothing slides.
  EXPECT_EQ(shell->PanelActual, 0);
  EXPECT_TRUE(shell->HomeHover->ActiveSelf());
  EXPECT_TRUE(slot.ActiveSelf());
  // Without the game the store is a tab again, without its pop-up parts.
  slot.SetActive(false);
  // With the slot object off the game counts as over, though oSlots was not cleared. The store is
  // closed by hand so that the next click has to open it again as a tab.
  Panel(P::kTienda).SetActive(false);
  SwitchAndSettle(&MenuGUI::OnStoreClick);
  EXPECT_FALSE(Panel(P::kTienda).FindChild("Sprite_X", true)->ActiveSelf());
  EXPECT_FALSE(Panel(P::kHome).ActiveSelf());
}

TEST_F(MenuShell, ADeclinedShoppingInvitationCostsTheRelationOnce) {
  auto* pre = menu.world.Find<PrePartido>("/Managers");
  ASSERT_NE(pre, nullptr);
  pre->RelacionCompra = std::string(RelacionesMNG::IdFans());
  const float fans = menu.Relaciones().fans;
  shell->bCompra = true;
  shell->OnStoreClick();  // the store itself does not check the purchase
  EXPECT_TRUE(shell->bCompra);
  menu.world.RunFor(1.5);
  SwitchAndSettle(&MenuGUI::OnSocialClick);
  EXPECT_FALSE(shell->bCompra);
  EXPECT_FLOAT_EQ(menu.Relaciones().fans, fans - PrePartido::kPenalizacion);
  // A second switch with bCompra already cleared must not take the penalty again: fans stays one
  // kPenalizacion below its start.
  SwitchAndSettle(&MenuGUI::OnHomeClick);
  EXPECT_FLOAT_EQ(menu.Relaciones().fans, fans - PrePartido::kPenalizacion);
}

TEST_F(MenuShell, TheLeaderboardOpensOnce) {
  shell->OnOnlineRankingClick();
  OnlineRankingGUI* open = OnlineRankingGUI::Instance();
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(open->GetGameObject().IsChildOf(*shell->AnchorPopUps));
  shell->OnOnlineRankingClick();
  // The second click finds the open leaderboard; the same pointer and a count of one show that no
  // copy was added under the pop-up anchor.
  EXPECT_EQ(OnlineRankingGUI::Instance(), open);
  EXPECT_EQ(shell->AnchorPopUps->GetComponentsInChildren<OnlineRankingGUI>(true).size(), 1u);
}

TEST_F(MenuShell, TheTabButtonsCallTheirTabs) {
  SwitchAndSettle(&MenuGUI::OnHomeClick);
  // Goes through the button in the scene, so a button wired to the wrong tab fails here even when
  // direct calls to the handlers pass.
  ASSERT_TRUE(menu.world.Tap("UI Root/Camera/Anchor/Panel_Menu/Skills"));
  menu.world.RunFor(1.5);
  EXPECT_EQ(shell->UltimoPanel, 1);
  EXPECT_TRUE(Panel(P::kEntre).ActiveSelf());
}

// A career three matchdays in, restarted: the start of the menu decides on the Sunday panel.
class MenuStart : public ::testing::Test {
 protected:
  // Saves a career in one run of the scene, then loads the scene anew so that the menu starts with
  // that career.
  void Restart(bool sunday) {
    menu.LoadMenu();
    Calendario& calendario = *Calendario::Instance();
    menu.Player()->UpdateEquipo("ESP");
    calendario.CreateCalendario("ESP");
    calendario.jornadasAcumuladas = 2;
    calendario.SaveData();
    MenuWorld::Prefs().SetString("EquipoSeleccionado", "ESP");
    menu.world.LoadScene(brivantix::MenuScene::kName, false);
    // The day is set between loading and the first frame, because the menu decides on the panel
    // when it starts. The shell is looked up after the reload, since an earlier one would belong
    // to the former scene.
    menu.world.Find<InternetTimeMNG>("/Managers")->Debug_ForceDayOWeek = sunday;
    menu.world.Find<InternetTimeMNG>("/Managers")->Debug_Day = std::chrono::Sunday;
    menu.world.Frame();
    shell = menu.world.Find<MenuGUI>(brivantix::MenuScene::kMainAnchor);
  }
  MenuWorld menu;
  MenuGUI* shell = nullptr;
};

TEST_F(MenuStart, OnASundayTheSpecialEventPanelShowsUntilTheNextSwitch) {
  Restart(true);
  // Checks the premise first: the career must really be three matchdays in.
  ASSERT_GE(Calendario::Instance()->JornadasTotales(), 3);
  EXPECT_TRUE(shell->Paneles[P::kEventoEspecial]->ActiveSelf());
  EXPECT_EQ(menu.PlayFab().m_NationID(), "ESP");  // not connected: a login
  shell->OnStoreClick();
  EXPECT_FALSE(shell->Paneles[P::kEventoEspecial]->ActiveSelf());
}

TEST_F(MenuStart, OnAnotherDayItStaysHidden) {
  Restart(false);
  EXPECT_FALSE(shell->Paneles[P::kEventoEspecial]->ActiveSelf());
}

TEST(FirstPlayTimeChoice, ASavedCareerWithATeamOpensOnHomeAnythingElseOnTheNewCareerScreen) {
  const struct {
    const char* name;
    bool save, team;
    bool home;
  } cases[] = {
      {"fresh", false, false, false},
      {"save without team", true, false, false},
      {"team without save", false, true, false},
      {"returning", true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MenuWorld menu;
    // Save and team are put in place before LoadMenu, as the chooser picks its screen while the
    // menu loads.
    if (c.save) MenuWorld::Folder().Write("/PlayerStats.txt", "50,1,0,120,50,Luis,,10,0");
    if (c.team) MenuWorld::Prefs().SetString("EquipoSeleccionado", "ESP");
    menu.LoadMenu();
    auto* chooser = menu.world.Find<FirstPlayTime>(brivantix::MenuScene::kMainAnchor);
    ASSERT_NE(chooser, nullptr);
    // Reports the save alone: "save without team" and "returning" both give true, yet only the
    // second opens on home.
    EXPECT_EQ(chooser->bExistSaveData, c.save);
    EXPECT_EQ(chooser->panelHome->ActiveSelf(), c.home);
    EXPECT_EQ(chooser->panelMenu->ActiveSelf(), c.home);
    EXPECT_EQ(chooser->panelStart->ActiveSelf(), !c.home);
    EXPECT_EQ(chooser->panelTopMenu->ActiveSelf(), c.home) << "the new-career screen fills the screen";
  }
}

}  // namespace
