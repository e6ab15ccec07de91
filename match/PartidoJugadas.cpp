// The resolution of open chances, the 3D plays of the player's footballer, the fans' booing, the
// forced tie-break goal, the template memory of the play director, and the play-by-play feed.

#include <algorithm>

#include "career/RelacionesMNG.h"
#include "foundation/Data.h"
#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/PlayerMNG.h"
#include "foundation/SoundMNG.h"
#include "match/LanzadorJuego3D.h"
#include "match/PartidoMNG.h"
#include "platform/core/Text.h"
#include "platform/storage/Localization.h"
#include "season/Calendario.h"

namespace {

// N - 1 is passed as the highest index, so the last value can come up just because RandomRange
// includes its upper end.
template <std::size_t N>
int AnyOf(const std::array<int, N>& values) {
  return values[static_cast<std::size_t>(PartidoMNG::RandomRange(0, static_cast<int>(N) - 1))];
}

// Cycles of the tick test an open chance waits before it resolves.
float EsperaDeLaJugada(ChanceType kind, int velocidad) {
  // The highest speed drops the extra suspense. With the minute lengths of TimeCounter, a shot
  // waits 2 x 700 = 1400 ms at speed 0 but 1 x 300 = 300 ms at speed 2.
  if (velocidad == 2) return 1.0f;
  switch (kind) {
    case ChanceType::shoot:
      return 2.0f;
    case ChanceType::freeKick:
      return 2.5f;
    case ChanceType::penalty:
      return 3.0f;
    default:
      return 1.0f;
  }
}

// The switch has no default, so a compiler can warn when a new kind lacks a name; a value outside
// the enumeration falls through to "?".
const char* ChanceName(ChanceType kind) {
  switch (kind) {
    case ChanceType::shoot:
      return "shoot";
    case ChanceType::freeKick:
      return "freeKick";
    case ChanceType::penalty:
      return "penalty";
    case ChanceType::wonBall:
      return "wonBall";
    case ChanceType::porteria:
      return "porteria";
    case ChanceType::intercept:
      return "intercept";
    case ChanceType::moveForward:
      return "moveForward";
    case ChanceType::standby:
      return "standby";
  }
  return "?";
}

}  // namespace

// "PARTIDO_SHOOTBAD" with 7 becomes "PARTIDO_SHOOTBAD7". The ranges drawn by the callers must
// therefore match the numbered texts in the localization.
std::string PartidoMNG::ClaveNumerada(std::string_view key, int variante) {
  return std::string(key) + platform::text::FormatInt(variante);
}

// Called on each physics step while a chance is open, and does nothing until its wait is over.
// Each branch must then lower bChanceTime or open a follow-up chance; one that did neither would
// resolve the same chance again after the next wait.
void PartidoMNG::UpdateChance() {
  if (!TimeCounter(EsperaDeLaJugada(jugadaType, iVelocidad))) return;
  switch (jugadaType) {
    case ChanceType::shoot:
      ResolveShot();
      break;
    case ChanceType::freeKick:
      ResolveFreeKick();
      break;
    case ChanceType::penalty:
      ResolvePenalty();
      break;
    case ChanceType::wonBall:
      AgregarJugada("PARTIDO_PLAYERWONBALL2", EquipoOfensivo);
      LanzarMiniJuego(MiniGameType::matchPase);
      bChanceTime = false;
      break;
    case ChanceType::porteria:
      LanzarMiniJuego(MiniGameType::matchPorteria);
      bChanceTime = false;
      break;
    case ChanceType::intercept:
      ResolveIntercept();
      break;
    case ChanceType::moveForward:
      ResolveMoveForward();
      break;
    default:
      ResolveUnknown();
      break;
  }
}

// The goal goes to EquipoOfensivo, so the caller must have the attacking side set before this
// call. The entry blinks and carries no details.
void PartidoMNG::AnnounceTeamGoal(std::string_view key, int variantes) {
  GolEquipoOfensivo();
  if (SoundMNG* sound = oSound.Get()) sound->SoundGolFavor();
  AgregarJugada(ClaveNumerada(key, RandomRange(1, variantes)), &EquipoOfensivo, false, true, false);
}

