// The home screen in the real "Menu" scene on a saved career: what each widget shows for a table of
// careers, the call-up and gauge edges, the equipment and drink slots, the comparison panel, the
// glide of the animated refresh and the full-form achievement.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "foundation/Data.h"
#include "foundation/MenuScene.h"
#include "foundation/tests/MenuWorld.h"
#include "match/DificultyMNG.h"
#include "menus/HomeGUI.h"
#include "menus/MenuGUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/storage/Localization.h"
#include "platform/ui/UIHitBox.h"
#include "platform/ui/UIPanel.h"
#include "season/Calendario.h"
#include "shop/StoreGUI.h"

namespace {

std::string T(std::string_view key) { return platform::Localization::Current().Get(key); }

// Cases set the career through menu, call LoadData or LoadDataAnimated on home and then read its
// widgets. The plain reload puts the bars straight on their targets; the animated one moves them
// there over later frames, with bAnimations true meanwhile.
class HomeScreen : public ::testing::Test {
 protected:
  // A saved career of Spain with its calendar, opened on the home screen once its first glide ended.
  void SetUp() override {
    // Written before the first load, so the scene comes up with this career.
    MenuWorld::Folder().Write("/PlayerStats.txt", "100,1,0,120,100,Luis,ESP,100,Normal\n");
    menu.LoadMenu();
    // The calendar is made and saved once the first load has provided its instance. The scene is
    // then loaded a second time, so home opens on stored data.
    Calendario::Instance()->CreateCalendario("ESP");
    Calendario::Instance()->SaveData();
    MenuWorld::Prefs().SetString("EquipoSeleccionado", "true");
    menu.world.LoadScene(brivantix::MenuScene::kName, false);
    menu.world.Frame();
    // Looked up after the second load, so the pointers belong to the scene on screen.
    anchor = platform::GameObject::Find(brivantix::MenuScene::kMainAnchor);
    ASSERT_NE(anchor, nullptr);
    home = anchor->GetComponentInChildren<HomeGUI>(true);
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->GetGameObject().ActiveInHierarchy()) << "a saved career opens on home";
    // The first glide ends about 1.8 s after it starts, so 2.5 s leaves it finished. One still
    // running would disturb the values the cases read.
    menu.world.RunFor(2.5);
    ASSERT_FALSE(home->bAnimations) << "the first appearance's glide has ended";
  }

  // The career's numbers; the reload after it is a plain one.
  void Career(int energy, int level, int form, float coach) {
    PlayerMNG& player = *menu.Player();
    // UpdateEnergy takes a change, not a new value: going from 100 to 57 passes -43.
    player.UpdateEnergy(static_cast<float>(energy) - player.fEnergy);
    player.Level = level;
    auto& skills = menu.Habilidades();
    // Giving the three skills one value makes the form equal to it: 70 in each shows as 70%.
    skills.potencia = skills.tecnica = skills.tirosLibres = static_cast<float>(form);
    menu.Relaciones().entrenador = coach;
  }
  static std::string Text(const platform::Handle<platform::UILabel>& label) { return label->Text(); }
  static float Fill(const platform::Handle<platform::UISprite>& sprite) { return sprite->FillAmount(); }
  // The slot's picture is on the sprite the button targets, so that is where its name is read.
  static std::string Sprite(const platform::Handle<platform::UIButton>& button) {
    return button->SpriteTarget()->SpriteName();
  }
  static std::string Path(const char* rest) {
    return std::string(brivantix::MenuScene::kMainAnchor) + "/Panel_4Home/" + rest;
  }

  MenuWorld menu;
  platform::GameObject* anchor = nullptr;
  HomeGUI* home = nullptr;
};

// ---- What the widgets show ----

