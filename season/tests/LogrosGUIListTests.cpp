// The achievements list in the real "Menu" scene: its order and share achieved, the look of each
// row's state, and collecting from it (paid once, the coin flight, a level-up, the badges).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/MenuScene.h"
#include "foundation/PlayerMNG.h"
#include "foundation/tests/MenuWorld.h"
#include "menus/NivelGUI.h"
#include "menus/PostPartidoGUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Text.h"
#include "platform/storage/Localization.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "season/Calendario.h"
#include "season/LogrosGUI.h"
#include "season/LogrosMNG.h"
#include "season/MonedasVuelo.h"

namespace {

using platform::GameObject;

constexpr const char* kTab = "UI Root/Camera/Anchor/Panel_Clasificacion/Tab4_Logros";
constexpr const char* kTabla = "UI Root/Camera/Anchor/Panel_Clasificacion/Tab4_Logros/Lista/Scroll/Tabla";
constexpr const char* kBotonLogros = "UI Root/Camera/Anchor/Panel_Clasificacion/2TabsFondo/BotonLogros";
constexpr const char* kBotonRanking = "UI Root/Camera/Anchor/Panel_Menu/Ranking";

// Works on the real menu with a loaded career. A test first sets achievement states with Pendiente
// and Recolectado, then calls Open, and from there reads or taps rows by their scene path.
class AchievementsList : public ::testing::Test {
 protected:
  void SetUp() override {
    player = &menu.LoadCareer();
    logros = &menu.Logros();
    ASSERT_NE(Calendario::Instance(), nullptr);
    Calendario::Instance()->CreateCalendario("ESP");
    // A career with nothing achieved; each test sets what it needs.
    for (auto& [id, logro] : logros->dLogros)
      logro = Logro{id, logro.descripcion, 0, logro.maxEtapas, false, 0, 0, logro.level};
    // This list is kept beside the table, so zeroing the table alone would leave any entries of
    // the loaded career in it.
    logros->dLogrosCompletados.clear();
    ids.clear();
    for (const auto& [id, logro] : logros->dLogros) ids.push_back(id);
    // The percentages and row indexes in the tests rest on this number. If achievements are added
    // or removed, 10 of 87 and the last index, 86, have to be worked out again. A failed ASSERT in
    // SetUp also keeps the test body from running.
    ASSERT_EQ(ids.size(), 87u);
    gui = menu.world.GetEngine()
              .Find(brivantix::MenuScene::kMainAnchor)
              ->GetComponentInChildren<LogrosGUI>(true);
    ASSERT_NE(gui, nullptr);
  }

  // The bottom bar's ranking tab, then the achievements tab of the statistics panel.
  void Open() {
    // A failing ASSERT in here leaves Open but not the test that called it, so later failures in
    // that test may simply follow from a tap that did not land.
    ASSERT_TRUE(menu.world.Tap("UI Root/Camera/Anchor/Panel_Menu/Ranking"));
    menu.world.RunFor(1.5);
    ASSERT_TRUE(menu.world.Tap("UI Root/Camera/Anchor/Panel_Clasificacion/2TabsFondo/BotonLogros"));
    gui->LoadData();
    menu.world.Frame();
    const GameObject* tab = menu.world.GetEngine().Find(kTab);
    ASSERT_TRUE(tab && tab->ActiveInHierarchy());
  }
  // Goes through the manager with the full maximum, so the achievement is completed the way play
  // would complete it and waits with its reward uncollected.
  void Pendiente(int id) { logros->SumarEtapas({{id, logros->dLogros.Find(id)->maxEtapas}}); }
  // Writes the final state straight into the entry. No reward is paid, so coins, energy and
  // experience stay as they were.
  void Recolectado(int id) {
    Logro& logro = *logros->dLogros.Find(id);
    logro.curEtapas = logro.maxEtapas;
    logro.conseguido = logro.recolectado = true;
  }
  // The first achievement whose reward tier passes the test.
  int ConNivel(bool coins) const {
    // Level 1 pays energy and level 2 upwards pays coins, the amount being the wage times level
    // minus one. Returns -1 when no achievement has the wanted kind, which callers check where it
    // matters.
    for (const auto& [id, logro] : logros->dLogros) {
      if ((logro.level >= 2) == coins) return id;
    }
    return -1;
  }
  std::vector<std::string> Filas() {
    std::vector<std::string> names;
    // Rows on their way out still count as children until the engine removes them. Without the
    // filter a reload could list old and new rows together.
    for (const GameObject* row : menu.world.GetEngine().Find(kTabla)->Children()) {
      if (!row->IsBeingDestroyed()) names.push_back(row->Name());
    }
    return names;
  }
  static std::string Fila(int id) { return std::string(kTabla) + "/" + LogrosGUI::NombreBanner(id); }
  // Hidden ones included, which path lookups skip.
  GameObject* Hijo(int id, const char* child) {
    const GameObject* row = menu.world.GetEngine().Find(Fila(id));
    return row ? row->FindChild(child, true) : nullptr;
  }
  GameObject* Badge(const char* parent, const char* name) {
    const GameObject* holder = menu.world.GetEngine().Find(parent);
    return holder ? holder->FindChild(name, true) : nullptr;
  }
  bool Recolectar(int id) { return menu.world.Tap(Fila(id) + "/btn_Recolet"); }
  // Finds the coin effect by its component among the live children of the tab's background. It
  // gives null once the effect is gone or being destroyed, and needs the scene's tab to exist.
  GameObject* Vuelo() {
    const GameObject* fondo = menu.world.GetEngine().Find(std::string(kTab) + "/Background");
    for (GameObject* child : fondo->Children()) {
      if (!child->IsBeingDestroyed() && child->GetComponent<MonedasVuelo>()) return child;
    }
    return nullptr;
  }
  // Looks the key up in the current language, so the expected text does not depend on which
  // language is loaded.
  static std::string Texto(const char* key) { return platform::Localization::Current().Get(key); }

