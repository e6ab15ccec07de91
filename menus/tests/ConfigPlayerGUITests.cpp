// The new-career screen in the real "Menu" scene on a fresh data folder: the continent picker and
// its tiles, the confirmation label's three states, the kit and the pin of a chosen team, the shirt
// number, the confirmation of a new career and of a change of team, the tutorial hand-off, the
// account name and the language restart.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "foundation/CamisetaPlana.h"
#include "foundation/Data.h"
#include "foundation/MapaMundi.h"
#include "foundation/MenuScene.h"
#include "foundation/tests/MenuWorld.h"
#include "menus/BanderasPrefab.h"
#include "menus/ConfigPlayer_GUI.h"
#include "platform/core/Engine.h"
#include "platform/storage/Localization.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "season/Calendario.h"

namespace {

// Expected texts come from the localization in use, so the checks do not depend on one language's
// wording.
std::string T(std::string_view key) { return platform::Localization::Current().Get(key); }

// Compares the three colour channels within a small tolerance and leaves alpha out.
bool Near(const platform::Color& a, const platform::Color& b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

// Opens the new-career screen before each test and gives the tests a player's actions (Pick, Type)
// and readings (Tiles, Confirmation). The screen pointer belongs to the loaded menu scene, so it
// must not be used once a test has restarted the game.
class NewCareerScreen : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }

  void Open() {
    menu.LoadMenu();
    // One frame runs before the screen is looked up, so the checks see the menu after its first
    // update.
    menu.world.Frame();
    screen = menu.world.Find<ConfigPlayer_GUI>(brivantix::MenuScene::kMainAnchor);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->panelSelf->ActiveInHierarchy()) << "a fresh folder opens on the new-career screen";
  }

  // The tiles the grid shows, in order; tiles on their way out are not counted.
  std::vector<std::string> Tiles() const {
    std::vector<std::string> ids;
    for (platform::GameObject* tile : screen->Grid->GetGameObject().Children()) {
      if (!tile->IsBeingDestroyed()) ids.push_back(tile->Name());
    }
    return ids;
  }
  // The expected tiles are taken from the team data in its own order, so a change of strengths
  // there needs no edit here.
  std::vector<std::string> TeamsOf(std::string_view continent) {
    std::vector<std::string> ids;
    for (const Equipo& team : Data().ListEquiposOrdered(continent)) ids.push_back(team.ID());
    return ids;
  }
  ::Data& Data() { return *menu.world.Find<::Data>("/Managers"); }
  // The result is dereferenced without a test, so the id must belong to the continent on show.
  platform::GameObject& Tile(std::string_view id) const {
    return *screen->Grid->GetGameObject().FindChild(id);
  }
  void Pick(std::string_view id) {
    // The flags of the team's continent must show first, as a player would browse to them.
    const std::string continent = Data().dEquipos.Find(id)->IdContinente();
    // Six steps go once round the six continents. The bound ends the loop even if the continent
    // never comes up.
    for (int i = 0; i < 6 && screen->idContinente != continent; ++i) screen->OnRightContinenteClick();
    // The frame lets the grid settle on the new continent before its tile is clicked.
    menu.world.Frame();
    Tile(id).GetComponent<BanderasPrefab>()->OnClick();
  }
  // Sets the field's value directly; no key presses are simulated.
  void Type(std::string_view name) { screen->InputName->Value(std::string(name)); }
  std::string Confirmation() const { return screen->ConfirmacionLabel->Text(); }

  MenuWorld menu;
  ConfigPlayer_GUI* screen = nullptr;
};