void PartidoMNG::ResolveShot() {
  const bool atacaCasa = oCalendario && EquipoOfensivo.id == oCalendario->IdEquipoLocal();
  // The lead as the attacking side sees it: at 1-3 with the visitors attacking it is 2, with the
  // home side attacking -2.
  const int lead = atacaCasa ? homeScore - awayScore : awayScore - homeScore;
  // A team shot scores one time in five. bForceGol overrides both the draw and the cap on a lead
  // of three or more, and bForceFail overrides everything. At 4-1 a home attack thus scores just
  // when it is forced.
  const bool gol = (RandomRange(1, 5) == 1 || bForceGol) && !bForceFail && !(lead >= 3 && !bForceGol);
  if (gol) {
    AnnounceTeamGoal("PARTIDO_SHOOTGOOD", 10);
  } else {
    if (SoundMNG* sound = oSound.Get()) sound->SoundUy();
    AgregarJugada(ClaveNumerada("PARTIDO_SHOOTBAD", RandomRange(1, 10)), EquipoOfensivo);
  }
  bChanceTime = false;
  // Both flags count for a single shot. UpdateClock opens no other event while bForceGol is up, so
  // leaving it set would keep the rest of the match without chances.
  bForceGol = false;
  bForceFail = false;
}

void PartidoMNG::ResolveFreeKick() {
  // The user's own kick has no result yet: the 3D play decides it and UpdateMiniJuego books it
  // later. The draws below are for a kick by the team.
  if (bJugadaPlayer) {
    LanzarMiniJuego(MiniGameType::matchTiroLibre);
  } else if (RandomRange(1, 4) == 1) {
    AnnounceTeamGoal("PARTIDO_FREEKICKGOOD", 5);
  } else {
    if (SoundMNG* sound = oSound.Get()) sound->SoundGolContra();
    AgregarJugada(ClaveNumerada("PARTIDO_FREEKICKBAD", RandomRange(1, 5)), EquipoOfensivo);
  }
  bChanceTime = false;
}

void PartidoMNG::ResolvePenalty() {
  if (bJugadaPlayer) {
    LanzarMiniJuego(MiniGameType::matchPenalti);
  } else if (RandomRange(1, 4) == 1) {
    if (SoundMNG* sound = oSound.Get()) sound->SoundGolContra();
    AgregarJugada(ClaveNumerada("PARTIDO_PENALTYBAD", RandomRange(1, 5)), EquipoOfensivo);
  } else {
    AnnounceTeamGoal("PARTIDO_PENALTYGOOD", 5);
  }
  bChanceTime = false;
}

// Succeeds one time in three. A failed try lets the attack run on in one case of four and
// otherwise ends the chance. Of the successful ones, one in four becomes a counter-attack, which
// makes 1 in 12 of all interceptions.
void PartidoMNG::ResolveIntercept() {
  const int a = RandomRange(1, 3);
  const int n = RandomRange(1, 5);
  if (a != 1) {
    AgregarJugada(ClaveNumerada("PARTIDO_INTERCEPTBAD", n), EquipoDefensivo);
    if (RandomRange(1, 4) == 1) {
      ChanceMoveForward();
    } else {
      bChanceTime = false;
    }
    return;
  }
  AgregarJugada(ClaveNumerada("PARTIDO_INTERCEPTGOOD", n), EquipoDefensivo);
  if (RandomRange(1, 4) != 1) {
    AgregarJugada(ClaveNumerada("PARTIDO_FAILATTACK", RandomRange(1, 10)), EquipoOfensivo);
    bChanceTime = false;
    return;
  }
  // The roles change after the entries above, which still name the old sides, and before the
  // follow-up chance, which reads the new ones.
  std::swap(EquipoOfensivo, EquipoDefensivo);
  // The user plays only his own team's attacks, and only while he is on the pitch.
  if (AtacaMiEquipo() && PlayerOnPitch()) {
    ChancePlayerWonBall();
  } else {
    ChanceMoveForward();
  }
}

