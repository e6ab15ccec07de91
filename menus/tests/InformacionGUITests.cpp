// The campaign-end pop-up on the real "Menu" scene: a won or lost campaign settled once (prize,
// category, attempts preference, statistics, cup achievement, a new calendar started once), a
// bought win without prize, the panel's buttons, the fireworks, and the two screens that open it.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/MenuScene.h"
#include "foundation/tests/MenuWorld.h"
#include "match/PartidoGUI.h"
#include "menus/ConfigPlayer_GUI.h"
#include "menus/CopasGUI.h"
#include "menus/InformacionGUI.h"
#include "menus/MenuGUI.h"
#include "menus/PostPartidoGUI.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInput.h"
#include "season/Calendario.h"
#include "season/EstadisticasJugadorMNG.h"
#include "season/Ranking.h"

namespace {

constexpr const char* kPanel = "2UI_Popups/Camera/Anchor/PanelInfoWinLose/";
// Ordered by category number: a win in category i adds a stage to the achievement at index i.
constexpr const char* kLogrosCopa[] = {"Logro_CopaSub17", "Logro_CopaSub19", "Logro_CopaSub21",
                                       "Logro_CopaSub23", "Logro_CopaWorldStar"};

class CampaignEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    player = &menu.LoadCareer();
    platform::GameObject* popUps = menu.world.GetEngine().Find(brivantix::MenuScene::kPopupAnchor);
    info = popUps->GetComponent<InformacionGUI>();
    ASSERT_NE(info, nullptr);
    calendario = menu.world.Find<Calendario>("/Managers");
    ranking = menu.world.Find<Ranking>("/Managers");
    stats = menu.world.Find<EstadisticasJugadorMNG>("/Managers");
  }
  // Looks an achievement up by its descripcion, not by its map id. A key that isn't found gives -1
  // before and after, so a check that expects one more stage fails.
  int Etapas(const char* key) {
    for (const auto& [id, logro] : menu.Logros().dLogros) {
      if (logro.descripcion == key) return logro.curEtapas;
    }
    return -1;
  }
  // Covers the live flags and their Temp copies, since an end can be reported through either and
  // one left set would count as an ended campaign again.
  bool AnyFlag() const {
    return calendario->bWinGame || calendario->bGameWinTemp || calendario->bGameOver ||
           calendario->bGameOverTemp;
  }
  // ActiveInHierarchy is also false for a child that is on below a parent that is off, so this
  // means visible in the open panel. A child that isn't found counts as off.
  bool On(const char* child) {
    platform::GameObject* object = info->oPanelInfoWinLose->FindChild(child, true);
    return object && object->ActiveInHierarchy();
  }
  std::string Shown(const char* child) { return menu.world.ShownText(std::string(kPanel) + child); }
  void Click(const char* button) {
    info->oPanelInfoWinLose->FindChild(button, true)->GetComponent<platform::UIButton>()->Click();
  }

  MenuWorld menu;
  PlayerMNG* player = nullptr;
  InformacionGUI* info = nullptr;
  Calendario* calendario = nullptr;
  Ranking* ranking = nullptr;
  EstadisticasJugadorMNG* stats = nullptr;
};

