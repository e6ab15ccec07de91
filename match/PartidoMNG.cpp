/*
 * Runs one football match: its clock, its periods, the player's energy, the score and the decision
 * that the match is over. On each physics step Mode() derives one state from the flags, and at
 * most one handler acts on it: a 3D play, an open chance or the minute clock. StartMatch has to
 * come first, since it resets the flags, sets both teams and kicks off. UpdateClock then counts
 * minutes, and SetPartOfMatch stops at the end of a period until onContinueClicked lifts the
 * pause. Chances and the clock share one time counter, which OpenChance sets back.
 */
#include "match/PartidoMNG.h"

#include <algorithm>

#include "career/AgentePersonalMNG.h"
#include "career/EntrenadorPersonalMNG.h"
#include "career/HabilidadesMNG.h"
#include "career/ItemsMNG.h"
#include "career/LujoMNG.h"
#include "career/PatrocinadoresMNG.h"
#include "career/RelacionesMNG.h"
#include "foundation/Data.h"
#include "foundation/PlayerMNG.h"
#include "foundation/SoundMNG.h"
#include "match/LanzadorJuego3D.h"
#include "online/BVValues.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/TweenKinds.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "season/Calendario.h"
#include "season/SaveLine.h"
#include "shop/AdmobMNG.h"

namespace {

// Milliseconds of one match minute by speed index.
constexpr std::array<float, 3> kMsPorMinuto = {700.0f, 500.0f, 300.0f};
// Energy per minute on the pitch by effort.
constexpr std::array<float, 3> kEnergiaPorMinuto = {-0.75f, -1.0f, -1.25f};

}  // namespace

// --- Life cycle ---

void PartidoMNG::OnWake() {
  platform::GameObject& self = GetGameObject();
  // The sound manager is an object of its own, while the other components are looked up on this
  // object. A missing one leaves a null handle, which is why the methods below test before use.
  if (platform::GameObject* sound = SoundManager.Get()) oSound = sound->GetComponent<SoundMNG>();
  oInfoData = self.GetComponent<Data>();
  oCalendario = self.GetComponent<Calendario>();
  oPlayerMNG = self.GetComponent<PlayerMNG>();
  oRelaciones = self.GetComponent<RelacionesMNG>();
  oHabilidades = self.GetComponent<HabilidadesMNG>();
  oItems = self.GetComponent<ItemsMNG>();
  oEntrenador = self.GetComponent<EntrenadorPersonalMNG>();
  oLujo = self.GetComponent<LujoMNG>();
  oPatrocinadores = self.GetComponent<PatrocinadoresMNG>();
  oLanzador = self.GetComponent<LanzadorJuego3D>();
  oAgente = self.GetComponent<AgentePersonalMNG>();
}

void PartidoMNG::OnStart() {
  if (!oSound) oSound = SoundMNG::Instance();
  bTimePaused = true;
}

void PartidoMNG::OnPhysicsStep() {
  // Taken once, before the handler runs: flags that the handler changes take effect on the next
  // step, and the playing time below is judged by the same mode.
  const MatchMode mode = Mode();
  switch (mode) {
    case MatchMode::play3D:
      UpdateMiniJuego();
      break;
    case MatchMode::chance:
      UpdateChance();
      break;
    case MatchMode::running:
      UpdateClock();
      break;
    default:
      break;
  }
  // Breaks, chances and 3D plays count towards the time as well; just an engine pause, a replay
  // being loaded and the bench tutorial stop it.
  if (bTiempoJuego && mode != MatchMode::held && mode != MatchMode::suspended)
    fTiempoJuego += platform::Time::Delta();
}

// --- Mode ---

