/*
 * Drives the screen shown before a match through its two alternating phases, an event and then the
 * call-up notice, and checks which event comes, its texts and what each answer costs. ShowAny
 * picks what to show for the current phase and Continuar moves to the next one, so a full round
 * takes two Continuar calls. The PreMatch fixture starts from a quiet career in which no fixed
 * check fires; tests then switch on single conditions. Events drawn at random are checked over
 * many presses from a fixed seed. The last tests settle match fixing and look up the texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "career/EntrenadorPersonalMNG.h"
#include "career/HabilidadesMNG.h"
#include "career/LujoMNG.h"
#include "career/RelacionesMNG.h"
#include "foundation/PlayerMNG.h"
#include "foundation/tests/MenuWorld.h"
#include "match/PartidoMNG.h"
#include "match/PrePartido.h"
#include "platform/core/Random.h"
#include "platform/storage/Localization.h"
#include "season/Calendario.h"
#include "season/EstadisticasJugadorMNG.h"
#include "shop/Tienda.h"

namespace {

// Expected texts are built from the same table the screen reads, so the tests follow the wording
// and check which keys are used and how they are joined.
std::string T(std::string_view key) { return platform::Localization::Current().Get(key); }

// The flag of the event on show, by the name the screen reads it under; empty for none.
std::string Shown(const PrePartido& p) {
  // Flags that are on together are joined with "+", as in "decision+notif". Comparing with a
  // single name therefore also proves that no second event is on show.
  const std::pair<bool, const char*> flags[] = {{p.bShowHabilidades, "habilidades"},
                                                {p.bShowEntrPersonal, "entrenador"},
                                                {p.bShowDecision, "decision"},
                                                {p.bShowTrampa, "trampa"},
                                                {p.bShowRepararLujo, "lujo"},
                                                {p.bShowDilema, "dilema"},
                                                {p.bShowPregunta, "pregunta"},
                                                {p.bShowPreguntaVideo, "video"},
                                                {p.bShowFoto, "foto"},
                                                {p.bShowManipular, "manipular"},
                                                {p.bShowMensaje, "mensaje"},
                                                {p.bShowConsejo, "consejo"},
                                                {p.bShowNotif, "notif"}};
  std::string shown;
  for (const auto& [on, name] : flags)
    if (on) shown += shown.empty() ? name : std::string("+") + name;
  return shown;
}

class PreMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    menu.LoadCareer();
    pre = menu.world.Find<PrePartido>("/Managers");
    ASSERT_NE(pre, nullptr);
    // Fixes the draws, so the tests that count random events give the same result on each run.
    platform::Random::Seed(2121);
    SetMatchdays(10);
    // A quiet career: no skill to lose, no good owned, relations off every threshold.
    HabilidadesMNG& h = menu.Habilidades();
    h.potencia = h.tecnica = h.tirosLibres = 0.0f;
    // The same number as the matchday set above, so no matchday has passed since the last training
    // and neither the decay check nor the trainer has anything to report.
    h.lastJornadaPotencia = h.lastJornadaTecnica = h.lastJornadaTLibres = 10;
    for (auto& entry : menu.Lujo().dLujo()) entry.second.durRest = 0;
    SetRelaciones(50, 30, 50, 0);
    SetEnergy(100);
    menu.Player()->SetTestingCoins(500);
  }
  // Leaves one fixture in the calendar and counts it as the current matchday on top of the
  // accumulated ones: a total of 10 stores 9. Skill ages follow from this total, so a last
  // training on matchday 5 is 5 matchdays old.
  void SetMatchdays(int total, std::string competicion = "1") {
    Calendario& calendario = *Calendario::Instance();
    calendario.lEncuentros = {Encuentro(1, "A", "B", Encuentro::kAmistoso, competicion, "")};
    calendario.index = 0;
    calendario.jornadasAcumuladas = total - 1;
  }
  // The player holds energy both as a float and as an int; writing both keeps them in agreement
  // whichever one is read.
  void SetEnergy(int energy) {
    menu.Player()->fEnergy = static_cast<float>(energy);
    menu.Player()->CurEnergy = energy;
  }
  void SetRelaciones(float entrenador, float equipo, float fans, float patrocinadores) {
    RelacionesMNG& r = menu.Relaciones();
    r.entrenador = entrenador;
    r.equipo = equipo;
    r.fans = fans;
    r.patrocinadores = patrocinadores;
  }
  // One press in the event phase; the phase is left back at the event phase.
  std::string NextEvent() {
    // Callers must be in the event phase, otherwise ShowAny would give the call-up notice. The
    // flags are read before the first Continuar; the second one passes the notice phase without
    // showing it.
    EXPECT_TRUE(pre->bReturnToHome);
    pre->ShowAny();
    const std::string shown = Shown(*pre);
    pre->Continuar();
    pre->Continuar();
    return shown;
  }
  MenuWorld menu;
  PrePartido* pre = nullptr;
};

TEST_F(PreMatch, NoEventBeforeTheFourthMatchdayAndThePhasesAlternate) {
  // Three matchdays is the last total without events and four, further down, the first with one.
  // In between, the two Continuar calls walk through both phases, and the match start is signalled
  // by the second.
  SetMatchdays(3);
  EXPECT_FALSE(pre->ShowAny());
  pre->Continuar();  // the match start ends the event step
  EXPECT_FALSE(pre->getbReturnToHome());
  EXPECT_FALSE(pre->ShowAny());  // starter: no notice
  pre->Continuar();
  EXPECT_TRUE(pre->bStartMatch);
  EXPECT_TRUE(pre->getbReturnToHome());
  SetMatchdays(4);
  EXPECT_TRUE(pre->ShowAny());
}

TEST_F(PreMatch, TheCallUpNoticeFollowsEnergyAndTheCoach) {
  struct Case {
    int energy;
    float coach;
    std::string texto;
  };
  // The rows sit on the edges of each rule. Energy 24 leaves the player out and 25 does not, 49
  // means substitute and 50 starter. A coach relation of 9 leaves the player out even with enough
  // energy, 39 gives a warning and 40 gives no notice at all.
  const Case cases[] = {
      {24, 90, T("energiabaja") + ".\n" + T("noconvocado") + ".\n" + T("reponerte") + ".\n"},
      {25, 9, T("noconvocado") + ".\n" + T("mejorarentrenador") + ".\n"},
      {49, 90, T("suplente") + ".\n"},
      {50, 39, T("entrenadornocontento") + ".\n"},
      {50, 40, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.energy);
    SetEnergy(c.energy);
    menu.Relaciones().entrenador = c.coach;
    // Goes straight to the notice phase. Continuar at the end of the loop flips back to the event
    // phase, so this is needed for each row.
    pre->bReturnToHome = false;
    EXPECT_EQ(pre->ShowAny(), !c.texto.empty());
    EXPECT_EQ(pre->getbShowNotif(), !c.texto.empty());
    EXPECT_EQ(pre->getTexto_01(), c.texto);
    pre->Continuar();
  }
}

TEST_F(PreMatch, AFinishedCampaignDoesNotStartTheMatch) {
  // The same Continuar from the notice phase would otherwise set bStartMatch. The phase still
  // flips, so the screen does not stay stuck in the notice.
  Calendario::Instance()->bGameOverTemp = true;
  pre->bReturnToHome = false;
  pre->Continuar();
  EXPECT_FALSE(pre->bStartMatch);
  EXPECT_TRUE(pre->bReturnToHome);
}

// The checks that must be told come before any random kind, in a fixed order.
TEST_F(PreMatch, ThePriorityChecksWinInOrder) {
  // Three conditions hold at once and are removed one by one, so each press reveals the next check
  // in line: skill decay, then the trainer, then the expiring good. On matchday 10, a last
  // training on 5 is old enough to decay, while one on 6 only brings a reminder.
  HabilidadesMNG& h = menu.Habilidades();
  h.potencia = 20.0f;
  h.lastJornadaPotencia = 5;  // 5 matchdays without training
  h.tecnica = 20.0f;
  h.lastJornadaTecnica = 6;  // 4: the trainer's reminder
  menu.Entrenador().RegalarEntrenador("TrainAmateur", 5);
  ASSERT_TRUE(menu.Entrenador().hasTrainer());
  menu.Lujo().dLujo().Find("Jukebox")->durRest = 1;  // about to expire

  EXPECT_EQ(NextEvent(), "habilidades");
  // Trained today: the decay check falls silent and the trainer's turn comes.
  h.lastJornadaPotencia = 10;
  // Done by hand and not through NextEvent, because the text must be read before the phase moves
  // on.
  pre->ShowAny();
  EXPECT_EQ(Shown(*pre), "entrenador");
  EXPECT_EQ(pre->getTexto_01(),
            T("entrenadorrecuerda") + "\n-" + T("technique") + " 4 " + T("jornadas") + ".\n");
  // Zero lies outside the random kinds, which run from 1 to 6, so a fixed check does not count as
  // a drawn kind.
  EXPECT_EQ(pre->lastTipo, 0);
  pre->Continuar();
  pre->Continuar();
  h.lastJornadaTecnica = 10;
  EXPECT_EQ(NextEvent(), "lujo");
  menu.Lujo().dLujo().Find("Jukebox")->durRest = 0;
  // Nothing to remind of: the trainer no longer blocks the random events.
  EXPECT_NE(NextEvent(), "entrenador");
}

TEST_F(PreMatch, OnlyASkillDueToDecayIsListedAndLowered) {
  // One skill for each case: due with something to lose, due but already at zero, and not due. The
  // text must name just the first.
  HabilidadesMNG& h = menu.Habilidades();
  h.potencia = 30.0f;
  h.lastJornadaPotencia = 0;  // 10 matchdays ago: due
  h.tecnica = 0.0f;
  h.lastJornadaTecnica = 5;  // due, but nothing to lose
  h.tirosLibres = 30.0f;
  h.lastJornadaTLibres = 10;  // trained today
  ASSERT_TRUE(pre->ShowAny());
  EXPECT_TRUE(pre->getbShowHabilidades());
  EXPECT_EQ(pre->getTexto_01(), T("perdidohab") + "\n-" + T("power") + "\n");
  pre->AplicarPerdidaHabilidades();
  // A skill at zero must not go negative, and a skill trained today must keep its value.
  EXPECT_FLOAT_EQ(h.tecnica, 0.0f);
  EXPECT_FLOAT_EQ(h.tirosLibres, 30.0f);
}

// The lending request and the trick question come on a draw; over many presses each shows up
// with the right relation, and only when its condition holds.
TEST_F(PreMatch, LendingAndTrickQuestionsAskTheRightRelation) {
  struct Case {
    float coach, squad, fans;
    bool vehiculo;
    std::string evento;
    std::set<std::string> relaciones;  // empty: the event never comes
  };
  // A side asks for the vehicle when the other side's relation is high enough: coach 30 with squad
  // 45 brings the coach's request, and 40 on both sides brings none. Without a vehicle nobody
  // asks. The trick question needs a relation of 100, since 99 is not enough, and the coach goes
  // before the fans when both have it.
  const Case cases[] = {
      {30, 45, 50, true, "decision", {"entrenador"}},  // only the coach is vouched for
      {45, 30, 50, true, "decision", {"equipo"}},
      {45, 45, 50, true, "decision", {"entrenador", "equipo"}},
      {40, 40, 50, true, "decision", {}},
      {45, 45, 50, false, "decision", {}},
      {50, 50, 100, false, "trampa", {"fans"}},
      {100, 50, 100, false, "trampa", {"entrenador"}},
      {50, 50, 99, false, "trampa", {}},
  };
  std::set<std::string> numeros;  // the trick questions drawn
  for (const Case& c : cases) {
    SCOPED_TRACE(c.evento + " " + std::to_string(c.coach) + " " + std::to_string(c.squad));
    SetRelaciones(c.coach, c.squad, c.fans, 0);
    // Remaining matchdays decide ownership: 10 means the motorbike can be lent, 0 that there is
    // nothing to lend.
    menu.Lujo().dLujo().Find("Moto")->durRest = c.vehiculo ? 10 : 0;
    std::set<std::string> seen;
    // The event depends on a draw, so one press proves nothing. After 150 presses the collected
    // askers must equal the expected set, which also catches an asker that should not appear.
    for (int i = 0; i < 150; ++i) {
      pre->ShowAny();
      if (Shown(*pre) == c.evento) {
        seen.insert(pre->getRelacion1());
        if (c.evento == "decision") {
          EXPECT_EQ(pre->vehiculoDecision, "Moto");
          const std::string asker = T(pre->getRelacion1() == "entrenador" ? "boss" : "Prepartido_Comp");
          const std::string moto = T("Prepartido_Moto");
          const platform::Localization& texts = platform::Localization::Current();
          EXPECT_EQ(pre->getTexto_01(),
                    texts.Get("Lujo_Prestar", {{"$causante", asker}, {"$vehiculoDecision", moto}}));
          // The outcome of the loan is already drawn when the request is shown, so the reply text
          // can be checked without answering.
          EXPECT_EQ(pre->getTexto_02(),
                    texts.Get(pre->resultadoDecision == 1 ? "Lujo_PrestarBien" : "Lujo_PrestarMal",
                              {{"$causante", asker}, {"$vehiculoDecision", moto}}));
        } else {
          numeros.insert(pre->sRespuesta);
          EXPECT_EQ(pre->getTexto_01(), T("trampa_" + pre->getRelacion1() + pre->sRespuesta));
          EXPECT_EQ(pre->getTexto_02(), T("trampa_respuesta" + pre->getRelacion1() + pre->sRespuesta));
        }
      }
      pre->Continuar();
      pre->Continuar();
    }
    EXPECT_EQ(seen, c.relaciones);
  }
  // Collected over all the rows: each of the four question numbers must have been drawn at least
  // once.
  EXPECT_EQ(numeros, (std::set<std::string>{"1", "2", "3", "4"}));
}

TEST_F(PreMatch, LendingOutcomesAndTheOtherAnswersMoveTheRelations) {
  using Op = void (*)(PrePartido&);
  struct Case {
    const char* name;
    Op op;
    float coach, squad;  // expected after the answer, from 50 and 50
  };
  // From 50, a small gain gives 55, and a refusal or a wrong answer costs 15 and gives 35. A loan
  // that goes well gives 15, hence 65. The dilemma moves both relations in opposite directions,
  // the chosen one up and the other down.
  const Case cases[] = {
      {"dilema 1", [](PrePartido& p) { p.AplicarDilema(true); }, 55, 35},
      {"dilema 2", [](PrePartido& p) { p.AplicarDilema(false); }, 35, 55},
      {"pregunta no", [](PrePartido& p) { p.AplicarPregunta(false); }, 35, 50},
      {"tienda no", [](PrePartido& p) { p.AplicarPreguntaTienda(false); }, 35, 50},
      {"tienda si", [](PrePartido& p) { p.AplicarPreguntaTienda(true); }, 50, 50},
      {"prestar bien",
       [](PrePartido& p) {
         p.resultadoDecision = 1;
         p.AplicarDecision(true);
       },
       65, 50},
      {"prestar no",
       [](PrePartido& p) {
         p.resultadoDecision = 1;
         p.AplicarDecision(false);
       },
       35, 50},
      {"trampa", [](PrePartido& p) { p.AplicarPreguntaTrampa(); }, 35, 50},
      {"bajar", [](PrePartido& p) { p.BajarRelacion("equipo"); }, 50, 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each row, otherwise the changes would add up. Relacion1 and Relacion2 are set by
    // hand in place of a drawn event.
    SetRelaciones(50, 50, 50, 0);
    pre->Relacion1 = "entrenador";
    pre->Relacion2 = "equipo";
    c.op(*pre);
    EXPECT_FLOAT_EQ(menu.Relaciones().entrenador, c.coach);
    EXPECT_FLOAT_EQ(menu.Relaciones().equipo, c.squad);
  }
}

TEST_F(PreMatch, AnAcceptedRequestCostsEnergyAndABadLoanTheVehicle) {
  SetRelaciones(50, 50, 50, 0);
  SetEnergy(50);
  pre->Relacion1 = "fans";
  // Saying yes raises the relation by 5 and takes 25 energy, from 50 to 25.
  pre->AplicarPregunta(true);
  EXPECT_FLOAT_EQ(menu.Relaciones().fans, 55);
  EXPECT_EQ(menu.Player()->getEnergy(), 25);

  ItemLujo& moto = *menu.Lujo().dLujo().Find("Moto");
  moto.durRest = 8;
  pre->Relacion1 = "equipo";
  pre->vehiculoDecision = "Moto";
  // Zero is the loan that goes wrong: the relation drops by 5 even though the player agreed, and
  // the vehicle's 8 remaining matchdays are wiped out.
  pre->resultadoDecision = 0;
  pre->AplicarDecision(true);
  EXPECT_FLOAT_EQ(menu.Relaciones().equipo, 45);
  EXPECT_EQ(moto.durRest, 0);

  // The gift adds to what the accepted request left: 25 + 40 = 65.
  pre->EnergyRegalo = 40;
  pre->AplicarMensaje();
  EXPECT_EQ(menu.Player()->getEnergy(), 65);
}

// Over many presses: no kind follows itself, every kind shows up when its conditions hold, and
// the kinds whose conditions fail never do.
TEST_F(PreMatch, RandomKindsNeverRepeatAndKeepTheirConditions) {
  struct Case {
    int energy;
    int coins;
    std::set<int> never;
  };
  // The numbers are event kinds: 2 is the request, 3 the invitation, 4 the fixing offer and 5 the
  // energy gift. Energy is below 50 in each row, so kind 4 is ruled out throughout and has its own
  // test. Energy 36 against 35 marks the edge for the gift.
  const Case cases[] = {
      {36, 500, {4, 5}},     // substitute: no fixing; above 35: no gift
      {35, 19, {3, 4}},      // no invitation without 20 coins
      {24, 500, {2, 3, 4}},  // no request, no invitation below 25 energy
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.energy);
    SetEnergy(c.energy);
    menu.Player()->SetTestingCoins(c.coins);
    std::set<int> seen;
    // No kind has this number, so the first press of a row is not compared with the row before.
    int last = -1;
    for (int i = 0; i < 400; ++i) {
      ASSERT_TRUE(pre->ShowAny());
      EXPECT_NE(pre->lastTipo, last);
      last = pre->lastTipo;
      seen.insert(last);
      if (last == 5) {
        EXPECT_GE(pre->EnergyRegalo, 30);
        EXPECT_LE(pre->EnergyRegalo, 49);
      }
      pre->Continuar();
      pre->Continuar();
    }
    // Equality checks both directions: a permitted kind that never came fails just like a
    // forbidden one that did.
    std::set<int> expected = {1, 2, 3, 4, 5, 6};
    for (int k : c.never) expected.erase(k);
    EXPECT_EQ(seen, expected);
  }
}

TEST_F(PreMatch, DecliningACasinoInvitationLeavesNoCasinoFlag) {
  // The casino is one variant of the invitation, so the loop presses until it is drawn. The flag
  // is also checked after the other events, where it must be off as well.
  bool casino = false;
  for (int i = 0; i < 400 && !casino; ++i) {
    pre->ShowAny();
    if (pre->getbShowFoto() && pre->bCasino) {
      casino = true;
      EXPECT_EQ(pre->RelacionCompra, "equipo");
      EXPECT_EQ(pre->getTexto_01(), T("pregunta_equipoCasino") + "\n" + T("acompanar"));
      // Answered while the event is still on show, before Continuar clears the casino flag.
      pre->AplicarPreguntaTienda(false);
    }
    pre->Continuar();
    EXPECT_FALSE(pre->bCasino);
    pre->Continuar();
  }
  EXPECT_TRUE(casino);
  // The shop and casino exits still know who invited.
  const float squad = menu.Relaciones().equipo;
  pre->SalirSinJugar(true);
  pre->SalirSinJugar(false);
  EXPECT_FLOAT_EQ(menu.Relaciones().equipo, squad - PrePartido::kPenalizacion);
}

// The fixing offer goes to a starter with an average of 5, for twice the price of the drink.
TEST_F(PreMatch, TheMatchFixingOfferNeedsAStarterWithAGoodAverage) {
  struct Case {
    int energy;
    float media;
    bool offered;
  };
  // Each failing row breaks one condition: an average of 4.9 is just short of 5, and energy 49
  // makes the player a substitute however good the average is.
  const Case cases[] = {{100, 5.0f, true}, {100, 4.9f, false}, {49, 9.0f, false}};
  SetMatchdays(10, "9");
  SetRelaciones(50, 30, 50, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.media);
    SetEnergy(c.energy);
    EstadisticasJugadorMNG::Instance()->MediaCalificaciones = c.media;
    bool offered = false;
    for (int i = 0; i < 200; ++i) {
      pre->ShowAny();
      if (pre->getbShowManipular()) {
        offered = true;
        // The price comes from the shop's table, so the check holds if the drink is repriced. It
        // must be above zero, or doubling it would prove nothing.
        const int price = Tienda::Instance()->getBebidas().Find("EngMax")->iCoste;
        EXPECT_GT(price, 0);
        EXPECT_EQ(pre->CoinManipulacion, 2 * price);
        EXPECT_TRUE(pre->bManipulacion);
        EXPECT_EQ(pre->getRelacion1(), "entrenador");
        EXPECT_EQ(pre->getTexto_01(), platform::Localization::Current().Get(
                                          "CMESSAGE_OFERTATRAMPA", {{"$amount", std::to_string(2 * price)}}));
      }
      pre->Continuar();
      pre->Continuar();
    }
    EXPECT_EQ(offered, c.offered);
    // Clears the offer so that it does not carry over into the next row.
    pre->ResetManipulacion();
  }
}

TEST_F(PreMatch, AFixingIsDiscoveredMoreOftenTheLongerItGoesOn) {
  PartidoMNG& partido = *menu.world.Find<PartidoMNG>("/Managers");
  // A lost match with a poor rating meets the terms of the deal, so here a settlement fails just
  // by being discovered.
  partido.ResultadoTemp = "Perdido";
  partido.fCalificacion = partido.CalificacionTemp = 4.0f;
  platform::Preferences& prefs = MenuWorld::Prefs();
  struct Case {
    int counter;
    int expectedDiscoveries;  // per 1200 settlements, about 1200 / (4 - n)
  };
  // The chance is 1 / (4 - n), with the counter n held between 0 and 3. A counter of 1 gives one
  // in three, 400 of 1200; 7 counts as 3 and is always discovered; -2 counts as 0 and gives 300.
  const Case cases[] = {{0, 300}, {1, 400}, {2, 600}, {3, 1200}, {7, 1200}, {-2, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    int discovered = 0;
    for (int i = 0; i < 1200; ++i) {
      // Each settlement rewrites the counter, so it is put back before every try to keep the
      // chance constant.
      prefs.SetInt(PrePartido::kPrefManipulaciones, c.counter);
      pre->ResetManipulacion();
      pre->Manipulacion();
      const int after = prefs.GetInt(PrePartido::kPrefManipulaciones);
      if (pre->bManipulacionPeriodico) {
        ++discovered;
        EXPECT_EQ(after, 0);
        EXPECT_FALSE(pre->bManipulacionConseguida);
      } else {
        // Getting away with it raises the clamped counter by one: 1 becomes 2, and -2 becomes 1.
        // Discovery, above, starts it again from 0.
        EXPECT_EQ(after, std::clamp(c.counter, 0, 3) + 1);
        EXPECT_TRUE(pre->bManipulacionConseguida);
      }
    }
    // With 1200 tries the spread is at most about 17, so 75 leaves more than four times that.
    // Certain discovery allows no deviation.
    EXPECT_NEAR(discovered, c.expectedDiscoveries, c.expectedDiscoveries == 1200 ? 0 : 75);
  }
}

TEST_F(PreMatch, AnUndiscoveredFixingPaysOnlyForALostPoorMatch) {
  PartidoMNG& partido = *menu.world.Find<PartidoMNG>("/Managers");
  struct Case {
    const char* resultado;
    float rating;
    bool conseguida;
  };
  // A rating of 5.0 is already too good and a draw does not count as a loss, however poor the
  // rating.
  const Case cases[] = {{"Perdido", 4.9f, true}, {"Perdido", 5.0f, false}, {"Empate", 3.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resultado);
    partido.ResultadoTemp = c.resultado;
    partido.fCalificacion = partido.CalificacionTemp = c.rating;
    bool settled = false;
    // With the counter at 0 about one settlement in four is discovered, which would hide the
    // payment rule. The loop tries again until one passes undiscovered.
    for (int i = 0; i < 50 && !settled; ++i) {
      MenuWorld::Prefs().SetInt(PrePartido::kPrefManipulaciones, 0);
      pre->Manipulacion();
      settled = !pre->bManipulacionPeriodico;
    }
    ASSERT_TRUE(settled);
    EXPECT_EQ(pre->bManipulacionConseguida, c.conseguida);
  }
}

// Every text an event can show is in the table, numbered families included.
TEST(PreMatchTexts, EveryEventKeyIsTranslated) {
  MenuWorld menu;
  std::vector<std::string> keys = {"perdidohab",
                                   "power",
                                   "technique",
                                   "freekicks",
                                   "entrenadorrecuerda",
                                   "jornadas",
                                   "Lujo_Prestar",
                                   "Lujo_PrestarBien",
                                   "Lujo_PrestarMal",
                                   "boss",
                                   "Prepartido_Comp",
                                   "Patrocinador_Producto",
                                   "mejorarrelacion",
                                   "mejorarrelacion_Video",
                                   "asistir",
                                   "pregunta_equipoCasino",
                                   "pregunta_compras1",
                                   "pregunta_compras2",
                                   "pregunta_compras3",
                                   "acompanar",
                                   "CMESSAGE_OFERTATRAMPA",
                                   "subirnrg",
                                   "Lujo_Roto",
                                   "energiabaja",
                                   "noconvocado",
                                   "reponerte",
                                   "mejorarentrenador",
                                   "suplente",
                                   "entrenadornocontento"};
  // Numbered texts start at 1: a stem of "consejo" with 19 adds consejo1 to consejo19. The counts
  // must grow along with the range the screen draws from, or a new number would go unchecked.
  const auto family = [&](const std::string& stem, int count) {
    for (int i = 1; i <= count; ++i) keys.push_back(stem + std::to_string(i));
  };
  for (const char* r : {"entrenador", "equipo", "fans"}) family(std::string("pregunta_") + r, 5);
  for (const char* r : {"patrocinador", "entrenador", "equipo", "fans"}) {
    family(std::string("trampa_") + r, 4);
    family(std::string("trampa_respuesta") + r, 4);
  }
  family("pregunta_sponsor", 10);
  family("regalar_energia", 5);
  family("consejo", 19);
  // Taken from the list of vehicles, so adding one there requires a name for it in the table.
  for (std::string_view v : LujoMNG::vehiculosExistentes) keys.push_back("Prepartido_" + std::string(v));
  const platform::Localization& texts = platform::Localization::Current();
  // Expectations and not assertions, with the key in the message, so a single run reports each
  // missing text.
  for (const std::string& key : keys) EXPECT_TRUE(texts.Has(key)) << key;
  // A text can be present and still lose its placeholder in translation; the amount or value would
  // then silently vanish from the message. Note the two styles, "$amount" and "%var1".
  EXPECT_NE(texts.Get("CMESSAGE_OFERTATRAMPA").find("$amount"), std::string::npos);
  EXPECT_NE(texts.Get("regalar_energia3").find("%var1"), std::string::npos);
}

}  // namespace