void PartidoMNG::ResolveMoveForward() {
  // His own team's attack becomes the user's play half of the time; an opponent's attack is met by
  // an interception in one case of five and otherwise ends in a shot.
  if (AtacaMiEquipo()) {
    // As after an interception: without the user on the pitch his team's attack ends in a team shot.
    if (RandomRange(1, 2) == 1 && PlayerOnPitch()) {
      ChanceForPlayer();
    } else {
      ChanceShoot();
    }
  } else if (RandomRange(1, 5) == 1) {
    ChanceIntercept();
  } else {
    ChanceShoot();
  }
}

// Writes the unexpected kind into the feed and closes the chance, so the clock can go on.
void PartidoMNG::ResolveUnknown() {
  AgregarJugada("ERROR!!!!");
  AgregarJugada(ChanceName(jugadaType));
  AgregarJugada("Tipo de Jugada");
  AgregarJugada("DESCONOCIDO");
  bChanceTime = false;
}

// Turns the requested play into the one that is launched: the score, the effort and the phase of
// the match can change both its kind and its level. Afterwards either bMiniJuegoTime is up and
// UpdateMiniJuego waits for the result, or ClosePlayerPlay has given the match back to the clock.
void PartidoMNG::LanzarMiniJuego(MiniGameType p_minijuego) {
  // playMiniJuego still holds the previous play's kind here, since this one's is stored further
  // down. Setting it to standby after a booing means that the next launch skips the check.
  if ((playMiniJuego == MiniGameType::matchPase || playMiniJuego == MiniGameType::matchPorteria) &&
      CheckFansBoo()) {
    playMiniJuego = MiniGameType::standby;
    ClosePlayerPlay();
    return;
  }
  const Calendario* calendario = oCalendario.Get();
  const PlayerMNG* player = oPlayerMNG.Get();
  const int jornadas = calendario ? calendario->JornadasTotales() : 0;
  // The minutes count from 1 and the list from 0. The range test comes first, so minute 0 cannot
  // index the list at -1.
  const bool golPlaneado = iMatchMinute >= 1 && iMatchMinute <= kMinutos &&
                           lOportunities[static_cast<std::size_t>(iMatchMinute - 1)] == 3;
  int nivel = 1;
  if (jornadas >= 7 && !golPlaneado) {
    const int level = player ? player->Level : 1;
    const int l = calendario && calendario->IsAmistoso()       ? level
                  : calendario && calendario->IsEliminatorio() ? level + 3
                                                               : level + 1;
    // A higher player level makes nivel 2 likelier: at Level 4 a league match gives l = 5, so four
    // draws in five yield 2. A friendly at Level 1 gives l = 1, and the one possible draw, 0,
    // yields 1.
    nivel = RandomRange(0, l - 1) != 0 ? 2 : 1;
  }
  MiniGameType kind = p_minijuego;
  const auto freeKickAt = [&](int level) {
    AgregarJugada("PARTIDO_FREEKICK", &EquipoOfensivo, true, false, false);
    kind = MiniGameType::matchTiroLibre;
    nivel = level;
  };
  const bool balonParado = kind == MiniGameType::matchPenalti || kind == MiniGameType::matchTiroLibre;
  // Until the own score reaches playerCalculate, and for set pieces and the first two rounds, the
  // requested kind stands in normal time. In extra time it is replaced: two draws in ten give a
  // free kick, the others matchPorteria.
  if (OwnScore() < playerCalculate || balonParado || jornadas <= 2) {
    if (iPartMatch >= kPrimeraProrroga) {
      if (RandomRange(0, 9) >= 8) {
        freeKickAt(nivel);
      } else {
        kind = MiniGameType::matchPorteria;
      }
    }
  } else if (homeScore + awayScore <= 4) {
    // c runs from 0 to 99. Effort 0 gives a pass play. Effort 1 gives matchPorteria for 91-99, a
    // free kick for 71-90 and a pass below. Effort 2 widens both: matchPorteria for 71-99 and a
    // free kick for 41-70.
    const int c = RandomRange(0, 99);
    switch (iEsfuerzo) {
      case 0:
        kind = MiniGameType::matchPase;
        break;
      case 1:
        if (c > 90) {
          kind = MiniGameType::matchPorteria;
          nivel = 3;
        } else if (c > 70) {
          freeKickAt(3);
        } else {
          kind = MiniGameType::matchPase;
        }
        break;
      case 2:
        if (c > 70) {
          kind = MiniGameType::matchPorteria;
          nivel = 3;
        } else if (c > 40) {
          freeKickAt(3);
        } else {
          kind = MiniGameType::matchPase;
        }
        break;
      default:
        break;
    }
  } else if (RandomRange(0, 99) + 10 * iEsfuerzo >= 86) {
    freeKickAt(3);
  } else {
    kind = MiniGameType::matchPase;
  }
  // Stored before the launch because UpdateMiniJuego picks its texts by it, and the booing check
  // of the next launch reads it.
  playMiniJuego = kind;
  LanzadorJuego3D* lanzador = oLanzador.Get();
  if (lanzador)
    lanzador->StartRoutine(lanzador->RunMiniJuego(nivel, kind, EquipoOfensivo.id, EquipoDefensivo.id));
  // Without a loaded play scene no play can start: the chance is lost rather than the match stuck.
  bMiniJuegoTime = lanzador && lanzador->IsStarted();
  if (!bMiniJuegoTime) ClosePlayerPlay();
}