TEST_F(NewCareerScreen, StartsOnTheFirstContinentAndCountsEveryLaunch) {
  EXPECT_EQ(screen->iContinenteOrder, 0);
  // The order is a position and the id a key from the data: position 0 holds continent "6".
  EXPECT_EQ(screen->idContinente, "6") << "continents go by their order column: Europe first";
  EXPECT_EQ(screen->ContinentLabel->Text(), T("Continente_UEFA"));
  EXPECT_EQ(Tiles(), TeamsOf("6")) << "one tile per team, strongest first";
  EXPECT_FALSE(screen->OKButton->Interactable());
  EXPECT_EQ(screen->ConfirmacionLabel->ShownText(), T("elejirnombre"));
  // The data folder is fresh, so this launch is the first one counted.
  EXPECT_EQ(MenuWorld::Prefs().GetInt("start_app"), 1);
  EXPECT_TRUE(Near(screen->Mapa->UEFA->Tint(), MapaMundi::kResaltado));
  EXPECT_TRUE(Near(screen->Mapa->AFC->Tint(), MapaMundi::kApagado));
}

TEST_F(NewCareerScreen, ContinentsWrapBothWaysAndRedrawsNeverDuplicateTiles) {
  // Ids in display order. Step 1 expects "4", and step 6 wraps to index 0 and expects "6" again.
  const std::vector<std::string> order = {"6", "4", "3", "2", "1", "5"};
  for (std::size_t step = 1; step <= order.size(); ++step) {
    screen->OnRightContinenteClick();
    EXPECT_EQ(screen->idContinente, order[step % order.size()]);
    EXPECT_EQ(Tiles(), TeamsOf(screen->idContinente)) << "continent " << screen->idContinente;
  }
  screen->OnLeftContinenteClick();
  EXPECT_EQ(screen->idContinente, "5") << "left from the first goes to the last";
  // Two redraws with no frame between them: the second starts while the first one's old tiles may
  // still be waiting to be destroyed.
  screen->SetContinentReload();
  screen->SetContinentReload();
  menu.world.Frame();
  EXPECT_EQ(Tiles(), TeamsOf("5"));
  // ChildCount also includes tiles on their way out, which Tiles() skips, so this proves that they
  // were really removed.
  EXPECT_EQ(screen->Grid->GetGameObject().ChildCount(), TeamsOf("5").size()) << "the old tiles are gone";
}

TEST_F(NewCareerScreen, TilesShowTheirFlagNameAndStars) {
  struct Case {
    int strength;
    const char* stars;
  };
  // The strengths sit on the edges of the bands: 19 and 20 part one star from two, 49 and 50 two
  // from three, 89 and 90 four from five. 0 and 100 are the ends of the range.
  for (const Case& c :
       {Case{0, "star_1"}, Case{19, "star_1"}, Case{20, "star_2"}, Case{49, "star_2"}, Case{50, "star_3"},
        Case{80, "star_4"}, Case{89, "star_4"}, Case{90, "star_5"}, Case{100, "star_5"}}) {
    EXPECT_EQ(ConfigPlayer_GUI::SpriteEstrellas(c.strength), c.stars) << c.strength;
  }
  EXPECT_EQ(ConfigPlayer_GUI::SpriteEstrellas(101), std::nullopt)
      << "above 100 the tile keeps its template's stars";

  const platform::GameObject& spain = Tile("ESP");
  EXPECT_EQ(spain.FindChild("Sprite_Bandera")->GetComponent<platform::UISprite>()->SpriteName(), "ESP");
  EXPECT_EQ(spain.FindChild("Label_Team")->GetComponent<platform::UILabel>()->Text(), T("Equipo_ESP"));
  EXPECT_EQ(spain.FindChild("Sprite_Estrellas")->GetComponent<platform::UISprite>()->SpriteName(), "star_5");
}