TEST_F(HomeScreen, EachCareerStateShowsItsNumbersTextsAndColours) {
  // The bar goes from blue through green to red as energy falls: the rows with 100 and 80 expect
  // blue, 57 green and 10 red.
  const auto azul = platform::Color::Rgb(28, 179, 224), verde = platform::Color::Rgb(91, 181, 1),
             rojo = platform::Color::Rgb(217, 65, 65);
  const struct {
    const char* name;
    int energy, level, form;
    float coach;
    // Hands out the row's equipment; a null function leaves the career with no pieces.
    std::function<void(MenuWorld&)> goods;
    const char* forma;
    const char* equipo;
    const char* energia;
    platform::Color barra;
    // Overall strength is (form + 5 * level + kit) / 3, rounded: level 12, form 70 and kit 16 give
    // (70 + 60 + 16) / 3 = 48.67, shown as 49. It is not a percentage: the level 50 row reaches
    // (100 + 250 + 100) / 3 = 150.
    const char* fuerza;
    // Fills of the level, training and kit bars, each one including those before it. Level adds
    // 0.0066 a level, training 0.34 times the form and kit 0.33 times the kit. For level 12, form
    // 70 and kit 16: 12 * 0.0066 = 0.0792, plus 0.34 * 0.70 = 0.3172, plus 0.33 * 0.16 = 0.37.
    std::array<float, 3> segmentos;
    std::string convocatoria;
  } cases[] = {
      {"new career",
       100,
       1,
       0,
       50.0f,
       nullptr,
       "0%",
       "0%",
       "100%",
       azul,
       "2",
       {0.0066f, 0.0066f, 0.0066f},
       T("1stteam")},
      {"mid-career with goods",
       57,
       12,
       70,
       50.0f,
       [](MenuWorld& m) {
         m.Items().RegaloItem("Botas L3");
         m.Items().RegaloItem("Espin L2");
       },
       "70%",
       "16%",
       "57%",
       verde,
       "49",
       {0.0792f, 0.3172f, 0.37f},
       T("1stteam")},
      {"level 50 in full form and kit",
       100,
       50,
       100,
       50.0f,
       [](MenuWorld& m) {
         // The three level 7 pieces bring the kit to 100%, which together with level 50 and full
         // form fills the last bar: 0.33 + 0.34 + 0.33 = 1.
         for (const char* key : {"Botas L7", "Espin L7", "Muneq L7"}) m.Items().RegaloItem(key);
       },
       "100%",
       "100%",
       "100%",
       azul,
       "150",
       {0.33f, 0.67f, 1.0f},
       T("1stteam")},
      {"exhausted",
       10,
       8,
       40,
       50.0f,
       nullptr,
       "40%",
       "0%",
       "10%",
       rojo,
       "27",
       {0.0528f, 0.1888f, 0.1888f},
       T("notpicked") + " - " + T("lowenergy")},
      {"not called up",
       80,
       8,
       40,
       5.0f,
       nullptr,
       "40%",
       "0%",
       "80%",
       azul,
       "27",
       {0.0528f, 0.1888f, 0.1888f},
       T("notpicked") + " - " + T("poorform")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one career, so pieces from an earlier row have to go first; otherwise the
    // rows after the full kit would not show 0%.
    menu.Items().ResetData();
    Career(c.energy, c.level, c.form, c.coach);
    if (c.goods) c.goods(menu);
    // The plain reload sets the widgets at once, so the checks follow without running a frame.
    home->LoadData();
    EXPECT_EQ(Text(home->LabelEntrenamiento), c.forma);
    EXPECT_EQ(Text(home->LabelEquipamiento), c.equipo);
    EXPECT_FLOAT_EQ(Fill(home->RadialEntrenamiento), static_cast<float>(c.form) / 100.0f);
    EXPECT_EQ(Text(home->LabelEnergia), c.energia);
    EXPECT_EQ(home->EnergiaBar->Tint(), c.barra);
    EXPECT_EQ(Text(home->LabeliLevel), std::to_string(c.level));
    EXPECT_EQ(Text(home->FuerzaLabel), c.fuerza);
    EXPECT_NEAR(Fill(home->FuerzaNivelBar), c.segmentos[0], 1e-4);
    EXPECT_NEAR(Fill(home->FuerzaEntrenamientoBar), c.segmentos[1], 1e-4);
    EXPECT_NEAR(Fill(home->FuerzaEquipamientoBar), c.segmentos[2], 1e-4);
    EXPECT_EQ(Text(home->LabelEntrenador), c.convocatoria);
  }
}

// The expected teams come from the calendar's fixture passed through EquipoMostrado, so the case
// follows whichever match is next. Flags go by the team's id, names by its localized tla.
TEST_F(HomeScreen, TheFixtureShowsBothDisplaySidesWithFlagsNamesAndTheStage) {
  home->LoadData();
  const Calendario& calendario = *Calendario::Instance();
  Data& data = *menu.world.Find<Data>("/Managers");
  const Equipo& local = data.EquipoMostrado(*calendario.EquipoLocal());
  const Equipo& visitante = data.EquipoMostrado(*calendario.EquipoVisitante());
  EXPECT_EQ(home->SpriteLocalFlag->SpriteName(), local.id);
  EXPECT_EQ(home->SpriteVisitanteFlag->SpriteName(), visitante.id);
  EXPECT_EQ(Text(home->LabelLocalTeam), T(local.tla));
  EXPECT_EQ(Text(home->LabelInvitadoTeam), T(visitante.tla));
  // A friendly belongs to no group, so its stage text is asked for without one.
  const std::string grupo = calendario.IsAmistoso() ? "" : calendario.IdGrupo();
  EXPECT_EQ(Text(home->LabelTituloMarcador), T("nextmatchM") + " - " + data.DescriptionOfStage(grupo));
}

// Neighbouring energies pin down where a rule changes. At 50 energy is no longer the reason, so
// the second row needs an unhappy coach to remain a substitute. From 30 to 29 just the bar
// changes, to red. At 24 the player is not picked, and the panel, the buttons and the bar are red.
TEST_F(HomeScreen, CallUpReasonsAndEnergyBarColoursAtTheirEdges) {
  const auto azul = platform::Color::Rgb(28, 179, 224), verde = platform::Color::Rgb(91, 181, 1),
             rojo = platform::Color::Rgb(217, 65, 65), naranja = platform::Color::Rgb(223, 141, 0);
  const struct {
    int energy;
    float coach;
    std::string text;
    // Panel and play buttons share a colour in these rows except for the starter, who gets a blue
    // panel and green buttons.
    platform::Color panel, play, bar;
  } cases[] = {
      {49, 50.0f, T("subtitute") + " - " + T("lowenergy"), naranja, naranja, verde},
      {50, 20.0f, T("subtitute") + " - " + T("bossunhappy"), naranja, naranja, verde},
      {60, 50.0f, T("1stteam"), azul, verde, azul},
      {30, 50.0f, T("subtitute") + " - " + T("lowenergy"), naranja, naranja, verde},
      {29, 50.0f, T("subtitute") + " - " + T("lowenergy"), naranja, naranja, rojo},
      {24, 50.0f, T("notpicked") + " - " + T("lowenergy"), rojo, rojo, rojo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.energy);
    Career(c.energy, 5, 50, c.coach);
    home->LoadData();
    EXPECT_EQ(Text(home->LabelEntrenador), c.text);
    EXPECT_EQ(home->EntrenadorPanel->Tint(), c.panel);
    EXPECT_EQ(home->BotonPlay01->Tint(), c.play);
    EXPECT_EQ(home->BotonPlay02->Tint(), c.play);
    EXPECT_EQ(home->EnergiaBar->Tint(), c.bar);
  }
}

TEST_F(HomeScreen, WornPiecesShowTheirPicturesCountsAndLevels) {
  // The colour markup wraps just the number: a level 4 piece gives the level word, two spaces and
  // a coloured 4, closed by [-].
  const std::string nivel = T("level") + "  [ff61ff]";
  // The pop is an effect object under the button, so its active flag tells whether the last load
  // started it.
  auto effect = [](const platform::Handle<platform::UIButton>& button) {
    return button->GetGameObject().FindChild(HomeGUI::kEffect, true)->ActiveSelf();
  };
  home->LoadData();
  EXPECT_EQ(Sprite(home->ButtonBotas), "BotasSlot");
  EXPECT_EQ(Text(home->LabelItem1_Level), nivel + "0[-]") << "an empty slot shows the level text with 0";
  EXPECT_EQ(home->SpriteItem1_Rest->Tint(), home->colorRojo);
  EXPECT_FALSE(effect(home->ButtonBotas));

  menu.Items().RegaloItem("Espin L4");
  home->LoadData();
  EXPECT_EQ(Sprite(home->ButtonEspi), "Espinilleras30Estrellas");
  EXPECT_TRUE(effect(home->ButtonEspi)) << "a new piece pops";
  EXPECT_EQ(Text(home->LabelItem2_Rest), "3");
  EXPECT_EQ(Text(home->LabelItem2_Level), nivel + "4[-]");
  EXPECT_EQ(home->SpriteItem2_Rest->Tint(), home->colorVerde);
  home->LoadData();
  EXPECT_FALSE(effect(home->ButtonEspi)) << "the same piece does not pop again";

  // The exclusive boots are permanent: no matchdays box; a permanent shin guard keeps its box.
  menu.Items().RegaloItem("BotasHalloween");
  // A durMax of -1 makes the piece permanent.
  menu.Items().dItems().Find("Espin L4")->durMax = -1;
  home->LoadData();
  EXPECT_EQ(Sprite(home->ButtonBotas), "Item_Boots_08");
  EXPECT_EQ(Text(home->LabelItem1_Level), T("Exclusivo"));
  // The box is the label's parent, so the flag is read there and not on the label.
  EXPECT_FALSE(home->LabelItem1_Rest->GetGameObject().Parent()->ActiveSelf());
  EXPECT_TRUE(home->LabelItem2_Rest->GetGameObject().Parent()->ActiveSelf());
}

// Home slots run opposite to the quick slots: 4 - k pairs home 1 with quick 3, home 2 with quick 2
// and home 3 with quick 1.
TEST_F(HomeScreen, HomeDrinkSlotKShowsAndDrinksQuickSlotFourMinusK) {
  BebidasMNG& bebidas = menu.Bebidas();
  // Gives two EngMax, one EngRel and two EngHab. EngRel is put in no quick slot, so owning it must
  // not bring it onto home.
  for (const char* key : {"EngMax", "EngMax", "EngRel", "EngHab", "EngHab"}) bebidas.RegaloLata(key);
  bebidas.sSlot1 = "EngMax";
  bebidas.sSlot2 = "";
  bebidas.sSlot3 = "EngHab";
  // Energy of 40 leaves room for the drink to raise it.
  Career(40, 5, 50, 50.0f);
  home->LoadData();
  EXPECT_EQ(Sprite(home->ButtonLata1), "Energy100+habilidad");
  EXPECT_EQ(Text(home->LabelBebida1_name), T("nrghability"));
  EXPECT_EQ(Text(home->LabelBebida1_Rest), "2");
  EXPECT_EQ(home->SpirteBebida1_Rest->Tint(), home->colorVerde);
  EXPECT_EQ(Sprite(home->ButtonLata2), "LataSlot");
  EXPECT_EQ(Text(home->LabelBebida2_name), "");
  EXPECT_EQ(home->SpirteBebida2_Rest->Tint(), home->colorRojo);
  EXPECT_EQ(Sprite(home->ButtonLata3), "EngMax");

  ASSERT_TRUE(menu.world.Tap(Path("TarjetaBebidas/ButtonLata1")));
  EXPECT_EQ(bebidas.dBebidas().Find("EngHab")->iCantidad, 1) << "home slot 1 drinks quick slot 3";
  // Still 2: the tap takes from EngHab, whose stock goes from 2 to 1, and leaves the other slot's
  // drink alone.
  EXPECT_EQ(bebidas.dBebidas().Find("EngMax")->iCantidad, 2);
  EXPECT_GT(menu.Player()->CurEnergy, 40);
  EXPECT_TRUE(home->bAnimations) << "the drink glides the bars";
}

TEST_F(HomeScreen, TrainerAndAgentBoxesShowTheHireOrLeadToTheShopsAgentFilter) {
  // The case puts the shop component on its panel itself, so the clicks below have a store whose
  // tab and filter can be read back.
  auto& store = anchor->FindChild("Panel_Tienda", true)->AddComponent<StoreGUI>();
  home->LoadData();
  EXPECT_EQ(Text(home->Trainer), T("gettrainer"));
  EXPECT_EQ(Text(home->TrainerRest), "0");
  EXPECT_EQ(home->TrainerRestSprite->Tint(), home->colorRojo);
  EXPECT_EQ(Text(home->AgenteLabel), T("Agente_Contrato"));
  // With no agent hired the click goes to the shop: items tab, filter for agents and trainers, and
  // the shop marked in the menu bar.
  home->OnAgenteClick();
  EXPECT_EQ(store.sCurrentTab, StoreGUI::kItemsTab);
  EXPECT_EQ(store.currentItemsFilter, ItemsFilter::AgentesYEntrenadores);
  EXPECT_TRUE(anchor->GetComponent<MenuGUI>()->Marcado(MenuGUI::kTienda));

  // The numbers given with the hires, 5 and 7, are what the boxes show as remaining.
  menu.Entrenador().RegalarEntrenador("TrainAmateur", 5);
  menu.Agente().RegalarAgente("amt_coach", 7);
  home->LoadData();
  EXPECT_EQ(Text(home->Trainer), T("amateurtrainer"));
  EXPECT_EQ(Text(home->TrainerRest), "5");
  EXPECT_EQ(home->TrainerRestSprite->Tint(), home->colorVerde);
  // Reads one property line of a box. The lines carry the localized name of a bonus followed by
  // its percentage.
  auto prop = [](const platform::Handle<platform::GameObject>& box, const char* line) {
    return box->FindChild(line, true)->GetComponent<platform::UILabel>()->Text();
  };
  EXPECT_EQ(prop(home->PanelEntrenador, "Label_1Prop"), T("Tienda_RecuperacionNRG") + "10%");
  EXPECT_EQ(prop(home->PanelEntrenador, "Label_2Prop"), T("Tienda_EntrenamientoNRG") + "5%");
  EXPECT_EQ(Text(home->AgenteLabel), T("Agente_Amateur"));
  EXPECT_EQ(Text(home->AgenteRestLabel), "7");
  EXPECT_EQ(prop(home->PanelAgente, "Label_3Prop"), T("Tienda_Patrocinio") + "10%");
  // With a trainer hired the click brings up the details, which are shown through the panel's
  // alpha.
  home->OnTrainerClick();
  EXPECT_EQ(home->PanelEntrenador->GetComponent<platform::UIPanel>()->Alpha(), 1.0f)
      << "the detail box shows";
}

TEST_F(HomeScreen, AFreeEquipmentSlotLeadsToItsFilterAndAWornOneShowsItsTooltip) {
  auto& store = anchor->FindChild("Panel_Tienda", true)->AddComponent<StoreGUI>();
  home->LoadData();
  // No shin guards are worn at this point, so the click leads to the shop filter for them.
  home->OnEspiClick();
  EXPECT_EQ(store.currentItemsFilter, ItemsFilter::Espinilleras);
  menu.Items().RegaloItem("Muneq L2");
  home->LoadData();
  home->OnGYMClick();
  // The tooltip sits beside the button and not under it, so it is found through their shared
  // parent.
  platform::GameObject& tooltip =
      *home->ButtonMedias->GetGameObject().Parent()->FindChild("ToolTipGym", true);
  auto line = [&tooltip](const char* name) {
    return tooltip.FindChild(name, true)->GetComponent<platform::UILabel>()->Text();
  };
  EXPECT_EQ(line("Label_1Prop"), T("Tienda_Equipamiento"));
  // A level 2 wristband adds 6 to the kit.
  EXPECT_EQ(line("Label_2Prop"), "6");
  EXPECT_EQ(tooltip.GetComponent<platform::UIPanel>()->Alpha(), 1.0f);
}

TEST_F(HomeScreen, TheLadderMarksThePassedCategoriesAndTheCurrentOne) {
  // Called for its effect, as the result is dropped: the ladder is then expected with two
  // categories passed.
  menu.Player()->getCategoria(2);
  home->LoadData();
  platform::GameObject& steps = *home->ContainerCategorySteps;
  // Steps 1 and 2 are completed, 3 is the current one, and 4 and 5 carry neither mark.
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    const std::string step = "Category_0" + std::to_string(i);
    EXPECT_EQ(steps.FindChild(step + "_Completed", true)->ActiveSelf(), i <= 2);
    EXPECT_EQ(steps.FindChild(step + "_Current", true)->ActiveSelf(), i == 3);
  }
  EXPECT_EQ(
      home->ButtonCategory->FindChild("Label_Category", true)->GetComponent<platform::UILabel>()->Text(),
      menu.Player()->getCategoriaString());
}