MatchMode PartidoMNG::ModeFor(const MatchFlags& flags) {
  // The order is the priority. A 3D play comes before the chance it grew out of, and an open
  // chance before the pause test, so bTimePaused does not stop a chance from resolving.
  if (flags.enginePaused) return MatchMode::suspended;
  if (flags.loadingReplay || flags.tutorialBanquillo) return MatchMode::held;
  if (flags.miniJuegoTime) return MatchMode::play3D;
  if (flags.chanceTime) return MatchMode::chance;
  if (flags.partMatch == kAntesDelPartido) return MatchMode::beforeKickoff;
  if (flags.partMatch == kFinal) return MatchMode::finished;
  const bool inPlay = flags.partMatch >= kPrimeraParte && flags.partMatch <= kSegundaProrroga;
  return inPlay && !flags.timePaused ? MatchMode::running : MatchMode::atBreak;
}

MatchMode PartidoMNG::Mode() const {
  const JugadasMNG* director = JugadasMNG::Instance();
  return ModeFor({.enginePaused = GetEngine().IsPaused(),
                  .loadingReplay = director && director->bLoadingReplay,
                  .tutorialBanquillo = bTutorialBanquillo,
                  .miniJuegoTime = bMiniJuegoTime,
                  .chanceTime = bChanceTime,
                  .timePaused = bTimePaused,
                  .partMatch = iPartMatch});
}

// Read again at each StartMatch, so changed remote values apply from the next match and not in the
// middle of one. ValidateConfig comes last because it has to see the copied values.
void PartidoMNG::ReadConfig() {
  const BVValues& remote = BVValues::Current();
  Config_JugadasMinimasPartido = remote.JugadasMinimasPartido;
  Config_ProbabilidadPenaltis = remote.ProbabilidadPenaltis;
  Config_ProbabilidadFaltas = remote.ProbabilidadFaltas;
  Config_MultiplicadorExp = remote.MultiplicadorExp;
  Config_DivisorExp = remote.DivisorExp;
  Config_ShootForceMultiplier = remote.ShootForceMultiplier;
  Config_AlturaForceMultiplier = remote.YForceMultiplier;
  Config_ZForceMultiplier = remote.ZForceMultiplier;
  Config_EnergiaRecuperadaMultiplier = remote.EnergiaRecuperadaMultiplier;
  ValidateConfig();
}

// --- The user's controls ---

void PartidoMNG::CerrarPartido() {
  // bPartidoCerrado lets this run once per match, even if it is called again before the user
  // continues.
  if (iPartMatch != kFinal || bPartidoCerrado) return;
  bPartidoCerrado = true;
  if (CampaignEnded()) return;
  // Status 0 means the player was not called up, so there are no match statistics to book, but the
  // round is still closed below.
  if (statusConvocado != 0) {
    MatchStats();
    if (SoundMNG* sound = oSound.Get()) sound->StopCrowd();
  }
  RestarJornadaToElements();
}

// In a match that is not over, this just releases the clock; at the end it closes the match and
// prepares for the next.
void PartidoMNG::onContinueClicked() {
  if (iPartMatch != kFinal) {
    bTimePaused = false;
    return;
  }
  // Must come before iPartMatch is set back, because CerrarPartido does nothing outside kFinal.
  CerrarPartido();
  bPartidoCerrado = false;
  iPartMatch = kAntesDelPartido;
  if (platform::GameObject* game = GetEngine().Find("3DGame")) {
    Partido3DGame = game;
    if (LanzadorJuego3D* lanzador = oLanzador.Get()) lanzador->Destroy3DGame();
  }
}

void PartidoMNG::swapEsfuerzo() {
  const PlayerMNG* player = oPlayerMNG.Get();
  // Steps 0, 1, 2 and back to 0, but with energy below 2 it goes to 0 whatever the effort was.
  iEsfuerzo = player && player->CurEnergy < 2 ? 0 : (iEsfuerzo + 1) % 3;
}

void PartidoMNG::SetEsfuerzo(float value) { iEsfuerzo = value <= 0.25f ? 0 : value <= 0.75f ? 1 : 2; }

void PartidoMNG::swapVelocidad() { iVelocidad = (iVelocidad + 1) % 3; }

bool PartidoMNG::CheckIfTutorialPartido() const {
  const platform::Preferences& prefs = platform::Preferences::Current();
  return !prefs.HasKey("iJugadaTutorial") || prefs.GetInt("iJugadaTutorial", 0) < 4;
}