  MenuWorld menu;
  PlayerMNG* player = nullptr;
  LogrosMNG* logros = nullptr;
  LogrosGUI* gui = nullptr;
  std::vector<int> ids;  // in definition order
};

TEST_F(AchievementsList, PendingRowsFirstThenTheRestEachInDefinitionOrderAndTheShareAchieved) {
  // Made pending out of order; ten achieved in all, 10 / 87 = 11.49 %.
  for (const std::size_t i : {40u, 3u, 70u}) Pendiente(ids[i]);
  // Seven collected and three pending make the ten achieved: a pending reward already counts
  // towards the share.
  for (const std::size_t i : {0u, 10u, 20u, 30u, 50u, 60u, 86u}) Recolectado(ids[i]);
  Open();

  std::vector<std::string> expected;
  for (const std::size_t i : {3u, 40u, 70u}) expected.push_back(LogrosGUI::NombreBanner(ids[i]));
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // Collected rows get no place of their own. They stay mixed with the unfinished ones in
    // definition order.
    if (i != 3 && i != 40 && i != 70) expected.push_back(LogrosGUI::NombreBanner(ids[i]));
  }
  EXPECT_EQ(Filas(), expected);
  EXPECT_EQ(menu.world.ShownText(std::string(kTab) + "/Label_Logro"), "11%");
  EXPECT_TRUE(menu.world.OverflowingLabels(*menu.world.GetEngine().Find(kTab)).empty());

  // Opening again shows what changed meanwhile, once.
  Pendiente(ids[5]);
  gui->LoadData();
  menu.world.Frame();
  // Still 87 rows: the second load replaces the list and does not append to it.
  EXPECT_EQ(Filas().size(), 87u);
  // Index 5 falls between the pending 3 and 40, so its row is now second.
  EXPECT_EQ(Filas()[1], LogrosGUI::NombreBanner(ids[5]));
  EXPECT_TRUE(Hijo(ids[5], "btn_Recolet")->ActiveSelf());
  // 11 of 87 is 12.64 %, which rounds to 13.
  EXPECT_EQ(menu.world.ShownText(std::string(kTab) + "/Label_Logro"), "13%");
}

TEST(AchievementsShare, WholePercentHalvesToEven) {
  EXPECT_EQ(LogrosGUI::Porcentaje(10, 87), "11%");
  EXPECT_EQ(LogrosGUI::Porcentaje(1, 8), "12%");  // 12.5
  EXPECT_EQ(LogrosGUI::Porcentaje(3, 8), "38%");  // 37.5
  EXPECT_EQ(LogrosGUI::Porcentaje(87, 87), "100%");
  // An empty table gives 0% instead of dividing by zero.
  EXPECT_EQ(LogrosGUI::Porcentaje(0, 0), "0%");
}

