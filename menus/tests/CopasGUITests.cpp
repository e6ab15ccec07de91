// The cups ladder on the real "Menu" scene: its look for a category, drawn again on every show,
// and buying the next category (the coin test before the category test, the price taken once, the
// campaign settled by the campaign-end pop-up without its prize).

#include <gtest/gtest.h>

#include <string>

#include "foundation/MenuScene.h"
#include "foundation/tests/MenuWorld.h"
#include "menus/CopasGUI.h"
#include "menus/InformacionGUI.h"
#include "menus/MenuGUI.h"
#include "menus/NotificationCenter.h"
#include "menus/PopUpContextualGUI.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIHitBox.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "season/Calendario.h"
#include "season/EstadisticasJugadorMNG.h"
#include "season/Ranking.h"

namespace {

// Tap needs full scene paths, so this prefix goes before the panel names. The position in kPanels
// is the category number.
constexpr const char* kTable = "UI Root/Camera/Anchor/Panel_Copas/Scroll/Table/";
constexpr const char* kPanels[] = {"Mundial17", "Mundial19", "Mundial21", "Mundial23", "MundialAbs"};

// Saved, so the reload of the record that the tab switch makes keeps them.
void SetCoins(PlayerMNG& player, int coins) { player.UpdateCoins(coins - player.getCoins()); }

// Exact and including alpha: the ladder is expected to use these colours as they are, with nothing
// computed.
bool SameColor(const platform::Color& a, const platform::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Loads a career and finds the cups panel through the menu shell. Only Show() fills copas, so Cup,
// Child, On, TintOf and Buy can be used only after it. Leave() hides the panel again, which makes
// the following Show() a new one.
class Cups : public ::testing::Test {
 protected:
  void SetUp() override {
    player = &menu.LoadCareer();
    shell = menu.world.Find<MenuGUI>(brivantix::MenuScene::kMainAnchor);
    ASSERT_NE(shell, nullptr);
    panel = shell->Paneles[MenuGUI::kCopas].Get();
    ASSERT_NE(panel, nullptr);
  }
  // The cups tab as the home screen's cup opens it, slide-in done.
  void Show() {
    shell->OnCopasClick();
    menu.world.RunFor(1.5);
    copas = panel->GetComponent<CopasGUI>();
    ASSERT_NE(copas, nullptr);
    ASSERT_TRUE(panel->ActiveInHierarchy());
  }
  void Leave() {
    shell->OnHomeClick();
    menu.world.RunFor(1.5);
    ASSERT_FALSE(panel->ActiveSelf());
  }
  platform::GameObject& Cup(int i) { return *copas->Panel(i); }
  platform::GameObject* Child(int i, const char* path) { return Cup(i).FindChild(path, true); }
  // A child that does not exist counts as off, so a check for false also passes when the path is
  // wrong.
  bool On(int i, const char* path) {
    platform::GameObject* child = Child(i, path);
    return child && child->ActiveSelf();
  }
  platform::Color TintOf(int i, const char* path) {
    return Child(i, path)->GetComponent<platform::UISprite>()->Tint();
  }
  // Clicks the button itself, so the buy panel need not be open.
  void Buy(int i) { Child(i, "Desbloquear/Boton_Comprar")->GetComponent<platform::UIButton>()->Click(); }
  InformacionGUI& Info() {
    return *menu.world.GetEngine().Find(brivantix::MenuScene::kPopupAnchor)->GetComponent<InformacionGUI>();
  }
  PopUpContextualGUI& NotEnoughCoins() {
    return *menu.world.GetEngine()
                .Find(brivantix::MenuScene::kPopupAnchor)
                ->GetComponentInChildren<PopUpContextualGUI>(true);
  }
  NotificationCenter& Toasts() { return *menu.world.Find<NotificationCenter>("/Managers"); }

  MenuWorld menu;
  PlayerMNG* player = nullptr;
  MenuGUI* shell = nullptr;
  platform::GameObject* panel = nullptr;
  CopasGUI* copas = nullptr;
};

// One world for the three categories: each show draws the ladder from the category of that moment.
TEST_F(Cups, TheLadderShowsTheCategoryOfEachShow) {
  // The category goes down and then up, so a look left over from an earlier show would be noticed.
  // 0 has no cup passed, 4 has none locked.
  for (const int c : {2, 0, 4}) {
    SCOPED_TRACE("category " + std::to_string(c));
    // With an argument, getCategoria sets the category; without one it reads it.
    player->getCategoria(c);
    Show();
    for (int i = 0; i < CopasGUI::kCategorias; ++i) {
      SCOPED_TRACE(kPanels[i]);
      EXPECT_EQ(copas->Panel(i)->Name(), kPanels[i]);
      const float scale = Cup(i).GetTransform().LocalScale().x;
      EXPECT_FLOAT_EQ(scale, i == c ? 1.0f : 0.86f);
      // For category 2 the cups 0 to 2 are white and 3 and 4 are black silhouettes.
      EXPECT_TRUE(SameColor(TintOf(i, "Copa"), i <= c ? platform::Color::White() : platform::Color::Black()));
      // Index 0 is never above the current category, so its padlock is left out of the check.
      if (i > 0) {
        EXPECT_EQ(On(i, "Candado"), i > c);
      }
      // The current category still shows its reward; only those below it are marked as collected.
      EXPECT_EQ(On(i, "BotonRecompensa/Conseguida"), i < c);
      EXPECT_EQ(On(i, "BotonRecompensa/Recompensa"), i >= c);
      const platform::Color fondo = i < c    ? copas->colorCollected
                                    : i == c ? copas->colorUnlocked
                                             : copas->colorLocked;
      EXPECT_TRUE(SameColor(TintOf(i, "Sprite_Fondo"), fondo));
      if (i < c) {
        EXPECT_TRUE(SameColor(TintOf(i, "BotonRecompensa/Sprite_BotonFondo"), copas->ColorFondoSuperada));
      }
      EXPECT_EQ(Child(i, "BotonRecompensa/Recompensa/Label_RecompensaNumero")
                    ->GetComponent<platform::UILabel>()
                    ->Text(),
                std::to_string(PlayerMNG::getCategoriaRecompensa(i)));
    }
    EXPECT_TRUE(menu.world.OverflowingLabels(*panel).empty());
    // Closes the tab so that the next round draws the ladder on a fresh show.
    Leave();
  }
}

TEST_F(Cups, TheLockOpensTheBuyPanelAndItsCloseButtonShutsIt) {
  Show();
  const std::string cup = std::string(kTable) + "Mundial19/";
  // Tells whether a part accepts taps, which is separate from its being visible.
  auto takes = [&](const char* path) {
    return Child(1, path)->GetComponent<platform::UIHitBox>()->Enabled();
  };
  EXPECT_TRUE(takes("Candado"));
  EXPECT_FALSE(takes("Desbloquear/Sprite_Cerrar"));
  ASSERT_TRUE(menu.world.Tap(cup + "Candado"));
  menu.world.RunFor(0.5);
  // The buy panel opens and shuts by its scale, 1 and 0, so the active flag would not tell the two
  // states apart.
  EXPECT_FLOAT_EQ(Child(1, "Desbloquear")->GetTransform().LocalScale().x, 1.0f);
  // The padlock and the close button take turns: one accepts taps while the other does not, so a
  // tap cannot open and shut the panel at once.
  EXPECT_FALSE(takes("Candado"));
  EXPECT_TRUE(takes("Desbloquear/Sprite_Cerrar"));
  EXPECT_EQ(menu.world.ShownText(cup + "Desbloquear/Precio/Label_Precio"), "100");
  EXPECT_TRUE(menu.world.OverflowingLabels(*Child(1, "Desbloquear")).empty());
  ASSERT_TRUE(menu.world.Tap(cup + "Desbloquear/Sprite_Cerrar"));
  menu.world.RunFor(0.5);
  EXPECT_FLOAT_EQ(Child(1, "Desbloquear")->GetTransform().LocalScale().x, 0.0f);
  EXPECT_TRUE(takes("Candado"));
  EXPECT_FALSE(takes("Desbloquear/Sprite_Cerrar"));
}

TEST(CupsPurchase, ARefusedPurchaseTakesNothing) {
  // The coin limit and the price are separate numbers: 149 coins are refused here, while in the
  // next test 150 coins buy the same category and leave 50.
  const struct {
    const char* name;
    int categoria;
    int coins;
    int panel;   // the category bought
    int toast;   // 0: none
    bool popUp;  // the not-enough-coins pop-up
  } cases[] = {
      {"149 coins for the under 19", 0, 149, 1, 0, true},
      {"the senior category from the under 17", 0, 5000, 4, 17, false},
      {"the under 21 from the under 17", 0, 5000, 2, 15, false},
      {"the under 23 from the under 19", 1, 5000, 3, 16, false},
      {"the under 19 from the under 21: no toast", 2, 5000, 1, 0, false},
      {"too few coins comes before the wrong category", 0, 2999, 4, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so a toast or pop-up of one refusal cannot be counted in the
    // next.
    MenuWorld fresh;
    PlayerMNG& record = fresh.LoadCareer();
    record.getCategoria(c.categoria);
    SetCoins(record, c.coins);
    auto* menuShell = fresh.world.Find<MenuGUI>(brivantix::MenuScene::kMainAnchor);
    menuShell->OnCopasClick();
    fresh.world.RunFor(1.5);
    auto* ladder = menuShell->Paneles[MenuGUI::kCopas]->GetComponent<CopasGUI>();
    Calendario& calendario = *fresh.world.Find<Calendario>("/Managers");
    ladder->Panel(c.panel)
        ->FindChild("Desbloquear/Boton_Comprar", true)
        ->GetComponent<platform::UIButton>()
        ->Click();
    EXPECT_EQ(record.getCoins(), c.coins);
    EXPECT_EQ(record.getCategoria(), c.categoria);
    auto* popUps = fresh.world.GetEngine().Find(brivantix::MenuScene::kPopupAnchor);
    EXPECT_EQ(popUps->GetComponentInChildren<PopUpContextualGUI>(true)->IsShown(), c.popUp);
    const auto& toasts = fresh.world.Find<NotificationCenter>("/Managers")->Pending();
    if (c.toast != 0) {
      // The whole list is compared, so a second toast would fail as well as a wrong one.
      EXPECT_EQ(toasts, std::vector<int>{c.toast});
    } else {
      EXPECT_TRUE(toasts.empty());
    }
    auto* info = popUps->GetComponent<InformacionGUI>();
    // A refusal must leave no trace of a bought campaign: no purchase mark, no result pop-up and
    // no win flag for the calendar to act on later.
    EXPECT_FALSE(info->bMundialCompra);
    EXPECT_FALSE(info->IsWinLoseShown());
    EXPECT_FALSE(calendario.bWinGame || calendario.bGameWinTemp);
  }
}

TEST_F(Cups, BuyingTheNextCategoryCountsAWonCampaignWithoutItsPrize) {
  SetCoins(*player, 150);
  Show();
  Calendario& calendario = *menu.world.Find<Calendario>("/Managers");
  auto& stats = *menu.world.Find<EstadisticasJugadorMNG>("/Managers");
  Ranking& ranking = *menu.world.Find<Ranking>("/Managers");
  // One restart is one save of the competition store.
  int saves = ranking.SaveCount();
  calendario.RestartMundial();
  // The number of saves one restart makes is measured first, so the purchase can be compared with
  // it.
  const int savesPerRestart = ranking.SaveCount() - saves;
  // Without at least one save the later comparison would be zero against zero and prove nothing.
  ASSERT_GE(savesPerRestart, 1);
  // Index 3 stands for four matchdays, 0 to 3, so the total must grow by 4 and the index go back
  // to -1.
  calendario.index = 3;  // mid-campaign: the restart counts the matchdays played
  const int acumuladas = calendario.jornadasAcumuladas;
  saves = ranking.SaveCount();
  Buy(1);
  // As many saves as one restart makes: the purchase restarts the campaign once, not twice.
  EXPECT_EQ(ranking.SaveCount() - saves, savesPerRestart);
  // 150 less the price of 100. A prize paid for the won campaign, or a price taken twice, would
  // give another figure.
  EXPECT_EQ(player->getCoins(), 50);
  EXPECT_EQ(player->getCategoria(), 1);
  EXPECT_EQ(stats.getMundialesWin(), 1);
  EXPECT_EQ(stats.getMundialesJugados(), 1);
  // The purchase mark is already cleared while the result pop-up is still showing.
  EXPECT_FALSE(Info().bMundialCompra);
  ASSERT_TRUE(Info().IsWinLoseShown());
  // All four flags must be down, so the campaign's end is not settled a second time.
  EXPECT_FALSE(calendario.bWinGame || calendario.bGameWinTemp || calendario.bGameOver ||
               calendario.bGameOverTemp);
  EXPECT_EQ(calendario.jornadasAcumuladas, acumuladas + 4);
  EXPECT_EQ(calendario.index, -1);
  // The ladder under the pop-up already shows the new category.
  EXPECT_FLOAT_EQ(Cup(1).GetTransform().LocalScale().x, 1.0f);
  EXPECT_FALSE(On(1, "Candado"));
  EXPECT_TRUE(On(0, "BotonRecompensa/Conseguida"));
  // The buy panel of the category just bought has closed by itself.
  EXPECT_FLOAT_EQ(Child(1, "Desbloquear")->GetTransform().LocalScale().x, 0.0f);
}

}  // namespace
