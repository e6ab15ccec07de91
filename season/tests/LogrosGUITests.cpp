/*
 * Covers the banners that announce new achievements and the exclamation badges that stay until the
 * rewards are collected. Most tests wire a manager and a LogrosGUI by hand in an empty world, with
 * five known achievements. Stages added through the manager reach the screen through its logrosGUI
 * link, which queues the banners and refreshes the badges. The last test repeats the banner part
 * in the real menu scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/MenuScene.h"
#include "foundation/PlayerMNG.h"
#include "foundation/tests/MenuWorld.h"
#include "platform/core/Engine.h"
#include "platform/storage/Localization.h"
#include "platform/storage/Resources.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "season/LogrosCheck.h"
#include "season/LogrosGUI.h"
#include "season/LogrosMNG.h"

namespace {

// The banners on show: made and not on their way out.
std::vector<std::string> Shown(const platform::GameObject& panel) {
  std::vector<std::string> shown;
  for (const platform::GameObject* child : panel.Children()) {
    if (!child->IsBeingDestroyed()) shown.push_back(child->Name());
  }
  return shown;
}

class Banners : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::GameObject& managers = world.GetEngine().CreateObject("Managers");
    player = &managers.AddComponent<PlayerMNG>();
    logros = &managers.AddComponent<LogrosMNG>();
    platform::GameObject& screen = world.GetEngine().CreateObject("Screen");
    gui = &screen.AddComponent<LogrosGUI>();
    gui->oManager = &managers;
    panel = &screen.CreateChild("PanelNuevosLogros");
    gui->PanelNuevosLogros = panel;
    gui->ExclamacionLogros = &screen.CreateChild("Exclamacion");
    gui->ExclamacionLogrosMenu = &screen.CreateChild("ExclamacionMenu");
    world.Frame();
    // Cleared after the first frame, so the five rows below replace whatever the components set up
    // when they started.
    logros->dLogros.clear();
    logros->dLogros.Set(1, Logro{1, "Logro_GanarPartido", 0, 1, false, 0.0f, 0, 1});
    logros->dLogros.Set(2, Logro{2, "Logro_Hattrick", 0, 1, false, 0.0f, 0, 1});
    // One match short of its maximum, so a single match achieves it. That gives the banner test
    // its third achievement.
    logros->dLogros.Set(3, Logro{3, "Logro_100Partidos", 99, 100, false, 0.0f, 0, 2});
    logros->dLogros.Set(4, Logro{4, "Logro_Estrella", 0, 1, false, 0.0f, 0, 1});
    logros->dLogros.Set(5, Logro{5, "Logro_50Goles", 0, 50, false, 0.0f, 0, 2});
    // Linked last, once the table is filled. From here on, stages added through the manager show
    // on this screen.
    logros->logrosGUI = gui;
  }

  platform::testing::TestWorld world;
  PlayerMNG* player = nullptr;
  LogrosMNG* logros = nullptr;
  LogrosGUI* gui = nullptr;
  platform::GameObject* panel = nullptr;
};

TEST_F(Banners, OneBannerEveryTwoSecondsNeverTwoAtOnceEachOnce) {
  struct Showing {
    std::string name;
    double from, to;
  };
  std::vector<Showing> seen;
  // Called after every frame. It fails if two banners are up together, and it stretches the
  // current showing for as long as the same banner stays on.
  auto record = [&] {
    const std::vector<std::string> shown = Shown(*panel);
    ASSERT_LE(shown.size(), 1u) << "at " << platform::Time::Elapsed();
    const double now = platform::Time::Elapsed();
    if (!shown.empty()) {
      // A different name, or a gap of more than 0.1 seconds, opens a new entry. A banner shown
      // twice would therefore make the list longer than four.
      if (seen.empty() || seen.back().name != shown[0] || seen.back().to < now - 0.1) {
        seen.push_back({shown[0], now, now});
      }
      seen.back().to = now;
    }
  };
  // Three achieved by one match, one more while their banners show.
  LogrosCheck(*logros, {.goles = 3, .ResultadoTemp = "Ganado"});
  // The win, the three goals and the hundredth match achieve ids 1, 2 and 3, while Logro_50Goles
  // stays at 3 of 50. Only the first banner may be up straight away; the others wait.
  ASSERT_EQ(Shown(*panel), std::vector<std::string>{"Logro1"});
  platform::GameObject& first = *panel->FindChild("Logro1");
  EXPECT_EQ(first.GetTransform().LocalPosition(), LogrosGUI::kPosicionBanner);
  EXPECT_EQ(world.ShownText("Screen/PanelNuevosLogros/Logro1/Label_Etapa"), "1/1");
  EXPECT_EQ(world.ShownText("Screen/PanelNuevosLogros/Logro1/Label_Logro"),
            platform::Localization::Current().Get("Logro_GanarPartido"));
  EXPECT_EQ(first.FindChild("Sprite_Medalla")->GetComponent<platform::UISprite>()->SpriteName(),
            "LogrosColor");
  record();
  const double start = platform::Time::Elapsed();
  while (platform::Time::Elapsed() - start < 1.0) {
    world.Frame();
    record();
  }
  // Added one second in, while the first banner is still showing. It has to join the end of the
  // queue without cutting in.
  logros->SumarEtapa(4);
  // Four banners of about two seconds need some eight, so 14 seconds also leaves time to catch one
  // that comes back.
  while (platform::Time::Elapsed() - start < 14.0) {
    world.Frame();
    record();
  }

  ASSERT_EQ(seen.size(), 4u);
  const char* order[] = {"Logro1", "Logro2", "Logro3", "Logro4"};
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].name, order[i]);
    // Times are sampled once a frame, hence the tolerance.
    EXPECT_NEAR(seen[i].to - seen[i].from, LogrosGUI::kSegundosBanner, 0.05) << seen[i].name;
  }
  // The manager's list and the screen's own queue must both be empty at the end, or a later
  // achievement would bring old banners back.
  EXPECT_TRUE(logros->lNuevosLogros.empty());
  EXPECT_TRUE(gui->bAnimTerminated);
  EXPECT_TRUE(gui->lNuevosLogrosTemp.empty());
}

TEST_F(Banners, BadgesShowUntilTheLastRewardIsCollected) {
  gui->VerLogrosExclamacion();
  EXPECT_FALSE(gui->ExclamacionLogros->ActiveSelf());
  logros->SumarEtapas({{1, 1}, {2, 1}});
  EXPECT_TRUE(gui->ExclamacionLogros->ActiveSelf());
  EXPECT_TRUE(gui->ExclamacionLogrosMenu->ActiveSelf());
  ASSERT_TRUE(logros->RecolectarRecompensa(1));
  // Achievement 2 is still uncollected, so one reward taken is not enough to hide the badge.
  EXPECT_TRUE(gui->ExclamacionLogros->ActiveSelf());
  ASSERT_TRUE(logros->RecolectarRecompensa(2));
  EXPECT_FALSE(gui->ExclamacionLogros->ActiveSelf());
  EXPECT_FALSE(gui->ExclamacionLogrosMenu->ActiveSelf());
}

TEST_F(Banners, ARowShowsItsProgressAndMedal) {
  const platform::Color azul = gui->colorAzul, gris = gui->colorGris;
  const struct {
    const char* name;
    Logro logro;
    const char* etapas;
    // The medal's background is derived from the row's colour: multiplied by 1.2 while in
    // progress, divided by 1.2 once achieved. The division also touches alpha, giving 1 / 1.2 =
    // 0.83, while the lighter one keeps alpha at 1.
    platform::Color fondo, medallaFondo;
    const char* medalla;
  } cases[] = {
      {"in progress",
       Logro{5, "Logro_50Goles", 12, 50},
       "12/50",
       gris,
       {gris.r * 1.2f, gris.g * 1.2f, gris.b * 1.2f, 1.0f},
       "LogrosBN"},
      {"achieved",
       Logro{2, "Logro_Hattrick", 1, 1, true},
       "1/1",
       azul,
       {azul.r / 1.2f, azul.g / 1.2f, azul.b / 1.2f, 1.0f / 1.2f},
       "LogrosColor"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The row is made straight from the prefab and filled by FillLogro, so neither the queue nor
    // the manager's table takes part.
    platform::GameObject* row = platform::Resources::Current().Instantiate(gui->oPrefabLogrosNew, panel);
    ASSERT_NE(row, nullptr);
    gui->FillLogro(*row, c.logro);
    EXPECT_EQ(row->FindChild("Label_Etapa")->GetComponent<platform::UILabel>()->ShownText(), c.etapas);
    EXPECT_EQ(row->FindChild("Sprite_Fondo")->GetComponent<platform::UISprite>()->Tint(), c.fondo);
    const platform::Color shown =
        row->FindChild("Sprite_MedallaFondo")->GetComponent<platform::UISprite>()->Tint();
    EXPECT_NEAR(shown.r, c.medallaFondo.r, 1e-5);
    EXPECT_NEAR(shown.a, c.medallaFondo.a, 1e-5);
    EXPECT_EQ(row->FindChild("Sprite_Medalla")->GetComponent<platform::UISprite>()->SpriteName(), c.medalla);
    platform::Destroy(*row);
  }
}

TEST(MenuBanners, TheMenuShowsABannerOverEveryScreen) {
  MenuWorld menu;
  menu.LoadMenu();
  LogrosMNG& logros = menu.Logros();
  ASSERT_TRUE(logros.logrosGUI);
  const std::string parentPath = std::string(brivantix::MenuScene::kMainAnchor) + "/PanelNuevosLogros";
  platform::GameObject* parent = menu.world.GetEngine().Find(parentPath);
  ASSERT_NE(parent, nullptr);
  const int id = logros.dLogros.begin()->first;
  // The full maximum completes the achievement whatever its size, and the banner must exist as
  // soon as the call returns, with no frame run in between.
  logros.SumarEtapas({{id, logros.dLogros.Find(id)->maxEtapas}});
  platform::GameObject* banner = parent->FindChild(LogrosGUI::NombreBanner(id));
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->ActiveInHierarchy());
  const platform::Vector3 at = banner->GetTransform().Position();
  // The banner has to lie within 640 units of the centre sideways and 360 up or down, so being
  // active but out of view would fail.
  EXPECT_LT(std::abs(at.x), 640.0f);
  EXPECT_LT(std::abs(at.y), 360.0f);
  // The extra 0.1 second carries the clock past the end of the showing, after which the banner
  // must be gone.
  menu.world.RunFor(LogrosGUI::kSegundosBanner + 0.1);
  EXPECT_EQ(parent->FindChild(LogrosGUI::NombreBanner(id)), nullptr);
}

}  // namespace
