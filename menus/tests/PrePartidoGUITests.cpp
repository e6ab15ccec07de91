// The pre-match pop-up in the real "Menu" scene: a press with nothing to tell starts the match, a
// press from the fourth matchday opens one panel, and each answer applies its effect, ends the step
// once and lands on its tab or goes straight on to the match.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "career/RelacionesGUI.h"
#include "career/RelacionesMNG.h"
#include "foundation/MenuScene.h"
#include "foundation/tests/MenuWorld.h"
#include "match/PartidoGUI.h"
#include "match/PrePartido.h"
#include "menus/MenuGUI.h"
#include "menus/PrePartidoGUI.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "season/Calendario.h"

namespace {

using E = PrePartidoGUI::Evento;
using Prepara = std::function<void(PrePartido&)>;

// gtest builds a new fixture for each test, so each one starts from its own career. The three
// pointers are borrowed from the scene inside `menu` and last no longer than it does. A test
// either taps the real play button or sets an event on `pre` through Open, then judges the result
// with MatchStarted or LandedOnTab.
class PreMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    menu.LoadCareer();
    Calendario::Instance()->CreateCalendario("ESP");
    gui = menu.world.Find<PrePartidoGUI>(brivantix::MenuScene::kMainAnchor);
    pre = menu.world.Find<PrePartido>("/Managers");
    shell = menu.world.Find<MenuGUI>(brivantix::MenuScene::kMainAnchor);
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use the
    // pointers without checks of their own.
    ASSERT_TRUE(gui && pre && shell);
    menu.world.RunFor(1.5);  // the home screen's slide-in holds the play button
  }
  // A failed ASSERT returns from TapPlay only; the calling test carries on with the failure
  // recorded.
  void TapPlay() {
    ASSERT_TRUE(menu.world.Tap(std::string(brivantix::MenuScene::kMainAnchor) + "/Panel_Menu/Play/Collider"));
  }
  // Opens the pop-up on an event set by hand, as a press in the event phase would.
  void Open(const Prepara& setup) {
    // The setup has to run before Mostrar, which shows the event that `pre` holds at that moment.
    // Nothing here clears the flags of an earlier call, so a test that opens several times relies
    // on each answer to use up its event.
    setup(*pre);
    gui->Mostrar();
  }
  // An empty handle counts as not shown, so a check for false also passes when the object does not
  // exist.
  bool Shown(const platform::Handle<platform::GameObject>& object) const {
    return object && object->ActiveInHierarchy();
  }
  // Unlike Shown, this needs an object that exists and carries a UILabel.
  std::string Text(const platform::Handle<platform::GameObject>& object) const {
    return object->GetComponent<platform::UILabel>()->ShownText();
  }
  std::string OkLabel() const {
    return gui->ButtonOKPregunta->FindChild("ButtonOK/Label_OK", true)
        ->GetComponent<platform::UILabel>()
        ->ShownText();
  }
  // Runs one frame itself so that a tap made just before takes effect. The order of the conditions
  // matters: Instance() is tested for null before bPrepartido is read through it.
  bool MatchStarted() {
    menu.world.Frame();
    return Shown(gui->PanelPartidos) && !Shown(gui->PanelSelf) && PartidoGUI::Instance() &&
           PartidoGUI::Instance()->bPrepartido;
  }
  // The step ended on a tab: the pop-up is closed and the next press is in the notice phase.
  int LandedOnTab() {
    // The time passes before anything is read, so values that a test compares after this call,
    // such as the energy in the last test, are also 1.5 seconds older.
    menu.world.RunFor(1.5);
    EXPECT_FALSE(Shown(gui->PanelSelf));
    // The flag works as a count of ended steps: it is true while the event step is open, one end
    // leaves it false, and a second end makes it true again.
    EXPECT_FALSE(pre->bReturnToHome) << "the step ends exactly once";
    return shell->PanelActual;
  }

  MenuWorld menu;
  PrePartidoGUI* gui = nullptr;
  PrePartido* pre = nullptr;
  MenuGUI* shell = nullptr;
};