TEST_F(AchievementsList, EachRowShowsItsStateAndReward) {
  const int energia = ConNivel(false), monedas = ConNivel(true);
  ASSERT_GE(energia, 0);
  ASSERT_GE(monedas, 0);
  const int enCurso = ids[60], conseguido = ids[61], recolectado = ids[62];
  // One stage short of the maximum, the closest an achievement can be without being achieved. With
  // a maximum of 1 that is 0 stages.
  logros->dLogros.Find(enCurso)->curEtapas = logros->dLogros.Find(enCurso)->maxEtapas - 1;
  Pendiente(conseguido);
  Pendiente(energia);
  Pendiente(monedas);
  Recolectado(recolectado);
  Open();

  const struct {
    const char* name;
    int id;
    // The first three columns are whether the button is visible, whether it can be clicked and
    // whether the reward box shows. A row in progress merely hides its button, which stays
    // clickable underneath; a collected row shows the button but disables it and hides the box.
    bool boton, clicable, recompensa;
    const char* texto;
    platform::Color fondo, caja;
  } cases[] = {
      {"in progress", enCurso, false, true, true, LogrosGUI::kRecolectar, gui->colorGris,
       gui->colorGrisOscuro},
      {"achieved", conseguido, true, true, true, LogrosGUI::kRecolectar, gui->colorAzul,
       gui->colorAzulOscuro},
      {"collected", recolectado, true, false, false, LogrosGUI::kCompletado, gui->colorCompletado,
       gui->colorAzulOscuro},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Logro& logro = *logros->dLogros.Find(c.id);
    GameObject* boton = Hijo(c.id, "btn_Recolet");
    ASSERT_NE(boton, nullptr);
    EXPECT_EQ(boton->ActiveSelf(), c.boton);
    EXPECT_EQ(boton->GetComponent<platform::UIButton>()->Interactable(), c.clicable);
    EXPECT_EQ(boton->FindChild("Label_Recolectar", true)->GetComponent<platform::UILabel>()->ShownText(),
              Texto(c.texto));
    EXPECT_EQ(Hijo(c.id, "Sprite_Fondo")->GetComponent<platform::UISprite>()->Tint(), c.fondo);
    GameObject* caja = Hijo(c.id, "Sprite_FondoRecompensa");
    EXPECT_EQ(caja->ActiveSelf(), c.recompensa);
    EXPECT_EQ(caja->GetComponent<platform::UISprite>()->Tint(), c.caja);
    // An achieved row shows its maximum on both sides, such as 1/1, whatever the stage count
    // holds.
    const std::string etapas =
        platform::text::FormatInt(logro.conseguido ? logro.maxEtapas : logro.curEtapas) + "/" +
        platform::text::FormatInt(logro.maxEtapas);
    EXPECT_EQ(menu.world.ShownText(Fila(c.id) + "/Label_Etapa"), etapas);
    EXPECT_EQ(Hijo(c.id, "Sprite_Medalla")->GetComponent<platform::UISprite>()->SpriteName(),
              logro.conseguido ? "LogrosColor" : "LogrosBN");
  }
  const Logro& parcial = *logros->dLogros.Find(enCurso);
  EXPECT_FLOAT_EQ(Hijo(enCurso, "BarraEtapas/Relleno")->GetComponent<platform::UISprite>()->FillAmount(),
                  static_cast<float>(parcial.curEtapas) / static_cast<float>(parcial.maxEtapas));
  // Coin rewards scale with the player's wage, so the expected amount is worked out from it: level
  // 2 pays one wage, level 3 pays two. Energy rewards are a flat 5.
  const int sueldo = player->getSueldo();
  const struct {
    const char* name;
    int id;
    bool moneda;
    int cantidad;
  } rewards[] = {
      {"energy", energia, false, 5},
      {"coins", monedas, true, sueldo * (logros->dLogros.Find(monedas)->level - 1)},
  };
  for (const auto& r : rewards) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(Hijo(r.id, "Sprite_FondoRecompensa/Moneda")->ActiveSelf(), r.moneda);
    EXPECT_EQ(Hijo(r.id, "Sprite_FondoRecompensa/Energia")->ActiveSelf(), !r.moneda);
    EXPECT_EQ(menu.world.ShownText(Fila(r.id) + "/Sprite_FondoRecompensa/Label_coins"),
              platform::text::FormatInt(r.cantidad));
    EXPECT_EQ(menu.world.ShownText(Fila(r.id) + "/Sprite_FondoRecompensa/Label_xperiencia"),
              platform::text::FormatInt(logros->GetRecompensaExp(r.id)));
  }
}

