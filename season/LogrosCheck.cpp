/*
 * Turns one finished match into stages on the achievements still open. Each achievement is matched
 * by its descripcion: a table row gives its stages as a function of the match record and says
 * whether progress then goes back to 0, while the woodwork and unbeaten-campaign rows are handled
 * by their own code. The career and calendar parts of the record must be filled first, which the
 * second LogrosCheck does through Carrera. The unbeaten flag and the woodwork count come back as a
 * result, and the match record passed in is only read.
 */
#include "season/LogrosCheck.h"

#include <array>
#include <string_view>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "season/Calendario.h"
#include "season/EstadisticasJugadorMNG.h"
#include "season/LogrosMNG.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

// The counters are capped there; an achievement of one moves while its counter stands at the cap.
constexpr int kTopeEstilo = 100;

// What follows a row's stages.
enum class Despues {
  // Progress is kept from match to match.
  Nada,
  Racha,    // no stage this match: back to 0
  Campana,  // the match ended the campaign: back to 0
};

// One table row: clave is compared with Logro::descripcion, and etapas gives the stages this match
// adds, where 0 adds none. The lambdas in the table capture nothing, which is what lets them
// convert to this plain function pointer.
struct Fila {
  std::string_view clave;
  int (*etapas)(const LogrosCheckPartido&);
  Despues despues = Despues::Nada;
};

using P = LogrosCheckPartido;

// The margin from the player's side, negative after a defeat: an away win by 1-3 gives 3 - 1 = 2,
// which is enough for Logro_2GolesDif but not for Logro_5GolesDif.
int Diferencia(const P& p) { return p.miEquipoLocal ? p.homeScore - p.awayScore : p.awayScore - p.homeScore; }
// A campaign counts as ended whether it was won or lost, and the Temp flags weigh the same as the
// lasting ones.
bool FinCampana(const P& p) { return p.bWinGame || p.bGameOver || p.bGameWinTemp || p.bGameOverTemp; }
bool CampanaGanada(const P& p) { return p.bWinGame || p.bGameWinTemp; }
bool CampanaPerdida(const P& p) { return p.bGameOver || p.bGameOverTemp; }

// These return the amount itself, so a match with 3 goals adds 3 stages to each goal-total row
// still open; the threshold rows in the table add 1 at most.
int Goles(const P& p) { return p.goles; }
int Asistencias(const P& p) { return p.asistencias; }
int Pases(const P& p) { return p.pases; }
int StarMan(const P& p) { return p.starMan ? 1 : 0; }
int Siempre(const P&) { return 1; }

