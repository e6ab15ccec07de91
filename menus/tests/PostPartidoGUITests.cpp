// The results screen applying a finished match in the real "Menu" scene: energy, coins, experience,
// relations and statistics once; the continue button's four states; the match-fixing result; the
// online step; the extra-energy video that pays only when watched.

#include <gtest/gtest.h>

#include <string>

#include "career/RelacionesMNG.h"
#include "foundation/MenuScene.h"
#include "foundation/tests/MenuWorld.h"
#include "match/PartidoMNG.h"
#include "match/PrePartido.h"
#include "menus/MenuGUI.h"
#include "menus/NivelGUI.h"
#include "menus/PostPartidoGUI.h"
#include "platform/core/Random.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "season/Calendario.h"
#include "season/EstadisticasJugadorMNG.h"

namespace {

// Drives the real results screen with matches written by hand. The usual order is Match, then
// Open, then WalkToHome or single Continue calls. The managers and the screen belong to the menu
// world, so the pointers are valid only as long as menu is.
class Results : public ::testing::Test {
 protected:
  void SetUp() override {
    menu.LoadCareer();
    calendario = Calendario::Instance();
    calendario->CreateCalendario("ESP");
    partido = menu.world.Find<PartidoMNG>("/Managers");
    pre = menu.world.Find<PrePartido>("/Managers");
    stats = EstadisticasJugadorMNG::Instance();
    screen = menu.world.Find<PostPartidoGUI>(std::string(brivantix::MenuScene::kMainAnchor) +
                                             "/Panel_PostPartido");
    // A path lookup skips hidden objects, so a panel that is switched off is searched for among
    // the anchor's children, inactive ones included.
    if (!screen) {
      auto* anchor = menu.world.GetEngine().Find(brivantix::MenuScene::kMainAnchor);
      screen = anchor ? anchor->GetComponentInChildren<PostPartidoGUI>(true) : nullptr;
    }
    ASSERT_TRUE(calendario && partido && pre && stats && screen);
    menu.world.RunFor(1.5);
  }
  // The finished match as the match screen leaves it.
  void Match(int goles, int asistencias, float calificacion, int experiencia, float boss, float team,
             float fans) {
    partido->iPlayerGoles = goles;
    partido->iPlayerAsist = asistencias;
    partido->iPlayerPases = 2;
    partido->fCalificacion = calificacion;
    partido->experiencia = experiencia;
    partido->tpcBoss = boss;
    partido->tpcTeam = team;
    partido->tpcFans = fans;
    // Each call marks a win. A test that needs a defeat overwrites the result after Match and
    // before Open.
    partido->ResultadoTemp = "Ganado";
  }
  // Opening the screen also applies the match: when this returns, coins, energy, experience,
  // relations and statistics have changed. Values to compare against must therefore be read before
  // the call.
  void Open() {
    screen->GetGameObject().SetActive(true);
    screen->SetValues();
    screen->IniciarPostPartido();
  }
  void Continue() { screen->OnContinuarClick(); }
  bool ContinueEnabled() const {
    return screen->ButtonContinuar->GetComponentInChildren<platform::UIButton>(true)->Interactable();
  }
  // Plays the results through both pages and leaves.
  void WalkToHome() {
    Continue();  // skip the rating page
    Continue();  // to the earnings
    // The continue button is held while the earnings start, so the next click waits a second.
    menu.world.RunFor(1.0);
    Continue();  // skip the earnings
    Continue();  // leave
  }

