// The statistics panel of the career menu in the real "Menu" scene: the ranking tab of the bottom
// bar opens it on the standings of the stage the campaign is in, its four tabs show one at a time,
// and every tab shows the numbers of the moment it opens.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/MenuScene.h"
#include "foundation/tests/MenuWorld.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIProgressBar.h"
#include "season/Calendario.h"
#include "season/EstadisticasGUI.h"
#include "season/EstadisticasJugadorMNG.h"
#include "season/Ranking.h"
#include "season/RankingGUI.h"
#include "season/tests/CampaignDriver.h"

namespace {

using platform::GameObject;

// Root of the paths used below; the tab and label helpers append their own part to it.
constexpr const char* kPanel = "UI Root/Camera/Anchor/Panel_Clasificacion";

// Each case gets a freshly loaded career with a calendar created for ESP. The panel and gui
// pointers stay null until OpenFromMenu has run, so ShownTabs, which dereferences panel, has to
// come after it.
class StatisticsPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    menu.LoadCareer();
    calendario = Calendario::Instance();
    ASSERT_NE(calendario, nullptr);
    calendario->CreateCalendario("ESP");
    stats = menu.world.Find<EstadisticasJugadorMNG>("/Managers");
    ASSERT_NE(stats, nullptr);
  }

  // The bottom bar's ranking tab, and its slide-in.
  void OpenFromMenu() {
    ASSERT_TRUE(menu.world.Tap("UI Root/Camera/Anchor/Panel_Menu/Ranking"));
    // The panel slides in after the tap; a second and a half lets it settle before it is looked
    // at.
    menu.world.RunFor(1.5);
    panel = menu.world.GetEngine().Find(kPanel);
    ASSERT_TRUE(panel && panel->ActiveInHierarchy());
    gui = panel->GetComponent<RankingGUI>();
    ASSERT_NE(gui, nullptr);
  }
  void GoHome() {
    ASSERT_TRUE(menu.world.Tap("UI Root/Camera/Anchor/Panel_Menu/Home"));
    menu.world.RunFor(1.5);
  }
  void TapTab(const char* button) {
    ASSERT_TRUE(menu.world.Tap(std::string(kPanel) + "/2TabsFondo/" + button));
    menu.world.Frame();
  }
  // Lists the active tabs in a fixed order, so comparing the result with a single name checks two
  // things at once: that tab is open and the other three are closed.
  std::vector<std::string> ShownTabs() {
    std::vector<std::string> shown;
    for (const char* tab : {"Tab1_Ranking", "Tab2_Carrera", "Tab3_Contrato", "Tab4_Logros"}) {
      if (panel->FindChild(tab, true)->ActiveSelf()) shown.emplace_back(tab);
    }
    return shown;
  }
  // Counts direct children by their own active flag; objects nested deeper add nothing.
  static int ActiveChildren(const GameObject& parent) {
    int count = 0;
    for (const GameObject* child : parent.Children()) count += child->ActiveSelf() ? 1 : 0;
    return count;
  }
  std::string Label(const char* path) { return menu.world.ShownText(std::string(kPanel) + "/" + path); }

  MenuWorld menu;
  Calendario* calendario = nullptr;
  EstadisticasJugadorMNG* stats = nullptr;
  GameObject* panel = nullptr;
  RankingGUI* gui = nullptr;
};

// The standings open on the last position of the stage: the group being played, or the bracket with
// the rounds the player's team has reached.
TEST_F(StatisticsPanel, TheStandingsOpenOnTheStageOfTheCampaign) {
  // The rows follow the order of the campaign, because the loop plays one calendar onwards and
  // doesn't start it again between them. Moving a row up would make a later one wait for a stage
  // already passed.
  const struct {
    const char* name;
    // rfind with position 0 can match only at the start of the id, so comparing with 0 means
    // "starts with": an id beginning with 91 is the round of 16, while 94A fails that test.
    std::function<bool(const Calendario&)> reached;
    bool bracket;
    // Rounds add up as the team advances: the quarter-final shows two, its own and the round of
    // 16. Winning the campaign adds none to the final's four.
    int rounds;  // bracket rounds shown
  } stages[] = {
      {"continental group", [](const Calendario& c) { return c.IdCompeticion() != "8"; }, false, 0},
      {"world-cup group", [](const Calendario& c) { return c.IdCompeticion() == "8"; }, false, 0},
      {"round of 16", [](const Calendario& c) { return c.IdGrupo().rfind("91", 0) == 0; }, true, 1},
      {"quarter-final", [](const Calendario& c) { return c.IdGrupo().rfind("92", 0) == 0; }, true, 2},
      {"semi-final", [](const Calendario& c) { return c.IdGrupo().rfind("93", 0) == 0; }, true, 3},
      {"final", [](const Calendario& c) { return c.IdGrupo() == "94A"; }, true, 4},
      {"campaign won", [](const Calendario& c) { return c.bWinGame; }, true, 4},
  };
  for (const auto& stage : stages) {
    SCOPED_TRACE(stage.name);
    ASSERT_TRUE(PlayUntil(*calendario, stage.reached));
    OpenFromMenu();
    EXPECT_EQ(ShownTabs(), std::vector<std::string>{"Tab1_Ranking"});
    EXPECT_EQ(gui->currentRank, gui->totalRanks);
    EXPECT_EQ(gui->PanelEliminatoria->ActiveSelf(), stage.bracket);
    EXPECT_EQ(gui->PanelGrupos->ActiveSelf(), !stage.bracket);
    if (stage.bracket) {
      EXPECT_EQ(ActiveChildren(*gui->RondasEliminatoria), stage.rounds);
    } else {
      // The expected number of rows comes from Ranking's own list for the last group, so the case
      // doesn't depend on a fixed group size.
      const Ranking& ranking = *menu.world.Find<Ranking>("/Managers");
      const std::string& group = gui->lGrupos.back();
      EXPECT_EQ(group, calendario->IdGrupo());
      EXPECT_EQ(ActiveChildren(*gui->ParentPuntuaciones),
                static_cast<int>(ranking.ListPuntuaciones(group).size()));
      EXPECT_FALSE(gui->LabelCabeceraGrupo->Text().empty());
    }
    EXPECT_TRUE(menu.world.OverflowingLabels().empty());
    // Leaving the panel makes the next pass a real opening, which has to build the standings for
    // the stage reached by then.
    GoHome();
  }
}

