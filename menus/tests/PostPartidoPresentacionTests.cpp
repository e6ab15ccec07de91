// The results screen's pages as the player sees them: the rating chain's timings and final values,
// the skip, the earnings rows and offer boxes, the video's extra energy and the purchase panels.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/MenuScene.h"
#include "foundation/tests/MenuWorld.h"
#include "menus/PostPartidoGUI.h"
#include "platform/core/Engine.h"
#include "platform/ui/TweenKinds.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIParticles.h"
#include "platform/ui/UISprite.h"

namespace {

using ::testing::IsEmpty;

// Every wait of the screen is a whole number of these frames; each sample sits between two changes.
constexpr double kStep = 0.005;
// Tints of the change bars: kSube when a value rose, kBaja when it fell or stayed the same.
const platform::Color kSube = platform::Color::Rgb(86, 147, 0);
const platform::Color kBaja = platform::Color::Rgb(162, 0, 0);
// Tints of the agent's matchday badge: kVerde with an agent hired, kRojo with none.
const platform::Color kVerde = platform::Color::Rgb(91, 181, 1);
const platform::Color kRojo = platform::Color::Rgb(217, 65, 65);

// Tests the presentation alone: Preparar hands the screen a ready-made match, so the expected
// texts and times depend on those numbers and not on a played game. Hasta counts from the moment
// Preparar returns, so Preparar has to come right before the animation under test is started.
class Resultados : public ::testing::Test {
 protected:
  void SetUp() override {
    menu.LoadCareer();
    auto* anchor = menu.world.GetEngine().Find(brivantix::MenuScene::kMainAnchor);
    ASSERT_NE(anchor, nullptr);
    screen = anchor->GetComponentInChildren<PostPartidoGUI>(true);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->LabelChances) << "the prefab wires the presentation";
    screen->GetGameObject().SetActive(true);
    menu.world.Frame();
  }

  // The screen as SetValues leaves it, with this match.
  void Preparar(const PostPartidoGUI::Partido& partido) {
    screen->DatosPartido(partido);
    // Tests that loop over cases reuse the screen, so the tweens return to their start before the
    // new match's values are written.
    screen->ResetTweens();
    screen->MostrarValores();
    screen->VerificarAgenteEntrenador();
    start = platform::Time::Elapsed();
  }
  // Runs until `seconds` after Preparar.
  void Hasta(double seconds) {
    while (platform::Time::Elapsed() < start + seconds) menu.world.Frame(kStep);
  }
  static std::string Text(const platform::Handle<platform::UILabel>& label) {
    return label ? label->Text() : "<none>";
  }
  // The x scale speaks for the whole object: 0 before it pops in, 1 once it has settled.
  static float Scale(const platform::Handle<platform::GameObject>& object) {
    return object->GetTransform().LocalScale().x;
  }
  static float Alpha(const platform::Handle<platform::GameObject>& object) {
    return object->GetComponent<platform::UIPanel>()->Alpha();
  }

  MenuWorld menu;
  PostPartidoGUI* screen = nullptr;
  double start = 0.0;
};

PostPartidoGUI::Partido Partido(int chances, int goles, int asistencias, int pases, float calificacion) {
  PostPartidoGUI::Partido partido;
  partido.chances = chances;
  partido.goles = goles;
  partido.asistencias = asistencias;
  partido.pases = pases;
  partido.calificacion = calificacion;
  partido.experiencia = 40;
  // The values before the match are fractions of a full bar. Relaciones sets targets that fit
  // them, so both have to change together.
  partido.entrenadorAntes = 0.5f;
  partido.equipoAntes = 0.6f;
  partido.fansAntes = 0.3f;
  partido.levelAntes = 0.2f;
  return partido;
}