// The second pick has to undo the first: Spain's tile returns to scale 1 while France's grows and
// takes the marker.
TEST_F(NewCareerScreen, OneTileAtATimeIsEnlargedUnderTheMarker) {
  Pick("ESP");
  Pick("FRA");
  EXPECT_FLOAT_EQ(Tile("ESP").GetTransform().LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(Tile("FRA").GetTransform().LocalScale().x, ConfigPlayer_GUI::kEscalaElegida);
  ASSERT_TRUE(screen->SpriteItemSelected->ActiveSelf());
  EXPECT_NEAR(screen->SpriteItemSelected->GetTransform().Position().x,
              Tile("FRA").GetTransform().Position().x, 1e-3f);
  EXPECT_EQ(screen->sEquipoSelected, "FRA");

  // Only the marker depends on the visible tiles. The chosen team is kept apart from them, so
  // browsing does not lose it.
  screen->OnRightContinenteClick();
  EXPECT_FALSE(screen->SpriteItemSelected->ActiveSelf()) << "the marker goes with the continent";
  EXPECT_EQ(screen->sEquipoSelected, "FRA") << "the chosen team stays chosen";
}

TEST_F(NewCareerScreen, TheLabelAsksForWhatIsMissingAndOkWaitsForBoth) {
  // Both hands have the same name and differ in their parent: one lies under the name field, the
  // other is found from the panel.
  platform::GameObject* inputHand = screen->InputName->GetGameObject().FindChild("Sprite_Mano", true);
  platform::GameObject* panelHand = screen->panelSelf->FindChild("Sprite_Mano", true);
  Type("Luis");
  // The text for the missing team follows the name with no space added, while the full
  // confirmation below puts spaces between its parts.
  EXPECT_EQ(Confirmation(), "Luis" + T("Config_Equipo"));
  EXPECT_FALSE(screen->OKButton->Interactable());
  EXPECT_FALSE(inputHand->ActiveSelf());
  EXPECT_TRUE(panelHand->ActiveSelf()) << "the hand points at the teams";

  Pick("ESP");
  EXPECT_EQ(Confirmation(), "Luis " + T("jugarcon") + " " + T("Equipo_ESP"));
  EXPECT_TRUE(screen->OKButton->Interactable());
  EXPECT_FALSE(panelHand->ActiveSelf());

  // With a team already chosen, clearing the name must bring back the first request and lock the
  // button again.
  Type("");
  EXPECT_EQ(Confirmation(), T("elejirnombre"));
  EXPECT_FALSE(screen->OKButton->Interactable());
  EXPECT_TRUE(inputHand->ActiveSelf());
}

TEST_F(NewCareerScreen, AChosenTeamDressesTheKitAndDropsThePinOnItsCountry) {
  struct Case {
    const char* team;
    const char* kit;  // nullptr: no kit texture of that name
  };
  for (const Case& c :
       {Case{"ESP", "Liso"}, Case{"ARG", "Rayas"}, Case{"PER", "Banda"}, Case{"CRO", "Cuadros"}}) {
    Pick(c.team);
    const Equipo& team = *Data().dEquipos.Find(c.team);
    const platform::Material& kit = *screen->MatAmigo;
    // The colour names cross over: the number takes the shirt's base colour, the shirt's own slot
    // takes the over colour, and the name takes the colour of the shorts.
    EXPECT_TRUE(Near(*kit.GetColor("_NumColor"), team.ShirtBaseColor())) << c.team;
    EXPECT_TRUE(Near(*kit.GetColor("_ShirtColor"), team.ShirtOverColor())) << c.team;
    EXPECT_TRUE(Near(*kit.GetColor("_NameColor"), team.ShortColor())) << c.team;
    ASSERT_NE(kit.GetTexture("_ShirtTex"), nullptr) << c.team;
    EXPECT_EQ(kit.GetTexture("_ShirtTex")->name, c.kit);
    EXPECT_TRUE(Near(screen->numberColor, team.ShirtBaseColor()));

    const MapaMundi& map = *screen->Mapa;
    ASSERT_TRUE(map.Pin->ActiveSelf()) << c.team;
    const platform::Vector3 pin = map.Pin->GetTransform().Position();
    // The pin's expected place is read from the team's locator on the map, so moving a locator
    // does not break the test.
    const platform::Vector3 locator = map.Localizador(c.team)->GetTransform().Position();
    EXPECT_NEAR(pin.x, locator.x, 1e-3f);
    EXPECT_NEAR(pin.y, locator.y, 1e-3f);
    EXPECT_EQ(map.BanderaPin->SpriteName(), c.team);
  }

  // The kit type is changed in the loaded data and the team picked again, since the pick is what
  // dresses the kit. The texture of the earlier picks must not stay behind.
  Data().dEquipos.Find("ESP")->kitType = "Espiral";
  Pick("ESP");
  EXPECT_EQ(screen->MatAmigo->GetTexture("_ShirtTex"), nullptr)
      << "a kit type without a texture draws no pattern";
}

TEST_F(NewCareerScreen, TheShirtNumberStaysBetweenOneAndEleven) {
  auto shown = [&] { return screen->Dorsal->Text(); };
  auto numberTexture = [&] { return screen->mDorsal->GetTexture("_MainTex")->text; };
  const std::string start = shown();
  // Twelve presses are more than the whole range, so any start ends at 11. A number that wrapped
  // round would move on past it.
  for (int i = 0; i < 12; ++i) screen->CambioDorsalMas();
  EXPECT_EQ(shown(), "11");
  EXPECT_EQ(numberTexture(), "11");
  for (int i = 0; i < 12; ++i) screen->CambioDorsalMenos();
  EXPECT_EQ(shown(), "1");
  EXPECT_EQ(numberTexture(), "1");
  // One press leaves the limit, so the extra presses below 1 were not stored up.
  screen->CambioDorsalMas();
  EXPECT_EQ(shown(), "2");
  EXPECT_FALSE(start.empty());
}

// Stands outside the fixture because the saved number has to be in the preferences before the menu
// loads, and the fixture loads it in SetUp.
TEST(NewCareerScreenRestart, TheSavedShirtNumberIsShownAndKept) {
  MenuWorld menu;
  MenuWorld::Prefs().SetInt("NumeroCamiseta", 7);
  menu.LoadMenu();
  menu.world.Frame();
  auto* screen = menu.world.Find<ConfigPlayer_GUI>(brivantix::MenuScene::kMainAnchor);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->Dorsal->Text(), "7") << "the label shows the saved number, not its scene default";
  EXPECT_EQ(screen->mDorsal->GetTexture("_MainTex")->text, "7");
  // Skipping the intro makes the confirmation a change of team. The team is set directly, so no
  // name or tile is needed.
  screen->SetSkipIntro();
  screen->sEquipoSelected = "BRA";
  screen->OnOKClick();
  EXPECT_EQ(MenuWorld::Prefs().GetInt("NumeroCamiseta"), 7) << "a team change keeps the number";
}