// ---- The comparison with the next rival ----

TEST_F(HomeScreen, ComparisonOpensOnATapShowsBothSidesAndClosesOnTheNextTap) {
  Calendario& calendario = *Calendario::Instance();
  // A reference into the calendar, so the swap below changes the fixture itself and not a copy.
  Encuentro& fixture = calendario.lEncuentros[static_cast<std::size_t>(calendario.index)];
  // Makes the player the visiting side whichever way the fixture came, because the comparison then
  // puts the player on the right and the checks below count on that.
  if (calendario.IsLocal()) std::swap(fixture.sEquipoLocal, fixture.sEquipoVisit);
  ASSERT_FALSE(calendario.IsLocal());
  Career(80, 6, 45, 50.0f);
  menu.Items().RegaloItem("Botas L2");
  home->LoadData();
  DificultyMNG& rival = *DificultyMNG::Instance();
  // Fixed rival numbers make the expected texts certain; they have to be in place before the tap
  // that opens the panel.
  rival.rival_level = 10.0f;
  rival.rival_training = 40.0f;
  rival.rival_equip = 35.0f;

  const std::string button = Path("TarjetaPartido/ButtonTeamInfo");
  ASSERT_TRUE(menu.world.Tap(button));
  ASSERT_TRUE(home->TeamInfoOpen());
  EXPECT_TRUE(home->ContainerTeamInfo->ActiveSelf());
  // The button gives up its hit box while the panel is open. Closing must give it back, or the
  // last tap of this case could not open the panel again.
  EXPECT_FALSE(home->ButtonTeamInfo->GetGameObject().GetComponent<platform::UIHitBox>()->Enabled());

  // Both halves use the same child paths, so the side's name alone decides whose numbers are read.
  auto at = [this](const char* side, const char* path) {
    return home->ContainerTeamInfo->FindChild(std::string(side) + "/" + path, true);
  };
  auto shown = [&at](const char* side, const char* path) {
    return at(side, path)->GetComponent<platform::UILabel>()->Text();
  };
  // Away, the player is the right-hand side: level 6, form 45, kit 6, overall (45 + 30 + 6) / 3 = 27.
  EXPECT_EQ(shown("PanelFuerzaJugador2", "Nivel/Label_NivelNumero"), "6");
  EXPECT_EQ(shown("PanelFuerzaJugador2", "Entrenamiento/Label_EntrenamientoNumero"), "45");
  EXPECT_EQ(shown("PanelFuerzaJugador2", "Container_Overall/Label_Num"), "27");
  EXPECT_EQ(shown("PanelFuerzaJugador1", "Container_Overall/Label_Num"), "42")
      << "(50 + 40 + 35) / 3 = 41.67";
  EXPECT_EQ(shown("PanelFuerzaJugador1", "Equipamiento/Label_EquipamientoNumero"), "35");
  // 42 against 27: the higher overall is green and the lower one red.
  EXPECT_EQ(at("PanelFuerzaJugador1", "Container_Overall/Base")->GetComponent<platform::UISprite>()->Tint(),
            home->colorOverallGreen);
  EXPECT_EQ(at("PanelFuerzaJugador2", "Container_Overall/Base")->GetComponent<platform::UISprite>()->Tint(),
            home->colorOverallRed);
  // Form 45 against 40 puts the green arrow on the player's side. One picture serves both
  // directions, so the rival's side shows it flipped vertically and red.
  auto* higher = at("PanelFuerzaJugador2", "Entrenamiento/Sprite_FlechaEntrenamiento")
                     ->GetComponent<platform::UISprite>();
  auto* lower = at("PanelFuerzaJugador1", "Entrenamiento/Sprite_FlechaEntrenamiento")
                    ->GetComponent<platform::UISprite>();
  EXPECT_TRUE(higher->GetGameObject().ActiveSelf());
  EXPECT_EQ(higher->Tint(), home->colorVerde);
  EXPECT_EQ(higher->Flipped(), platform::UISprite::Flip::Nothing);
  EXPECT_EQ(lower->Tint(), home->colorRojo);
  EXPECT_EQ(lower->Flipped(), platform::UISprite::Flip::Vertically);

  menu.world.Frames(5);
  EXPECT_TRUE(home->TeamInfoOpen()) << "it waits for a tap";
  // A tap at a bare screen position, not on the button, is enough to close the panel.
  menu.world.TapAt({0.0f, 300.0f});
  EXPECT_FALSE(home->TeamInfoOpen());
  EXPECT_FALSE(home->ContainerTeamInfo->ActiveSelf());
  EXPECT_TRUE(home->ButtonTeamInfo->GetGameObject().GetComponent<platform::UIHitBox>()->Enabled());
  ASSERT_TRUE(menu.world.Tap(button));
  EXPECT_TRUE(home->TeamInfoOpen()) << "and opens again";
}