// --- The clock ---

bool PartidoMNG::TimeCounter(float cycles) {
  // Adds up step time and reports true once the given number of match minutes has passed: at speed
  // 1 a wait of 2.5 cycles is 2.5 x 500 = 1250 ms. What goes beyond the limit is dropped, not
  // carried over. The sum is shared, so two waits cannot run side by side.
  const float t = platform::Time::Delta() * 1000.0f;
  const float minute = FAST ? 1.0f : kMsPorMinuto[static_cast<std::size_t>(std::clamp(iVelocidad, 0, 2))];
  if (fTimekeeper + t >= minute * cycles) {
    fTimekeeper = 0.0f;
    return true;
  }
  fTimekeeper += t;
  return false;
}

void PartidoMNG::UpdateClock() {
  if (!TimeCounter(1.0f)) return;
  ++iMatchMinute;
  DepletePlayerEnergy();
  const Calendario* calendario = oCalendario.Get();
  const int jornadas = calendario ? calendario->JornadasTotales() : 0;
  // Indexed by iPartMatch; each value is the first minute past the period. At 46 the first half is
  // over, and SetPartOfMatch puts the minute back to 45, so the second half goes on with 46.
  static constexpr std::array<int, 5> kFinDelPeriodo = {0, 46, 91, 106, 121};
  if (iPartMatch >= kPrimeraParte && iPartMatch <= kSegundaProrroga &&
      iMatchMinute >= kFinDelPeriodo[static_cast<std::size_t>(iPartMatch)]) {
    if (iPartMatch == kPrimeraParte && jornadas >= 3) {
      if (AdmobMNG* admob = AdmobMNG::Instance()) admob->RequestInterstitial();
    }
    SetPartOfMatch();
  }
  // SetPartOfMatch may have just paused the match. A pending forced goal must also be settled
  // before other events are opened.
  if (bTimePaused || bForceGol) return;

  // iMinutePlayerOn is 0 for a player who starts, the minute of his entry for a substitute, and
  // negative once he is off or was not called up. From here on a minute brings one event at most.
  if (iMinutePlayerOn > 0 && iMinutePlayerOn == iMatchMinute) {
    AgregarJugada("PARTIDO_PLAYERON");
    return;
  }
  PlayerMNG* player = oPlayerMNG.Get();
  // Applies to a player who started. Minutes 90 and 120 are left out.
  if (iMinutePlayerOn == 0 && player && player->CurEnergy <= 1 && iMatchMinute != 90 && iMatchMinute != 120) {
    AgregarJugada("PARTIDO_PLAYEROUT", MiEquipo);
    AgregarJugada("PARTIDO_PLAYEROFFENERGY");
    // The negated minute marks him as off the pitch: taken off at 70 it holds -70, which stops the
    // energy loss and keeps both substitution tests from matching again.
    iMinutePlayerOn = -iMatchMinute;
    platform::Preferences& prefs = platform::Preferences::Current();
    platform::GameObject* panel = PanelTutorialBanquillo.Get();
    // The clock stands until the panel is closed, so without a panel there is no tutorial.
    if (panel && !prefs.HasKey("TutorialGuiaBanquillo") && jornadas <= 7) {
      // Holds the whole match through MatchMode::held. The preference is written before the panel
      // opens, so the tutorial is shown once.
      bTutorialBanquillo = true;
      prefs.SetString("TutorialGuiaBanquillo", "si");
      panel->SetActive(true);
    }
    return;
  }
  const RelacionesMNG* relaciones = oRelaciones.Get();
  // The coach takes off an ineffective starter from minute 61 on. The last test compares
  // entrenador with a draw from 0 to 150: at 75 he goes in about half of the cases, at 150 or more
  // he stays.
  if (jornadas >= 6 && iMinutePlayerOn == 0 && iMatchMinute >= 61 && iPlayerOportunity >= 4 &&
      iPlayerGoles == 0 && iPlayerAsist == 0 && iPlayerPases <= 1 && relaciones &&
      relaciones->entrenador < static_cast<float>(RandomRange(0, 150))) {
    AgregarJugada("PARTIDO_PLAYEROUT", MiEquipo);
    AgregarJugada("PARTIDO_PLAYEROFFGAME");
    iMinutePlayerOn = -iMatchMinute;
    return;
  }
  // A random chance is tried just when the scripted minute reports that it did nothing.
  if (!ScriptedMinute()) ChanceOfTheMinute();
}