// All cases run one after another in the same world. What a case depends on is set by hand first,
// while statistics and achievement stages build up and are compared with a running total or a
// snapshot.
TEST_F(CampaignEnd, EachEndIsSettledOnceAndTheNextCampaignStarts) {
  // One restart is one save of the competition store.
  const int before = ranking->SaveCount();
  calendario->RestartMundial();
  // Measured instead of written as a number, so the later comparison proves a single restart
  // however many saves one makes.
  const int savesPerRestart = ranking->SaveCount() - before;
  ASSERT_GE(savesPerRestart, 1);

  const struct {
    const char* name;
    int categoria;
    bool ganada;
    bool porPartido;   // the match copied the flag into its "Temp" copy; else the live flag
    int repeticiones;  // "RepeticionesCopa" before; -1 absent
    // The purse is emptied before each case, so coins is the prize itself. Under 21 won with a
    // count of 2, for example, ends with 250 coins, category 3 and the count back at 0. A senior
    // win can't promote and raises the count instead, from 0 to 1.
    int coins, categoriaDespues, repeticionesDespues;
  } cases[] = {
      {"under 17 won", 0, true, true, 3, 30, 1, 0},
      {"under 19 won", 1, true, true, -1, 100, 2, 0},
      {"under 21 won on the live flag", 2, true, false, 2, 250, 3, 0},
      {"under 23 won", 3, true, true, 1, 1000, 4, 0},
      {"senior won: kept", 4, true, true, 0, 2500, 4, 1},
      {"under 17 lost, first time", 0, false, true, -1, 0, 0, 1},
      {"senior lost again", 4, false, false, 2, 0, 4, 3},
  };
  // Not reset between cases, because the player's statistics aren't either: after the fifth case
  // both stand at 5, after the seventh at 5 won and 7 played.
  int ganados = 0, jugados = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& prefs = MenuWorld::Prefs();
    // -1 removes the key, which differs from a stored 0: a career without a count must work too,
    // and the lost under-17 case then ends at 1.
    if (c.repeticiones < 0) {
      prefs.DeleteKey(InformacionGUI::kRepeticionesCopa);
    } else {
      prefs.SetInt(InformacionGUI::kRepeticionesCopa, c.repeticiones);
    }
    // With an argument this call sets the category; without one it reads it.
    player->getCategoria(c.categoria);
    player->UpdateCoins(-player->getCoins());
    // Starts at 2 so that both outcomes show: a win puts it back to 1, a loss raises it to 3.
    player->iIntentosCategoriaActual = 2;
    // Closes the panel of the previous case; otherwise the IsWinLoseShown check below could pass
    // without this case opening it.
    info->oPanelInfoWinLose->SetActive(false);
    // Index 5 makes the restart visible: the accumulated matchdays must grow by 5 + 1 = 6 and the
    // index must fall back to -1.
    calendario->index = 5;
    const int acumuladas = calendario->jornadasAcumuladas;
    int etapas[5];
    for (int i = 0; i < 5; ++i) etapas[i] = Etapas(kLogrosCopa[i]);
    if (c.ganada) {
      (c.porPartido ? calendario->bGameWinTemp : calendario->bWinGame) = true;
    } else {
      (c.porPartido ? calendario->bGameOverTemp : calendario->bGameOver) = true;
    }
    const int saves = ranking->SaveCount();

    info->ShowInfoIfNeed();

    EXPECT_EQ(player->getCoins(), c.coins);
    EXPECT_EQ(player->getCategoria(), c.categoriaDespues);
    EXPECT_EQ(player->iIntentosCategoriaActual, c.ganada ? 1 : 3);
    EXPECT_EQ(prefs.GetInt(InformacionGUI::kRepeticionesCopa, -1), c.repeticionesDespues);
    ganados += c.ganada ? 1 : 0;
    ++jugados;
    EXPECT_EQ(stats->getMundialesWin(), ganados);
    EXPECT_EQ(stats->getMundialesJugados(), jugados);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(Etapas(kLogrosCopa[i]), etapas[i] + (c.ganada && i == c.categoria ? 1 : 0)) << kLogrosCopa[i];
    }
    EXPECT_FALSE(AnyFlag());
    // Any other count than one restart's would mean the calendar was started twice or not at all.
    EXPECT_EQ(ranking->SaveCount() - saves, savesPerRestart);
    EXPECT_EQ(calendario->index, -1);
    EXPECT_EQ(calendario->jornadasAcumuladas, acumuladas + 6);
    ASSERT_TRUE(info->IsWinLoseShown());
    EXPECT_TRUE(On("PanelTouch"));
    EXPECT_EQ(On("PackParticulas"), c.ganada);
    const char* categorias[] = {"Under 17", "Under 19", "Under 21", "Under 23", "World Star"};
    // The text and the cup sprite follow the category that was played, not the one reached: an
    // under-17 win reads "Under 17" and "Champions!" although the player is already in category 1.
    EXPECT_EQ(Shown("Contenedor/Label_Texto"),
              std::string(categorias[c.categoria]) + "\n" + (c.ganada ? "Champions!" : "Knocked out"));
    EXPECT_EQ(Shown("Contenedor/Label_Monedas"), std::to_string(c.coins));
    EXPECT_EQ(info->SpriteCopa->SpriteName(), CopasGUI::GetSpriteCopa(c.categoria));
    EXPECT_TRUE(menu.world.OverflowingLabels(*info->oPanelInfoWinLose).empty());

    // Nothing is left to settle: a second look finds no ended campaign.
    info->oPanelInfoWinLose->SetActive(false);
    info->ShowInfoIfNeed();
    EXPECT_FALSE(info->IsWinLoseShown());
    EXPECT_EQ(player->getCoins(), c.coins);
  }
}