TEST_F(NewCareerScreen, ConfirmingANewCareerSavesItAndOpensTheHomeAfterTheCallUp) {
  // The accented letter checks that a name outside plain ASCII reaches both the player record and
  // the save unchanged.
  Type("José");
  Pick("ESP");
  while (screen->DorsalMostrado() < 10) screen->CambioDorsalMas();
  while (screen->DorsalMostrado() > 10) screen->CambioDorsalMenos();
  // Confirmed by a tap on the button's scene path, so the button must be reachable and wired, not
  // just its handler correct.
  ASSERT_TRUE(
      menu.world.Tap(std::string(brivantix::MenuScene::kMainAnchor) + "/Panel_NuevaCarrera/OKButton"));

  PlayerMNG& player = *menu.Player();
  EXPECT_EQ(player.playername, "José");
  EXPECT_EQ(player.getEquipo(), "ESP");
  EXPECT_EQ(player.GetTShirt(), 10);
  // The saved text is searched as well as the record in memory, so a career that was never written
  // would fail here.
  EXPECT_NE(MenuWorld::Saved().find("José,ESP"), std::string::npos) << MenuWorld::Saved();
  auto& prefs = MenuWorld::Prefs();
  EXPECT_EQ(prefs.GetInt("NumeroCamiseta"), 10);
  EXPECT_EQ(prefs.GetString("EquipoSeleccionado"), "true");
  EXPECT_EQ(prefs.GetString("TieneEquipo"), "true");
  // The default of 1 tells a stored zero from a missing key.
  EXPECT_FLOAT_EQ(prefs.GetFloat("fTiempoFinalRonda", 1.0f), 0.0f);
  EXPECT_EQ(Calendario::Instance()->idEquipo, "ESP");
  EXPECT_FALSE(Data().bResetEquipos) << "the display teams were dealt afresh";
  EXPECT_FALSE(screen->panelSelf->ActiveSelf());
  // The call-up panel stands between the confirmation and the home screen, which opens only after
  // its own button is tapped.
  ASSERT_TRUE(screen->PanelConvocado->ActiveSelf());

  ASSERT_TRUE(
      menu.world.Tap(std::string(brivantix::MenuScene::kMainAnchor) + "/Panel_Convocado/Caja/button_OK"));
  EXPECT_FALSE(screen->PanelConvocado->ActiveSelf());
  // ActiveInHierarchy also requires the parents to be active, so a panel switched on under a
  // hidden one would fail.
  for (const auto* panel : {&screen->panelHome, &screen->panelMenu, &screen->panelTopMenu}) {
    EXPECT_TRUE((*panel)->ActiveInHierarchy()) << (*panel)->Name();
  }
  EXPECT_EQ(prefs.GetString("SettingSonido"), "true");
  EXPECT_EQ(screen->Entrenamientos, 2);
  EXPECT_FALSE(screen->bShowTutorial);
}