  MenuWorld menu;
  Calendario* calendario = nullptr;
  PartidoMNG* partido = nullptr;
  PrePartido* pre = nullptr;
  EstadisticasJugadorMNG* stats = nullptr;
  PostPartidoGUI* screen = nullptr;
};

TEST_F(Results, AMatchIsAppliedOnceWithItsEnergyCoinsExperienceRelationsAndStatistics) {
  struct Case {
    const char* what;
    int energia, trainer, lujo;
    int curExp, experiencia;
    float boss, team, fans;
    int goles;
    float calificacion;
    bool levelUp;
  };
  const Case cases[] = {
      {"an ordinary win", 40, 5, 3, 0, 4, 2.0f, -1.0f, 0.0f, 1, 7.5f, false},
      {"more energy than the bar holds", 90, 60, 50, 0, 1, 0.0f, 0.0f, 0.0f, 0, 6.0f, false},
      {"experience that completes the level", 70, 0, 0, 115, 10, 4.0f, 4.0f, 4.0f, 7, 10.0f, true},
      {"negative experience", 70, 0, 0, 10, -3, -10.0f, -8.0f, -6.0f, 0, 2.0f, false},
  };
  // The cases run on one career, so coins, level and statistics carry over and every "before"
  // value is read again in each round.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerMNG& player = *menu.Player();
    // UpdateEnergy takes a change, not a target: going from 100 to 40 means passing -60.
    player.UpdateEnergy(static_cast<float>(c.energia - player.CurEnergy));
    player.CurExp = c.curExp;
    screen->bLanzarNivel = false;
    Match(c.goles, 1, c.calificacion, c.experiencia, c.boss, c.team, c.fans);
    partido->iEnergyTrainer = c.trainer;
    partido->iEnergyLujo = c.lujo;
    RelacionesMNG& rel = menu.Relaciones();
    // Starting in the middle keeps the changes of all cases inside 0 to 100; the largest loss,
    // -10, ends at 40.
    rel.entrenador = rel.equipo = rel.fans = 50.0f;
    const int coins = player.Coins;
    // Worked out before Open from the match just written, so the expected pay does not depend on
    // what applying the match does to the managers.
    const int paid = partido->getCoinsTotal() + partido->getCoinsTotalAgente();
    const int level = player.Level;
    const int partidos = stats->iPartidos, hattricks = stats->iHattricks, figura = stats->iFiguraPartido;

    Open();
    // The rest-day share is read from the screen because Open sets it. In the second case the
    // trainer and lujo shares alone make 110, so the gain is capped at 100 and the bar, starting
    // at 90, stops at 100 too.
    const int sum = screen->iEnergyRestDay + c.trainer + c.lujo;
    EXPECT_EQ(screen->iEnergyGanada, std::min(sum, 100));
    EXPECT_EQ(player.CurEnergy, std::clamp(c.energia + sum, 0, 100));
    EXPECT_FLOAT_EQ(screen->EnergiaFinal, static_cast<float>(player.CurEnergy));
    EXPECT_EQ(player.Coins, coins + paid);
    EXPECT_EQ(player.Level > level, c.levelUp);
    EXPECT_EQ(screen->bLanzarNivel, c.levelUp) << "the level-up waits for the rating page";
    EXPECT_EQ(screen->DatosPartido().levelCompletado, c.levelUp) << "the level bar starts empty";
    EXPECT_FLOAT_EQ(rel.entrenador, std::clamp(50.0f + c.boss, 0.0f, 100.0f));
    // The screen holds relations as fractions of the 0 to 100 scale: fans at 50 - 6 = 44 appear as
    // 0.44.
    EXPECT_FLOAT_EQ(screen->Fans, rel.fans / 100.0f);
    // The value from before the match is kept, 50 / 100, so that the bar can show where it
    // started.
    EXPECT_FLOAT_EQ(screen->DatosPartido().entrenadorAntes, 0.5f);
    EXPECT_EQ(stats->iPartidos, partidos + 1) << "counted when applied, not on leaving";
    // Whole hat-tricks only, by integer division: 7 goals add 2, 1 goal adds none.
    EXPECT_EQ(stats->iHattricks, hattricks + c.goles / 3);
    EXPECT_EQ(stats->iFiguraPartido, figura + (c.calificacion == 10.0f ? 1 : 0));

    WalkToHome();
    // The second half of the check: the match was settled in Open, so walking through both pages
    // must leave coins and match count alone.
    EXPECT_EQ(player.Coins, coins + paid) << "leaving pays nothing more";
    EXPECT_EQ(stats->iPartidos, partidos + 1);
  }
}