TEST_F(HomeScreen, EqualNumbersHideBothArrowsAndColourBothOverallsBlue) {
  // Player: level 10, form 40, kit 15 + 15 + 3 = 33, overall (40 + 50 + 33) / 3 = 41.
  Career(80, 10, 40, 50.0f);
  for (const char* key : {"Botas L4", "Espin L4", "Muneq L1"}) menu.Items().RegaloItem(key);
  home->LoadData();
  DificultyMNG& rival = *DificultyMNG::Instance();
  // These differ from the player's numbers before rounding but look the same: 10.2 shows as 10 and
  // 39.6 as 40. The arrows must therefore go by the rounded values. The overalls match too: (39.6
  // + 51 + 33) / 3 = 41.2, shown as 41.
  rival.rival_level = 10.2f;
  rival.rival_training = 39.6f;
  rival.rival_equip = 33.0f;
  home->OnButtonTeamInfo();
  for (const char* side : {"PanelFuerzaJugador1", "PanelFuerzaJugador2"}) {
    SCOPED_TRACE(side);
    platform::GameObject& half = *home->ContainerTeamInfo->FindChild(side, true);
    EXPECT_EQ(half.FindChild("Container_Overall/Base", true)->GetComponent<platform::UISprite>()->Tint(),
              home->colorOverallBlue);
    for (const char* arrow : {"Nivel/Sprite_FlechaNivel", "Entrenamiento/Sprite_FlechaEntrenamiento",
                              "Equipamiento/Sprite_FlechaEquipamiento"})
      EXPECT_FALSE(half.FindChild(arrow, true)->ActiveSelf()) << arrow;
  }
  home->CloseTeamInfo();
}

