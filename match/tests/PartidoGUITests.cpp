// The match screen in the real "Menu" scene: the continue table, one whole match through the
// screen with the result entering the calendar once, a player left out of the squad, the feed's
// rows and scrolling, the goal row's blink, the live widgets and the controls.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/Data.h"
#include "foundation/MenuScene.h"
#include "foundation/tests/MenuWorld.h"
#include "match/JugadaPrefabAnimations.h"
#include "match/LanzadorJuego3D.h"
#include "match/PartidoGUI.h"
#include "match/PartidoMNG.h"
#include "platform/core/Engine.h"
#include "platform/ui/Tween.h"
#include "platform/ui/TweenKinds.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UISprite.h"
#include "season/Calendario.h"

namespace {

using A = AccionContinuar;

// Each row hands DecidirContinuar a plain state and expects one action back. The decision is
// static and reads only that state, so the table needs no scene or screen.
TEST(ContinueTable, EveryRowOfTheTable) {
  struct Case {
    EstadoContinuar estado;
    AccionContinuar accion;
    const char* what;
  };
  // The four flags go in by position: clock stopped, started, ended, pre-match. Fields it does not
  // set keep the defaults of EstadoContinuar, and the named states below switch on one more flag
  // each.
  const auto e = [](bool relojParado, bool empezado, bool terminado, bool prepartido) {
    EstadoContinuar estado;
    estado.relojParado = relojParado;
    estado.empezado = empezado;
    estado.terminado = terminado;
    estado.prepartido = prepartido;
    return estado;
  };
  // These are the same four flags as the "after the map" row. Only testeo differs, so the table
  // also proves that test mode is decided ahead of the normal kick-off.
  EstadoContinuar testeo = e(true, false, false, false);
  testeo.testeo = true;
  EstadoContinuar testeoMostrado = testeo;
  testeoMostrado.rankingMostrado = true;
  // Again the flags of the "after the map" row, this time with presentacion set. The press must do
  // nothing here, or it would kick off while the walk-on is still running.
  EstadoContinuar walkOn = e(true, false, false, false);
  walkOn.presentacion = true;
  EstadoContinuar anotado = e(true, true, true, false);
  anotado.resultadoAnotado = true;
  EstadoContinuar anotadoYOculto = anotado;
  anotadoYOculto.rankingMostrado = false;
  const Case cases[] = {
      {testeo, A::testeoMostrarRanking, "test mode, standings hidden"},
      {testeoMostrado, A::testeoFinalizar, "test mode, standings shown"},
      {e(false, true, false, false), A::nada, "the clock runs"},
      {walkOn, A::nada, "during the walk-on"},
      {e(true, false, false, true), A::mostrarMapa, "after the pre-match standings"},
      {e(true, false, false, false), A::comenzarPartido, "after the map"},
      {e(true, true, false, false), A::reanudar, "a break"},
      {e(true, true, true, false), A::mostrarRankingFinal, "the final whistle"},
      {anotado, A::finalizar, "the result is in"},
      {anotadoYOculto, A::finalizar, "a hidden panel does not record it again"},
  };
  // The text of the row goes into the failure message, because every row fails on this same line.
  for (const Case& c : cases) EXPECT_EQ(PartidoGUI::DecidirContinuar(c.estado), c.accion) << c.what;
}

// A saved career of Spain with its calendar, on the home screen, with the match clock at its
// fastest so a match is a few hundred frames.
class MatchScreen : public ::testing::Test {
 protected:
  // The career has to be loaded before the calendar is created for its team. A fatal failure here
  // keeps the test body from running with a null manager.
  void SetUp() override {
    menu.LoadCareer();
    Calendario::Instance()->CreateCalendario("ESP");
    partido = menu.world.Find<PartidoMNG>("/Managers");
    ASSERT_NE(partido, nullptr);
    partido->FAST = true;
  }
  // Opens the match as a user would, through a tap on the play button. ASSERT macros need a void
  // function, so the screen is handed over in the member instead of being returned.
  void Play() {
    menu.world.RunFor(1.5);  // the home screen's slide-in holds the play button
    ASSERT_TRUE(menu.world.Tap(std::string(brivantix::MenuScene::kMainAnchor) + "/Panel_Menu/Play/Collider"));
    screen = PartidoGUI::Instance();
    // The screen may not have its instance yet right after the tap, so one more frame is allowed
    // before it counts as missing.
    if (!screen) {
      menu.world.Frame();
      screen = PartidoGUI::Instance();
    }
    ASSERT_NE(screen, nullptr);
  }
  // Calls the click handler directly, so a press counts even while the button is hidden or
  // covered. The tests rely on this to press again after the screen has closed.
  void Continue() { screen->OnContinuarClick(); }
  // Runs frames, pressing continue at every break, until the final whistle.
  bool RunToTheEnd(int limit = 20000) {
    // The limit keeps a match that never ends from hanging the run. The caller then gets false and
    // fails its own assertion.
    for (int frame = 0; frame < limit && !partido->IsEndMatch(); ++frame) {
      // A stopped clock also occurs before kick-off, so the match must have started before a pause
      // is taken for a break.
      if (partido->IsMatchStarted() && partido->bTimePaused && !partido->IsEndMatch()) Continue();
      // Nobody taps the bench tutorial here. Its flag is cleared by hand because the clock waits
      // for as long as it is set.
      if (partido->bTutorialBanquillo) partido->bTutorialBanquillo = false;
      menu.world.Frame();
    }
    return partido->IsEndMatch();
  }
  // Counts the fixtures marked as played. Tests compare the count before and after a press, so a
  // result that is entered twice shows up as a difference of two.
  int Played() const {
    const auto& fixtures = Calendario::Instance()->ListEncuentros();
    return static_cast<int>(
        std::count_if(fixtures.begin(), fixtures.end(), [](const Encuentro& f) { return f.bJugado; }));
  }
  // The handle is tested first, so a missing panel counts as hidden. ActiveInHierarchy also makes
  // a panel hidden when one of its parents is off.
  bool Shown(const platform::Handle<platform::GameObject>& panel) const {
    return panel && panel->ActiveInHierarchy();
  }
  // Joins the names of all active variants. Two buttons on at once give a longer string and none
  // gives an empty one, so comparing with a single name also proves that the other two are off.
  std::string ShownVariant() const {
    std::string shown;
    for (const char* v : {"Button_Continue_01", "Button_Continue_02", "Button_Continue_03"}) {
      if (screen->ButtonContinuar->FindChild(v, true)->ActiveSelf()) shown += v;
    }
    return shown;
  }