// The panel is opened before the plays are added, so the career tab can show them only if it reads
// the statistics when it is tapped.
TEST_F(StatisticsPanel, EachTabShowsAloneWithTheNumbersOfTheMomentItOpens) {
  OpenFromMenu();
  // A few matches' plays and ratings.
  stats->AgregarJugada(TipoJugada::Gol, 31.5f, true);
  // Shorter than the 31.5 before it, so the best goal expected below is the longest and not the
  // latest.
  stats->AgregarJugada(TipoJugada::Gol, 12.0f, true);
  stats->AgregarJugada(TipoJugada::Pase, 8.0f, true);
  stats->AgregarCalificacion(7.0f);
  // The two ratings average (7 + 8) / 2 = 7.5.
  stats->AgregarCalificacion(8.0f);
  // The profile values carry a sign: -60 fills the second bar of its pair to 60 / 100 = 0.6 and
  // leaves the first at 0, while 40 fills the first to 0.4.
  stats->iPasesCortos = -60;
  stats->iCentros = 40;
  TapTab("BotonCarrera");
  EXPECT_EQ(ShownTabs(), std::vector<std::string>{"Tab2_Carrera"});
  // Compared with the live total and not with a literal 2, so goals counted before this case make
  // no difference.
  EXPECT_EQ(Label("Tab2_Carrera/Resumen/TileGoles/LabelGoles"), std::to_string(stats->getGoles()));
  EXPECT_EQ(Label("Tab2_Carrera/Resumen/TileBestGol/LabelBestGol"), "31.5m");
  EXPECT_EQ(Label("Tab2_Carrera/Resumen/TileCalificacionMedia/LabelCalificacionMedia"), "7.5");
  EXPECT_EQ(Label("Tab2_Carrera/Perfil/LabelTipoJugador"), stats->sPerfilJugador);
  // Fetches the pair of bars of one profile row: index 0 is for positive values, index 1 for
  // negative ones.
  const auto bars = [&](const char* name) {
    return panel->FindChild(std::string("Tab2_Carrera/Perfil/") + name, true)
        ->GetComponentsInChildren<platform::UIProgressBar>(true);
  };
  EXPECT_FLOAT_EQ(bars("BarPasesCortos")[0]->Value(), 0.0f);
  EXPECT_FLOAT_EQ(bars("BarPasesCortos")[1]->Value(), 0.6f);
  EXPECT_FLOAT_EQ(bars("BarCentros")[0]->Value(), 0.4f);
  EXPECT_FLOAT_EQ(bars("BarCentros")[1]->Value(), 0.0f);

  // Back on the panel later, it opens on the tab it was left on, reloaded.
  GoHome();
  // Added while the panel is closed, so a count kept from the earlier visit would be out of date.
  stats->AgregarJugada(TipoJugada::Gol, 5.0f, true);
  OpenFromMenu();
  EXPECT_EQ(ShownTabs(), std::vector<std::string>{"Tab2_Carrera"});
  EXPECT_EQ(Label("Tab2_Carrera/Resumen/TileGoles/LabelGoles"), std::to_string(stats->getGoles()));

  TapTab("BotonContratos");
  EXPECT_EQ(ShownTabs(), std::vector<std::string>{"Tab3_Contrato"});
  TapTab("BotonLogros");
  EXPECT_EQ(ShownTabs(), std::vector<std::string>{"Tab4_Logros"});
  EXPECT_TRUE(panel->FindChild("2TabsFondo/LeaderGoogle", true)->ActiveSelf());
  // The default of -1 tells a missing key from a stored 0, so the value must really have been
  // written.
  EXPECT_EQ(MenuWorld::Prefs().GetInt(RankingGUI::kPlayServices, -1), 0) << "no game service to sign in to";
  TapTab("BotonRanking");
  EXPECT_EQ(ShownTabs(), std::vector<std::string>{"Tab1_Ranking"});
  EXPECT_TRUE(panel->FindChild("Tab1_Ranking/1BotonRanking", true)->ActiveSelf()) << "the menu bar is shown";
}

}  // namespace