void PartidoMNG::DepletePlayerEnergy() {
  PlayerMNG* player = oPlayerMNG.Get();
  // A substitute entering at 60 first loses energy at 61, because his entry minute still counts as
  // off the pitch.
  if (iMinutePlayerOn < 0 || iMinutePlayerOn >= iMatchMinute || !player) {
    bConsumiendoEnergia = false;
    return;
  }
  // Set before the cost is read, so a nearly exhausted player already pays the lowest rate this
  // minute.
  if (player->CurEnergy <= 2) iEsfuerzo = 0;
  // The rates are negative, so change is a loss and m_energiaTotalGastadaPartido sums up to a
  // negative number.
  const float change = kEnergiaPorMinuto[static_cast<std::size_t>(std::clamp(iEsfuerzo, 0, 2))] *
                       Config_EnergiaEsfuerzoMultiplier;
  player->UpdateEnergy(change);
  m_energiaTotalGastadaPartido += change;
  bConsumiendoEnergia = true;
}

void PartidoMNG::SetPartOfMatch() {
  // Paused is the default; the cases that play on lift it again themselves.
  bTimePaused = true;
  SoundMNG* sound = oSound.Get();
  PlayerMNG* player = oPlayerMNG.Get();
  const auto endMatch = [&] {
    iPartMatch = kFinal;
    if (sound) sound->SoundPitidosFinal();
    AgregarJugada("PARTIDO_ENDMATCH");
    StatsTemporales();
    const int diferencia = std::abs(homeScore - awayScore);
    // The decisive goal stands just for a win by one goal: 2-1 keeps the flag, 3-1 or a draw drops
    // it.
    if (ResultadoTemp != "Ganado" || diferencia != 1) bGolDecisivo = false;
  };
  switch (iPartMatch) {
    case kAntesDelPartido:
      iPartMatch = kPrimeraParte;
      if (sound) {
        sound->SoundPitidoFalta();
        sound->SoundCrowd1();
      }
      AgregarJugada("PARTIDO_STARTMATCH");
      AgregarJugada(statusConvocado == 2   ? "PARTIDO_PLAYERFIRST"
                    : statusConvocado == 1 ? "PARTIDO_PLAYERALTERNATE"
                                           : "PARTIDO_PLAYERDONTPLAY");
      bTimePaused = false;
      break;
    case kPrimeraParte:
      iPartMatch = kSegundaParte;
      iMatchMinute = 45;
      if (player) player->UpdateEnergy(20);
      if (sound) sound->SoundPitidosDescanso();
      AgregarJugada("PARTIDO_HALFTIME");
      break;
    case kSegundaParte:
      iMatchMinute = 90;
      if (MatchOver()) {
        endMatch();
      } else if (bForceGol) {
        bTimePaused = false;
      } else {
        GeneraExtraTimeChances();
        if (player) player->UpdateEnergy(5);
        iPartMatch = kPrimeraProrroga;
        if (sound) sound->SoundPitidosDescanso();
        AgregarJugada(iTypeMatch == kVuelta ? "PARTIDO_EXTRATIME_AWAYGOALRULE" : "PARTIDO_EXTRATIME");
        StatsTemporales();
      }
      break;
    case kPrimeraProrroga:
      iPartMatch = kSegundaProrroga;
      iMatchMinute = 105;
      if (player) player->UpdateEnergy(2);
      if (sound) sound->SoundPitidosDescanso();
      AgregarJugada("PARTIDO_HALFEXTRATIME");
      break;
    case kSegundaProrroga:
      iMatchMinute = 120;
      if (MatchOver()) {
        endMatch();
      } else {
        // MatchOver has opened the forced shot. Once it is resolved, the clock ticks to 121 and
        // this case tests the score again.
        bTimePaused = false;
      }
      break;
    default:
      break;
  }
}