TEST_F(NewCareerScreen, AChangeOfTeamGoesStraightHomeWithANewCalendar) {
  // Removed first, so that its absence after the confirmation shows that this path did not write
  // it.
  MenuWorld::Prefs().DeleteKey("EquipoSeleccionado");
  screen->InputName->Value("Luis");
  screen->SetSkipIntro();
  Pick("BRA");
  screen->OnOKClick();
  EXPECT_FALSE(MenuWorld::Prefs().HasKey("EquipoSeleccionado")) << "only a new career writes it";
  EXPECT_FALSE(screen->PanelConvocado->ActiveSelf()) << "no tutorial";
  // The confirmation uses the flag up, so it does not carry over to a later one.
  EXPECT_FALSE(screen->bSkipIntro);
  EXPECT_EQ(Calendario::Instance()->idEquipo, "BRA");
  EXPECT_EQ(menu.Player()->getEquipo(), "BRA");
  EXPECT_TRUE(screen->panelHome->ActiveInHierarchy()) << "the home tab opens";
}

TEST_F(NewCareerScreen, AnAccountNameOnlyFillsANameBeingCreated) {
  // The comma and the line break must go: the save holds the name and the team with a comma
  // between them, as in "José,ESP".
  screen->ConectadoGC(true, "Ana, la 9\n");
  EXPECT_EQ(MenuWorld::Prefs().GetInt("PlayServices"), 1);
  EXPECT_EQ(screen->PlayerName, "Ana la 9") << "filtered as typed text is";

  screen->ConectadoGC(false);
  // Read with a default of 1, so the zero must have been stored.
  EXPECT_EQ(MenuWorld::Prefs().GetInt("PlayServices", 1), 0);

  screen->panelSelf->SetActive(false);  // a career already made: the screen is not showing
  screen->ConectadoGC(true, "Someone Else");
  EXPECT_EQ(screen->PlayerName, "Ana la 9");
}