  // The world owns the objects, and the two pointers only refer into it. partido is set by SetUp,
  // while screen stays null until Play has run.
  MenuWorld menu;
  PartidoMNG* partido = nullptr;
  PartidoGUI* screen = nullptr;
};

// Follows the presses in order: standings, map, kick-off, breaks, final standings, closing. The
// calendar may change on exactly one of them, the first press after the final whistle.
TEST_F(MatchScreen, AWholeMatchEntersTheCalendarOnceAndGoesHome) {
  Play();
  EXPECT_TRUE(Shown(screen->PanelRanking)) << "the pre-match standings";
  EXPECT_TRUE(screen->bPrepartido);
  EXPECT_EQ(screen->idEquipoLocal.empty(), false);

  Continue();
  menu.world.Frame();
  EXPECT_FALSE(Shown(screen->PanelRanking));
  EXPECT_TRUE(Shown(screen->PanelJugadores)) << "the map and the comparison";
  EXPECT_EQ(ShownVariant(), "Button_Continue_02");

  Continue();
  menu.world.Frame();
  ASSERT_TRUE(partido->IsMatchStarted()) << "no walk-on without the 3D scene: the match kicks off";
  ASSERT_TRUE(RunToTheEnd());
  menu.world.Frame();
  EXPECT_EQ(ShownVariant(), "Button_Continue_01");
  EXPECT_GT(screen->iCount, 1) << "the feed has rows";

  // The count and the score are read before the press, because that press is what writes the
  // result into the calendar.
  const int before = Played();
  const int home = partido->getHomeScore();
  const int away = partido->getAwayScore();
  Continue();
  EXPECT_TRUE(Shown(screen->PanelRanking)) << "the final standings";
  EXPECT_EQ(Played(), before + 1);
  // The old count serves as the index of the new result. With no match played before it is 0 and
  // picks the first fixture, which holds as long as fixtures are played in list order.
  const Encuentro& played = Calendario::Instance()->ListEncuentros()[static_cast<std::size_t>(before)];
  EXPECT_EQ(played.iGolesLocal, home);
  EXPECT_EQ(played.iGolesVisit, away);

  // With the panel hidden, a decision based on its visibility would record the match again. The
  // press has to close the screen instead, as in the last row of the continue table.
  screen->PanelRanking->SetActive(false);  // something else hid the standings meanwhile
  Continue();
  EXPECT_EQ(Played(), before + 1) << "the result went in once";
  EXPECT_FALSE(Shown(screen->PanelPartido)) << "the screen closed";
  Continue();
  EXPECT_EQ(Played(), before + 1);
}

TEST_F(MatchScreen, APlayerLeftOutOfTheSquadSeesTheResultAtOnceAndGainsEnergy) {
  menu.Relaciones().entrenador = 0.0f;  // the coach leaves him out
  // The energy is lowered before it is sampled, so the 25 to 50 points checked at the end measure
  // only what is gained from here on.
  menu.Player()->UpdateEnergy(-60.0f);
  const int energy = menu.Player()->CurEnergy;
  const int before = Played();
  Play();
  menu.world.Frame();
  EXPECT_TRUE(partido->IsEndMatch()) << "settled at once";
  EXPECT_TRUE(Shown(screen->PanelRanking));
  // The result is already in the calendar before any press, unlike in a played match. The press
  // that follows must leave the count as it is.
  EXPECT_EQ(Played(), before + 1);
  Continue();
  EXPECT_EQ(Played(), before + 1);
  EXPECT_GE(menu.Player()->CurEnergy, energy + 25);
  EXPECT_LE(menu.Player()->CurEnergy, energy + 50);
}

// The first half checks the opening matchday. The second moves the matchday count on and calls
// SetPartidoGUI again, which works out the tutorial flag and the starting effort anew.
TEST_F(MatchScreen, TheFirstMatchdaysAreTutorialMatchesAndEffortCarriesOver) {
  Play();
  EXPECT_TRUE(partido->bPartidoTutorial);
  EXPECT_EQ(partido->getEsfuerzo(), 0);
  EXPECT_TRUE(screen->bCenterEnergyBar);

  Calendario::Instance()->jornadasAcumuladas = 5;
  // SetEsfuerzo takes a slider position from 0 to 1 and turns it into a level: 1.0 gives 2 and 0.0
  // gives 0. Level 2 survives the new set-up, while level 0 comes back as 1.
  partido->SetEsfuerzo(1.0f);
  screen->SetPartidoGUI();
  EXPECT_FALSE(partido->bPartidoTutorial);
  EXPECT_EQ(partido->getEsfuerzo(), 2) << "the highest effort carries over";
  partido->SetEsfuerzo(0.0f);
  screen->SetPartidoGUI();
  EXPECT_EQ(partido->getEsfuerzo(), 1) << "any other becomes normal";
}

TEST_F(MatchScreen, OnTheSecondMatchdayTheEffortTutorialHoldsTheBreakUntilTheSliderIsAtTheTop) {
  Calendario::Instance()->jornadasAcumuladas = 1;
  Play();
  Continue();  // the map
  Continue();  // kick-off
  menu.world.Frame();
  // Runs to the first break without pressing continue. Asking for a started match skips the
  // stopped clock before kick-off, and the frame after the loop comes before the panel is looked
  // for.
  for (int frame = 0; frame < 20000 && !(partido->IsMatchStarted() && partido->bTimePaused); ++frame)
    menu.world.Frame();
  menu.world.Frame();
  ASSERT_TRUE(Shown(screen->PanelTutorialEsfuerzo)) << "the half-time break of a tutorial match";
  platform::GameObject* knob =
      screen->PanelTutorialEsfuerzo->FindChild("SliderEsfuerzo/Sprite_BotonEsfuerzo", true);
  // Moving the knob is all the test does, so the panel has to react to the new value by itself.
  // Halfway sets effort 1 and keeps the break, and only the top position closes the panel and
  // restarts the clock.
  knob->GetComponent<platform::UIProgressBar>()->Value(0.5f);
  EXPECT_TRUE(Shown(screen->PanelTutorialEsfuerzo));
  EXPECT_EQ(partido->getEsfuerzo(), 1);
  knob->GetComponent<platform::UIProgressBar>()->Value(1.0f);
  EXPECT_FALSE(Shown(screen->PanelTutorialEsfuerzo));
  EXPECT_EQ(partido->getEsfuerzo(), 2);
  EXPECT_FALSE(partido->bTimePaused) << "the match goes on";
}

TEST_F(MatchScreen, TheControlsStepSpeedAndEffort) {
  Play();
  const std::vector<std::string> speeds = {"velocidad1", "velocidad2", "velocidad3"};
  // The sprite is compared with the speed the match reports, so the check does not depend on the
  // speed the screen starts with. That speed must stay between 0 and 2 to index the list.
  for (int press = 0; press < 3; ++press) {
    screen->OnVelocidadClick();
    EXPECT_EQ(screen->SpriteVelocidad->SpriteName(),
              speeds[static_cast<std::size_t>(partido->getVelocidad())]);
  }
  auto* rayo = screen->RayoEsfuerzo->GetComponent<platform::TweenScale>();
  // Three slider positions map to three effort levels, and the pulse of the bolt gets shorter as
  // the effort rises: 1.0, 0.5 and 0.1 seconds.
  const struct {
    float slider;
    int effort;
    float duration;
  } cases[] = {{0.0f, 0, 1.0f}, {0.5f, 1, 0.5f}, {1.0f, 2, 0.1f}};
  // The tutorial panel has a knob of the same name. Searching from the parent of the effort sprite
  // finds the one that belongs to the normal controls.
  platform::GameObject* knob = screen->SpriteEsfuerzo1->Parent()->FindChild("Sprite_BotonEsfuerzo", true);
  for (const auto& c : cases) {
    knob->GetComponent<platform::UIProgressBar>()->Value(c.slider);
    EXPECT_EQ(partido->getEsfuerzo(), c.effort);
    EXPECT_FLOAT_EQ(rayo->Duration(), c.duration);
  }
}

TEST_F(MatchScreen, FeedRowsStackTakeTheirSidesColourAndScrollFromTheNinth) {
  Play();
  const std::string home = screen->idEquipoLocal;
  const std::string away = screen->idEquipoVisitante;
  // The fields are text, minute, team id, details, goal and booing. An empty team id marks a text
  // about neither side, and a row without details shows no minute.
  std::vector<JugadaFeed> feed = {
      {"kick-off", "1'", "", true, false, false},   {"home chance", "3'", home, true, false, false},
      {"away goal", "7'", away, true, true, false}, {"boo 1", "9'", home, false, false, true},
      {"boo 2", "10'", home, false, false, true},   {"boo 3", "11'", home, false, false, true},
  };
  screen->ResetJugadas();
  menu.world.Frame();
  for (const JugadaFeed& row : feed) screen->AgregarJugada(row);
  platform::GameObject& rows = *screen->Parent;
  // The feed waits hidden under the pre-match standings.
  auto row = [&](int n) { return rows.FindChild(std::to_string(n), true); };
  // Each row sits 100 below the one before it: row 1 at 200, row 6 at 200 - 5 x 100 = -300, row 9
  // at -600.
  EXPECT_FLOAT_EQ(row(1)->GetTransform().LocalPosition().y, 200.0f);
  EXPECT_FLOAT_EQ(row(6)->GetTransform().LocalPosition().y, -300.0f);
  auto tint = [&](int n) {
    return row(n)->FindChild("SpriteJugada", true)->GetComponent<platform::UISprite>()->Tint();
  };
  auto shows = [&](int n, const char* child) { return row(n)->FindChild(child, true)->ActiveSelf(); };
  EXPECT_EQ(tint(1), PartidoGUI::colorAzulOcuro);
  EXPECT_FALSE(shows(1, "SpriteFlag")) << "a text about no team has no flag";
  EXPECT_EQ(tint(2), PartidoGUI::colorRojoJugada) << "the home side";
  EXPECT_EQ(row(2)->FindChild("SpriteFlag", true)->GetComponent<platform::UISprite>()->SpriteName(), home);
  EXPECT_EQ(tint(3), PartidoGUI::colorVerdeJugada) << "the away side";
  EXPECT_TRUE(shows(3, "SpriteGol"));
  EXPECT_TRUE(row(3)->FindChild("SpriteJugada", true)->GetComponent<JugadaPrefabAnimations>()->bGolAnimation);
  EXPECT_EQ(row(2)->FindChild("Label_Minuto", true)->GetComponent<platform::UILabel>()->Text(), "3'");
  EXPECT_EQ(row(4)->FindChild("Label_Minuto", true)->GetComponent<platform::UILabel>()->Text(), "")
      << "no details";
  // Rows 4, 5 and 6 all carry booing, but only the second of them shows the sprite, so the icon
  // alternates between booing rows.
  EXPECT_FALSE(shows(4, "SpriteAbucheo"));
  EXPECT_TRUE(shows(5, "SpriteAbucheo")) << "every second booing row";
  EXPECT_FALSE(shows(6, "SpriteAbucheo"));
  EXPECT_FLOAT_EQ(screen->barPos, 0.0f);
  // Six rows are in already, so these three bring the feed to nine, the first count at which
  // barPos jumps from 0 to 1.
  for (int i = 0; i < 3; ++i) screen->AgregarJugada(feed[0]);
  EXPECT_FLOAT_EQ(screen->barPos, 1.0f) << "from the ninth row the feed scrolls to its end";
  EXPECT_FLOAT_EQ(row(9)->GetTransform().LocalPosition().y, -600.0f);

  screen->ResetJugadas();
  menu.world.Frame();
  EXPECT_EQ(rows.ChildCount(), 0u);
  // iCount is the number the next row will get, so an empty feed stands at 1, not 0.
  EXPECT_EQ(screen->iCount, 1);
}

TEST_F(MatchScreen, TextsOfOneMinuteKeepTheirOwnSides) {
  Play();
  screen->ResetJugadas();
  menu.world.Frame();
  partido->LimpiarJugada();
  // Both texts are queued before the screen draws either of them. The first names a team and the
  // second does not, so a side kept once per minute instead of once per text would lose the first
  // colour.
  partido->AgregarJugada("PARTIDO_PLAYEROUT", *menu.world.Find<Data>("/Managers")->dEquipos.Find("ESP"));
  partido->AgregarJugada("PARTIDO_PLAYEROFFENERGY");
  // The match panel is still hidden behind the pre-match standings, so it is switched on before
  // the frame that turns the queued texts into rows.
  screen->PanelPartido->SetActive(true);
  menu.world.Frame();
  const platform::GameObject& rows = *screen->Parent;
  ASSERT_EQ(rows.ChildCount(), 2u);
  const auto tint = [&](std::size_t i) {
    return rows.Child(i)->FindChild("SpriteJugada", true)->GetComponent<platform::UISprite>()->Tint();
  };
  EXPECT_NE(tint(0), PartidoGUI::colorAzulOcuro) << "the first text keeps its team";
  EXPECT_EQ(tint(1), PartidoGUI::colorAzulOcuro);
}

TEST(GoalRowBlink, FlashesForASecondThenStaysOpaque) {
  // The alpha follows a triangle wave: it climbs from 0 to 1 in 1/13 s and falls back to 0 at 2/13
  // s. Half of the climb, 0.5/13 s, therefore gives 0.5.
  EXPECT_FLOAT_EQ(JugadaPrefabAnimations::AlphaEn(0.0), 0.0f);
  EXPECT_NEAR(JugadaPrefabAnimations::AlphaEn(1.0 / 13.0), 1.0f, 1e-5f);
  EXPECT_NEAR(JugadaPrefabAnimations::AlphaEn(0.5 / 13.0), 0.5f, 1e-5f);
  EXPECT_NEAR(JugadaPrefabAnimations::AlphaEn(2.0 / 13.0), 0.0f, 1e-5f) << "a period of 2/13 s";

  platform::testing::TestWorld world;
  platform::GameObject& row = world.GetEngine().CreateObject("SpriteJugada");
  auto& sprite = row.AddComponent<platform::UISprite>();
  auto& blink = row.AddComponent<JugadaPrefabAnimations>();
  blink.bGolAnimation = true;
  std::vector<float> alphas;
  // Thirty frames of 1/60 s cover half a second, about three full periods of 2/13 s, so the
  // samples must include a low alpha.
  for (int frame = 0; frame < 30; ++frame) {
    world.Frame(1.0 / 60.0);
    alphas.push_back(sprite.Alpha());
  }
  EXPECT_LT(*std::min_element(alphas.begin(), alphas.end()), 0.5f) << "it flashes";
  // Together with the half second above this makes 1.7 s, well past the one second of flashing.
  // The flag must have cleared itself and the sprite must be left opaque.
  world.RunFor(1.2);
  EXPECT_FALSE(blink.bGolAnimation);
  EXPECT_FLOAT_EQ(sprite.Alpha(), 1.0f);

  platform::GameObject& calm = world.GetEngine().CreateObject("Calm");
  auto& still = calm.AddComponent<platform::UISprite>();
  calm.AddComponent<JugadaPrefabAnimations>();
  world.RunFor(0.5);
  EXPECT_FLOAT_EQ(still.Alpha(), 1.0f) << "a row without a goal never blinks";
}

TEST_F(MatchScreen, TheEnergyBarColourAndTheMatchSceneLoadsOnce) {
  Play();
  platform::UISprite& bar = *screen->EnergiaBar;
  // The limits belong to the higher colour: 0.6 is still blue and 0.3 still green, while a
  // hundredth less drops to the next one.
  const struct {
    float value;
    platform::Color colour;
  } cases[] = {{1.0f, PartidoGUI::colorAzul},
               {0.6f, PartidoGUI::colorAzul},
               {0.59f, PartidoGUI::colorVerde},
               {0.3f, PartidoGUI::colorVerde},
               {0.29f, PartidoGUI::colorRojo}};
  for (const auto& c : cases) {
    screen->ChangeBarColor(bar, c.value);
    EXPECT_EQ(bar.Tint(), c.colour) << c.value;
  }

  // A stand-in match scene, so the preload has something to load.
  menu.world.GetEngine().Scenes().Register(LanzadorJuego3D::SCENE_JUGADASPARTIDO, [](platform::Scene&) {
    platform::Engine::Current().CreateObject("3DGame");
  });
  auto* lanzador = menu.world.Find<LanzadorJuego3D>("/Managers");
  // Each round asks for the scene twice, once directly and once through the standings, before any
  // frame has passed. Loads that overlap and loads repeated later must both end in a single copy.
  for (int i = 0; i < 3; ++i) {
    lanzador->StartRoutine(lanzador->LoadPartidoScene());
    screen->ShowRanking();
    menu.world.Frames(3);
  }
  int copies = 0;
  for (platform::Scene* scene : menu.world.GetEngine().LoadedScenes()) {
    copies += scene->Name() == LanzadorJuego3D::SCENE_JUGADASPARTIDO ? 1 : 0;
  }
  EXPECT_EQ(copies, 1) << "one play scene per match";
}

}  // namespace