// ---- The animated refresh ----

TEST_F(HomeScreen, TheGlideFollowsItsFormulaRetargetsAndEndsAtTheFirstTestFindingTheTargets) {
  // The plain reload parks the bar at 20%, the start of the glide worked out below.
  Career(20, 5, 50, 50.0f);
  home->LoadData();
  const double step = platform::Time::FixedStep();
  // Each step closes the fraction k of the gap that is left, so the bar slows down near its
  // target. The clamp keeps k between 0 and 1, so a step can't overshoot.
  const float k = platform::math::Clamp01(static_cast<float>(step) * HomeGUI::kGlideRate);
  Career(90, 5, 50, 50.0f);
  home->LoadDataAnimated();
  float expected = 0.2f;
  float target = 0.9f;
  // Stays -1 while the glide runs; the step that ends it is stored here and stops the loop as
  // well.
  int endStep = -1;
  for (int n = 0; n < 200 && endStep < 0; ++n) {
    if (n == 25) {
      // A second animated reload half-way only moves the target; the timing keeps running.
      Career(40, 5, 50, 50.0f);
      home->LoadDataAnimated();
      target = 0.4f;
    }
    // One frame goes with one move of the expected value; running them unevenly would pull the two
    // apart.
    menu.world.Frame(step);
    expected += (target - expected) * k;
    const int percent = platform::math::RoundHalfEvenToInt(expected * 100.0f);
    // The glide may end once kTestDelay has passed and the rounded percentage is the target's:
    // 40.4 counts as 40, 40.6 does not. Passing through 40% earlier doesn't end it. The small
    // tolerance absorbs rounding error in n * step.
    if (n * step >= HomeGUI::kTestDelay - 1e-9 && percent == 40) endStep = n;
    // The step that ends the glide puts the bar exactly on its target.
    ASSERT_NEAR(home->EnergiaBar->FillAmount(), endStep < 0 ? expected : target, 1e-5) << "step " << n;
    ASSERT_EQ(home->bAnimations, endStep < 0) << "step " << n;
    // While the bar moves, the label follows its present percentage and not the target.
    if (endStep < 0) {
      EXPECT_EQ(Text(home->LabelEnergia), std::to_string(percent) + "%");
    }
  }
  ASSERT_GT(endStep, 50) << "the test starts a second after the first reload, not the second";
  EXPECT_EQ(Text(home->LabelEnergia), "40%");
  EXPECT_FLOAT_EQ(home->EnergiaBar->FillAmount(), 0.4f);
  EXPECT_FALSE(home->Animating());
}