TEST_F(NewCareerScreen, ALanguageButtonStoresItAndRestartsTheGame) {
  ASSERT_TRUE(menu.world.Tap(std::string(brivantix::MenuScene::kMainAnchor) +
                             "/Panel_NuevaCarrera/PanelIdiomas/German"));
  EXPECT_EQ(MenuWorld::Prefs().GetString("Idioma"), "German");
  ASSERT_TRUE(screen->PanelReiniciar->ActiveInHierarchy());
  // A handle turns empty when its object is destroyed, which is how the end of the old menu is
  // seen below. The raw screen pointer must not be used after the restart.
  const platform::Handle<ConfigPlayer_GUI> before(screen);

  ASSERT_TRUE(menu.world.Tap(std::string(brivantix::MenuScene::kMainAnchor) +
                             "/Panel_NuevaCarrera/PanelReiniciar/Caja/BotonReiniciar"));
  menu.world.Frames(2);
  EXPECT_FALSE(before) << "the menu that was is gone";
  EXPECT_NE(menu.world.GetEngine().FindScene("IntroLoader"), nullptr) << "the game starts over";
}

TEST_F(NewCareerScreen, ThePreviewTurnsToShowTheNameRenderedOnTheShirtAndTheNumber) {
  // The second scene is loaded while the menu stays, as the screen is still used afterwards.
  ASSERT_TRUE(menu.world.LoadScene("NameGen"));
  menu.world.Frame();
  Pick("ARG");
  screen->InputName->Focus(true);
  Type("Maximiliano Ñuñez");
  // The two waits add up to about 0.9 s, so one second covers both if they run one after the
  // other.
  menu.world.RunFor(1.0);  // the render takes 0.2 s and a frame; the turn 0.7 s

  auto* shirt = screen->Jugador->FindChild(CamisetaPlana::kRutaEquipacion)->GetComponent<CamisetaPlana>();
  ASSERT_NE(shirt, nullptr);
  EXPECT_TRUE(screen->bGiro) << "typing turns the footballer round";
  EXPECT_TRUE(shirt->MuestraEspalda());
  EXPECT_FALSE(shirt->Frente->ActiveSelf());
  EXPECT_TRUE(shirt->Espalda->ActiveSelf());
  // The first ten characters of "Maximiliano" stop before its last letter, and the surname is lost
  // with it.
  EXPECT_EQ(shirt->Nombre->Text(), "MAXIMILIAN") << "cut to ten characters and upper-cased, as on a shirt";
  EXPECT_EQ(shirt->Numero->Text(), screen->Dorsal->Text());
  EXPECT_TRUE(shirt->DibujoEspalda->GetGameObject().ActiveSelf()) << "Argentina's stripes";
  EXPECT_EQ(shirt->DibujoEspalda->SpriteName(), "Kit_Rayas");
  EXPECT_FALSE(screen->Jugador->FindChild(ConfigPlayer_GUI::kRutaNombre, true)->ActiveSelf());

  // The same shirt is dressed again while its back is showing: the stripes of the previous team
  // have to be switched off and the body tinted anew.
  Pick("ESP");
  menu.world.Frame();
  EXPECT_FALSE(shirt->DibujoEspalda->GetGameObject().ActiveSelf()) << "a plain kit draws no pattern";
  EXPECT_TRUE(Near(shirt->CuerpoEspalda->Tint(), Data().dEquipos.Find("ESP")->ShirtBaseColor()));
}

TEST_F(NewCareerScreen, TheMapIgnoresIdsItDoesNotKnow) {
  MapaMundi& map = *screen->Mapa;
  const platform::Color before = map.CAF->Tint();
  EXPECT_FALSE(map.ColoresPosciones("7"));
  EXPECT_TRUE(Near(map.CAF->Tint(), before)) << "an unknown continent changes no region";
  // The pin is hidden first, so the check below shows that the unknown team did not bring it up.
  map.OcultarPin();
  EXPECT_FALSE(map.SeteoLocalizacion("XYZ"));
  EXPECT_FALSE(map.Pin->ActiveSelf()) << "a team without a locator gets no pin";
  EXPECT_TRUE(map.SeteoLocalizacion("NZL"));
  EXPECT_TRUE(map.Pin->ActiveSelf());
}

}  // namespace