TEST_F(Resultados, TheStatisticsCountUpOneEveryFiftiethOfASecondThenTheRatingFollows) {
  Preparar(Partido(3, 2, 0, 5, 7.3f));
  screen->bAnimations = true;
  screen->IniciarPostPartido();
  EXPECT_TRUE(screen->bCalificacionActiva);
  EXPECT_FALSE(screen->bGananciasActiva);
  // Chances from 1 s, goals 0.25 s after the third chance, assists (none) 0.25 s later, a zero
  // holds 0.2 s, then the passes, and 0.25 s after the fifth pass the rating pops in.
  struct Muestra {
    double at;
    // A pointer to member lets one table sample different labels of the screen.
    platform::Handle<platform::UILabel> PostPartidoGUI::*label;
    const char* shown;
  };
  // With a step of 0.05 s the third chance lands at 1.15 s, the goals at 1.45 and 1.50 s, and the
  // passes run from 2.00 to 2.20 s. The rating pops in at 2.45 s and starts counting 0.5 s later;
  // its samples fit 0.1 every 0.02 s, so it shows 0.2 by 3.0025 s and reaches 7.3 at about 4.41 s.
  const std::vector<Muestra> muestras = {
      {0.99, &PostPartidoGUI::LabelChances, "0"},        {1.075, &PostPartidoGUI::LabelChances, "1"},
      {1.175, &PostPartidoGUI::LabelChances, "3"},       {1.39, &PostPartidoGUI::LabelGoles, "0"},
      {1.425, &PostPartidoGUI::LabelGoles, "0"},         {1.475, &PostPartidoGUI::LabelGoles, "1"},
      {1.525, &PostPartidoGUI::LabelGoles, "2"},         {1.76, &PostPartidoGUI::LabelAsistencias, "0"},
      {1.99, &PostPartidoGUI::LabelPases, "0"},          {2.025, &PostPartidoGUI::LabelPases, "1"},
      {2.225, &PostPartidoGUI::LabelPases, "5"},         {2.44, &PostPartidoGUI::LabelCalificacion, "0"},
      {2.96, &PostPartidoGUI::LabelCalificacion, "0.0"}, {3.0025, &PostPartidoGUI::LabelCalificacion, "0.2"},
      {4.5, &PostPartidoGUI::LabelCalificacion, "7.3"},
  };
  for (const Muestra& m : muestras) {
    // Time only runs forward, so the samples must stay in ascending order; one placed too late in
    // the table would be read at the wrong moment.
    Hasta(m.at);
    EXPECT_EQ(Text(screen->*m.label), m.shown) << "at " << m.at << " s";
    // Exact comparison works because the table holds the same literal.
    if (m.at == 2.44) {
      EXPECT_EQ(Scale(screen->MatchRating), 0.0f) << "the rating waits for the passes";
    }
  }
  EXPECT_EQ(Scale(screen->MatchRating), 1.0f);
  EXPECT_TRUE(screen->bAnimations) << "the relations and the level are still to come";
}

TEST_F(Resultados, AMatchWithNothingShowsZerosAtOnceAndHoldsAFifthOfASecondEach) {
  Preparar(Partido(0, 0, 0, 0, 0.0f));
  screen->IniciarPostPartido();
  // The chain starts at 1 s and four zeros of 0.2 s end at 1.8 s, so this sample is just before
  // the rating appears and the next one just after.
  Hasta(1.79);
  for (auto label : {&PostPartidoGUI::LabelChances, &PostPartidoGUI::LabelGoles,
                     &PostPartidoGUI::LabelAsistencias, &PostPartidoGUI::LabelPases})
    EXPECT_EQ(Text(screen->*label), "0");
  EXPECT_EQ(Scale(screen->MatchRating), 0.0f);
  Hasta(1.9);
  EXPECT_GT(Scale(screen->MatchRating), 0.0f) << "four zeros take 0.8 s";
  // The count starts 0.5 s after the pop, at 2.3 s, and a rating of zero is then already final.
  Hasta(2.4);
  EXPECT_EQ(Text(screen->LabelCalificacion), "0.0");
}

TEST_F(Resultados, ARatingOfTenPlaysTheStarsCountedOrSkipped) {
  for (const bool skip : {false, true}) {
    for (const float rating : {10.0f, 9.9f}) {
      auto* stars = screen->FxEstrellasRating->GetComponent<platform::UIParticles>();
      // The stars may still be playing from the case before, which would make a rating of 9.9 look
      // wrong.
      stars->Stop();
      Preparar(Partido(0, 0, 0, 0, rating));
      if (skip) {
        screen->SaltarTweensCalificacion();
      } else {
        screen->IniciarPostPartido();
        Hasta(4.5);  // 1 s, 0.8 s of zeros, 0.5 s, 2 s of counting and the stars just thrown
        // Ends the chain, which would otherwise go on to the relations and run into the next case.
        screen->PararCalificacion();
      }
      EXPECT_EQ(stars->IsPlaying(), rating == 10.0f) << rating << (skip ? " skipped" : " counted");
      EXPECT_EQ(Text(screen->LabelCalificacion), rating == 10.0f ? "10.0" : "9.9");
    }
  }
}