// Polled on each physics step while bMiniJuegoTime is up. The match clock stands meanwhile,
// because MatchMode::play3D comes before the running mode.
void PartidoMNG::UpdateMiniJuego() {
  LanzadorJuego3D* lanzador = oLanzador.Get();
  if (!lanzador || !lanzador->IsStarted()) {
    // The play scene went away under a running play.
    ClosePlayerPlay();
    return;
  }
  if (!lanzador->IsFinished()) return;
  // Read before RemoveMiniJuego, so the result does not depend on what the removal does to the
  // launcher's state.
  const ResultTypes resultado = lanzador->Resultado();
  lanzador->RemoveMiniJuego();
  const auto goal = [&](std::string key) { AgregarJugada(key, &EquipoOfensivo, false, true, false); };
  switch (resultado) {
    case ResultTypes::Gol:
      ++iPlayerGoles;
      GolEquipoOfensivo();
      // The SinDetalles arrays hold the variant numbers allowed here, so the text comes from a
      // chosen subset and not from the full range that a team goal draws from.
      if (playMiniJuego == MiniGameType::matchPenalti)
        goal(ClaveNumerada("PARTIDO_PENALTYGOOD", AnyOf(PenaltySinDetalles)));
      if (playMiniJuego == MiniGameType::matchPorteria)
        goal(ClaveNumerada("PARTIDO_SHOOTGOOD", AnyOf(GolSinDetalles)));
      if (playMiniJuego == MiniGameType::matchTiroLibre)
        goal(ClaveNumerada("PARTIDO_FREEKICKGOOD", AnyOf(FaltaSinDetalles)));
      break;
    // An assist raises the team's score but not iPlayerGoles; either count is enough to keep
    // CheckFansBoo from booing.
    case ResultTypes::Asistencia:
      ++iPlayerAsist;
      GolEquipoOfensivo();
      goal(ClaveNumerada("PARTIDO_SHOOTGOOD", AnyOf(GolSinDetalles)));
      break;
    case ResultTypes::Pase:
    case ResultTypes::PaseLargo:
      ++iPlayerPases;
      if (playMiniJuego == MiniGameType::matchPorteria) AgregarJugada("PARTIDO_CHANCEMISSED", EquipoOfensivo);
      if (playMiniJuego == MiniGameType::matchPase) {
        AgregarJugada(ClaveNumerada("PARTIDO_PASSGOOD", RandomRange(1, 3)), EquipoOfensivo);
        // Just a long pass out of a matchPase play raises the flag; a matchPorteria play that ends
        // in a pass is reported as a missed chance.
        if (resultado == ResultTypes::PaseLargo) bForceChancePorteria = true;
      }
      break;
    case ResultTypes::Fallo: {
      const char* key = nullptr;
      switch (playMiniJuego) {
        case MiniGameType::matchPenalti:
          AgregarJugada(ClaveNumerada("PARTIDO_PENALTYBAD", RandomRange(1, 5)), EquipoOfensivo);
          break;
        case MiniGameType::matchTiroLibre:
          AgregarJugada(ClaveNumerada("PARTIDO_FREEKICKBAD", RandomRange(1, 5)), EquipoOfensivo);
          break;
        case MiniGameType::matchPase:
          key = "PARTIDO_PASSBAD";
          break;
        case MiniGameType::matchPorteria:
          key = "PARTIDO_CHANCEMISSED";
          break;
        default:
          break;
      }
      if (key) AgregarJugada(key, EquipoOfensivo);
      if (playMiniJuego == MiniGameType::matchPenalti || playMiniJuego == MiniGameType::matchTiroLibre ||
          playMiniJuego == MiniGameType::matchPase || playMiniJuego == MiniGameType::matchPorteria) {
        Fails.push_back(playMiniJuego);
      }
      break;
    }
    default:
      break;
  }
  if (SoundMNG* sound = oSound.Get()) sound->SoundCrowd1();
  // Every result comes through here, even one without a case above; otherwise bMiniJuegoTime would
  // stay up and the clock would not run again.
  ClosePlayerPlay();
}