// More than a question: it also sets resultadoType and, with the tie still open after extra time,
// opens the deciding shot.
bool PartidoMNG::MatchOver() {
  if (iPartMatch != kSegundaParte && iPartMatch != kSegundaProrroga) return false;
  const bool endOfExtraTime = iPartMatch == kSegundaProrroga;
  if (iTypeMatch == kVuelta) {
    const Calendario* calendario = oCalendario.Get();
    const Encuentro* ida = calendario ? calendario->EncuentroIda() : nullptr;
    const int idaLocal = ida ? ida->iGolesLocal : 0;
    const int idaVisit = ida ? ida->iGolesVisit : 0;
    // The sides are exchanged between the legs, so the first leg's visitor goals belong to today's
    // home team. After a 2-1 first leg, 1-0 today gives 2-2 on aggregate, and the tie ends because
    // the away goals differ, 1 against 0. A 2-1 today gives 3-3 with one away goal each, so play
    // goes on.
    const int aggregateHome = homeScore + idaVisit;
    const int aggregateAway = awayScore + idaLocal;
    if (aggregateHome != aggregateAway || idaVisit != awayScore) {
      resultadoType = 4;
      return true;
    }
    // Testing bForceGol keeps a shot that is already pending from being drawn anew, perhaps for
    // the other team.
    if (endOfExtraTime && !bForceGol) ForceGolDesempate();
    return false;
  }
  // This type accepts a draw, so the score is not looked at.
  if (iTypeMatch == kNoventaMinutos) {
    resultadoType = 1;
    return true;
  }
  if (homeScore != awayScore) {
    resultadoType = endOfExtraTime ? 2 : 1;
    return true;
  }
  if (endOfExtraTime && !bForceGol) ForceGolDesempate();
  return false;
}

// --- Walk-on and kick-off ---

platform::Routine PartidoMNG::WaitForSecondsOrTap(float time) {
  m_waitTime = time;
  while (m_waitTime > 0.0f) {
    m_waitTime -= platform::Time::Delta();
    // The tap ends the wait after one more frame, so the same tap cannot also skip the wait that
    // follows.
    if (platform::Input::Current().PressedThisFrame()) m_waitTime = 0.0f;
    co_await platform::NextFrame{};
  }
}