// Coach up by 2.5, squad down by 3.5, fans unchanged: halves go to the even side, "+" from 0 up.
void Relaciones(PostPartidoGUI& screen) {
  // The targets are the starting values of Partido plus the changes on a scale of 100: 0.5 +
  // 0.025, 0.6 - 0.035 and 0.3 + 0.
  screen.Entrenador = 0.525f;
  screen.Equipo = 0.565f;
  screen.Fans = 0.3f;
  screen.BossFinal = 2.5f;
  screen.TeamFinal = -3.5f;
  screen.FansFinal = 0.0f;
  screen.Level = 0.6f;
}

TEST_F(Resultados, TheChainEndsWithEveryBarOnItsTargetAndTheChangesShownRounded) {
  Preparar(Partido(1, 0, 0, 0, 6.0f));
  Relaciones(*screen);
  // Set by hand because SetValues is not run here; the chain clears it when it reaches its end.
  screen->bAnimations = true;
  screen->IniciarPostPartido();
  Hasta(20.0);
  EXPECT_FALSE(screen->bAnimations);
  EXPECT_TRUE(screen->bAnuncio) << "no level-up waits, so the interstitial is armed";
  EXPECT_EQ(Text(screen->LabelBoss), "+2");
  EXPECT_EQ(Text(screen->LabelTeam), "-4");
  EXPECT_EQ(Text(screen->LabelFans), "+0");
  EXPECT_EQ(Text(screen->LabelExperiencia), "+40");
  EXPECT_FLOAT_EQ(screen->BossBar->FillAmount(), 0.525f);
  EXPECT_FLOAT_EQ(screen->TeamBar->FillAmount(), 0.565f);
  EXPECT_FLOAT_EQ(screen->LevelBar->FillAmount(), 0.6f);
  // Up: the change bar jumps ahead in green; down: it keeps the old value in red.
  EXPECT_FLOAT_EQ(screen->BossBarChange->FillAmount(), 0.525f);
  EXPECT_EQ(screen->BossBarChange->Tint(), kSube);
  EXPECT_FLOAT_EQ(screen->TeamBarChange->FillAmount(), 0.6f);
  EXPECT_EQ(screen->TeamBarChange->Tint(), kBaja);
  // A change of zero takes the tint of a fall although its label reads "+0".
  EXPECT_EQ(screen->FansBarChange->Tint(), kBaja);
  EXPECT_EQ(screen->LevelBarChange->Tint(), kSube);
}

TEST_F(Resultados, TheSkipJumpsToTheFinalPageAndNothingMovesAfterwards) {
  Preparar(Partido(4, 3, 2, 9, 8.25f));
  Relaciones(*screen);
  screen->IniciarPostPartido();
  // Stops in the middle of counting the chances, when the later rows have not started.
  Hasta(1.1);
  // The chain is stopped before the final values are written, so no count still running can
  // overwrite them. The long wait that follows would show it if one did.
  screen->PararCalificacion();
  screen->SaltarTweensCalificacion();
  Hasta(8.0);
  EXPECT_EQ(Text(screen->LabelChances), "4");
  EXPECT_EQ(Text(screen->LabelGoles), "3");
  EXPECT_EQ(Text(screen->LabelAsistencias), "2");
  EXPECT_EQ(Text(screen->LabelPases), "9");
  EXPECT_EQ(Text(screen->LabelCalificacion), "8.2") << "one decimal, ties to even";
  EXPECT_EQ(Text(screen->LabelBoss), "+2");
  EXPECT_EQ(Text(screen->LabelTeam), "-4");
  EXPECT_EQ(Text(screen->LabelExperiencia), "+40");
  EXPECT_EQ(screen->TeamBarChange->Tint(), kBaja);
  EXPECT_FLOAT_EQ(screen->TeamBarChange->FillAmount(), 0.6f);
  EXPECT_FLOAT_EQ(screen->BossBar->FillAmount(), 0.525f);
  EXPECT_FLOAT_EQ(screen->FansBar->FillAmount(), 0.3f);
  EXPECT_EQ(Scale(screen->MatchRating), 1.0f);
  EXPECT_EQ(Scale(screen->SeparadorCentral), 0.0f);
  EXPECT_FLOAT_EQ(screen->ChancesGoal->GetTransform().LocalPosition().x, -517.83f);
  EXPECT_FLOAT_EQ(screen->TweenAsistencia->GetTransform().LocalPosition().x, -262.1f);
  EXPECT_FALSE(screen->bAnuncio) << "the chain never reached the level";
}

struct Ganancias {
  bool agente;
  const char* agenteSueldo;
  const char* agenteGoles;
  bool ofertaAgente;
};