// Builds its own world, because the HomeScreen setup runs past the very glide this case watches.
TEST(HomeFirstAppearance, BarsRiseFromZeroAndTheFirstTestComesAfterOnePointEightSeconds) {
  MenuWorld menu;
  MenuWorld::Folder().Write("/PlayerStats.txt", "100,3,0,300,100,Luis,ESP,100,Normal\n");
  MenuWorld::Prefs().SetString("EquipoSeleccionado", "true");
  menu.LoadMenu();
  auto* home =
      platform::GameObject::Find(brivantix::MenuScene::kMainAnchor)->GetComponentInChildren<HomeGUI>(true);
  ASSERT_NE(home, nullptr);
  const double step = platform::Time::FixedStep();
  // Steps to the first frame on which the glide runs, giving up after 10; the count further down
  // begins there.
  for (int i = 0; i < 10 && !home->Animating(); ++i) menu.world.Frame(step);
  ASSERT_TRUE(home->Animating());
  ASSERT_TRUE(home->bStartAnimations);
  EXPECT_LT(home->EnergiaBar->FillAmount(), 0.1f) << "from zero";
  auto* panel = home->GetGameObject().GetComponent<platform::UIPanel>();
  EXPECT_LT(panel->Alpha(), 1.0f) << "the panel fades in";
  // Full energy is reached well before the first test.
  int n = 0;
  for (; home->bAnimations && n < 200; ++n) menu.world.Frame(step);
  // The full bar doesn't end the glide by itself; it lasts until the test at the sum of both
  // delays. lround keeps a quotient just under a whole number from losing a step.
  EXPECT_EQ(n, std::lround((HomeGUI::kTestDelay + HomeGUI::kFirstDelay) / step));
  EXPECT_FALSE(home->bStartAnimations);
  EXPECT_EQ(home->LabelEnergia->Text(), "100%");
  EXPECT_EQ(panel->Alpha(), 1.0f);
}

// ---- The full-form achievement ----

TEST_F(HomeScreen, FullFormCountsOnceForEachRiseNotForEachReload) {
  Logro* logro = nullptr;
  // Entries are taken by reference, so logro points into dLogros and the changes below reach the
  // real achievement.
  for (auto& [id, each] : menu.Logros().dLogros) {
    if (each.descripcion == HomeGUI::kLogroForma) logro = &each;
  }
  ASSERT_NE(logro, nullptr);
  // Shipped with one stage; three show whether reloads count.
  logro->maxEtapas = 3;
  logro->curEtapas = 0;
  logro->conseguido = false;
  Career(80, 5, 100, 50.0f);
  // The first load meets the rise to full form; the other two find it already full and must not
  // count.
  for (int i = 0; i < 3; ++i) home->LoadData();
  EXPECT_EQ(logro->curEtapas, 1);
  // Dropping to 90 arms the count again, so the next 100 is a new rise and takes it from 1 to 2.
  Career(80, 5, 90, 50.0f);
  home->LoadData();
  Career(80, 5, 100, 50.0f);
  home->LoadDataAnimated();
  EXPECT_EQ(logro->curEtapas, 2) << "a rise counts at once, while the ring still glides";
}

}  // namespace