TEST_F(PreMatch, APressBeforeTheFourthMatchdayStartsTheMatchAtOnce) {
  TapPlay();
  EXPECT_TRUE(MatchStarted());
  EXPECT_EQ(gui->EventoActual(), E::Ninguno);
}

TEST_F(PreMatch, APressFromTheFourthMatchdayOpensOnePanel) {
  // Three matchdays behind the player make the coming one the fourth.
  Calendario::Instance()->jornadasAcumuladas = 3;
  TapPlay();
  EXPECT_TRUE(Shown(gui->PanelSelf));
  EXPECT_FALSE(Shown(gui->PanelPartidos));
  EXPECT_NE(gui->EventoActual(), E::Ninguno);
  // The test does not fix which event comes up, so it counts panels instead of naming one: each
  // bool adds 0 or 1, and a sum of 1 means exactly one of the three is open.
  const int open = Shown(gui->PanelDilemas) + Shown(gui->PanelMensajes) + Shown(gui->PanelPreguntas);
  EXPECT_EQ(open, 1);
  EXPECT_FALSE(Shown(gui->PanelRegalo));
}

// A plain TEST, because the fixture's own world would stay alive beside the one built for each
// case.
TEST(PreMatchMessages, EachMessageOkLandsWhereItShould) {
  const struct {
    const char* what;
    Prepara setup;
    int tab;  // -1: straight on to the match
  } cases[] = {
      {"advice goes on", [](PrePartido& p) { p.bShowConsejo = true; }, -1},
      {"trainer reminder goes on", [](PrePartido& p) { p.bShowEntrPersonal = true; }, -1},
      {"energy gift goes home", [](PrePartido& p) { p.bShowMensaje = true; }, 0},
      {"skill loss goes to training", [](PrePartido& p) { p.bShowHabilidades = true; }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MenuWorld fresh;  // every case on its own career, the last one gone
    fresh.LoadCareer();
    Calendario::Instance()->CreateCalendario("ESP");
    fresh.world.RunFor(1.5);
    auto* g = fresh.world.Find<PrePartidoGUI>(brivantix::MenuScene::kMainAnchor);
    auto* p = fresh.world.Find<PrePartido>("/Managers");
    c.setup(*p);
    p->Texto_01 = "the message";
    g->Mostrar();
    EXPECT_TRUE(g->PanelMensajes->ActiveInHierarchy());
    EXPECT_EQ(g->LabelMensaje->GetComponent<platform::UILabel>()->ShownText(), "the message");
    EXPECT_EQ(g->LabelTitulo->GetComponent<platform::UILabel>()->ShownText(), "Information");
    g->OnButtonOKMensajeClick();
    fresh.world.RunFor(1.5);
    EXPECT_FALSE(g->PanelSelf->ActiveInHierarchy());
    if (c.tab < 0) {
      EXPECT_TRUE(g->PanelPartidos->ActiveInHierarchy());
      EXPECT_TRUE(p->bReturnToHome) << "both steps ended";
    } else {
      EXPECT_EQ(fresh.world.Find<MenuGUI>(brivantix::MenuScene::kMainAnchor)->PanelActual, c.tab);
      EXPECT_FALSE(p->bReturnToHome);
    }
  }
}

TEST_F(PreMatch, AnEnergyGiftIsPaidOnce) {
  Open([](PrePartido& p) {
    p.bShowMensaje = true;
    p.EnergyRegalo = 30;
  });
  // The loss comes after the pop-up opens, so the payment measured is the one made by the OK.
  // Taking off 60 also leaves room for the gift twice over: an upper limit on energy could not
  // hide a second payment, which would give before + 60.
  menu.Player()->UpdateEnergy(-60);
  const int before = menu.Player()->getEnergy();
  gui->OnButtonOKMensajeClick();
  EXPECT_EQ(menu.Player()->getEnergy(), before + 30);
}

TEST_F(PreMatch, TheCallUpNoticeOkStartsTheMatch) {
  // False is what a finished event step leaves behind, so this press is already in the notice
  // phase.
  pre->bReturnToHome = false;
  menu.Relaciones().entrenador = 35.0f;  // the coach is not happy: a notice, still in the squad
  TapPlay();
  ASSERT_TRUE(Shown(gui->PanelMensajes));
  ASSERT_TRUE(menu.world.Tap(std::string(brivantix::MenuScene::kMainAnchor) +
                             "/Panel_PrePartido/PopUp/PanelMensajes/ButtonOKMensaje"));
  EXPECT_TRUE(MatchStarted());
  EXPECT_TRUE(pre->bStartMatch);
  menu.world.RunFor(0.5);
  // A real tap is needed here, since calling the button's handler would succeed even with
  // something lying in front of it.
  EXPECT_TRUE(menu.world.Tap(std::string(brivantix::MenuScene::kMainAnchor) +
                             "/Panel_Partido/ButtonContinuar/Button_Continue_03"))
      << "nothing left of the pop-up covers the match screen";
}

TEST_F(PreMatch, AChoiceShowsBothSidesAppliesAndGoesToTheRelations) {
  menu.Relaciones().entrenador = 80.0f;
  menu.Relaciones().fans = 40.0f;
  for (bool first : {true, false}) {
    SCOPED_TRACE(first ? "first side" : "second side");
    // Read again in each round because the answers add up on one career: the first side takes the
    // coach from 80 to 85 and the fans from 40 to 25, then the second takes them to 70 and 30.
    const float coach = menu.Relaciones().entrenador, fans = menu.Relaciones().fans;
    Open([](PrePartido& p) {
      p.bShowDilema = true;
      p.Relacion1 = "entrenador";
      p.Relacion2 = "fans";
    });
    ASSERT_TRUE(Shown(gui->PanelDilemas));
    EXPECT_FALSE(Shown(gui->PanelPreguntas) || Shown(gui->PanelMensajes));
    // Relations run up to 100 and the bar up to 1, so a coach at 80 fills 0.8 of it.
    EXPECT_FLOAT_EQ(gui->SpriteBarRelacion1->GetComponent<platform::UISprite>()->FillAmount(),
                    coach / 100.0f);
    EXPECT_FLOAT_EQ(gui->SpriteBarRelacion2->GetComponent<platform::UISprite>()->FillAmount(), fans / 100.0f);
    EXPECT_EQ(gui->SpriteRelacion1->GetComponent<platform::UISprite>()->SpriteName(), "Entrenador");
    EXPECT_EQ(gui->SpriteRelacion2->GetComponent<platform::UISprite>()->SpriteName(), "Fans");
    EXPECT_EQ(Text(gui->LabelRelacion2), "Fans");
    first ? gui->OnDilema1Click() : gui->OnDilema2Click();
    EXPECT_FLOAT_EQ(menu.Relaciones().entrenador, coach + (first ? 5.0f : -15.0f));
    EXPECT_FLOAT_EQ(menu.Relaciones().fans, fans + (first ? -15.0f : 5.0f));
    EXPECT_EQ(LandedOnTab(), 2);
    // The answer left the flag false; the next Open stands for a press in the event phase, which
    // needs it true.
    pre->bReturnToHome = true;
  }
}

// The lending request and the trick question show their second text before anything is applied.
TEST_F(PreMatch, TwoStepQuestionsShowTheOutcomeFirstThenApplyIt) {
  const struct {
    const char* what;
    Prepara setup;
    float okChange;
  } cases[] = {
      {"a lending that goes well",
       [](PrePartido& p) {
         p.bShowDecision = true;
         p.resultadoDecision = 1;
       },
       15.0f},
      {"a trick question", [](PrePartido& p) { p.bShowTrampa = true; }, -15.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Called twice in each case, once for the OK path and once for the cancel, as either answer
    // uses up the event. The case's own setup runs first and the shared texts are added to it.
    const auto open = [&] {
      Open([&](PrePartido& p) {
        c.setup(p);
        p.Relacion1 = "equipo";
        p.Texto_01 = "the question";
        p.Texto_02 = "the outcome";
      });
      ASSERT_TRUE(Shown(gui->PanelPreguntas));
      EXPECT_EQ(Text(gui->LabelTitulo), "Question");
    };
    open();
    float team = menu.Relaciones().equipo;
    // The first OK only swaps in the second text and hides Cancel; the second OK changes the
    // relation and ends the step.
    gui->OnButtonOKPreguntaClick();
    EXPECT_EQ(Text(gui->LabelPregunta), "the outcome");
    EXPECT_EQ(OkLabel(), "OK");
    EXPECT_FALSE(Shown(gui->ButtonCancelPregunta));
    EXPECT_FLOAT_EQ(menu.Relaciones().equipo, team) << "nothing applied yet";
    EXPECT_TRUE(pre->bReturnToHome) << "the step is still open";
    gui->OnButtonOKPreguntaClick();
    EXPECT_FLOAT_EQ(menu.Relaciones().equipo, team + c.okChange);
    EXPECT_EQ(LandedOnTab(), 2);

    pre->bReturnToHome = true;
    open();
    EXPECT_EQ(OkLabel(), "Yes") << "the label of the last step's outcome is reset";
    EXPECT_TRUE(Shown(gui->ButtonCancelPregunta));
    // The OK has moved the relation, so the old value no longer serves. A cancel costs 15 in both
    // cases: the lending ends where it began, +15 and -15, while the trick question ends 30 lower.
    team = menu.Relaciones().equipo;
    gui->OnButtonCANCELPreguntaClick();
    EXPECT_EQ(Text(gui->LabelPregunta), "the question") << "a cancel shows no outcome";
    EXPECT_FLOAT_EQ(menu.Relaciones().equipo, team - 15.0f);
    EXPECT_EQ(LandedOnTab(), 2);
    pre->bReturnToHome = true;
  }
}

TEST_F(PreMatch, BothAnswersToAFixingOfferGoStraightOnToTheMatch) {
  for (bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "accepted" : "declined");
    // The flag starts true in both rounds, so declining has to clear it and accepting has to leave
    // it alone.
    Open([](PrePartido& p) {
      p.bShowManipular = true;
      p.bManipulacion = true;
    });
    accept ? gui->OnButtonOKPreguntaClick() : gui->OnButtonCANCELPreguntaClick();
    EXPECT_EQ(pre->bManipulacion, accept);
    EXPECT_TRUE(MatchStarted());
    // Two ends bring the flag back to true, which is why this loop does not reset it for the next
    // round.
    EXPECT_TRUE(pre->bReturnToHome) << "the event and the notice step both ended";
  }
}

TEST_F(PreMatch, OtherQuestionOksApplyAndLand) {
  // The video case depends on this low start: its reward takes the sponsors from 10 to 25.
  menu.Relaciones().patrocinadores = 10.0f;
  const struct {
    const char* what;
    Prepara setup;
    // A function and not a value, because each case watches its own relation and reads it both
    // before and after the OK.
    std::function<float()> relation;
    float change;
    int energyChange;
    int tab;
  } cases[] = {
      {"a request costs energy and pleases the asker",
       [](PrePartido& p) {
         p.bShowPregunta = true;
         p.Relacion1 = "fans";
       },
       [&] { return menu.Relaciones().fans; }, 5.0f, -25, 2},
      {"the sponsor's video, with no video to play, still rewards the low sponsors",
       [](PrePartido& p) { p.bShowPreguntaVideo = true; }, [&] { return menu.Relaciones().patrocinadores; },
       15.0f, 0, 2},
      {"a shopping invitation opens the shop",
       [](PrePartido& p) {
         p.bShowFoto = true;
         p.Relacion1 = "fans";
       },
       [&] { return menu.Relaciones().fans; }, 0.0f, 0, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.setup);
    const float before = c.relation();
    const int energy = menu.Player()->getEnergy();
    gui->OnButtonOKPreguntaClick();
    EXPECT_FLOAT_EQ(c.relation(), before + c.change);
    EXPECT_EQ(LandedOnTab(), c.tab);
    // The shop is checked by its flag as well as its tab, and the flag is cleared below so that it
    // does not outlast the round.
    if (c.tab == 4) {
      EXPECT_TRUE(shell->bCompra);
    }
    EXPECT_EQ(menu.Player()->getEnergy(), energy + c.energyChange);
    shell->bCompra = false;
    pre->bReturnToHome = true;
  }
}

}  // namespace