// The rows of every achievement whose stages come from the match alone; the woodwork and the
// unbeaten campaign keep state of their own and are applied apart.
const std::array kFilas = {
    Fila{"Logro_MarcaPrimerGol", [](const P& p) { return p.golesCarrera >= 1 ? 1 : 0; }},
    Fila{"Logro_1Asistencia", [](const P& p) { return p.asistenciasCarrera >= 1 ? 1 : 0; }},
    Fila{"Logro_15Asistencias", Asistencias},
    Fila{"Logro_50Asistencias", Asistencias},
    Fila{"Logro_100Asistencias", Asistencias},
    Fila{"Logro_500Asistencias", Asistencias},
    Fila{"Logro_1000Asistencias", Asistencias},
    Fila{"Logro_5Pases", [](const P& p) { return p.pases >= 5 ? 1 : 0; }},
    Fila{"Logro_10Pases", [](const P& p) { return p.pases >= 10 ? 1 : 0; }},
    Fila{"Logro_3AsistenciasPartido", [](const P& p) { return p.asistencias >= 3 ? 1 : 0; }},
    Fila{"Logro_5AsistenciasPartido", [](const P& p) { return p.asistencias >= 5 ? 1 : 0; }},
    Fila{"Logro_Estrella", StarMan},
    Fila{"Logro_10Estrella", StarMan},
    Fila{"Logro_25Estrella", StarMan},
    Fila{"Logro_50Estrella", StarMan},
    Fila{"Logro_100Estrella", StarMan},
    Fila{"Logro_5EstrellaPartido", StarMan, Despues::Racha},
    Fila{"Logro_10EstrellaPartido", StarMan, Despues::Racha},
    Fila{"Logro_2GolesDif", [](const P& p) { return Diferencia(p) >= 2 ? 1 : 0; }},
    Fila{"Logro_5GolesDif", [](const P& p) { return Diferencia(p) >= 5 ? 1 : 0; }},
    Fila{"Logro_10GolesCopa", Goles, Despues::Campana},
    Fila{"Logro_20GolesCopa", Goles, Despues::Campana},
    Fila{"Logro_20PasesCopa", Pases, Despues::Campana},
    Fila{"Logro_50PasesCopa", Pases, Despues::Campana},
    Fila{"Logro_100PasesCopa", Pases, Despues::Campana},
    Fila{"Logro_10Copas", [](const P& p) { return FinCampana(p) ? 1 : 0; }},
    Fila{"Logro_100Partidos", Siempre},
    Fila{"Logro_250Partidos", Siempre},
    Fila{"Logro_500Partidos", Siempre},
    Fila{"Logro_5Min", [](const P& p) { return p.bGolDecisivo ? 1 : 0; }},
    Fila{"Logro_CalPasesCortos", [](const P& p) { return p.iPasesCortos == kTopeEstilo ? 1 : 0; }},
    Fila{"Logro_CalPasesLargos", [](const P& p) { return p.iPasesLargos == kTopeEstilo ? 1 : 0; }},
    Fila{"Logro_CalRemates", [](const P& p) { return p.iRemates == kTopeEstilo ? 1 : 0; }},
    Fila{"Logro_CalDisparosLejanos", [](const P& p) { return p.iRematesLejanos == kTopeEstilo ? 1 : 0; }},
    Fila{"Logro_CalRematesCabeza", [](const P& p) { return p.iRematesCabeza == kTopeEstilo ? 1 : 0; }},
    Fila{"Logro_CalCentros", [](const P& p) { return p.iCentros == kTopeEstilo ? 1 : 0; }},
    Fila{"Logro_Hattrick", [](const P& p) { return p.goles >= 3 ? 1 : 0; }},
    Fila{"Logro_HattrickDoble", [](const P& p) { return p.goles >= 6 ? 1 : 0; }},
    Fila{"Logro_GolOlimpico", [](const P& p) { return p.bGolOlimpico ? 1 : 0; }},
    Fila{"Logro_50Goles", Goles},
    Fila{"Logro_100Goles", Goles},
    Fila{"Logro_500Goles", Goles},
    Fila{"Logro_1000Goles", Goles},
    Fila{"Logro_15Pases", Pases},
    Fila{"Logro_50Pases", Pases},
    Fila{"Logro_100Pases", Pases},
    Fila{"Logro_GanarPartido", [](const P& p) { return p.ResultadoTemp == "Ganado" ? 1 : 0; }},
};

// Returns null for an achievement outside the table; LogrosCheck then tries the rows with rules of
// their own.
const Fila* FilaDe(std::string_view clave) {
  for (const Fila& fila : kFilas) {
    if (fila.clave == clave) return &fila;
  }
  return nullptr;
}

// The woodwork rows each clear the count when they fall short; their thresholds read the count the
// match ended with, so which of the two rows comes first does not matter.
int UmbralPoste(std::string_view clave) {
  if (clave == "Logro_3Larguero") return 3;
  if (clave == "Logro_5Larguero") return 5;
  // 0 means the achievement is not a woodwork row.
  return 0;
}

// Stages go in before the reset, so progress made in the closing match of a campaign can still
// complete the row. A match with 2 goals that ends the campaign first adds 2 to Logro_10GolesCopa,
// and only then, if the row is still open, clears it. A Racha row is cleared by any match that
// gives it no stage.
void AplicarFila(LogrosMNG& logros, const Logro& logro, const Fila& fila, const P& p) {
  const int etapas = fila.etapas(p);
  if (etapas > 0) logros.SumarEtapas({{logro.id, etapas}});
  const bool reset =
      (fila.despues == Despues::Racha && etapas <= 0) || (fila.despues == Despues::Campana && FinCampana(p));
  if (reset) logros.ResetEtapas(logro.id);  // refused once the stages above achieved it
}