TEST_F(Resultados, TheEarningsRowsPopInOrderAndTheOfferBoxShowsOnlyWithoutAnAgent) {
  // The case without an agent has to come first, since the hire made for the second one stays in
  // the career.
  for (const Ganancias& c : {Ganancias{false, "0", "0", true}, Ganancias{true, "+3", "+2", false}}) {
    if (c.agente) {
      ASSERT_TRUE(menu.Agente().RegalarAgente("amt_coach", 5));
    }
    PostPartidoGUI::Partido partido = Partido(2, 1, 0, 3, 7.0f);
    partido.sueldo = 30;
    partido.bonoGoles = 20;
    partido.total = 55;
    partido.agente = c.agente;
    partido.agenteSueldo = 3;
    partido.agenteGoles = 2;
    screen->iEnergyRestDay = 20;
    screen->iEnergyTrainer = 0;
    screen->iEnergyLujo = 5;
    // The total of the three shares, 20 + 0 + 5, which is also the step from 60 to 85 in the bar.
    screen->iEnergyGanada = 25;
    screen->EnergiaInicial = 60.0f;
    screen->EnergiaFinal = 85.0f;
    Preparar(partido);
    EXPECT_EQ(Text(screen->LabelBonusGol), "20 (1)");
    EXPECT_EQ(Text(screen->LabelAgenteSueldo), c.agenteSueldo);
    EXPECT_EQ(Text(screen->LabelAgenteBonusGol), c.agenteGoles);
    EXPECT_EQ(Text(screen->LabelAgenteAsistencia), "0") << "no assists, no share";
    EXPECT_EQ(Text(screen->LabelDescanso), "20%");

    std::map<std::string, double> shown;
    // Listed in the order in which the rows must appear; the gaps are checked between neighbours.
    const std::vector<std::pair<std::string, platform::Handle<platform::GameObject>*>> rows = {
        {"TwSueldo", &screen->TwSueldo},
        {"TwAgenteSueldo", &screen->TwAgenteSueldo},
        {"TwBonusGol", &screen->TwBonusGol},
        {"TwAgenteBonusGol", &screen->TwAgenteBonusGol},
        {"TwAsistencia", &screen->TwAsistencia},
        {"TwAgenteAsistencia", &screen->TwAgenteAsistencia},
        {"TwPatrocinador", &screen->TwPatrocinador},
        {"TwAgentePatrocinador", &screen->TwAgentePatrocinador},
        {"TwTotal", &screen->TwTotal},
        {"TwDescanso", &screen->TwDescanso},
    };
    bool ofertaVista = false;
    screen->EmpezarGanancias();
    EXPECT_TRUE(screen->bAnimacionesMonedas);
    // The time limit ends the loop if the animation never clears its flag; the row count below
    // then shows what was missing.
    while (screen->bAnimacionesMonedas && platform::Time::Elapsed() < start + 10.0) {
      menu.world.Frame(kStep);
      for (const auto& [name, row] : rows) {
        // Only the first moment a row becomes visible is kept.
        if (!shown.count(name) && Scale(*row) > 0.0f) shown[name] = platform::Time::Elapsed() - start;
      }
      // Noted on every frame, because the box need not be visible any more when the animation
      // ends.
      ofertaVista = ofertaVista || Alpha(screen->PanelAgenteContrato) > 0.0f;
    }
    ASSERT_EQ(shown.size(), rows.size());
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
      const double gap = shown[rows[i + 1].first] - shown[rows[i].first];
      // The rows follow each other every 0.2 s except the last pair, where the rest row waits 0.5
      // s after the total with an agent and 0.7 s without. Starting at 0.8 s, the total appears at
      // 2.4 s and the rest row at 2.9 or 3.1 s.
      const double expected = i + 2 == rows.size() ? (c.agente ? 0.5 : 0.7) : 0.2;
      // The tolerance covers two frames of 0.005 s, as each time is only known to the frame.
      EXPECT_NEAR(gap, expected, 0.011) << rows[i].first << " -> " << rows[i + 1].first;
    }
    EXPECT_NEAR(shown["TwSueldo"], 0.8, 0.011);
    EXPECT_EQ(ofertaVista, c.ofertaAgente);
    EXPECT_EQ(Text(screen->LabelEnergiaGanada), "+25%");
    EXPECT_EQ(Text(screen->LabelEnergia), "85%");
    EXPECT_FLOAT_EQ(screen->EnergiaBar->FillAmount(), 0.85f);
  }
}