void PartidoMNG::ClosePlayerPlay() {
  bJugadaPlayer = false;
  bMiniJuegoTime = false;
}

// Besides answering, a true result has already played the sound and added the feed entry.
bool PartidoMNG::CheckFansBoo() {
  const int d = RandomRange(-25, 60);
  const RelacionesMNG* relaciones = oRelaciones.Get();
  // fans is compared with a draw from -25 to 60, so a value of 60 or more rules booing out. It
  // also takes no goal, no assist and at least three chances with fewer than half of them passed:
  // 5 chances with 2 passes qualify (5 > 4), with 3 passes they do not.
  const bool boo = relaciones && relaciones->fans < static_cast<float>(d) && iPlayerAsist == 0 &&
                   iPlayerGoles == 0 && iPlayerOportunity >= 3 && iPlayerOportunity > 2 * iPlayerPases;
  if (!boo) return false;
  if (SoundMNG* sound = oSound.Get()) sound->SoundAbucheo();
  AgregarJugada(ClaveNumerada("PARTIDO_BOOING", RandomRange(1, 5)), EquipoOfensivo, true);
  return true;
}

// Opens a shot that bForceGol makes certain in ResolveShot unless bForceFail is set. The user's
// team gets it for draws 1 to 4 of 10, the opponent for the other six.
void PartidoMNG::ForceGolDesempate() {
  bForceGol = true;
  const bool atacaMiEquipo = RandomRange(1, 10) < 5;
  EquipoOfensivo = atacaMiEquipo ? MiEquipo : Oponente;
  EquipoDefensivo = atacaMiEquipo ? Oponente : MiEquipo;
  ChanceShoot();
}

void PartidoMNG::HackWinGame() {
  bForceGol = true;
  EquipoOfensivo = Oponente;
  EquipoDefensivo = MiEquipo;
  ChanceShoot();
}

void PartidoMNG::EditorJugada(MiniGameType tipo) {
  // Does not raise bMiniJuegoTime itself, so by this call alone the match does not collect the
  // play's result.
  if (LanzadorJuego3D* lanzador = oLanzador.Get())
    lanzador->StartRoutine(lanzador->RunMiniJuego(1, tipo, "175", "28"));
}

// Has to run while the score is still level, before the goal it is about. It can just raise the
// flag; the end of the match drops it again unless the user's team won by one goal.
void PartidoMNG::CheckGolDecisivo() {
  const bool finalDePartido =
      (iMatchMinute >= 85 && iMatchMinute <= 90) || (iMatchMinute >= 115 && iMatchMinute <= 120);
  if (finalDePartido && homeScore == awayScore) bGolDecisivo = true;
}