platform::Routine PartidoMNG::IntroPartido() {
  platform::GameObject* manager = GetEngine().FindWithTag("3DManager");
  platform::GameObject* entrada = manager ? manager->FindChild("IntroPartido/EntradaCampo", true) : nullptr;
  platform::GameObject* mano = manager ? manager->FindChild("IntroPartido/ManoCentro", true) : nullptr;
  if (!entrada || !mano) {
    // The walk-on plays in the 3D match scene; without it the match starts straight away.
    platform::LogWarning("PartidoMNG: no 3D match scene for the walk-on; skipped");
    co_return;
  }
  platform::GameObject* interfaz =
      manager->Parent() ? manager->Parent()->FindChild("UI Root/Camera/Anchor", true) : nullptr;
  // Handles rather than plain pointers, because the routine sleeps over many frames and the scene
  // may be gone when it wakes; each use afterwards tests them again.
  platform::Handle<platform::GameObject> banner =
      interfaz ? interfaz->FindChild("AnimMarcador", true) : nullptr;
  platform::Handle<platform::GameObject> marcador =
      interfaz ? interfaz->FindChild("MarcadorPartido", true) : nullptr;
  platform::Handle<platform::GameObject> entradaHandle = entrada;
  platform::Handle<platform::GameObject> manoHandle = mano;
  if (platform::GameObject* fondo = banner ? banner->FindChild("Sprite_Fondo", true) : nullptr) {
    // The sides as the fixture shows them: the display teams of the home and away slots.
    const auto show = [&](const char* side, const char* label, const char* flag, const Equipo& team) {
      const Data* data = oInfoData.Get();
      const Equipo& shown = data ? data->EquipoMostrado(team) : team;
      platform::GameObject* holder = fondo->FindChild(side, true);
      if (!holder) return;
      if (platform::GameObject* name = holder->FindChild(label, true)) {
        if (auto* text = name->GetComponent<platform::UILabel>()) text->Text(shown.name);
      }
      if (platform::GameObject* sprite = holder->FindChild(flag, true)) {
        if (auto* image = sprite->GetComponent<platform::UISprite>()) image->SpriteName(shown.id);
      }
    };
    show("Sprite_FondoEquipoLocal", "Label_EquipoLocal", "Sprite_FlagLocal", EquipoCasa());
    show("Sprite_FondoEquipoVis", "Label_EquipoVisitante", "Sprite_FlagVisitante", EquipoFuera());
  }
  LanzadorJuego3D* lanzador = oLanzador.Get();
  // The interface cameras go off here and come back in the last line. The early exit for a missing
  // scene lies before this, so it leaves them on.
  if (lanzador) lanzador->CamarasInterfaz(false);
  if (SoundMNG* sound = oSound.Get()) sound->SoundCrowdInicio();
  if (marcador) marcador->SetActive(false);
  if (banner) {
    banner->SetActive(true);
    if (auto* tween = banner->GetComponent<platform::TweenScale>()) tween->Enabled(true);
  }
  entrada->SetActive(true);
  co_await WaitForSecondsOrTap(2.5f);
  if (entradaHandle) entradaHandle->SetActive(false);
  if (manoHandle) manoHandle->SetActive(true);
  co_await WaitForSecondsOrTap(4.0f);
  if (manoHandle) manoHandle->SetActive(false);
  if (banner) banner->SetActive(false);
  if (marcador) marcador->SetActive(true);
  // Fetched again, since the pointer from before the waits may no longer be valid.
  if (LanzadorJuego3D* again = oLanzador.Get()) again->CamarasInterfaz(true);
}

void PartidoMNG::StartMatch() {
  ReadConfig();
  fTiempoJuego = 0.0f;
  bTiempoJuego = true;
  if (iEsfuerzo == 0) iEsfuerzo = 1;
  Calendario* calendario = oCalendario.Get();
  bPlayerIsLocal = calendario && calendario->IsLocal();
  // Copies of the fixture's teams, so a later change in the calendar does not reach the running
  // match.
  MiEquipo = bPlayerIsLocal ? EquipoCasa() : EquipoFuera();
  Oponente = bPlayerIsLocal ? EquipoFuera() : EquipoCasa();
  const PlayerMNG* player = oPlayerMNG.Get();
  statusConvocado = player ? player->CheckStatusConvocado() : 2;

  bChanceTime = bJugadaPlayer = bForceChancePorteria = bMiniJuegoTime = bForceGol = bForceFail = false;
  homeScore = awayScore = 0;
  resultadoType = 1;
  ClearRecord();
  playMiniJuego = MiniGameType::standby;
  jugadaType = ChanceType::standby;
  iPlayerOportunity = iPlayerGoles = iPlayerAsist = iPlayerPases = 0;
  bGolOlimpico = bGolDecisivo = false;
  bPartidoCerrado = false;
  m_energiaTotalGastadaPartido = 0.0f;
  const int tipo = calendario ? calendario->TipoEncuentro() : 0;
  iTypeMatch = tipo == 0 ? kNoventaMinutos : tipo;
  iPartMatch = kAntesDelPartido;
  fTimekeeper = 0.0f;
  iMatchMinute = 0;
  iMinutePlayerOn = 0;
  Fails.clear();

  // Also true without a calendar, which is why the code below may use calendario without a test.
  if (CampaignEnded()) {
    bTimePaused = true;
    iPartMatch = kFinal;
    return;
  }
  // Without a call-up no minute is played: the score is drawn, the match jumps to minute 90 and is
  // over, and -1 marks the player as off the pitch.
  if (statusConvocado == 0) {
    sAlineacion = "no_convocado";
    SetScores();
    StatsTemporales();
    iMinutePlayerOn = -1;
    iMatchMinute = 90;
    bTimePaused = true;
    iPartMatch = kFinal;
    return;
  }
  sAlineacion = statusConvocado == 1 ? "suplente" : "titular";
  iMinutePlayerOn = statusConvocado == 1 ? RandomRange(46, 65) : 0;
  GenerateChances();
  // From kAntesDelPartido this kicks off and releases the clock, so the chances and the entry
  // minute have to be ready by now.
  SetPartOfMatch();
  m_friendlyMatch = calendario->IsAmistoso();
  platform::Preferences& prefs = platform::Preferences::Current();
  // Friendlies played this campaign, from the preferences file: no more than a campaign can count.
  const int amistosos =
      platform::math::Clamp(prefs.GetInt("GA_CurrentIndexAmistoso", 0), 0, save_line::kMaxCount);
  if (m_friendlyMatch) {
    GAMatchNumber = amistosos + 1;
  } else {
    // League matches are numbered without the friendlies: round 12 after 3 friendlies is match 9.
    GAMatchNumber = calendario->Jornada() - amistosos;
    // Match 9 in category 2 gives 9 + 2000 + 1000 = 3009. The sum is formed in 64 bits and then
    // limited to int, so large saved values cannot overflow.
    const int progresion =
        platform::math::Saturate(GAMatchNumber + 1000LL * (player ? player->iCategoriaActual : 0) + 1000);
    if (progresion > prefs.GetInt("GA_MaxProgression", 0)) prefs.SetInt("GA_MaxProgression", progresion);
  }
}