TEST_F(Resultados, TheVideosEnergyStopsTheBarAtAHundredWhileTheGainRisesByFifteen) {
  screen->EnergiaFinal = 95.0f;
  screen->m_from = 30.0f;
  screen->m_to = 45.0f;
  // The routine's inputs are set by hand, with its start on unscaled time, the clock the wait
  // below reads too.
  screen->m_startTime = static_cast<float>(menu.world.GetEngine().Time().unscaledElapsed);
  const double begin = menu.world.GetEngine().Time().unscaledElapsed;
  screen->StartRoutine(screen->UpdateEnergyInterface());
  while (menu.world.GetEngine().Time().unscaledElapsed < begin + 0.375) menu.world.Frame(kStep);
  // The samples fit the half-way point with fractions cut off: the bar going from 95 to its limit
  // of 100 is at 97.5, the gain going from 30 to 45 at 37.5.
  EXPECT_EQ(Text(screen->LabelEnergia), "97%");
  EXPECT_EQ(Text(screen->LabelEnergiaGanada), "+37%");
  menu.world.RunFor(1.0, kStep);
  EXPECT_FLOAT_EQ(screen->EnergiaBar->FillAmount(), 1.0f);
  EXPECT_EQ(Text(screen->LabelEnergia), "100%");
  EXPECT_EQ(Text(screen->LabelEnergiaGanada), "+45%");
}

TEST_F(Resultados, TheAgentBoxAndItsPanelFollowTheHire) {
  Preparar(Partido(0, 0, 0, 0, 5.0f));
  EXPECT_EQ(screen->LabelNombreAgente->Key(), "Agente_Contrato");
  // With no agent there are no matchdays to show, so the badge carries a plus sign.
  EXPECT_EQ(Text(screen->LabelJornadasAgente), "+");
  EXPECT_EQ(screen->SpriteJornadasAgente->Tint(), kRojo);
  screen->OnClickAgente();
  ASSERT_TRUE(screen->PanelCompraAgente->ActiveSelf());
  EXPECT_EQ(Text(screen->CompraAgenteAma), "20");
  EXPECT_EQ(
      menu.world.ShownText("UI Root/Camera/Anchor/Panel_PostPartido/PanelCompraAgente/Agente01/Btn_Agente00/"
                           "Label_Contratar"),
      "Hire");

  ASSERT_TRUE(menu.Agente().RegalarAgente("pro_coach", 7));
  // The hire was made directly on the agent manager, so the screen has to be told to check again
  // before its box and panel follow.
  screen->VerificarAgenteEntrenador();
  EXPECT_FALSE(screen->PanelCompraAgente->ActiveSelf()) << "a hire closes the panel";
  EXPECT_EQ(screen->LabelNombreAgente->Key(), "Agente_Pro");
  EXPECT_EQ(Text(screen->LabelJornadasAgente), "7");
  EXPECT_EQ(screen->SpriteJornadasAgente->Tint(), kVerde);
  EXPECT_EQ(Alpha(screen->PanelAgenteContrato), 0.0f);
  screen->OnClickAgente();
  EXPECT_FALSE(screen->PanelCompraAgente->ActiveSelf()) << "nothing to buy with an agent hired";
}

TEST_F(Resultados, EveryTextOfBothPagesAndThePanelsFits) {
  // Long numbers in every row, with an agent so that the agent's shares are written out as well.
  PostPartidoGUI::Partido partido = Partido(12, 5, 4, 48, 10.0f);
  partido.sueldo = 12500;
  partido.bonoGoles = 9999;
  partido.bonoAsistencia = 8888;
  partido.patrocinio = 7777;
  partido.total = 99999;
  partido.agente = true;
  partido.agenteSueldo = 1250;
  partido.agenteGoles = 999;
  partido.agenteAsistencia = 888;
  partido.agentePatrocinio = 777;
  partido.nivel = 88;
  partido.experiencia = 1500;
  screen->iEnergyRestDay = screen->iEnergyTrainer = screen->iEnergyLujo = 100;
  screen->iEnergyGanada = 100;
  screen->EnergiaFinal = 100.0f;
  Relaciones(*screen);
  // Has to follow Relaciones, which sets this field to 2.5; the two-digit loss makes a longer
  // label.
  screen->BossFinal = -15.0f;
  Preparar(partido);
  // Both skips write the final texts at once, so the labels of the two pages can be measured
  // without playing the animations.
  screen->SaltarTweensCalificacion();
  screen->SaltarTweensMonedas();
  screen->OnClickAgente();
  screen->OnClickEntrenador();
  menu.world.Frame();
  // Matching against an empty list makes a failure print the labels that overflow.
  EXPECT_THAT(menu.world.OverflowingLabels(screen->GetGameObject()), IsEmpty());
}

}  // namespace