TEST_F(AchievementsList, ACoinRewardIsPaidOnceAndItsCoinsFlyToTheTopBar) {
  const int id = ConNivel(true);
  Pendiente(id);
  Open();
  const int antes = player->Coins;
  // Read before collecting, so the payment is compared with what was on offer.
  const int premio = logros->GetRecompensaCoins(id);
  ASSERT_GT(premio, 0);

  ASSERT_TRUE(Recolectar(id));
  EXPECT_EQ(player->Coins, antes + premio);
  EXPECT_EQ(menu.world.ShownText(Fila(id) + "/btn_Recolet/Label_Recolectar"), Texto(LogrosGUI::kCompletado));
  EXPECT_FALSE(Hijo(id, "Sprite_FondoRecompensa")->ActiveSelf());
  EXPECT_FALSE(Hijo(id, "btn_Recolet")->GetComponent<platform::UIButton>()->Interactable());

  GameObject* vuelo = Vuelo();
  ASSERT_NE(vuelo, nullptr);
  EXPECT_TRUE(vuelo->GetComponent<MonedasVuelo>()->Lanzado());
  // The handle turns false once the object is destroyed, which lets the end of the test ask about
  // the effect without touching a dead pointer.
  const platform::Handle<GameObject> efecto(vuelo);
  const GameObject* moneda = vuelo->FindChild("Moneda1");
  const platform::Vector3 destino = gui->MonedaTopMenu->GetTransform().Position();
  menu.world.RunFor(0.3);
  const float lejos = (moneda->GetTransform().Position() - destino).Magnitude();
  menu.world.RunFor(0.4);
  // Between 0.3 and 0.7 seconds the first coin must more than halve its distance to the top bar's
  // coin. That proves the flight heads there without fixing its exact path.
  EXPECT_LT((moneda->GetTransform().Position() - destino).Magnitude(), lejos * 0.5f);

  // A second tap, and a second call, pay nothing.
  Recolectar(id);
  // Calling the handler directly goes round the disabled button, so the refusal has to come from
  // the collecting code itself.
  EXPECT_FALSE(gui->OnRecolectClick(id));
  EXPECT_EQ(player->Coins, antes + premio);
  menu.world.RunFor(1.5);
  // By now 2.2 seconds have passed since the tap, and the effect must have removed itself.
  EXPECT_FALSE(efecto);
}

TEST_F(AchievementsList, AnEnergyRewardShowsNoCoinFlight) {
  const int id = ConNivel(false);
  Pendiente(id);
  player->fEnergy = 50.0f;
  Open();
  const int monedas = player->Coins;

  ASSERT_TRUE(Recolectar(id));
  EXPECT_FLOAT_EQ(player->fEnergy, 55.0f);
  EXPECT_EQ(player->Coins, monedas);
  // Either outcome is accepted: no effect object at all, or one that was never launched and keeps
  // its coins hidden.
  if (GameObject* vuelo = Vuelo()) {
    EXPECT_FALSE(vuelo->GetComponent<MonedasVuelo>()->Lanzado());
    for (const GameObject* coin : vuelo->Children()) EXPECT_FALSE(coin->ActiveSelf()) << coin->Name();
  }
  menu.world.RunFor(1.0);
  EXPECT_EQ(Vuelo(), nullptr);
}

TEST_F(AchievementsList, ARewardThatCompletesALevelOpensTheLevelUpPanel) {
  const int id = ConNivel(true);
  Pendiente(id);
  Open();
  ASSERT_GE(logros->GetRecompensaExp(id), 1);
  // One point short of the next level, so any reward of at least 1, checked just above, completes
  // it.
  player->CurExp = player->MaxExp - 1;
  const int nivel = player->Level;

  ASSERT_TRUE(Recolectar(id));
  EXPECT_EQ(player->Level, nivel + 1);
  auto* panel =
      menu.world.GetEngine().Find(brivantix::MenuScene::kPopupAnchor)->GetComponentInChildren<NivelGUI>(true);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsOpen());
  auto* resultados = menu.world.GetEngine()
                         .Find(brivantix::MenuScene::kMainAnchor)
                         ->GetComponentInChildren<PostPartidoGUI>(true);
  // The level-up opened straight from the list, so nothing may be left flagged for the results
  // screen.
  EXPECT_FALSE(resultados->bLanzarNivel);
}

TEST_F(AchievementsList, TheBadgesHideAfterTheLastCollect) {
  // Energy rewards: a coin reward could achieve one of the coin-balance achievements.
  std::vector<int> energia;
  for (const auto& [id, logro] : logros->dLogros) {
    // Two pending rewards are needed: the badges must survive the first collect and go with the
    // second.
    if (logro.level == 1) energia.push_back(id);
  }
  ASSERT_GE(energia.size(), 2u);
  const int a = energia[0], b = energia[1];
  Pendiente(a);
  Pendiente(b);
  Open();
  GameObject* badge = Badge(kBotonLogros, "ExclamacionLogros");
  ASSERT_NE(badge, nullptr);
  GameObject* badgeMenu = Badge(kBotonRanking, "ExclamacionLogrosMenu");
  ASSERT_NE(badgeMenu, nullptr);
  EXPECT_TRUE(badge->ActiveSelf());
  EXPECT_TRUE(badgeMenu->ActiveSelf());

  ASSERT_TRUE(Recolectar(a));
  EXPECT_TRUE(badge->ActiveSelf());
  EXPECT_TRUE(badgeMenu->ActiveSelf());
  ASSERT_TRUE(Recolectar(b));
  EXPECT_FALSE(badge->ActiveSelf());
  EXPECT_FALSE(badgeMenu->ActiveSelf());
}

}  // namespace