std::vector<std::string>* PartidoMNG::ZoneList(std::string_view zona) {
  if (zona == "JugadaArea_1") return &JugadasRepetidas_Area1;
  if (zona == "JugadaArea_2") return &JugadasRepetidas_Area2;
  if (zona == "JugadaArea_3") return &JugadasRepetidas_Area3;
  if (zona == "JugadaPase_1") return &JugadasRepetidas_Pase1;
  if (zona == "JugadaPase_2") return &JugadasRepetidas_Pase2;
  if (zona == "JugadaPase_3") return &JugadasRepetidas_Pase3;
  if (zona == "JugadaTL_1") return &JugadasRepetidas_TL1;
  if (zona == "JugadaTL_2") return &JugadasRepetidas_TL2;
  if (zona == "JugadaTL_3") return &JugadasRepetidas_TL3;
  return nullptr;
}

// Each zone remembers its numbers as entries such as "3-JugadaArea_1". With a maximum of 3 and
// numbers 1 and 3 used, it draws until 2 comes up. An unknown zone keeps no memory and gets a
// plain draw.
int PartidoMNG::CheckJugadaRepetida(int iMaxJugadas, std::string_view pZona) {
  int n = RandomRange(1, iMaxJugadas);
  std::vector<std::string>* list = ZoneList(pZona);
  if (!list) return n;
  const auto entry = [&](int number) { return platform::text::FormatInt(number) + "-" + std::string(pZona); };
  if (static_cast<int>(list->size()) >= iMaxJugadas) {
    // The number drawn above is kept and opens the new round, so it may equal the last one of the
    // old round.
    list->clear();
    Quarnel::Debugging::Debugger::Log(Quarnel::Debugging::DebugTags::JUGADAS_MNG,
                                      "Todas las jugadas ya han salido, reseteamos la lista");
  } else {
    // The limit of 100 draws keeps bad luck from holding up the match; past it a repeated number
    // is accepted and listed once more.
    for (int tries = 0; tries < 100 && std::find(list->begin(), list->end(), entry(n)) != list->end();
         ++tries) {
      n = RandomRange(1, iMaxJugadas);
    }
  }
  list->push_back(entry(n));
  return n;
}

// --- Feed ---

void PartidoMNG::AgregarJugada(std::string_view sKey, const Equipo* p_oEquipo, bool p_bDetails, bool p_bBlink,
                               bool p_bAbucheo) {
  std::string texto = Data::Localize(sKey);
  // These single fields describe the latest entry alone, while lJugadas keeps every entry until
  // LimpiarJugada, so several in one step all reach the screen.
  bShowDetails = p_bDetails;
  bBlinkJugada = p_bBlink;
  bJugadaAbucheo = p_bAbucheo;
  bNuevaJugada = true;
  sJugadaMinuto = platform::text::FormatInt(iMatchMinute) + "'";
  sIdEquipoJugada.clear();
  if (p_oEquipo) {
    // The id and the name come from different places: the id from the team passed in, with
    // idFicticia first, and the name from the team that EquipoMostrado returns. Without a team,
    // "$teamname" stays in the text.
    sIdEquipoJugada = p_oEquipo->idFicticia.empty() ? p_oEquipo->id : p_oEquipo->idFicticia;
    const Data* data = oInfoData.Get();
    const Equipo& shown = data ? data->EquipoMostrado(*p_oEquipo) : *p_oEquipo;
    texto = platform::text::ReplaceAll(std::move(texto), "$teamname", shown.name);
  }
  if (const PlayerMNG* player = oPlayerMNG.Get()) {
    texto = platform::text::ReplaceAll(std::move(texto), "$playername", player->playername);
  }
  lJugadas.push_back(
      {std::move(texto), sJugadaMinuto, sIdEquipoJugada, bShowDetails, bBlinkJugada, bJugadaAbucheo});
}

// Empties the queue and the latest-entry fields together; the match screen calls it after copying
// the entries.
void PartidoMNG::LimpiarJugada() {
  bNuevaJugada = bBlinkJugada = bShowDetails = bJugadaAbucheo = false;
  lJugadas.clear();
  sIdEquipoJugada.clear();
  sJugadaMinuto.clear();
}
