/*
 * Drives the match manager without the match screen and checks its clock, chances, 3D plays, final
 * record and kick-off. A test starts a match, writes the fields of the situation it needs and
 * calls a single step such as UpdateClock, UpdateChance or UpdateMiniJuego. Waiting is mostly
 * skipped by setting fTimekeeper to 1000, above the longest minute of 700, so that the next call
 * resolves at once. Random outcomes are repeatable because the generator is seeded, and a scripted
 * director decides how 3D plays end. Where MatchStats is called directly, StatsTemporales comes
 * before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "career/HabilidadesMNG.h"
#include "career/LujoMNG.h"
#include "career/RelacionesMNG.h"
#include "foundation/Data.h"
#include "foundation/PlayerMNG.h"
#include "match/tests/MatchDriver.h"
#include "menus/TutorialGuiado.h"
#include "online/BVValues.h"
#include "platform/core/Random.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "season/SaveLine.h"

namespace {

// Looks for the text anywhere inside an entry, so an entry that adds other words still matches.
// The entries hold localised text, which is why callers pass the result of Data::Localize.
bool FeedHas(const PartidoMNG& p, std::string_view key) {
  return std::any_of(p.lJugadas.begin(), p.lJugadas.end(),
                     [&](const JugadaFeed& entry) { return entry.texto.find(key) != std::string::npos; });
}

// The energy is kept twice, as a float and as a whole number. Both are written, or the next change
// would start from the old value of the other.
void SetEnergy(PlayerMNG& player, int energy) {
  player.fEnergy = static_cast<float>(energy);
  player.CurEnergy = energy;
}

// Makes the current fixture a second leg after a first leg of `idaHome` - `idaAway`, played at the
// current rival's ground, as the calendar finds it.
void AddFirstLeg(Calendario& cal, int idaHome, int idaAway) {
  Encuentro& current = cal.lEncuentros[static_cast<std::size_t>(cal.index)];
  current.iTipo = Encuentro::kVuelta;
  // The first leg takes its competition and group from the current fixture and lies one matchday
  // earlier, so the two can be recognised as one tie.
  Encuentro ida(current.iJornada - 1, cal.IdEquipoRival(), cal.idEquipo, Encuentro::kIda,
                current.sCompeticion, current.sGrupo);
  if (cal.IsLocal()) std::swap(ida.sEquipoLocal, ida.sEquipoVisit);
  ida.iGolesLocal = idaHome;
  ida.iGolesVisit = idaAway;
  // The insertion may move the whole list, after which the reference `current` is no longer valid.
  // Everything needed from it has been copied by now.
  cal.lEncuentros.insert(cal.lEncuentros.begin() + cal.index, ida);
  // The first leg took the place of the current fixture and pushed it back by one, so the index
  // has to follow it.
  ++cal.index;
}

// A match set up by hand: kick-off done, the clock standing, no plan.
struct Kickoff {
  // The plan is emptied after StartMatch, which would otherwise leave its own chances in it. The
  // feed is cleared as well, so a test sees only the entries it causes.
  explicit Kickoff(const std::string& team = "ESP") {
    m.NewCareer(team);
    p.StartMatch();
    p.lOportunities.fill(0);
    p.LimpiarJugada();
  }
  // The order of these members matters: p refers to the manager inside m, so m has to be built
  // first. The reference is bound before the constructor body runs, so NewCareer must keep that
  // same manager.
  MatchDriver m;
  PartidoMNG& p = *m.partido;
};

TEST(PartidoClock, AMinuteTakesItsSpeedsTimeAndALongStepStillAdvancesOnlyOne) {
  Kickoff k;
  PartidoMNG& p = k.p;
  // Faster speeds shorten the match minute: 700, 500 and 300 milliseconds.
  const struct {
    int velocidad;
    float msPerMinute;
  } cases[] = {{0, 700.0f}, {1, 500.0f}, {2, 300.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.velocidad);
    p.iVelocidad = c.velocidad;
    p.fTimekeeper = 0.0f;
    // Starts one millisecond short of the minute, so any step completes it. The timekeeper must
    // then read exactly 0, or the remainder would shorten the next minute.
    p.fTimekeeper = c.msPerMinute - 1.0f;
    EXPECT_TRUE(p.TimeCounter(1.0f)) << "a physics step of any length completes the minute";
    EXPECT_EQ(p.fTimekeeper, 0.0f) << "the overshoot is dropped";
    p.fTimekeeper = 0.0f;
    // A single step from zero is too short for even the fastest minute, but it must still be added
    // up.
    EXPECT_FALSE(p.TimeCounter(1.0f));
    EXPECT_GT(p.fTimekeeper, 0.0f);
  }
}

TEST(PartidoClock, HalfTimeStopsTheClockAndGivesEnergyBack) {
  Kickoff k;
  PartidoMNG& p = k.p;
  SetEnergy(*k.m.player, 50);
  p.iMatchMinute = 45;
  // The minute is already 45 and its time is up, so this update changes the period instead of
  // moving on to minute 46.
  p.fTimekeeper = 1000.0f;
  p.UpdateClock();
  EXPECT_EQ(p.iPartMatch, PartidoMNG::kSegundaParte);
  EXPECT_EQ(p.iMatchMinute, 45);
  EXPECT_TRUE(p.IsDescanso());
  EXPECT_TRUE(FeedHas(p, Data::Localize("PARTIDO_HALFTIME")) && p.HasNuevaJugada());
  // The break gives back 20 points. With 2 points of slack, anything from 68 upwards passes.
  EXPECT_GE(k.m.player->CurEnergy, 50 + 20 - 2);
  p.onContinueClicked();
  EXPECT_FALSE(p.IsDescanso());
}

// The end of normal time and of extra time, by kind of match and score.
TEST(PartidoClock, TheMatchEndsOrGoesOnByItsKindAndScore) {
  // tipo and parte choose the rule, and the goals of both legs feed it. A second leg won 1-0 after
  // a 2-1 first leg is 2-2 on aggregate and falls to the away goal. Won 1-0 after a 1-0 it is
  // level on both counts and goes on. A tie still level at the end of extra time does not end
  // either, but asks for a forced goal.
  const struct {
    const char* name;
    int tipo, parte, home, away, idaHome, idaAway;
    bool over;
    int resultado;
    bool forcedGoal;
  } cases[] = {
      {"ninety minutes", PartidoMNG::kNoventaMinutos, PartidoMNG::kSegundaParte, 1, 1, 0, 0, true, 1, false},
      {"single match decided", PartidoMNG::kEliminatorio, PartidoMNG::kSegundaParte, 2, 1, 0, 0, true, 1,
       false},
      {"single match level at 90", PartidoMNG::kEliminatorio, PartidoMNG::kSegundaParte, 1, 1, 0, 0, false, 1,
       false},
      {"single match decided in extra time", PartidoMNG::kEliminatorio, PartidoMNG::kSegundaProrroga, 3, 2, 0,
       0, true, 2, false},
      {"single match level at 120", PartidoMNG::kEliminatorio, PartidoMNG::kSegundaProrroga, 2, 2, 0, 0,
       false, 1, true},
      {"second leg won on aggregate", PartidoMNG::kVuelta, PartidoMNG::kSegundaParte, 2, 0, 1, 1, true, 4,
       false},
      {"second leg on away goals", PartidoMNG::kVuelta, PartidoMNG::kSegundaParte, 1, 0, 1, 0, false, 1,
       false},
      {"second leg level at 120", PartidoMNG::kVuelta, PartidoMNG::kSegundaProrroga, 1, 0, 1, 0, false, 1,
       true},
      {"second leg level on aggregate, won on away goals", PartidoMNG::kVuelta, PartidoMNG::kSegundaParte, 1,
       0, 2, 1, true, 4, false},
      {"second leg won on aggregate, level on away goals", PartidoMNG::kVuelta, PartidoMNG::kSegundaParte, 2,
       0, 1, 0, true, 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Kickoff k;
    PartidoMNG& p = k.p;
    // Only a second leg looks back at an earlier fixture, so the other rows keep the calendar as
    // it was created.
    if (c.tipo == PartidoMNG::kVuelta) AddFirstLeg(*k.m.calendario, c.idaHome, c.idaAway);
    p.iTypeMatch = c.tipo;
    p.iPartMatch = c.parte;
    p.homeScore = c.home;
    p.awayScore = c.away;
    // The result type and the forced goal are reset to their starting values, so what is read
    // afterwards was set by MatchOver. The expected type is 1 for normal time or an undecided
    // match, 2 after extra time and 4 for a decided second leg.
    p.resultadoType = 1;
    p.bForceGol = false;
    EXPECT_EQ(p.MatchOver(), c.over);
    EXPECT_EQ(p.resultadoType, c.resultado);
    EXPECT_EQ(p.bForceGol, c.forcedGoal);
  }
}

TEST(PartidoClock, ALevelSingleMatchGoesToExtraTimeAndATieBreakGoalDecidesIt) {
  Kickoff k;
  PartidoMNG& p = k.p;
  p.iTypeMatch = PartidoMNG::kEliminatorio;
  p.iPartMatch = PartidoMNG::kSegundaParte;
  p.iMatchMinute = 90;
  p.fTimekeeper = 1000.0f;
  p.homeScore = p.awayScore = 1;
  p.UpdateClock();
  EXPECT_EQ(p.iPartMatch, PartidoMNG::kPrimeraProrroga);
  EXPECT_TRUE(FeedHas(p, Data::Localize("PARTIDO_EXTRATIME")) && p.IsDescanso());
  // The plan was empty after kick-off, so the one entry found at positions 94 to 109 was added by
  // the change to extra time.
  EXPECT_EQ(std::count_if(p.lOportunities.begin() + 94, p.lOportunities.begin() + 110,
                          [](int v) { return v != 0; }),
            1)
      << "one extra-time event";
  // The new event is removed and the match jumps to the end of extra time. Otherwise the planned
  // chance could decide the tie before the rule under test does.
  p.lOportunities.fill(0);
  p.iPartMatch = PartidoMNG::kSegundaProrroga;
  p.iMatchMinute = 120;
  p.fTimekeeper = 1000.0f;
  // The change of period left the clock standing, so it is released by hand in place of a press on
  // continue.
  p.bTimePaused = false;
  p.UpdateClock();
  EXPECT_TRUE(p.bForceGol);
  EXPECT_TRUE(p.bChanceTime) << "the tie-break shot is open";
  EXPECT_EQ(p.iPartMatch, PartidoMNG::kSegundaProrroga) << "never penalties";
  // From here the world's own frames resolve the open shot. The limit of 400 only guards against a
  // match that never ends.
  for (int step = 0; step < 400 && !p.IsEndMatch(); ++step) k.m.world.Frame();
  EXPECT_TRUE(p.IsEndMatch());
  EXPECT_NE(p.homeScore, p.awayScore);
  EXPECT_EQ(p.resultadoType, 2);
}

TEST(PartidoClock, AnExhaustedStarterLeavesExceptAtTheEndOfAPeriod) {
  // The last minute of a period is the exception: the tired player goes off at 89 but stays on at
  // 90 and 120.
  const struct {
    int minute;
    bool leaves;
  } cases[] = {{60, true}, {89, true}, {90, false}, {120, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minute);
    Kickoff k;
    PartidoMNG& p = k.p;
    // Marks the bench tutorial as already seen, so that it cannot step in when the player goes
    // off.
    platform::Preferences::Current().SetString("TutorialGuiaBanquillo", "si");
    p.iPartMatch = c.minute > 90 ? PartidoMNG::kSegundaProrroga : PartidoMNG::kSegundaParte;
    // Starts one minute early with that minute's time used up, so UpdateClock arrives exactly at
    // the minute of the row.
    p.iMatchMinute = c.minute - 1;
    p.fTimekeeper = 1000.0f;
    SetEnergy(*k.m.player, 1);
    p.UpdateClock();
    // A negative iMinutePlayerOn means that the player is off the pitch.
    EXPECT_EQ(p.iMinutePlayerOn < 0, c.leaves);
  }
}

TEST(PartidoClock, TheBenchTutorialStopsTheClockTheFirstTimeOnly) {
  Kickoff k;
  PartidoMNG& p = k.p;
  // The tutorial needs a panel to show. The test after this one runs the same situation without it
  // and expects the clock to go on.
  platform::GameObject& panel = k.m.world.GetEngine().CreateObject("PanelTutorialBanquillo");
  panel.AddComponent<platform::UIPanel>();
  panel.SetActive(false);
  p.PanelTutorialBanquillo = &panel;
  TutorialGuiado& tutorial = k.m.world.GetEngine().CreateObject("Tutorial").AddComponent<TutorialGuiado>();
  // The preference remembers that the tutorial has been shown. Without the key this counts as the
  // first time, and the manager must write the key itself.
  platform::Preferences::Current().DeleteKey("TutorialGuiaBanquillo");
  p.iPartMatch = PartidoMNG::kPrimeraParte;
  p.iMatchMinute = 20;
  p.fTimekeeper = 1000.0f;
  SetEnergy(*k.m.player, 1);
  p.UpdateClock();
  EXPECT_TRUE(p.bTutorialBanquillo);
  EXPECT_EQ(platform::Preferences::Current().GetString("TutorialGuiaBanquillo", ""), "si");
  EXPECT_TRUE(panel.ActiveSelf());
  const int minute = p.iMatchMinute;
  // These frames would move the minute on if the tutorial did not hold the clock, which is what
  // the check after the tap confirms.
  k.m.world.Frames(30);
  EXPECT_EQ(p.iMatchMinute, minute) << "the clock waits for the panel";
  tutorial.PasoBanquillo_OnClick();
  EXPECT_FALSE(p.bTutorialBanquillo);
  k.m.world.RunFor(0.3);
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_GT(p.iMatchMinute, minute) << "the clock runs again";
}

TEST(PartidoClock, WithoutItsPanelTheBenchTutorialNeverStopsTheClock) {
  Kickoff k;
  PartidoMNG& p = k.p;
  platform::Preferences::Current().DeleteKey("TutorialGuiaBanquillo");
  p.iPartMatch = PartidoMNG::kPrimeraParte;
  p.iMatchMinute = 20;
  p.fTimekeeper = 1000.0f;
  // Same minute and same exhaustion as in the test above, with PanelTutorialBanquillo left unset.
  // A clock stopped here could not be started again, because there would be no panel to tap.
  SetEnergy(*k.m.player, 1);
  p.UpdateClock();
  EXPECT_LT(p.iMinutePlayerOn, 0) << "he still leaves the pitch";
  EXPECT_FALSE(p.bTutorialBanquillo);
}

TEST(PartidoClock, EnergyGoesByEffortOnlyWhileThePlayerIsOn) {
  // iMinutePlayerOn is 0 for a starter, the minute of entry for a substitute and negative for a
  // player who has left. Someone coming on at 50 pays nothing in minute 50 and the full rate from
  // 51. The three efforts cost 0.75, 1 and 1.25 a minute.
  const struct {
    int esfuerzo, minutePlayerOn, minute;
    float change;
  } cases[] = {{0, 0, 10, -0.75f}, {1, 0, 10, -1.0f},   {2, 0, 10, -1.25f},
               {2, 50, 50, 0.0f},  {2, 50, 51, -1.25f}, {1, -30, 40, 0.0f}};
  for (const auto& c : cases) {
    Kickoff k;
    PartidoMNG& p = k.p;
    SetEnergy(*k.m.player, 80);
    p.iEsfuerzo = c.esfuerzo;
    p.iMinutePlayerOn = c.minutePlayerOn;
    p.iMatchMinute = c.minute;
    // The running total is set to zero, so after one call it holds the change of that single
    // minute.
    p.m_energiaTotalGastadaPartido = 0.0f;
    p.DepletePlayerEnergy();
    EXPECT_FLOAT_EQ(p.m_energiaTotalGastadaPartido, c.change) << c.esfuerzo << " " << c.minute;
    EXPECT_EQ(p.bConsumiendoEnergia, c.change != 0.0f);
  }
}

// Each way a 3D play of the player can end, with the scripted director.
TEST(PartidoJugadas, APlaysResultCountsForThePlayerAndTheFeed) {
  // An assist adds a goal to the team's score but none to the player's goals or passes. A long
  // pass counts as a pass and also sets bForceChancePorteria. A retry ends the play without any
  // count, feed entry or failure.
  const struct {
    MiniGameType tipo;
    ResultTypes resultado;
    int goles, asist, pases;
    bool golDelEquipo, falla, porteriaDespues;
    const char* feed;
  } cases[] = {
      {MiniGameType::matchPorteria, ResultTypes::Gol, 1, 0, 0, true, false, false, "PARTIDO_SHOOTGOOD"},
      {MiniGameType::matchPenalti, ResultTypes::Gol, 1, 0, 0, true, false, false, "PARTIDO_PENALTYGOOD"},
      {MiniGameType::matchTiroLibre, ResultTypes::Gol, 1, 0, 0, true, false, false, "PARTIDO_FREEKICKGOOD"},
      {MiniGameType::matchPase, ResultTypes::Asistencia, 0, 1, 0, true, false, false, "PARTIDO_SHOOTGOOD"},
      {MiniGameType::matchPase, ResultTypes::Pase, 0, 0, 1, false, false, false, "PARTIDO_PASSGOOD"},
      {MiniGameType::matchPase, ResultTypes::PaseLargo, 0, 0, 1, false, false, true, "PARTIDO_PASSGOOD"},
      {MiniGameType::matchPorteria, ResultTypes::Pase, 0, 0, 1, false, false, false, "PARTIDO_CHANCEMISSED"},
      {MiniGameType::matchPenalti, ResultTypes::Fallo, 0, 0, 0, false, true, false, "PARTIDO_PENALTYBAD"},
      {MiniGameType::matchPase, ResultTypes::Fallo, 0, 0, 0, false, true, false, "PARTIDO_PASSBAD"},
      {MiniGameType::matchPorteria, ResultTypes::Retry, 0, 0, 0, false, false, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.feed ? c.feed : "nothing"));
    Kickoff k;
    PartidoMNG& p = k.p;
    p.EquipoOfensivo = p.MiEquipo;
    p.EquipoDefensivo = p.Oponente;
    p.playerCalculate = 5;  // below the target: the play keeps its kind
    p.iPartMatch = PartidoMNG::kPrimeraParte;
    // The result is scripted before the launch, so it is there when UpdateMiniJuego asks how the
    // play ended.
    k.m.director->resultados = {c.resultado};
    p.LanzarMiniJuego(c.tipo);
    ASSERT_TRUE(p.bMiniJuegoTime);
    ASSERT_EQ(k.m.director->jugadas.back().tipo, c.tipo);
    EXPECT_EQ(k.m.director->jugadas.back().equipo, p.MiEquipo.id);
    // Launching a play may write to the feed too. It is cleared in between, so the checks below
    // see only what the result adds.
    p.LimpiarJugada();
    p.UpdateMiniJuego();
    EXPECT_FALSE(p.bMiniJuegoTime);
    EXPECT_EQ(p.iPlayerGoles, c.goles);
    EXPECT_EQ(p.iPlayerAsist, c.asist);
    EXPECT_EQ(p.iPlayerPases, c.pases);
    // OwnScore picks the home or the away goals by the player's side, so the row holds whichever
    // side the calendar gives him.
    EXPECT_EQ(p.OwnScore(), c.golDelEquipo ? 1 : 0);
    EXPECT_EQ(p.Fails.size(), c.falla ? 1u : 0u);
    EXPECT_EQ(p.bForceChancePorteria, c.porteriaDespues);
    EXPECT_EQ(p.HasNuevaJugada(), c.feed != nullptr);
    EXPECT_EQ(p.BlinkJugada(), c.golDelEquipo);
  }
}

TEST(PartidoJugadas, AShotFromALeadOfThreeOnlyCountsWhenForced) {
  Kickoff k;
  PartidoMNG& p = k.p;
  p.EquipoOfensivo = p.MiEquipo;
  p.EquipoDefensivo = p.Oponente;
  (p.bPlayerIsLocal ? p.homeScore : p.awayScore) = 3;
  // Each shot is settled by chance, so a single miss would prove little. Forty in a row without a
  // goal show that the lead of three is what stops them.
  for (int i = 0; i < 40; ++i) {
    p.ChanceShoot();
    p.fTimekeeper = 1000.0f;
    p.UpdateChance();
  }
  EXPECT_EQ(p.OwnScore(), 3);
  // The forced goal outranks the limit on the lead. It is used up by one shot, or every later
  // chance would go in as well.
  p.bForceGol = true;
  p.ChanceShoot();
  p.fTimekeeper = 1000.0f;
  p.UpdateChance();
  EXPECT_EQ(p.OwnScore(), 4);
  EXPECT_FALSE(p.bForceGol);
}

TEST(PartidoJugadas, TheUserPlaysOnlyHisOwnTeamsAttacksAfterAnInterception) {
  Kickoff k;
  PartidoMNG& p = k.p;
  p.iMatchMinute = 30;
  // What follows an interception is random, so many seeds are tried. Only those that open a play
  // for the user are checked, and in these his own team must be attacking.
  for (int seed = 0; seed < 200; ++seed) {
    platform::Random::Seed(static_cast<std::uint64_t>(seed));
    // The player's team attacks; when the rival wins the ball back it must not open a play for him.
    p.EquipoOfensivo = p.MiEquipo;
    p.EquipoDefensivo = p.Oponente;
    p.bJugadaPlayer = false;
    p.ChanceIntercept();
    p.fTimekeeper = 1000.0f;
    p.UpdateChance();
    if (p.bJugadaPlayer) {
      EXPECT_EQ(p.EquipoOfensivo.id, p.MiEquipo.id) << seed;
    }
    // Closes whatever chance the interception led to, so the next seed does not inherit it.
    p.bChanceTime = false;
  }
}

TEST(PartidoJugadas, TheFansBooOnlyAPlayerWhoGivesThemNothing) {
  Kickoff k;
  PartidoMNG& p = k.p;
  // A very low opinion among the fans is the first condition for booing. The chances, passes and
  // goals set below then decide alone.
  k.m.world.Find<RelacionesMNG>("/Managers")->fans = -100.0f;
  p.EquipoOfensivo = p.MiEquipo;
  // Three chances without a pass are more than twice 0, so the fans boo. With two passes the limit
  // rises to 4 and they stop, and a single goal silences them even without passes.
  p.iPlayerOportunity = 3;
  EXPECT_TRUE(p.CheckFansBoo());
  EXPECT_TRUE(p.JugadaAbucheo());
  p.iPlayerPases = 2;  // chances no longer exceed twice the passes
  EXPECT_FALSE(p.CheckFansBoo());
  p.iPlayerPases = 0;
  p.iPlayerGoles = 1;
  EXPECT_FALSE(p.CheckFansBoo());
}

TEST(PartidoJugadas, TheTemplateMemoryEmptiesOnceEveryTemplateHasBeenPlayed) {
  Kickoff k;
  PartidoMNG& p = k.p;
  std::vector<int> drawn;
  for (int i = 0; i < 37; ++i) drawn.push_back(p.CheckJugadaRepetida(37, "JugadaArea_2"));
  std::sort(drawn.begin(), drawn.end());
  // std::unique only drops neighbours that are equal, which is why the draws are sorted first. 37
  // values left out of 37 mean that no template came twice.
  EXPECT_EQ(std::unique(drawn.begin(), drawn.end()) - drawn.begin(), 37) << "no repeat within a round";
  EXPECT_EQ(p.JugadasRepetidas_Area2.size(), 37u);
  // The 38th draw finds every template used. The memory is emptied and then holds just this new
  // draw.
  p.CheckJugadaRepetida(37, "JugadaArea_2");
  EXPECT_EQ(p.JugadasRepetidas_Area2.size(), 1u);
  const int free = p.CheckJugadaRepetida(5, "Otra");
  EXPECT_TRUE(free >= 1 && free <= 5) << "a zone without a memory draws freely";
}

TEST(PartidoRecord, TheRatingCountsGoalsAssistsPassesAndFailedPlays) {
  // minutePlayerOn uses the usual signs: 0 for a starter, 60 for a substitute, -70 for someone who
  // went off. lo and hi are equal where the rating is exact. With two goals from three chances
  // anything from 9.6 to 9.9 passes, so the third, wasted chance has to cost the full ten.
  const struct {
    const char* name;
    int level, minutePlayerOn, goles, asist, pases, chances;
    std::vector<MiniGameType> fails;
    float lo, hi;
  } cases[] = {
      {"a level-1 starter who did nothing", 1, 0, 0, 0, 0, 0, {}, 4.0f, 4.0f},
      {"goal, assist and two passes", 3, 0, 1, 1, 2, 4, {}, 7.5f, 7.5f},
      {"a substitute who did nothing", 3, 60, 0, 0, 0, 0, {}, 3.5f, 3.5f},
      {"a starter who left the pitch", 3, -70, 0, 0, 1, 1, {}, 2.0f, 2.0f},
      {"a missed penalty and a lost pass",
       3,
       0,
       1,
       0,
       1,
       3,
       {MiniGameType::matchPenalti, MiniGameType::matchPase},
       2.4f,
       2.4f},  // 2.45 rounds half to even
      {"ten with a wasted chance", 1, 0, 2, 0, 0, 3, {}, 9.6f, 9.9f},
      {"ten without one", 1, 0, 2, 0, 0, 2, {}, 10.0f, 10.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Kickoff k;
    PartidoMNG& p = k.p;
    k.m.player->Level = c.level;
    p.iMinutePlayerOn = c.minutePlayerOn;
    p.iPlayerGoles = c.goles;
    p.iPlayerAsist = c.asist;
    p.iPlayerPases = c.pases;
    p.iPlayerOportunity = c.chances;
    p.Fails = c.fails;
    // The temporary figures have to be in place before the rating is worked out from them.
    p.StatsTemporales();
    p.MatchStats();
    EXPECT_GE(p.getCalificacion(), c.lo);
    EXPECT_LE(p.getCalificacion(), c.hi);
    // The star of the match is tied to a rating of exactly 10, so 9.9 is not enough.
    EXPECT_EQ(p.getStarMan(), p.getCalificacion() == 10.0f);
  }
}

TEST(PartidoRecord, RelationsAndExperienceFollowTheRatingAndTheResult) {
  Kickoff k;
  PartidoMNG& p = k.p;
  k.m.player->Level = 3;
  // A draw against a much stronger rival, with a goal and an assist: 7.5.
  p.MiEquipo.strength = 60;
  // A gap of 20 in strength makes the draw a good result for the weaker side, and the fans' change
  // below depends on it.
  p.Oponente.strength = 80;
  p.homeScore = p.awayScore = 1;
  p.iPlayerGoles = p.iPlayerAsist = 1;
  p.iPlayerPases = 2;
  p.iPlayerOportunity = 4;
  p.StatsTemporales();
  EXPECT_EQ(p.getResultadoPartido(), "Empate");
  p.MatchStats();
  EXPECT_FLOAT_EQ(p.getCalificacion(), 7.5f);
  EXPECT_FLOAT_EQ(p.getTpcBoss(), 2.0f);     // 1.5, rounded half to even
  EXPECT_FLOAT_EQ(p.getTpcTeam(), 2.0f);     // passes - 2 + 2 x assists
  EXPECT_FLOAT_EQ(p.getTpcFans(), 1.0f);     // the weaker side held a draw
  EXPECT_EQ(p.getExperiencia(), 1 + 1 + 8);  // (2 + 2 + 1) x 1.5 = 7.5, rounded to 8
}

// A poor defeat: everything falls, the negative changes weigh 1.5 and the experience divides them.
TEST(PartidoRecord, APoorDefeatCostsRelationsAndExperience) {
  Kickoff poor;
  PartidoMNG& q = poor.p;
  poor.m.player->Level = 3;
  (q.bPlayerIsLocal ? q.awayScore : q.homeScore) = 2;
  // Three chances without a goal, an assist or a pass, and one failed shot, bring the rating down
  // to 1.
  q.iPlayerOportunity = 3;
  q.Fails = {MiniGameType::matchPorteria};
  q.StatsTemporales();
  q.MatchStats();
  EXPECT_FLOAT_EQ(q.getCalificacion(), 1.0f);
  EXPECT_FLOAT_EQ(q.getTpcBoss(), -12.0f);  // 1 - 6 - 3 = -8, x 1.5
  // Only the sign is checked for the fans and the experience, while the boss's change is worked
  // out in full above.
  EXPECT_LT(q.getTpcFans(), 0.0f);
  EXPECT_LT(q.getExperiencia(), 0);
}

TEST(PartidoRecord, TheRestDayRefillsOnTheFirstMatchdays) {
  Kickoff k;
  PartidoMNG& p = k.p;
  SetEnergy(*k.m.player, 30);
  ASSERT_EQ(k.m.calendario->JornadasTotales(), 1);
  // The recovery is drawn at random, so it is sampled 20 times against its range. The lowest draw
  // gives 25 x 0.7 = 17.5, rounded to 18, and the highest 50 x 0.7 = 35.
  for (int i = 0; i < 20; ++i) {
    const int energy = p.GetEnergyRestDay();
    EXPECT_TRUE(energy >= 18 && energy <= 35) << energy;  // 25..50 x 0.7
  }
  k.m.calendario->jornadasAcumuladas = 1;
  // The second matchday adds exactly what is missing: 30 + 70 = 100. One matchday later the amount
  // is back at 18, the lowest of the random range.
  EXPECT_EQ(p.GetEnergyRestDay(), 70);
  k.m.calendario->jornadasAcumuladas = 2;
  EXPECT_EQ(p.GetEnergyRestDay(), 18);
}

TEST(PartidoRecord, TheMatchPaysSalaryAndBonuses) {
  Kickoff k;
  PartidoMNG& p = k.p;
  // The amounts below are those of level 6: 9 for the salary, 4 for each of two goals and 2 for
  // one assist.
  k.m.player->Level = 6;
  p.iPlayerGoles = 2;
  p.iPlayerAsist = 1;
  EXPECT_EQ(p.getCoinsSueldo(), 9);
  EXPECT_EQ(p.getCoinsBonoGoles(), 8);
  EXPECT_EQ(p.getCoinsBonoAsistencia(), 2);
  // The sponsor's part is read from the manager rather than written as a number, so the sum holds
  // whatever the sponsor pays.
  EXPECT_EQ(p.getCoinsTotal(), 9 + 8 + 2 + p.getCoinsPatrocinio());
  EXPECT_EQ(p.getCoinsTotalAgente(), 0) << "no agent, no share";
}

TEST(PartidoRecord, ABrokenExperienceDivisorFromTheBackendKeepsItsDefault) {
  Kickoff k;
  PartidoMNG& p = k.p;
  BVValues::Current().DivisorExp = 0.0f;
  p.ReadConfig();
  // BVValues is shared by all tests, so its value is put back before anything is checked. The
  // manager keeps its own copy from ReadConfig, which is the one under test.
  BVValues::Current().DivisorExp = 2.0f;
  EXPECT_FLOAT_EQ(p.Config_DivisorExp, 2.0f);
  // Three wasted chances push the changes below zero, the case in which the divisor is used. The
  // experience must still come out as an ordinary negative number.
  p.iPlayerOportunity = 3;
  p.StatsTemporales();
  p.MatchStats();
  EXPECT_LT(p.getExperiencia(), 0) << "negative changes still divide";
}

TEST(PartidoRecord, ContinuingAfterTheEndBuildsTheRecordAndTicksTheMatchday) {
  Kickoff k;
  PartidoMNG& p = k.p;
  // Five matchdays in, the special rules of the first ones no longer apply.
  k.m.calendario->jornadasAcumuladas = 5;
  k.m.player->UpdateStatus(StatusPlayer::InitialBonus);
  p.iPlayerGoles = 1;
  p.iPartMatch = PartidoMNG::kFinal;
  p.StatsTemporales();
  p.onContinueClicked();
  // Continuing takes the manager from the final period back to the state before a match, ready for
  // the next one. The rating and the player's status have been brought up to date by then.
  EXPECT_EQ(p.iPartMatch, PartidoMNG::kAntesDelPartido);
  EXPECT_GT(p.getCalificacion(), 0.0f);
  EXPECT_EQ(k.m.player->status, StatusPlayer::Normal);
  // The play scene is gone only after a frame, so one is run before looking for it.
  k.m.world.Frame();
  EXPECT_EQ(k.m.world.GetEngine().Find("3DGame"), nullptr) << "the play scene goes with the match";
}

TEST(PartidoMatch, ACampaignThatHasEndedPlaysNoMatchAndRecordsNothing) {
  MatchDriver m;
  m.NewCareer("FRA");
  m.calendario->bGameOver = true;
  // The ended campaign is saved first, so the file already contains the flag and any later
  // difference would come from the match. A missing file reads as an empty text both before and
  // after.
  m.calendario->SaveData();
  const std::string saved = platform::DataFolder::Current().Read(Calendario::kSaveFile).value_or("");
  m.partido->StartMatch();
  EXPECT_TRUE(m.partido->IsEndMatch());
  EXPECT_TRUE(m.partido->lJugadas.empty());
  m.FinishMatch();
  EXPECT_EQ(platform::DataFolder::Current().Read(Calendario::kSaveFile).value_or(""), saved);
}

// The preferences file is outside data: counts at the int limit must not overflow the match numbers.
TEST(PartidoMatch, TheMatchNumbersStayInRangeWhateverThePreferencesHold) {
  // An ordinary start gives match 1 and a progression of a thousand per category plus that number:
  // category 2 gives 3 x 1000 + 1 = 3001 and category 0 gives 1001. A negative count of friendlies
  // is taken as 0. A huge one is cut to kMaxCount, and the match number then falls far below zero
  // while the progression stays 0. A huge category stops at the int limit instead of wrapping
  // round.
  constexpr int kMax = std::numeric_limits<int>::max();
  const struct {
    int amistosos, categoria;
    int number, progression;
  } cases[] = {
      {0, 2, 1, 3001},
      {std::numeric_limits<int>::min(), 0, 1, 1001},
      {kMax, 0, 1 - save_line::kMaxCount, 0},
      {0, kMax, 1, kMax},
  };
  for (const auto& c : cases) {
    MatchDriver m;
    m.NewCareer("ESP");
    auto& prefs = platform::Preferences::Current();
    // Both inputs have to be in place before StartMatch, which works out the two numbers.
    prefs.SetInt("GA_CurrentIndexAmistoso", c.amistosos);
    m.player->iCategoriaActual = c.categoria;
    m.partido->StartMatch();
    EXPECT_EQ(m.partido->GAMatchNumber, c.number) << c.amistosos << " " << c.categoria;
    EXPECT_EQ(prefs.GetInt("GA_MaxProgression", 0), c.progression) << c.amistosos << " " << c.categoria;
  }
}

// Team chances settled by dice: a goal always comes with a flashing entry for the attacking side.
TEST(PartidoJugadas, TeamChancesResolveByDice) {
  Kickoff k;
  PartidoMNG& p = k.p;
  p.iMatchMinute = 30;
  for (const ChanceType kind : {ChanceType::shoot, ChanceType::freeKick, ChanceType::penalty,
                                ChanceType::intercept, ChanceType::moveForward}) {
    int goals = 0;
    for (int seed = 0; seed < 60; ++seed) {
      platform::Random::Seed(static_cast<std::uint64_t>(seed));
      // The rival attacks in every round, so no goal may go to the player's side and no 3D play
      // may open.
      p.EquipoOfensivo = p.Oponente;
      p.EquipoDefensivo = p.MiEquipo;
      p.bJugadaPlayer = false;
      p.bForceGol = p.bForceFail = false;
      p.homeScore = p.awayScore = 0;
      p.LimpiarJugada();
      // The chance is opened by setting its fields instead of calling the Chance methods, so one
      // loop covers every kind and the feed is still empty when it resolves.
      p.bChanceTime = true;
      p.jugadaType = kind;
      p.fTimekeeper = 1000.0f;
      p.UpdateChance();
      const int scored = p.homeScore + p.awayScore;
      goals += scored;
      EXPECT_LE(scored, 1);
      EXPECT_EQ(p.BlinkJugada(), scored == 1);
      // A chance either ends with an entry in the feed or turns into another chance, as an
      // interception or a push forward can.
      EXPECT_TRUE(p.HasNuevaJugada() || p.bChanceTime);
      EXPECT_EQ(p.OwnScore(), 0) << "the rival attacked";
      EXPECT_FALSE(p.bMiniJuegoTime) << "no 3D play for the rival's chance";
      p.bChanceTime = false;
    }
    if (kind == ChanceType::penalty) {
      // Sixty penalties at three in four give about 45 goals and sixty free kicks at one in four
      // about 15. A limit of 30 lies well between them, and the fixed seeds give the same count on
      // each run.
      EXPECT_GT(goals, 30) << "three in four penalties go in";
    }
    if (kind == ChanceType::freeKick) {
      EXPECT_LT(goals, 30) << "one in four free kicks goes in";
    }
  }
}

// The walk-on: both waits give way to a tap, so two taps skip it; without the 3D match scene it is
// skipped at once.
TEST(PartidoKickoff, TheWalkOnShowsTheTeamsThenTheHandshakeAndTwoTapsSkipIt) {
  MatchDriver m;
  m.NewCareer("ESP");
  PartidoMNG& p = *m.partido;
  // The intro objects do not exist yet, so the routine finishes within the call that starts it.
  EXPECT_FALSE(p.StartRoutine(p.IntroPartido()).IsRunning()) << "no match scene: nothing to wait for";

  platform::GameObject& manager = *m.world.GetEngine().Find("3DGame/3DManagers");
  manager.Tag("3DManager");
  platform::GameObject& intro = manager.CreateChild("IntroPartido");
  platform::GameObject& entrada = intro.CreateChild("EntradaCampo");
  platform::GameObject& mano = intro.CreateChild("ManoCentro");
  entrada.SetActive(false);
  mano.SetActive(false);
  platform::GameObject& anchor =
      manager.Parent()->CreateChild("UI Root").CreateChild("Camera").CreateChild("Anchor");
  platform::GameObject& banner = anchor.CreateChild("AnimMarcador");
  platform::GameObject& marcador = anchor.CreateChild("MarcadorPartido");
  banner.SetActive(false);
  platform::GameObject& local = banner.CreateChild("Sprite_Fondo").CreateChild("Sprite_FondoEquipoLocal");
  auto& name = local.CreateChild("Label_EquipoLocal").AddComponent<platform::UILabel>();
  auto& flag = local.CreateChild("Sprite_FlagLocal").AddComponent<platform::UISprite>();
  // The new objects get one frame before the routine is started a second time.
  m.world.Frame();
  const platform::RoutineHandle walkOn = p.StartRoutine(p.IntroPartido());
  EXPECT_TRUE(entrada.ActiveSelf());
  EXPECT_TRUE(banner.ActiveSelf());
  EXPECT_FALSE(marcador.ActiveSelf());
  const Equipo* home = m.calendario->EquipoLocal();
  // The banner shows the team stored under idFicticia, so the expected name and flag come from
  // that entry and not from the home team itself.
  const Equipo* shown = m.world.Find<Data>("/Managers")->dEquipos.Find(home->idFicticia);
  EXPECT_EQ(name.Text(), shown->name);
  EXPECT_EQ(flag.SpriteName(), shown->id);
  // Without a tap the first wait has to outlast these frames. Otherwise the change after the tap
  // would prove nothing.
  m.world.Frames(10);
  EXPECT_TRUE(walkOn.IsRunning());
  // The first tap ends only the first wait: the teams go and the handshake appears. The second one
  // ends the routine, which hides the banner and brings the score panel back.
  m.world.TapAt({640, 360});
  m.world.Frame();
  EXPECT_FALSE(entrada.ActiveSelf());
  EXPECT_TRUE(mano.ActiveSelf());
  m.world.TapAt({640, 360});
  m.world.Frames(2);
  EXPECT_FALSE(mano.ActiveSelf());
  EXPECT_FALSE(walkOn.IsRunning());
  EXPECT_FALSE(banner.ActiveSelf());
  EXPECT_TRUE(marcador.ActiveSelf());
}

TEST(PartidoKickoff, APlayerLeftOutOfTheSquadGetsASimulatedScore) {
  Kickoff k;
  PartidoMNG& p = k.p;
  SetEnergy(*k.m.player, 10);  // too tired to be called up
  for (int seed = 0; seed < 30; ++seed) {
    platform::Random::Seed(static_cast<std::uint64_t>(seed));
    // The same manager starts a new match for every seed, so each start also has to replace the
    // score left by the one before.
    p.StartMatch();
    EXPECT_TRUE(p.IsEndMatch());
    EXPECT_EQ(p.sAlineacion, "no_convocado");
    EXPECT_EQ(p.iMinutePlayerOn, -1);
    // A simulated match never ends level, and neither side gets more than four goals.
    EXPECT_NE(p.homeScore, p.awayScore);
    EXPECT_TRUE(p.homeScore <= 4 && p.awayScore <= 4);
  }
}

// Every shot at goal the user plays goes in and every pass finds a teammate: with this seed the plan
// steers the match to the score drawn before kick-off. (Dice-decided set pieces and open-play shots
// can still add goals on other seeds.)
TEST(PartidoMatch, ASeededMatchEndsOnTheDrawnTarget) {
  MatchDriver m;
  // The choice depends only on the kind of play, so every shot, penalty and free kick of the user
  // goes in and every pass arrives.
  m.politica = [](MiniGameType kind) {
    return kind == MiniGameType::matchPase ? ResultTypes::Pase : ResultTypes::Gol;
  };
  m.director->politica = m.politica;
  // The seed is set before the career is created, so it governs every draw from there on. One draw
  // more or less in the first two matches would change the third.
  platform::Random::Seed(24);
  m.NewCareer("ESP");
  // The first two matchdays follow their scripts; the third plays to the plan.
  for (int match = 0; match < 2; ++match) {
    ASSERT_TRUE(m.PlayMatch());
    m.FinishMatch();
  }
  ASSERT_EQ(m.calendario->JornadasTotales(), 3);
  SetEnergy(*m.player, 100);  // rested, so he starts
  ASSERT_TRUE(m.PlayMatch());
  PartidoMNG& p = *m.partido;
  // The score is stored as home and away but the targets as own and rival, so the goals are sorted
  // by the player's side first.
  const int own = p.bPlayerIsLocal ? p.homeScore : p.awayScore;
  const int rival = p.bPlayerIsLocal ? p.awayScore : p.homeScore;
  EXPECT_EQ(own, p.playerCalculate);
  EXPECT_EQ(rival, p.rivalCalculate);
  EXPECT_EQ(p.iMatchMinute, 90);
  m.FinishMatch();
  EXPECT_EQ(m.calendario->JornadasTotales(), 4);
}

// An ended campaign plays no match, so continuing after it must not count a matchday anywhere.
TEST(PartidoMatch, AMatchOfAnEndedCampaignRatesAndTicksNothing) {
  // Both rounds prepare the same state and differ only in bWinGame, so each difference in the
  // results comes from the ended campaign.
  for (const bool ended : {false, true}) {
    SCOPED_TRACE(ended ? "ended" : "running");
    MatchDriver m;
    m.NewCareer("FRA");
    PartidoMNG& p = *m.partido;
    m.calendario->jornadasAcumuladas = 5;
    m.calendario->bWinGame = ended;
    m.player->UpdateStatus(StatusPlayer::InitialBonus);
    ItemLujo& owned = m.world.Find<LujoMNG>("/Managers")->dLujo()["Reloj"];
    // The item's counter and the training limit are set to values that a played matchday changes:
    // 5 goes down to 4 and 0 goes up to 3.
    owned.durRest = 5;
    HabilidadesMNG& habilidades = *m.world.Find<HabilidadesMNG>("/Managers");
    habilidades.EntrenamientosMax = 0;
    p.StartMatch();
    // The running match is put straight at its end, so the press on continue below does the same
    // work in both rounds.
    p.iPartMatch = PartidoMNG::kFinal;
    p.onContinueClicked();
    EXPECT_EQ(p.getCalificacion() > 0.0f, !ended);
    EXPECT_EQ(owned.durRest, ended ? 5 : 4);
    EXPECT_EQ(habilidades.EntrenamientosMax, ended ? 0 : 3);
    EXPECT_EQ(m.player->status, ended ? StatusPlayer::InitialBonus : StatusPlayer::Normal);
    if (ended) {
      EXPECT_EQ(p.getTpcBoss(), 0.0f);
      EXPECT_EQ(p.getTpcTeam(), 0.0f);
      EXPECT_EQ(p.getTpcFans(), 0.0f);
      EXPECT_EQ(p.getExperiencia(), 0);
    }
  }
}

// The match before was a rated second leg decided on aggregate; the player is then left out.
TEST(PartidoKickoff, AMatchThePlayerIsLeftOutOfStartsFromACleanRecord) {
  Kickoff k;
  PartidoMNG& p = k.p;
  // Leaves behind a result type, goals and a rating as a played match would. StartMatch has to
  // clear them all, because a player who is left out never reaches the code that works out new
  // ones.
  p.resultadoType = 4;
  p.iPlayerGoles = 2;
  p.StatsTemporales();
  p.MatchStats();
  ASSERT_GT(p.getCalificacion(), 0.0f);
  SetEnergy(*k.m.player, 10);
  p.StartMatch();
  ASSERT_EQ(p.sAlineacion, "no_convocado");
  EXPECT_EQ(p.getResultadoType(), 1);
  EXPECT_EQ(p.getCalificacion(), 0.0f);
  EXPECT_EQ(p.getTpcBoss(), 0.0f);
  EXPECT_EQ(p.getExperiencia(), 0);
  EXPECT_FALSE(p.getStarMan());
  const int own = p.bPlayerIsLocal ? p.homeScore : p.awayScore;
  const int rival = p.bPlayerIsLocal ? p.awayScore : p.homeScore;
  // The simulated score is never level, so "Empate" cannot come up and two outcomes are enough.
  EXPECT_EQ(p.getResultadoPartido(), own > rival ? "Ganado" : "Perdido") << "the simulated score's result";
  p.onContinueClicked();
  EXPECT_EQ(p.getCalificacion(), 0.0f) << "no rating for a match he did not play";
}

// The shot forces reach the 3D plays as multipliers: anything but a positive number keeps the default.
TEST(PartidoRecord, BrokenShotForceMultipliersFromTheBackendKeepTheirDefaults) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // NaN, infinity, a negative number and zero are all turned down, and only 3 gets through. A test
  // for "above zero" alone would let infinity pass. The accepted value comes last, so the earlier
  // rows start from the defaults.
  const struct {
    float sent, shoot, altura, z;
  } cases[] = {
      {kNan, 0.25f, 1.5f, 20.0f}, {kInf, 0.25f, 1.5f, 20.0f}, {-1.0f, 0.25f, 1.5f, 20.0f},
      {0.0f, 0.25f, 1.5f, 20.0f}, {3.0f, 3.0f, 3.0f, 3.0f},
  };
  Kickoff k;
  PartidoMNG& p = k.p;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent);
    // One value is sent to all three settings, while each of them has its own default to fall back
    // on.
    BVValues::Current().ShootForceMultiplier = BVValues::Current().YForceMultiplier =
        BVValues::Current().ZForceMultiplier = c.sent;
    p.ReadConfig();
    EXPECT_EQ(p.Config_ShootForceMultiplier, c.shoot);
    EXPECT_EQ(p.Config_AlturaForceMultiplier, c.altura);
    EXPECT_EQ(p.Config_ZForceMultiplier, c.z);
  }
  // BVValues outlives this test, so the defaults are written back for the tests that follow.
  BVValues::Current().ShootForceMultiplier = 0.25f;
  BVValues::Current().YForceMultiplier = 1.5f;
  BVValues::Current().ZForceMultiplier = 20.0f;
}

// A push forward of the player's team opens his play only while he is on the pitch.
TEST(PartidoJugadas, AMoveForwardOpensThePlayersPlayOnlyWhileHeIsOn) {
  // At minute 30 the starter is on the pitch, the substitute due at 60 is still on the bench, and
  // -20 marks a player who has already gone off.
  const struct {
    const char* name;
    int minutePlayerOn;
    bool playsSeen;
  } cases[] = {{"on the pitch", 0, true}, {"not yet on", 60, false}, {"taken off", -20, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Kickoff k;
    PartidoMNG& p = k.p;
    p.iMatchMinute = 30;
    p.iMinutePlayerOn = c.minutePlayerOn;
    int plays = 0;
    for (int seed = 0; seed < 60; ++seed) {
      platform::Random::Seed(static_cast<std::uint64_t>(seed));
      p.EquipoOfensivo = p.MiEquipo;
      p.EquipoDefensivo = p.Oponente;
      p.bJugadaPlayer = false;
      p.ChanceMoveForward();
      p.fTimekeeper = 1000.0f;
      p.UpdateChance();
      // The attack goes on without him: his absence changes who gets the chance, not whether there
      // is one.
      EXPECT_TRUE(p.bChanceTime) << "a shot or the player's chance follows";
      plays += p.bJugadaPlayer ? 1 : 0;
      p.bChanceTime = false;
    }
    // Which seeds open a play is left to chance. What counts is that some of the 60 do while he is
    // on and none while he is off.
    EXPECT_EQ(plays > 0, c.playsSeen);
  }
}

// Level at 90 a single match goes to extra time; a second leg level on aggregate and away goals too,
// and the announcement says why.
TEST(PartidoClock, TheExtraTimeAnnouncementNamesTheAwayGoalRuleOnlyAfterAFirstLeg) {
  const struct {
    int tipo, home, away, idaHome, idaAway;
    const char* key;
  } cases[] = {{PartidoMNG::kEliminatorio, 1, 1, 0, 0, "PARTIDO_EXTRATIME"},
               {PartidoMNG::kVuelta, 1, 0, 1, 0, "PARTIDO_EXTRATIME_AWAYGOALRULE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Kickoff k;
    PartidoMNG& p = k.p;
    if (c.tipo == PartidoMNG::kVuelta) AddFirstLeg(*k.m.calendario, c.idaHome, c.idaAway);
    p.iTypeMatch = c.tipo;
    p.iPartMatch = PartidoMNG::kSegundaParte;
    p.homeScore = c.home;
    p.awayScore = c.away;
    // Calls the change of period directly, so neither the minute nor the timekeeper has to be set.
    p.SetPartOfMatch();
    EXPECT_EQ(p.iPartMatch, PartidoMNG::kPrimeraProrroga);
    ASSERT_FALSE(p.lJugadas.empty());
    // The whole text is compared. A search for a part of it might take one announcement for the
    // other.
    EXPECT_EQ(p.lJugadas.back().texto, Data::Localize(c.key));
  }
}

// How long a simulated chance of the rival stands before it resolves, by kind and speed.
TEST(PartidoJugadas, AChanceWaitsItsKindsTimeBeforeItResolves) {
  // At speeds 0 and 1 a chance lasts several match minutes: a shot 2 x 500 ms = 1 s, a free kick
  // 2.5 x 500 ms = 1.25 s, a penalty 3 x 500 ms = 1.5 s or 3 x 700 ms = 2.1 s. At speed 2 the kind
  // makes no difference and each takes 300 ms.
  const struct {
    ChanceType kind;
    int velocidad;
    double seconds;
  } cases[] = {{ChanceType::shoot, 1, 1.0},   {ChanceType::freeKick, 1, 1.25}, {ChanceType::penalty, 1, 1.5},
               {ChanceType::penalty, 0, 2.1}, {ChanceType::penalty, 2, 0.3},   {ChanceType::shoot, 2, 0.3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " at speed " << c.velocidad);
    Kickoff k;
    PartidoMNG& p = k.p;
    // The match clock stands still so that no minute passes in the meantime. The time of the
    // chance has to run all the same.
    p.bTimePaused = true;
    p.iVelocidad = c.velocidad;
    p.EquipoOfensivo = p.Oponente;
    p.EquipoDefensivo = p.MiEquipo;
    p.jugadaType = c.kind;
    p.fTimekeeper = 0.0f;
    p.bChanceTime = true;
    const double start = platform::Time::Elapsed();
    for (int frame = 0; frame < 300 && p.bChanceTime; ++frame) k.m.world.Frame();
    ASSERT_FALSE(p.bChanceTime);
    // The end is only noticed at a frame, so one and a half frames of 1/60 s are allowed either
    // way.
    EXPECT_NEAR(platform::Time::Elapsed() - start, c.seconds, 1.5 / 60.0);
  }
}

// The tie-break shot: the player's team attacks on four draws in ten, and the shot goes in for the
// attacking side.
TEST(PartidoClock, TheTieBreakGoalFallsToTheDrawnSide) {
  Kickoff k;
  PartidoMNG& p = k.p;
  int own = 0;
  constexpr int kSeeds = 400;
  for (int seed = 0; seed < kSeeds; ++seed) {
    platform::Random::Seed(static_cast<std::uint64_t>(seed));
    // Predicts the side by making the same draw first. Seeding again then gives ForceGolDesempate
    // the identical number, which works only as long as choosing the side is its first draw.
    const bool ownSide = PartidoMNG::RandomRange(1, 10) < 5;
    platform::Random::Seed(static_cast<std::uint64_t>(seed));
    // The score goes back to 2-2 for every seed, so one goal makes it 3 for the drawn side and
    // leaves the other at 2.
    p.homeScore = p.awayScore = 2;
    p.ForceGolDesempate();
    ASSERT_TRUE(p.bChanceTime);
    EXPECT_EQ(p.EquipoOfensivo.id, ownSide ? p.MiEquipo.id : p.Oponente.id) << seed;
    EXPECT_EQ(p.EquipoDefensivo.id, ownSide ? p.Oponente.id : p.MiEquipo.id) << seed;
    p.fTimekeeper = 1000.0f;
    p.UpdateChance();
    EXPECT_EQ(p.OwnScore(), ownSide ? 3 : 2) << seed;
    own += ownSide ? 1 : 0;
  }
  // Numbers 1 to 4 give the attack to the player's team. The share over 400 seeds may lie between
  // 0.34 and 0.46.
  EXPECT_NEAR(static_cast<double>(own) / kSeeds, 0.4, 0.06);
}

// A goal is decisive when it breaks a level score late in a period; the flag survives the final
// whistle only for a win by one.
TEST(PartidoClock, TheDecisiveGoalFlagMarksALateWinnerOnly) {
  // The score is the one before the goal. The flag needs a level score within minutes 85 to 90 or
  // 115 to 120: 84, 91 and 114 fall outside, and at 88 a 2-1 is not level.
  const struct {
    int minute, home, away;
    bool flagged;
  } late[] = {{84, 1, 1, false},  {85, 1, 1, true},  {90, 0, 0, true},  {91, 1, 1, false},
              {114, 2, 2, false}, {115, 2, 2, true}, {120, 2, 2, true}, {88, 2, 1, false}};
  for (const auto& c : late) {
    SCOPED_TRACE(c.minute);
    Kickoff k;
    PartidoMNG& p = k.p;
    p.iMatchMinute = c.minute;
    p.homeScore = c.home;
    p.awayScore = c.away;
    p.CheckGolDecisivo();
    EXPECT_EQ(p.GolDecisivo(), c.flagged);
  }
  // The flag is set in every row before the whistle, and only the 2-1 win may keep it. A wider
  // win, a defeat and a draw each clear it.
  const struct {
    int own, rival;
    bool kept;
  } finals[] = {{2, 1, true}, {3, 1, false}, {1, 2, false}, {1, 1, false}};
  for (const auto& c : finals) {
    SCOPED_TRACE(testing::Message() << c.own << "-" << c.rival);
    Kickoff k;
    PartidoMNG& p = k.p;
    // A match of this kind ends after the second half whatever the score, so the level row reaches
    // the final whistle too.
    p.iTypeMatch = PartidoMNG::kNoventaMinutos;
    p.iPartMatch = PartidoMNG::kSegundaParte;
    (p.bPlayerIsLocal ? p.homeScore : p.awayScore) = c.own;
    (p.bPlayerIsLocal ? p.awayScore : p.homeScore) = c.rival;
    p.bGolDecisivo = true;
    p.SetPartOfMatch();
    ASSERT_TRUE(p.IsEndMatch());
    EXPECT_EQ(p.GolDecisivo(), c.kept);
  }
}

}  // namespace