TEST_F(Results, TheContinueButtonSkipsTurnsSkipsAndLeaves) {
  // With no experience stored, the 2 points of this match do not complete a level, so the skip
  // arms the interstitial.
  menu.Player()->CurExp = 0;
  Match(1, 0, 7.0f, 2, 1.0f, 1.0f, 1.0f);
  Open();
  ASSERT_TRUE(screen->bCalificacionActiva);
  ASSERT_TRUE(screen->bAnimations);
  Continue();
  EXPECT_FALSE(screen->bAnimations) << "the rating page jumped to its end";
  EXPECT_TRUE(screen->bAnuncio) << "no level-up: the interstitial is armed";
  EXPECT_TRUE(screen->bCalificacionActiva);

  Continue();
  EXPECT_TRUE(screen->bGananciasActiva);
  EXPECT_FALSE(ContinueEnabled()) << "held while the earnings start";
  menu.world.RunFor(0.9);
  EXPECT_TRUE(ContinueEnabled());
  // The coins are still being counted at this point, so the next click only skips them; leaving
  // takes one more.
  EXPECT_TRUE(screen->bAnimacionesMonedas);
  Continue();
  EXPECT_FALSE(screen->bAnimacionesMonedas);
  EXPECT_TRUE(screen->GetGameObject().ActiveSelf());

  Continue();
  menu.world.RunFor(1.0);
  EXPECT_FALSE(screen->GetGameObject().ActiveSelf()) << "left for home";
  const MenuGUI* shell = menu.world.Find<MenuGUI>(brivantix::MenuScene::kMainAnchor);
  ASSERT_NE(shell, nullptr);
  EXPECT_TRUE(shell->Paneles[MenuGUI::kHome]->ActiveSelf());
}

TEST_F(Results, TheSkipOpensAPendingLevelUpInsteadOfTheAdvert) {
  PlayerMNG& player = *menu.Player();
  // One point short of the next level, so the 5 points of this match are sure to leave a level-up
  // pending.
  player.CurExp = player.MaxExp - 1;
  Match(0, 0, 6.0f, 5, 0.0f, 0.0f, 0.0f);
  Open();
  ASSERT_TRUE(screen->bLanzarNivel);
  Continue();
  EXPECT_FALSE(screen->bLanzarNivel);
  EXPECT_FALSE(screen->bAnuncio);
}

