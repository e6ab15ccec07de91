#pragma once
// The achievement checks after a match: the 50 achievements a played match can move (goals,
// assists and passes in the match, in the campaign and in total, star-man awards and their streaks,
// winning margins, campaigns, matches, the decisive and olympic goals, the play-style counters at
// their cap, hat-tricks, woodwork hits, the unbeaten campaign and wins). The results screen runs
// them once per match, after the calendar has taken the result. The check reads a plain record of
// the match, the career and the calendar, so it runs without the screen; everything it changes in
// the achievements is saved once.

#include <string>

class Calendario;
class EstadisticasJugadorMNG;
class LogrosMNG;

struct LogrosCheckPartido {
  // The match just played, as the match record ends it.
  int goles = 0;
  int asistencias = 0;
  int pases = 0;
  bool starMan = false;
  int homeScore = 0;
  int awayScore = 0;
  bool miEquipoLocal = false;
  bool bGolDecisivo = false;
  bool bGolOlimpico = false;
  int iDisparosPoste = 0;       // woodwork hits
  std::string ResultadoTemp{};  // "Ganado", "Perdido" or "Empate", seen from the player's team

  // The career statistics, this match included.
  int golesCarrera = 0;
  int asistenciasCarrera = 0;
  int iPasesCortos = 0, iPasesLargos = 0, iRemates = 0, iRematesLejanos = 0, iRematesCabeza = 0, iCentros = 0;
  bool invictoEnCopa = true;

  // The calendar's campaign-end flags.
  bool bWinGame = false, bGameOver = false, bGameWinTemp = false, bGameOverTemp = false;

  // Fills the career's and the calendar's part from them.
  LogrosCheckPartido& Carrera(const EstadisticasJugadorMNG& estadisticas, const Calendario& calendario);
};

// What the check hands back to its owners: the unbeaten flag of the career statistics and the
// match's woodwork count.
struct LogrosCheckResultado {
  bool invictoEnCopa = true;
  int iDisparosPoste = 0;
};

// Applies every row to the achievements in definition order; logs "LOGROS CHECK" first.
LogrosCheckResultado LogrosCheck(LogrosMNG& logros, const LogrosCheckPartido& partido);

// The results screen's call: the match's figures in, the career and the calendar read, the unbeaten
// flag written back; returns the woodwork count for the match record.
//   partido.DisparosPoste(LogrosCheck(*logros, {.goles = ..., .ResultadoTemp = ...}, *stats, *cal));
int LogrosCheck(LogrosMNG& logros, LogrosCheckPartido partido, EstadisticasJugadorMNG& estadisticas,
                const Calendario& calendario);
