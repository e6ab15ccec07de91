/*
 * Checks the pop-up for missing coins inside a running menu world: how it fades in, which OK
 * button it offers, where its buttons lead and who gets the taps while it is hidden. The fixture
 * loads a career, looks the pop-up up by path and keeps the main anchor, under which tests create
 * panels of their own. Tests wire those panels into the pop-up's public fields before launching or
 * clicking, because its choices depend on which of them are active. Clicks arrive either as direct
 * handler calls or as taps through the scene, and taps on the open pop-up come after a second of
 * running time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "casino/CasinoGUI.h"
#include "foundation/MenuScene.h"
#include "foundation/tests/MenuWorld.h"
#include "menus/PopUpContextualGUI.h"
#include "platform/storage/Localization.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIHitBox.h"
#include "platform/ui/UILabel.h"
#include "shop/StoreGUI.h"

namespace {

constexpr const char* kPopUp = "2UI_Popups/Camera/Anchor/PopUps/PopUpContextual";
// Where the OK buttons sit on the canvas.
constexpr platform::Vector2 kOkSpot{PopUpContextualGUI::kOkButtonX, -112.0f};
// Ends in a slash so that a button's name can be appended to form the full scene path for Tap.
constexpr const char* kButtons = "2UI_Popups/Camera/Anchor/PopUps/PopUpContextual/Panel/Container/";

// Counts the physics steps, so the fade is checked step by step.
class StepCounter : public platform::Component {
 public:
  int steps = 0;

 protected:
  void OnPhysicsStep() override { ++steps; }
};

class MenuShell : public MenuShellView {
 public:
  int storeClicks = 0;
  void OnStoreClick() override { ++storeClicks; }
  void OnHomeClick() override {}
  void OnOnlineRankingClick() override {}
};

class NotEnoughCoins : public ::testing::Test {
 protected:
  void SetUp() override {
    player = &menu.LoadCareer();
    popUp = menu.world.Find<PopUpContextualGUI>(kPopUp);
    // A fatal failure in SetUp makes GoogleTest skip the test body, which uses popUp without
    // checking it.
    ASSERT_NE(popUp, nullptr);
    anchor = menu.world.GetEngine().Find(brivantix::MenuScene::kMainAnchor);
  }
  // A screen under the main anchor, shown or not.
  platform::GameObject& Screen(const char* name, bool shown) {
    platform::GameObject& screen = anchor->CreateChild(name);
    screen.SetActive(shown);
    return screen;
  }
  // A shop panel with its pop-up parts, all hidden.
  platform::GameObject& Store() {
    platform::GameObject& store = Screen("Panel_Tienda", false);
    // The parts start hidden so that a test can tell that opening the store switched them on.
    for (const char* part : {"Sprite_X", "PopUpBack"}) store.CreateChild(part).SetActive(false);
    popUp->PanelTienda = &store;
    return store;
  }
  // Hidden ones too, which a path lookup skips.
  platform::GameObject& Button(const char* name) {
    return *popUp->GetGameObject().FindChild(std::string("Panel/Container/") + name, true);
  }
  bool Shown(const char* name) { return Button(name).ActiveSelf(); }

  MenuWorld menu;
  PlayerMNG* player = nullptr;
  PopUpContextualGUI* popUp = nullptr;
  platform::GameObject* anchor = nullptr;
};

TEST_F(NotEnoughCoins, FadesInOverThirtySixStepsOfTwentyMilliseconds) {
  // The physics step is as long as the frames below, so reading alpha once per frame follows the
  // fade closely.
  platform::Time::FixedStep(0.02f);
  auto& counter = Screen("Counter", true).AddComponent<StepCounter>();
  menu.world.Frame(0.02);
  popUp->LaunchPopUp();
  EXPECT_EQ(popUp->PanelPopup->Alpha(), 0.0f);
  // Steps counted before the launch are subtracted later, so only those of the fade remain.
  const int launchedAt = counter.steps;
  int endedAt = -1;
  float before = 0.0f;
  // The limit of 60 frames ends the loop even if the fade never finishes; endedAt then stays -1
  // and the check fails.
  for (int frame = 0; frame < 60 && endedAt < 0; ++frame) {
    // Read before the frame runs, so after the loop it holds the alpha of the last step that had
    // not yet ended the fade.
    before = popUp->PanelPopup->Alpha();
    menu.world.Frame(0.02);
    if (!popUp->bFadeIn) endedAt = counter.steps - launchedAt;
  }
  EXPECT_EQ(endedAt, 36);
  EXPECT_LT(before, 0.998f);
  // Each step closes 16% of the gap left to 1, so alpha after n steps is 1 - 0.84^n. Step 35 gives
  // about 0.9978, still under 0.998; step 36 gives about 0.9981, and there the fade ends and alpha
  // is set to exactly 1.
  EXPECT_NEAR(before, 1.0f - std::pow(0.84f, 35.0f), 1e-4f);
  EXPECT_EQ(popUp->PanelPopup->Alpha(), 1.0f);
}

// Either card game's panel being active swaps BotonOk for BotonCasinoOk. Both sit at the same x,
// so the swap does not move the button, while the video button stays hidden with its hit box off.
TEST_F(NotEnoughCoins, ACardGameGetsTheCasinoOk) {
  struct Case {
    const char* name;
    bool blackjack, cartaAlta, casinoOk;
  };
  platform::GameObject& blackjack = Screen("Panel_Blackjack", false);
  platform::GameObject& cartaAlta = Screen("Panel_CartaAlta", false);
  popUp->PanelBlackjack = &blackjack;
  popUp->PanelCartaAlta = &cartaAlta;
  for (const Case& c : {Case{"menu", false, false, false}, Case{"blackjack", true, false, true},
                        Case{"high card", false, true, true}}) {
    SCOPED_TRACE(c.name);
    blackjack.SetActive(c.blackjack);
    cartaAlta.SetActive(c.cartaAlta);
    popUp->LaunchPopUp();
    EXPECT_TRUE(popUp->IsShown());
    EXPECT_EQ(Shown("BotonCasinoOk"), c.casinoOk);
    EXPECT_EQ(Shown("BotonOk"), !c.casinoOk);
    EXPECT_EQ(Button("BotonOk").GetTransform().LocalPosition().x, PopUpContextualGUI::kOkButtonX);
    EXPECT_EQ(Button("BotonCasinoOk").GetTransform().LocalPosition().x, PopUpContextualGUI::kOkButtonX);
    EXPECT_FALSE(Shown("button_OK_video"));
    EXPECT_FALSE(Button("button_OK_video").GetComponent<platform::UIHitBox>()->Enabled());
    EXPECT_EQ(Button("button_OK_video/Label_OK").GetComponent<platform::UILabel>()->Text(),
              platform::Localization::Current().Get("Gratis"));
    // Closing here lets the next case launch from a closed pop-up with a new choice of button.
    popUp->OnCancelClick();
    EXPECT_FALSE(popUp->IsShown());
  }
}

TEST_F(NotEnoughCoins, CasinoOkOpensTheStoreOverTheGame) {
  platform::GameObject& blackjack = Screen("Panel_Blackjack", true);
  popUp->PanelBlackjack = &blackjack;
  platform::GameObject& store = Store();
  auto& casino = *anchor->GetComponent<CasinoGUI>();
  // The casino needs the game's panel and its two buttons, since opening the store hides them and
  // CerrarTienda brings the play button back.
  casino.oJuegoBlackjack = &blackjack;
  casino.BotonBlackjackPlay = &blackjack.CreateChild("Button_Play");
  casino.BotonBlackjackRebbet = &blackjack.CreateChild("Button_Rebet");
  popUp->LaunchPopUp();
  // A pop-up at alpha 0 takes no taps, so the fade gets a second to run before the button is
  // tapped.
  menu.world.RunFor(1.0);
  ASSERT_TRUE(menu.world.Tap(std::string(kButtons) + "BotonCasinoOk"));
  EXPECT_FALSE(popUp->IsShown());
  EXPECT_TRUE(store.ActiveSelf());
  EXPECT_TRUE(store.FindChild("Sprite_X", true)->ActiveSelf());
  EXPECT_TRUE(store.FindChild("PopUpBack", true)->ActiveSelf());
  EXPECT_FALSE(casino.BotonBlackjackPlay->ActiveSelf()) << "the game's play buttons wait behind the store";
  EXPECT_FALSE(casino.BotonBlackjackRebbet->ActiveSelf());
  casino.CerrarTienda();
  EXPECT_TRUE(casino.BotonBlackjackPlay->ActiveSelf());
}

// OK has two routes. With Panel_Menu inactive the pop-up opens the store panel itself on the coins
// tab; with it active the click goes to the shell's OnStoreClick instead.
TEST_F(NotEnoughCoins, OkGoesToTheCoinPacks) {
  platform::GameObject& store = Store();
  auto& shop = store.AddComponent<StoreGUI>();
  platform::GameObject& tabBar = Screen("Panel_Menu", false);
  popUp->PanelMenu = &tabBar;
  // A stand-in for the menu shell counts the switches to the store.
  menu.world.GetEngine().Destroy(*anchor->GetComponent<MenuShellView>());
  menu.world.Frame();
  auto& shell = tabBar.AddComponent<MenuShell>();

  popUp->LaunchPopUp();
  popUp->OnOKClick();
  EXPECT_TRUE(store.ActiveSelf()) << "without the tab bar the store opens as a pop-up";
  EXPECT_TRUE(store.FindChild("PopUpBack", true)->ActiveSelf());
  EXPECT_EQ(shop.sCurrentTab, StoreGUI::kCoinsTab);
  EXPECT_EQ(shell.storeClicks, 0);
  EXPECT_FALSE(popUp->IsShown());

  tabBar.SetActive(true);
  // The first OK closed the pop-up, so it is launched again for the second route.
  popUp->LaunchPopUp();
  popUp->OnOKClick();
  EXPECT_EQ(shell.storeClicks, 1);
}

TEST_F(NotEnoughCoins, TheVideoButtonGivesOneCoin) {
  const int coins = player->getCoins();
  popUp->LaunchPopUp();
  popUp->OnOKClickVideo();
  EXPECT_EQ(player->getCoins(), coins + 1);
  EXPECT_FALSE(popUp->IsShown());
}

// The pop-up waits switched on at alpha 0; its buttons must not take the taps meant for the screen.
TEST_F(NotEnoughCoins, HiddenButtonsDoNotSwallowTaps) {
  platform::GameObject& behind = Screen("Button_Behind", true);
  auto& widget = behind.AddComponent<platform::UIWidget>();
  // Large enough for kOkSpot to fall on this button, which makes it the receiver of any tap the
  // pop-up lets through.
  widget.Size(1280.0f, 720.0f);
  behind.AddComponent<platform::UIHitBox>();
  int taps = 0;
  behind.AddComponent<platform::UIButton>().AddAction([&] { ++taps; });
  menu.world.Frame();
  ASSERT_TRUE(popUp->PanelPopup->GetGameObject().ActiveSelf());
  // A tap by path reports failure because the hidden button cannot be hit; the tap at the same
  // spot then reaches the button behind.
  EXPECT_FALSE(menu.world.Tap(std::string(kButtons) + "BotonOk"));
  menu.world.TapAt(kOkSpot);
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(popUp->IsShown());

  popUp->LaunchPopUp();
  menu.world.RunFor(1.0);
  menu.world.TapAt(kOkSpot);
  EXPECT_EQ(taps, 1) << "the open pop-up and its scrim take the taps";
}

}  // namespace