TEST_F(Results, TheMatchFixingIsPaidWithTheMatchAndToldOnLeaving) {
  struct Case {
    const char* what;
    bool aceptada, descubierta, conseguida;
    bool panel, moneda;
    std::string texto;
  };
  const Case cases[] = {
      {"no offer", false, false, false, false, false, ""},
      {"discovered", true, true, false, false, false, ""},
      {"done", true, false, true, true, true, "CMESSAGE_BRIBECOMPLETE"},
      {"failed", true, false, false, true, false, "CMESSAGE_BRIBEFAILED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Match(0, 0, 6.0f, 1, 0.0f, 0.0f, 0.0f);
    Open();
    WalkToHome();  // the walk is the same; only the flags the settlement left matter below
    // An offer can only be settled if it is set before Open, so the flags go in ahead of the
    // second opening.
    pre->bManipulacion = c.aceptada;
    pre->CoinManipulacion = 300;
    pre->bManipulacionPeriodico = c.descubierta;
    pre->bManipulacionConseguida = c.conseguida;
    screen->GetGameObject().SetActive(true);
    Open();
    // Open settles the offer and decides by chance whether it is discovered. The flags are written
    // again so that the walk home meets exactly the state this case describes.
    pre->bManipulacion = c.aceptada;
    pre->bManipulacionPeriodico = c.descubierta;
    pre->bManipulacionConseguida = c.conseguida;
    WalkToHome();
    // The panel tells the outcome of an accepted offer unless it was discovered; the coin is shown
    // only when the fixing worked.
    EXPECT_EQ(screen->PanelManipulacion->ActiveSelf(), c.panel);
    if (c.panel) {
      EXPECT_EQ(screen->MonedaManipulacion->ActiveSelf(), c.moneda);
      const std::string shown =
          screen->LabelManipulacion->GetComponentInChildren<platform::UILabel>(true)->Text();
      EXPECT_EQ(shown.empty(), false);
      screen->ContinuarManipulacion();
      EXPECT_FALSE(screen->PanelManipulacion->ActiveSelf());
    }
    EXPECT_FALSE(pre->bManipulacion) << "the offer is over";
  }
}

TEST_F(Results, AnUndiscoveredFixingOfALostMatchPaysItsCoinsOnceWhenApplied) {
  // A fixing is discovered one time in four at first; the seeds below settle both ways.
  bool paidSeen = false, discoveredSeen = false;
  // Tries at most 24 seeds and stops as soon as both outcomes have appeared.
  for (std::uint64_t seed = 1; seed <= 24 && !(paidSeen && discoveredSeen); ++seed) {
    platform::Random::Seed(seed);
    // The stored count of fixings goes back to 0 so that each seed meets the odds of a first
    // attempt.
    MenuWorld::Prefs().SetInt(PrePartido::kPrefManipulaciones, 0);
    Match(0, 0, 3.0f, 1, 0.0f, 0.0f, 0.0f);
    partido->ResultadoTemp = "Perdido";
    pre->bManipulacion = true;
    pre->CoinManipulacion = 500;
    const int coins = menu.Player()->Coins;
    const int paid = partido->getCoinsTotal() + partido->getCoinsTotalAgente();
    Open();
    // Taking off the match's normal pay leaves the fixing's share: with a normal pay of 40 and a
    // balance up by 540, this gives 500.
    const int fixing = menu.Player()->Coins - coins - paid;
    if (pre->bManipulacionPeriodico) {
      discoveredSeen = true;
      EXPECT_EQ(fixing, 0);
    } else {
      paidSeen = true;
      EXPECT_TRUE(pre->bManipulacionConseguida);
      EXPECT_EQ(fixing, 500);
    }
    const int after = menu.Player()->Coins;
    WalkToHome();
    EXPECT_EQ(menu.Player()->Coins, after) << "nothing is paid again on leaving";
    // Clears the offer and its outcome so that the next seed starts without them.
    pre->ResetManipulacion();
  }
  // Without this the test could pass having checked only one of the two outcomes.
  EXPECT_TRUE(paidSeen && discoveredSeen);
}

TEST_F(Results, TheOnlineStepWaitsForTheThirdMatchday) {
  Match(0, 0, 6.0f, 1, 0.0f, 0.0f, 0.0f);
  Open();
  WalkToHome();
  EXPECT_TRUE(menu.PlayFab().m_Name().empty()) << "no backend call before the third matchday";
  while (calendario->JornadasTotales() < 3) calendario->SetResultado(2, 0, 0, 0, 1);
  // The calendar now counts three matchdays, so the same walk as before must reach the online
  // step.
  Open();
  WalkToHome();
  EXPECT_EQ(menu.PlayFab().m_Name(), menu.Player()->getName()) << "not connected: it logs in";
}

TEST_F(Results, TheVideoPaysOnlyWhenWatchedAndAtOnce) {
  while (calendario->JornadasTotales() <= 3) calendario->SetResultado(2, 0, 0, 0, 1);
  Match(0, 0, 6.0f, 1, 0.0f, 0.0f, 0.0f);
  // Makes room in the bar; near 100 the cap would hide the video's gain.
  menu.Player()->UpdateEnergy(-90.0f);
  Open();
  ASSERT_TRUE(screen->BotonVerVideo->ActiveSelf()) << "offered from the fourth matchday";
  const int energy = menu.Player()->CurEnergy;
  const int counter = MenuWorld::Prefs().GetInt(PostPartidoGUI::kPrefContadorVideo, 0);
  // Offering the video has raised the stored counter, which gives the later reset to 0 something
  // to undo.
  EXPECT_GE(counter, 1);

  screen->OnClickBotonVideo();  // no advert can be shown here
  menu.world.RunFor(1.0);
  EXPECT_EQ(menu.Player()->CurEnergy, energy) << "nothing watched, nothing paid";
  EXPECT_EQ(MenuWorld::Prefs().GetInt(PostPartidoGUI::kPrefContadorVideo, 0), counter);
  EXPECT_TRUE(screen->BotonVerVideo->ActiveSelf());

  // Called directly in place of a finished advert, as this is where the reward is paid.
  screen->RecompensaVideo();
  EXPECT_EQ(menu.Player()->CurEnergy, std::min(energy + PostPartidoGUI::kEnergiaVideo, 100))
      << "paid at once, only the display animates";
  // The default of -1 tells a stored 0 from a missing entry.
  EXPECT_EQ(MenuWorld::Prefs().GetInt(PostPartidoGUI::kPrefContadorVideo, -1), 0);
  EXPECT_FALSE(screen->BotonVerVideo->ActiveSelf());
  // A second reward call after the first must change nothing, even once the animation has had time
  // to end.
  screen->RecompensaVideo();
  menu.world.RunFor(1.0);
  EXPECT_EQ(menu.Player()->CurEnergy, std::min(energy + PostPartidoGUI::kEnergiaVideo, 100)) << "once";
}

}  // namespace