// Draws two different numbers of goals, so there is no draw, and gives the larger to the winner.
void PartidoMNG::SetScores() {
  if (PlayerMNG* player = oPlayerMNG.Get()) player->UpdateEquipo(MiEquipo.id);
  const int a = RandomRange(0, 4);
  int b = RandomRange(0, 4);
  while (b == a) b = RandomRange(0, 4);
  const Equipo casa = EquipoCasa();
  const Equipo fuera = EquipoFuera();
  const int c = RandomRange(0, casa.strength + fuera.strength);
  // The stronger side wins more often. At 80 against 60, c runs from 0 to 140 and the home team
  // wins for 0-79, 80 cases of 141. At 60 against 80 it wins for 80-140, 61 of 141.
  const bool casaGana = casa.strength > fuera.strength ? c < casa.strength : c >= fuera.strength;
  homeScore = casaGana ? std::max(a, b) : std::min(a, b);
  awayScore = casaGana ? std::min(a, b) : std::max(a, b);
}

bool PartidoMNG::CampaignEnded() const {
  const Calendario* calendario = oCalendario.Get();
  return !calendario || calendario->bGameOver || calendario->bWinGame;
}

// --- Teams ---

Equipo PartidoMNG::EquipoCasa() const {
  const Calendario* calendario = oCalendario.Get();
  const Equipo* team = calendario ? calendario->EquipoLocal() : nullptr;
  // An unknown team comes back as an empty Equipo, so callers need no null test.
  return team ? *team : Equipo{};
}

Equipo PartidoMNG::EquipoFuera() const {
  const Calendario* calendario = oCalendario.Get();
  const Equipo* team = calendario ? calendario->EquipoVisitante() : nullptr;
  return team ? *team : Equipo{};
}

void PartidoMNG::GolEquipoOfensivo() {
  const Calendario* calendario = oCalendario.Get();
  // Decided by id, so EquipoOfensivo must be current; a side that does not match the home id
  // counts as the visitors.
  if (calendario && EquipoOfensivo.id == calendario->IdEquipoLocal()) {
    ++homeScore;
  } else {
    ++awayScore;
  }
}

void PartidoMNG::OpenChance(ChanceType kind) {
  jugadaType = kind;
  // The counter may hold part of a minute from the clock; starting from 0 gives the chance its
  // full wait.
  fTimekeeper = 0.0f;
  bChanceTime = true;
}