// The order matters. A defeat clears the flag before the campaign's end is looked at, so a
// campaign closed by a defeat earns nothing. Once the campaign is over, won or lost, the flag goes
// back to true for the next one.
void AplicarCopaIn(LogrosMNG& logros, const Logro& logro, const P& p, bool& invicto) {
  if (p.ResultadoTemp == "Perdido") invicto = false;
  if (CampanaGanada(p)) {
    if (invicto) logros.SumarEtapa(logro.id);
    invicto = true;
  }
  if (CampanaPerdida(p)) invicto = true;
}

}  // namespace

// Copies the figures as they stand at the call, so the match must already be in both sources. The
// match's own fields are left alone, and returning the record lets the call sit inside the
// LogrosCheck argument.
LogrosCheckPartido& LogrosCheckPartido::Carrera(const EstadisticasJugadorMNG& estadisticas,
                                                const Calendario& calendario) {
  golesCarrera = estadisticas.getGoles();
  asistenciasCarrera = estadisticas.getAsistencias();
  iPasesCortos = estadisticas.getPasesCortos();
  iPasesLargos = estadisticas.getPasesLargos();
  iRemates = estadisticas.getRemates();
  iRematesLejanos = estadisticas.getRematesLejanos();
  iRematesCabeza = estadisticas.getRematesCabeza();
  iCentros = estadisticas.getCentros();
  invictoEnCopa = estadisticas.InvictoEnCopa();
  bWinGame = calendario.bWinGame;
  bGameOver = calendario.bGameOver;
  bGameWinTemp = calendario.bGameWinTemp;
  bGameOverTemp = calendario.bGameOverTemp;
  return *this;
}

LogrosCheckResultado LogrosCheck(LogrosMNG& logros, const LogrosCheckPartido& partido) {
  Debugger::Log(DebugTags::ARCHIVEMENT, "LOGROS CHECK");
  // Starts from the incoming values, so a flag or count no open row touches is handed back
  // unchanged.
  LogrosCheckResultado resultado{partido.invictoEnCopa, partido.iDisparosPoste};
  // Lives until the function returns, so the stage changes made in the loop fall inside one batch.
  const LogrosMNG::Batch batch(logros);
  for (const auto& [id, logro] : logros.dLogros) {
    // An achieved row takes no more stages and has no more say in the returned flag and count.
    if (logro.conseguido) continue;
    if (const Fila* fila = FilaDe(logro.descripcion)) {
      AplicarFila(logros, logro, *fila, partido);
    } else if (const int umbral = UmbralPoste(logro.descripcion); umbral > 0) {
      // With 4 hits and both rows open, Logro_3Larguero gets its stage and Logro_5Larguero falls
      // short, so the count returned is 0. With 5 hits both get a stage and 5 is returned.
      if (partido.iDisparosPoste >= umbral) {
        logros.SumarEtapa(id);
      } else {
        resultado.iDisparosPoste = 0;
      }
    } else if (logro.descripcion == "Logro_CopaIn") {
      AplicarCopaIn(logros, logro, partido, resultado.invictoEnCopa);
    }
  }
  return resultado;
}

// The record is taken by value because Carrera fills it in; the caller's copy stays as it was. The
// flag is written back through a plain setter, with no save.
int LogrosCheck(LogrosMNG& logros, LogrosCheckPartido partido, EstadisticasJugadorMNG& estadisticas,
                const Calendario& calendario) {
  const LogrosCheckResultado resultado = LogrosCheck(logros, partido.Carrera(estadisticas, calendario));
  estadisticas.InvictoEnCopa(resultado.invictoEnCopa);
  return resultado.iDisparosPoste;
}