TEST_F(CampaignEnd, ABoughtWinPaysNoPrizeButCountsAndPromotes) {
  player->UpdateCoins(40 - player->getCoins());
  info->bMundialCompra = true;
  // Both copies of the flag are set for one campaign, which must still count as one win and one
  // promotion.
  calendario->bWinGame = calendario->bGameWinTemp = true;
  info->ShowInfoIfNeed();
  EXPECT_EQ(player->getCoins(), 40);
  EXPECT_EQ(player->getCategoria(), 1);
  EXPECT_FALSE(info->bMundialCompra);
  EXPECT_EQ(stats->getMundialesWin(), 1);
  EXPECT_EQ(Etapas("Logro_CopaSub17"), 1);
  EXPECT_FALSE(AnyFlag());
  EXPECT_FALSE(On("Contenedor/Label_Monedas"));
  EXPECT_FALSE(On("Contenedor/Label_Recompensa"));
  EXPECT_FALSE(On("Contenedor/boton_recompensa"));
  // The next, played win pays again and shows its prize.
  calendario->bGameWinTemp = true;
  info->ShowInfoIfNeed();
  // The bought win promoted the player to category 1, so this one pays the under-19 prize: 40 +
  // 100 = 140.
  EXPECT_EQ(player->getCoins(), 140);
  EXPECT_TRUE(On("Contenedor/Label_Monedas"));
  EXPECT_TRUE(On("Contenedor/boton_recompensa"));
}

TEST_F(CampaignEnd, TheButtonsPayNothingAndLeadOn) {
  player->UpdateCoins(-player->getCoins());
  calendario->bGameWinTemp = true;
  info->ShowInfoIfNeed();
  // The prize is paid when the pop-up opens, so the balance must stay at 30 through every button
  // press below.
  ASSERT_EQ(player->getCoins(), 30);
  menu.world.RunFor(0.5);
  ASSERT_TRUE(menu.world.Tap(std::string(kPanel) + "Contenedor/Boton_Ok"));
  EXPECT_FALSE(info->IsWinLoseShown());
  EXPECT_EQ(player->getCoins(), 30);

  calendario->bGameOverTemp = true;
  info->ShowInfoIfNeed();
  // Brings the energy to 30, so the checks can tell the OK button, which leaves it there, from the
  // same-team button, after which it is 100.
  player->UpdateEnergy(-70.0f);
  Click(InformacionGUI::kBotonOk);
  EXPECT_EQ(player->getCoins(), 30);
  EXPECT_EQ(player->getEnergy(), 30);

  auto* shell = menu.world.Find<MenuGUI>(brivantix::MenuScene::kMainAnchor);
  shell->OnCopasClick();
  menu.world.RunFor(1.5);
  calendario->bGameOverTemp = true;
  info->ShowInfoIfNeed();
  Click(InformacionGUI::kBotonMismoEquipo);
  menu.world.RunFor(1.5);
  EXPECT_FALSE(info->IsWinLoseShown());
  EXPECT_EQ(player->getEnergy(), 100);
  EXPECT_EQ(player->getCoins(), 30);
  EXPECT_TRUE(shell->Paneles[MenuGUI::kHome]->ActiveSelf());
  EXPECT_FALSE(shell->Paneles[MenuGUI::kCopas]->ActiveSelf());

  calendario->bGameOverTemp = true;
  info->ShowInfoIfNeed();
  Click(InformacionGUI::kBotonCambiarEquipo);
  EXPECT_FALSE(info->IsWinLoseShown());
  ASSERT_TRUE(info->oPlayerConfig);
  EXPECT_TRUE(info->oPlayerConfig->ActiveSelf());
  EXPECT_EQ(info->cConfigPlayer->InputName->Value(), player->getName());
  EXPECT_FALSE(info->cConfigPlayer->panelHome->ActiveSelf());
  EXPECT_FALSE(info->cConfigPlayer->panelMenu->ActiveSelf());
  EXPECT_EQ(player->getCoins(), 30);
}

