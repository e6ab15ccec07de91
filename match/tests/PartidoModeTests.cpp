/*
 * Checks how the match flags are reduced to a single mode, and that a paused engine freezes the
 * match. The first test feeds flag sets straight into the static ModeFor, with no world needed.
 * The second plays a real match through MatchDriver and compares the clock before, during and
 * after a pause.
 */
#include <gtest/gtest.h>

#include "match/tests/MatchDriver.h"
#include "platform/core/Engine.h"

namespace {

TEST(PartidoMode, TheFlagsGiveOneModeInTheirOrderOfPrecedence) {
  constexpr int kAntes = PartidoMNG::kAntesDelPartido;
  constexpr int kPrimera = PartidoMNG::kPrimeraParte;
  constexpr int kSegunda = PartidoMNG::kSegundaParte;
  constexpr int kSegundaProrroga = PartidoMNG::kSegundaProrroga;
  constexpr int kPenaltis = PartidoMNG::kPenaltis;
  constexpr int kFinal = PartidoMNG::kFinal;
  // Rows with several flags fix the precedence: an engine pause beats a 3D play, a loading replay
  // also beats the play, a play beats the chance that opened it, and a chance beats the running
  // clock. Flags a row leaves out keep their defaults.
  const struct {
    const char* name;
    MatchFlags flags;
    MatchMode mode;
  } cases[] = {
      {"nothing under way", {.timePaused = true, .partMatch = kAntes}, MatchMode::beforeKickoff},
      {"first half running", {.timePaused = false, .partMatch = kPrimera}, MatchMode::running},
      {"extra time running", {.timePaused = false, .partMatch = kSegundaProrroga}, MatchMode::running},
      {"half-time", {.timePaused = true, .partMatch = kSegunda}, MatchMode::atBreak},
      {"the penalty phase has no clock", {.timePaused = false, .partMatch = kPenaltis}, MatchMode::atBreak},
      {"final whistle", {.timePaused = true, .partMatch = kFinal}, MatchMode::finished},
      {"a chance open", {.chanceTime = true, .timePaused = false, .partMatch = kPrimera}, MatchMode::chance},
      {"a 3D play opened by a chance",
       {.miniJuegoTime = true, .chanceTime = true, .timePaused = false, .partMatch = kSegunda},
       MatchMode::play3D},
      {"the bench tutorial",
       {.tutorialBanquillo = true, .timePaused = false, .partMatch = kPrimera},
       MatchMode::held},
      {"a replay loading over a play",
       {.loadingReplay = true, .miniJuegoTime = true, .partMatch = kSegunda},
       MatchMode::held},
      {"paused in a play",
       {.enginePaused = true, .miniJuegoTime = true, .partMatch = kSegunda},
       MatchMode::suspended},
      {"paused while running",
       {.enginePaused = true, .timePaused = false, .partMatch = kPrimera},
       MatchMode::suspended},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PartidoMNG::ModeFor(c.flags), c.mode);
  }
}

// Focus lost or minimised: neither the match clock nor the play time runs until the game resumes.
TEST(PartidoMode, ThePausedGameStopsTheClockAndThePlayTime) {
  MatchDriver m;
  m.NewCareer("ESP");
  PartidoMNG& p = *m.partido;
  p.StartMatch();
  m.world.RunFor(2.0);
  // The clock must have moved first, or an unchanged minute during the pause would prove nothing.
  ASSERT_GT(p.getMatchMinute(), 0);
  m.world.GetEngine().Pause(true);
  EXPECT_EQ(p.Mode(), MatchMode::suspended);
  const int minute = p.getMatchMinute();
  const float playTime = p.fTiempoJuego;
  // Longer than the run that moved the clock above, so a clock still ticking would show. The play
  // time is compared exactly: not even one frame may be added.
  m.world.RunFor(3.0);
  EXPECT_EQ(p.getMatchMinute(), minute);
  EXPECT_EQ(p.fTiempoJuego, playTime);
  m.world.GetEngine().Pause(false);
  m.world.RunFor(2.0);
  EXPECT_GT(p.getMatchMinute(), minute);
  EXPECT_GT(p.fTiempoJuego, playTime);
}

}  // namespace