TEST_F(CampaignEnd, AWonCupSetsOffEveryFirework) {
  calendario->bGameWinTemp = true;
  info->ShowInfoIfNeed();
  platform::UIParticles* fuegos[] = {info->Fuegos01.Get(), info->Fuegos02.Get(), info->Fuegos03.Get(),
                                     info->Fuegos04.Get(), info->Fuegos05.Get(), info->Fuegos06.Get()};
  std::set<int> played;
  // The waits add up to at most 3 x 2 s + 3 x 3 s.
  for (int frame = 0; frame < 16 * 60 && played.size() < 6; ++frame) {
    for (int i = 0; i < 6; ++i) {
      if (fuegos[i] && fuegos[i]->IsPlaying()) played.insert(i);
    }
    menu.world.Frame();
  }
  EXPECT_EQ(played.size(), 6u);
}

TEST_F(CampaignEnd, TheResultsScreenAndTheMatchScreenOpenIt) {
  auto* results = menu.world.GetEngine()
                      .Find(brivantix::MenuScene::kMainAnchor)
                      ->GetComponentInChildren<PostPartidoGUI>(true);
  ASSERT_NE(results, nullptr);
  calendario->bGameWinTemp = true;
  results->ContinuarManipulacion();
  EXPECT_TRUE(info->IsWinLoseShown());
  EXPECT_EQ(player->getCategoria(), 1);

  info->oPanelInfoWinLose->SetActive(false);
  auto* partido = menu.world.GetEngine()
                      .Find(brivantix::MenuScene::kMainAnchor)
                      ->GetComponentInChildren<PartidoGUI>(true);
  ASSERT_NE(partido, nullptr);
  partido->GetGameObject().SetActive(true);
  menu.world.Frame();
  partido->statusConvocado = 0;
  calendario->bGameOverTemp = true;
  partido->FinalizarPartido();
  EXPECT_TRUE(info->IsWinLoseShown());
  EXPECT_FALSE(AnyFlag());
  EXPECT_EQ(stats->getMundialesJugados(), 2);
}

}  // namespace

// A game closed between the campaign's last match and its pop-up settles the campaign when it is
// opened again, once.
TEST(CampaignEndPending, ACampaignEndLeftByAClosedGameIsSettledWhenTheGameOpensAgain) {
  // Declared before the worlds so that it outlives them: each one opened below uses the same saved
  // game.
  const ScratchFolder saves;
  int coins = 0;
  {
    MenuWorld closed(saves.Existing());
    coins = closed.LoadCareer().getCoins();
    Calendario& calendario = *closed.world.Find<Calendario>("/Managers");
    calendario.bGameWinTemp = true;
    // Writes the flag to the save without asking for the pop-up, which leaves the end unsettled on
    // disk.
    calendario.SaveData();
    closed.world.Frame();
  }
  // Each pass builds and destroys a whole world. The first finds the saved flag and settles it;
  // the second must find it cleared, which shows that the settlement itself was saved.
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening == 0 ? "the opening that settles it" : "the next opening");
    MenuWorld opened(saves.Existing());
    PlayerMNG& player = opened.LoadMenu();
    const Calendario& calendario = *opened.world.Find<Calendario>("/Managers");
    const auto* info = opened.world.Find<InformacionGUI>(brivantix::MenuScene::kPopupAnchor);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->IsWinLoseShown(), opening == 0);
    EXPECT_EQ(player.getCoins(), coins + PlayerMNG::getCategoriaRecompensa(0)) << "the under-17 prize, once";
    // Holds in both openings: a second settlement would promote to category 2.
    EXPECT_EQ(player.getCategoria(), 1);
    EXPECT_FALSE(calendario.bGameWinTemp || calendario.bWinGame);
    opened.world.Frame();
  }
}
