/*
 * Applies a finished match to the career and steers the results screen until the player leaves it.
 * SetValues snapshots the old values into partido_, pays energy, coins, experience and relations
 * through the managers, keeps the new values beside it, and sets both pages to their start. It has
 * to run before IniciarPostPartido, whose routines read that snapshot. From then on the continue
 * button is driven by flags: a click during an animation jumps to its end, and the next one turns
 * the page or leaves. Leaving goes home and then runs the match-fixing, newspaper and online
 * steps.
 */
#include "menus/PostPartidoGUI.h"

#include <algorithm>
#include <string>

#include "career/AgentePersonalMNG.h"
#include "career/EntrenadorPersonalMNG.h"
#include "career/PatrocinadoresMNG.h"
#include "career/RelacionesGUI.h"
#include "career/RelacionesMNG.h"
#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/MenuScene.h"
#include "foundation/MenuShellRoles.h"
#include "foundation/PlayerMNG.h"
#include "foundation/SoundMNG.h"
#include "match/PartidoMNG.h"
#include "match/PrePartido.h"
#include "menus/HomeGUI.h"
#include "menus/NivelGUI.h"
#include "menus/TopMenuGUI.h"
#include "online/PlayFabManager.h"
#include "online/PodiumGUI.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/storage/Localization.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "season/Calendario.h"
#include "season/EstadisticasJugadorMNG.h"
#include "season/LogrosCheck.h"
#include "season/LogrosMNG.h"
#include "shop/AdmobMNG.h"
#include "shop/Tienda.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

// An empty handle is ignored, so a widget left unassigned in the scene costs only its own display.
void Show(const platform::Handle<platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

platform::UILabel* LabelOf(const platform::Handle<platform::GameObject>& object) {
  return object ? object->GetComponentInChildren<platform::UILabel>(true) : nullptr;
}

// Fill of a bar from 0 to 1: 50 of 200 gives 0.25. A limit of 0 or less gives an empty bar instead
// of a division by zero.
float Ratio(int value, int of) { return of > 0 ? static_cast<float>(value) / static_cast<float>(of) : 0.0f; }

}  // namespace

// Resolve returns at once when SetValues has already run on the hidden panel. The buttons are
// bound here and not in Resolve, because Resolve can be reached from both entry points.
void PostPartidoGUI::OnWake() {
  Resolve();
  BindButtons();
}

// The match is applied while the panel is still hidden, before it ever woke.
void PostPartidoGUI::Resolve() {
  if (resuelto_) return;
  // Set before the lookups, so a manager that is missing now is not searched for again and the
  // error below is logged at most once.
  resuelto_ = true;
  if (platform::GameObject* managers = platform::GameObject::Find(brivantix::MenuScene::kManagers)) {
    calendario_ = managers->GetComponent<Calendario>();
    player_ = managers->GetComponent<PlayerMNG>();
    relaciones_ = managers->GetComponent<RelacionesMNG>();
    partidoMNG_ = managers->GetComponent<PartidoMNG>();
    agente_ = managers->GetComponent<AgentePersonalMNG>();
    entrenador_ = managers->GetComponent<EntrenadorPersonalMNG>();
    estadisticas_ = managers->GetComponent<EstadisticasJugadorMNG>();
    patrocinadores_ = managers->GetComponent<PatrocinadoresMNG>();
    logros_ = managers->GetComponent<LogrosMNG>();
    prePartido_ = managers->GetComponent<PrePartido>();
    tienda_ = managers->GetComponent<Tienda>();
  }
  // The agent, trainer and sponsor managers are left out of this check: the code that uses them
  // tests the handle and treats a missing one as nobody hired or no sponsor.
  if (!calendario_ || !player_ || !relaciones_ || !partidoMNG_ || !estadisticas_ || !logros_ || !prePartido_)
    platform::LogError("PostPartidoGUI: the career managers are missing");
  platform::GameObject* anchor = GetGameObject().Parent();
  platform::GameObject* root = platform::GameObject::Find(brivantix::MenuScene::kMainRoot);
  if (anchor) menu_ = anchor->GetComponent<MenuShellView>();
  if (root) {
    relacionesGUI_ = root->GetComponentInChildren<RelacionesGUI>(true);
    home_ = root->GetComponentInChildren<HomeGUI>(true);
    topMenu_ = root->GetComponentInChildren<TopMenuGUI>(true);
  }
  if (platform::GameObject* popups = platform::GameObject::Find(brivantix::MenuScene::kPopupRoot))
    nivel_ = popups->GetComponentInChildren<NivelGUI>(true);
  sound_ = SoundMNG::Instance();
}

void PostPartidoGUI::OnStart() {
  // The background's own colour has to be read before CheckUnableVideoButton tints it. In the
  // other order the sprite would take the default white, and that white would then be stored as
  // its normal colour.
  if (platform::GameObject* fondo = BotonVerVideo ? BotonVerVideo->FindChild("Fondo", true) : nullptr) {
    if (auto* sprite = fondo->GetComponent<platform::UISprite>()) colorBotones = sprite->Tint();
  }
  CheckUnableVideoButton();
}

void PostPartidoGUI::BindButtons() {
  // A missing widget, or one without a button beneath it, is skipped silently. The member pointer
  // is captured by value because the parameter no longer exists when the click arrives.
  const auto bind = [this](const platform::Handle<platform::GameObject>& object,
                           void (PostPartidoGUI::*call)()) {
    if (auto* button = object ? object->GetComponentInChildren<platform::UIButton>(true) : nullptr) {
      button->AddAction(*this, [this, call] { (this->*call)(); });
    }
  };
  bind(ButtonContinuar, &PostPartidoGUI::OnContinuarClick);
  bind(BotonVerVideo, &PostPartidoGUI::OnClickBotonVideo);
  if (PanelManipulacion) {
    if (auto* button = PanelManipulacion->GetComponentInChildren<platform::UIButton>(true)) {
      button->AddAction(*this, [this] { ContinuarManipulacion(); });
    }
  }
  BindPresentacion();
}

// --- Applying the match ---

void PostPartidoGUI::SetValues() {
  Resolve();
  PlayerMNG* player = player_.Get();
  PartidoMNG* partido = partidoMNG_.Get();
  RelacionesMNG* relaciones = relaciones_.Get();
  // Nothing has been changed at this point, so a missing manager leaves the career untouched
  // rather than half applied.
  if (!player || !partido || !relaciones || !calendario_) return;
  bAnimations = true;
  auto& prefs = platform::Preferences::Current();
  prefs.SetInt(kPrefContadorVideo, prefs.GetInt(kPrefContadorVideo, 0) + 1);
  videoVisto_ = false;
  // The video offer appears from the fourth matchday on.
  Show(BotonVerVideo, calendario_->JornadasTotales() > 3);
  // Heavy gambling since the last visit feeds the newspaper; both come with their screens.
  LogrosCheck();
  ActivarBotonContinuar();

  // The relation, level and energy values read here are the bars' starting points, so they must be
  // taken before the Update and Incrementar calls below change the managers.
  partido_ = Partido{};
  partido_.chances = partido->iPlayerOportunity;
  partido_.goles = partido->getPlayerGoles();
  partido_.asistencias = partido->getPlayerAsist();
  partido_.pases = partido->getPlayerPases();
  partido_.calificacion = partido->getCalificacion();
  partido_.starMan = partido->getStarMan();
  partido_.experiencia = partido->getExperiencia();
  partido_.entrenadorAntes = relaciones->entrenador / 100.0f;
  partido_.equipoAntes = relaciones->equipo / 100.0f;
  partido_.fansAntes = relaciones->fans / 100.0f;
  partido_.levelAntes = Ratio(player->CurExp, player->MaxExp);
  EnergiaInicial = static_cast<float>(player->CurEnergy);

  iEnergyRestDay = partido->GetEnergyRestDay();
  iEnergyTrainer = partido->getEnergyTrainer();
  iEnergyLujo = partido->getEnergyLujo();
  const int energia = iEnergyRestDay + iEnergyTrainer + iEnergyLujo;
  player->UpdateEnergy(energia);
  // The cap concerns only the number shown: with 60 + 30 + 25 the player is passed 115, while the
  // earnings page counts up to 100. EnergiaFinal is read back from the player, so the bar ends on
  // what was really stored.
  iEnergyGanada = std::min(energia, 100);
  EnergiaFinal = static_cast<float>(player->CurEnergy);

  const int coinsAgente = partido->getCoinsTotalAgente();
  partido_.sueldo = partido->getCoinsSueldo();
  partido_.bonoGoles = partido->getCoinsBonoGoles();
  partido_.bonoAsistencia = partido->getCoinsBonoAsistencia();
  partido_.patrocinio = partido->getCoinsPatrocinio();
  // The agent's coins are folded into the total and paid in one call. The agente fields below only
  // split that amount for display and are not paid again.
  partido_.total = partido->getCoinsTotal() + coinsAgente;
  player->UpdateCoins(partido_.total);
  partido_.agente = agente_ && agente_->hasAgente();
  if (partido_.agente) {
    partido_.agenteSueldo = player->getBonusAgente(player->getSueldo());
    // A share is kept at 0 when there were no goals or assists, whatever the match record returns,
    // which matches the "0" its row then shows.
    partido_.agenteGoles = partido_.goles > 0 ? partido->getCoinsGolesAgente() : 0;
    partido_.agenteAsistencia = partido_.asistencias > 0 ? partido->getCoinsAsistAgente() : 0;
    const bool patrocinado = patrocinadores_ && patrocinadores_->getTotalDesbloqueados() > 0;
    partido_.agentePatrocinio = patrocinado ? player->getBonusAgente(patrocinadores_->getTotalBonus()) : 0;
  }

  // Must be decided before UpdateExperience, which changes the values compared. With 80 of 100 and
  // 30 gained, 110 reaches 100, so the level bar will start empty. A negative gain counts as 0 and
  // completes a level only if the bar was already full.
  partido_.levelCompletado = player->CurExp + std::max(partido_.experiencia, 0) >= player->MaxExp;
  player->UpdateExperience(partido_.experiencia);
  partido_.nivel = player->Level;

  BossFinal = partido->getTpcBoss();
  TeamFinal = partido->tpcTeam;
  FansFinal = partido->tpcFans;
  // The managers keep relations on a scale of 100 and the bars use 0 to 1, so a stored 65 becomes
  // 0.65. The values are read back after the increments, so the bars end on the stored result even
  // if an increment was not taken in full.
  relaciones->IncrementarRelacion("entrenador", BossFinal);
  relaciones->IncrementarRelacion("equipo", TeamFinal);
  relaciones->IncrementarRelacion("fans", FansFinal);
  Entrenador = relaciones->entrenador / 100.0f;
  Equipo = relaciones->equipo / 100.0f;
  Fans = relaciones->fans / 100.0f;
  Level = Ratio(player->CurExp, player->MaxExp);

  // Comes after the total was fixed, so coins from match-fixing reach the player but are not part
  // of the total on the earnings page.
  SettleManipulacion();
  // Counted with the rest of the match, so that leaving the screen has nothing left to save.
  SetEstadisticas();

  // ResetTweens goes first because it stops routines that could still write to the labels
  // MostrarValores fills. VerificarCandado comes after UpdateExperience, so a level reached in
  // this match already counts for the lock.
  ResetTweens();
  MostrarValores();
  VerificarAgenteEntrenador();
  if (relacionesGUI_) relacionesGUI_->LoadData();
  VerificarCandado();
}

void PostPartidoGUI::LogrosCheck() {
  PartidoMNG* partido = partidoMNG_.Get();
  // Runs before SetEstadisticas, so the statistics passed to the checks do not yet include what
  // that method adds for this match.
  if (!partido || !estadisticas_ || !logros_ || !calendario_) return;
  LogrosCheckPartido jugado;
  jugado.goles = partido->getPlayerGoles();
  jugado.asistencias = partido->getPlayerAsist();
  jugado.pases = partido->getPlayerPases();
  jugado.starMan = partido->getStarMan();
  jugado.homeScore = partido->getHomeScore();
  jugado.awayScore = partido->getAwayScore();
  jugado.miEquipoLocal = partido->MiEquipoLocal;
  jugado.bGolDecisivo = partido->GolDecisivo();
  jugado.bGolOlimpico = partido->GolOlimpico();
  jugado.iDisparosPoste = partido->DisparosPoste();
  jugado.ResultadoTemp = partido->getResultadoPartido();
  // The leading :: picks the free function, since the member of the same name would hide it. Its
  // result is written back to the match manager through the setter overload of DisparosPoste.
  partido->DisparosPoste(::LogrosCheck(*logros_, jugado, *estadisticas_, *calendario_));
}

void PostPartidoGUI::SetEstadisticas() {
  EstadisticasJugadorMNG* estadisticas = estadisticas_.Get();
  if (!estadisticas) return;
  estadisticas->iPartidos = platform::math::SaturatingAdd(estadisticas->iPartidos, 1);
  // Whole groups of three goals count, so 2 goals add nothing, 3 add one and 7 add two.
  estadisticas->iHattricks = platform::math::SaturatingAdd(estadisticas->iHattricks, partido_.goles / 3);
  if (partido_.starMan)
    estadisticas->iFiguraPartido = platform::math::SaturatingAdd(estadisticas->iFiguraPartido, 1);
  estadisticas->AgregarCalificacion(partido_.calificacion);
}

// The fixing's discovery and outcome are drawn with the match, and its coins paid with it: the
// panel on leaving only tells what happened.
void PostPartidoGUI::SettleManipulacion() {
  PrePartido* pre = prePartido_.Get();
  if (!pre || !pre->bManipulacion) return;
  // Has to be called before the two flags are read. Coins are paid only when the fixing succeeded
  // and did not reach the newspaper. The flags stay set, because PasoManipulacion needs them to
  // choose what to show on leaving.
  pre->Manipulacion();
  if (!pre->bManipulacionPeriodico && pre->bManipulacionConseguida && player_) {
    player_->UpdateCoins(pre->CoinManipulacion);
  }
}

void PostPartidoGUI::VerificarCandado() {
  // Opens from level 3, or at any level while an agent is hired.
  const bool abierto = (player_ && player_->Level > 2) || (agente_ && agente_->hasAgente());
  Show(CandadoAsistencias, !abierto);
}

void PostPartidoGUI::ActivarBotonContinuar() { BotonContinuar(true); }

void PostPartidoGUI::BotonContinuar(bool activo) {
  if (auto* button =
          ButtonContinuar ? ButtonContinuar->GetComponentInChildren<platform::UIButton>(true) : nullptr)
    button->Interactable(activo);
}

// --- The continue button ---

void PostPartidoGUI::OnContinuarClick() {
  // The analytics event "match_started" comes with the analytics service.
  CheckUnableVideoButton();
  // With both page flags false the click does nothing, which is the state before
  // IniciarPostPartido and after Salir.
  if (bCalificacionActiva) {
    if (bAnimations) {
      SaltarCalificacion();
    } else {
      // Disabled while the pages slide. Ganancias enables it again after its first wait, so a
      // second quick click cannot fall into the page turn.
      BotonContinuar(false);
      bCalificacionActiva = false;
      bGananciasActiva = true;
      PasarPagina();
      EmpezarGanancias();
    }
  } else if (bGananciasActiva) {
    if (bAnimacionesMonedas) {
      SaltarGanancias();
    } else {
      Salir();
    }
  }
}

// A pending level-up is shown once, where the rating page reaches its level bar or is skipped;
// otherwise the advert is armed.
void PostPartidoGUI::NivelOAnuncio() {
  if (bLanzarNivel) {
    bLanzarNivel = false;
    if (nivel_) nivel_->SubirNivel();
  } else {
    AdmobTimer = kTiempoAnuncio;
    bAnuncio = true;
  }
}

void PostPartidoGUI::SaltarCalificacion() {
  bAnimations = false;
  // The routines are stopped before the end values are written, otherwise a running count or bar
  // would overwrite them on its next step.
  PararCalificacion();
  NivelOAnuncio();
  SaltarTweensCalificacion();
  if (platform::GameObject* game = GetEngine().Find("3DGame")) platform::Destroy(*game);
}

void PostPartidoGUI::SaltarGanancias() {
  bAnimacionesMonedas = false;
  PararGanancias();
  SaltarTweensMonedas();
}

void PostPartidoGUI::Salir() {
  // Stays disabled until the next SetValues enables it, so the screen cannot be left twice.
  BotonContinuar(false);
  bGananciasActiva = false;
  Show(LabelGananciasVideoPostPartido, false);
  GetGameObject().SetActive(false);
  if (menu_) menu_->OnHomeClick();
  if (sound_) sound_->PlayMusica();
  OcultarOfertas();
  PasoManipulacion();
  PasoOnline();
}

void PostPartidoGUI::PasoManipulacion() {
  PrePartido* pre = prePartido_.Get();
  // Without a fixing, or with one that was discovered, the newspaper opens straight away.
  // Otherwise the result panel comes first and the newspaper waits for ContinuarManipulacion. In
  // both paths ResetManipulacion comes after the last use of the fixing's data.
  if (!pre || !pre->bManipulacion) {
    MostrarPeriodico();
    return;
  }
  if (pre->bManipulacionPeriodico) {
    MostrarPeriodico();
    pre->ResetManipulacion();
    return;
  }
  const bool conseguida = pre->bManipulacionConseguida;
  std::string texto =
      platform::Localization::Current().Get(conseguida ? "CMESSAGE_BRIBECOMPLETE" : "CMESSAGE_BRIBEFAILED");
  if (conseguida)
    texto = platform::text::ReplaceAll(texto, "$amount", platform::text::FormatInt(pre->CoinManipulacion));
  if (platform::UILabel* label = LabelOf(LabelManipulacion)) {
    label->Text(texto);
    // On success the text sits higher, at 204 instead of 73, and the coin object is shown with it.
    label->GetGameObject().GetTransform().LocalPosition(conseguida ? platform::Vector3{0.0f, 204.0f, 56.0f}
                                                                   : platform::Vector3{0.0f, 73.0f, 56.0f});
  }
  Show(MonedaManipulacion, conseguida);
  Show(PanelManipulacion, true);
  // The coins were paid back in SettleManipulacion; this only has the home screen and top bar load
  // their data again.
  if (conseguida) {
    if (home_) home_->LoadData();
    if (topMenu_) topMenu_->LoadData();
  }
}

void PostPartidoGUI::ContinuarManipulacion() {
  Show(PanelManipulacion, false);
  MostrarPeriodico();
  if (prePartido_) prePartido_->ResetManipulacion();
  if (topMenu_) topMenu_->LoadData();
}

// Without a newspaper there is no headline, and the newspaper then goes straight on to the pop-ups.
void PostPartidoGUI::MostrarPeriodico() {
  if (auto* popUps = GetEngine().FindObjectOfType<MatchInfoPopUps>()) popUps->ShowInfoIfNeed();
}

void PostPartidoGUI::PasoOnline() {
  // Before the podium's minimum matchday neither the event check nor a login is attempted.
  if (!calendario_ || calendario_->JornadasTotales() < PodiumGUI::kJornadasMinimas) return;
  PlayFabManager* online = PlayFabManager::Instance();
  if (!online) return;
  if (online->Connected()) {
    PodiumGUI::CheckPodiumEvent();
  } else if (player_) {
    online->Login(player_->getName(), player_->getEquipo());
  }
}

// --- The extra-energy video ---

void PostPartidoGUI::CheckUnableVideoButton() {
  // The daily cap of post-match videos comes with the video service; until then it is never reached.
  constexpr bool maximo = false;
  if (!BotonVerVideo) return;
  if (platform::GameObject* estrellas = BotonVerVideo->FindChild("Estrellas", true))
    estrellas->SetActive(!maximo);
  if (platform::GameObject* fondo = BotonVerVideo->FindChild("Fondo", true)) {
    if (auto* sprite = fondo->GetComponent<platform::UISprite>())
      sprite->Tint(maximo ? platform::Color{0.5f, 0.5f, 0.5f, 1.0f} : colorBotones);
  }
}

void PostPartidoGUI::OnClickBotonVideo() {
  // Only a video watched to the end pays, and none can be shown until the video service exists.
  const AdmobMNG* admob = AdmobMNG::Instance();
  if (!admob || !admob->IsRewardedAdLoaded()) return;
  // Ends the earnings routine first, because it writes the same energy bar and labels as
  // UpdateEnergyInterface, and the two would overwrite one another.
  if (bAnimacionesMonedas) SaltarGanancias();
  CheckUnableVideoButton();
}

void PostPartidoGUI::RecompensaVideo() {
  // Pays at most once per match; SetValues clears the flag for the next one.
  if (videoVisto_) return;
  videoVisto_ = true;
  platform::Preferences::Current().SetInt(kPrefContadorVideo, 0);
  Show(BotonVerVideo, false);
  Show(LabelGananciasVideoPostPartido, true);
  SumarEnergiaExtra();
  Show(PanelLoadingVideo, false);
}

void PostPartidoGUI::SumarEnergiaExtra() {
  // Taken from the unscaled clock, the one UpdateEnergyInterface compares it with, so a change of
  // game speed does not stretch the count.
  m_startTime = static_cast<float>(platform::Time::UnscaledElapsed());
  // The gain label continues from the match's energy: 20 + 10 + 5 makes it run from 35 to 50.
  m_from = static_cast<float>(iEnergyRestDay + iEnergyTrainer + iEnergyLujo);
  m_to = m_from + static_cast<float>(kEnergiaVideo);
  // Paid at once: a kill during the animation keeps a reward already counted as watched.
  if (player_) player_->UpdateEnergy(kEnergiaVideo);
  StartRoutine(UpdateEnergyInterface());
}

// --- The interstitial ---

void PostPartidoGUI::OnPhysicsStep() {
  if (!bAnuncio) return;
  AdmobTimer -= platform::Time::FixedStep();
  // Up to the second matchday the advert stays armed and is not requested. Afterwards one request
  // is made and bAnuncio is cleared even if there is no advert manager, so it is not tried again
  // on each physics step.
  if (AdmobTimer > 0.0f || !calendario_ || calendario_->JornadasTotales() <= 2) return;
  Debugger::Log(DebugTags::MATCH, "**** ANUNCIO ***");
  AdmobTimer = 0.0f;
  if (AdmobMNG* admob = AdmobMNG::Instance()) admob->RequestInterstitial();
  bAnuncio = false;
}

// --- Fields ---

void PostPartidoGUI::Describe(platform::ComponentType<PostPartidoGUI>& type) {
  // The strings are the registered names and are independent of the C++ identifiers: renaming a
  // member does not rename its field. DescribePresentacion adds the presentation's widgets to the
  // same type.
  type.Field("ButtonContinuar", &PostPartidoGUI::ButtonContinuar)
      .Field("BotonVerVideo", &PostPartidoGUI::BotonVerVideo)
      .Field("LabelGananciasVideoPostPartido", &PostPartidoGUI::LabelGananciasVideoPostPartido)
      .Field("PanelManipulacion", &PostPartidoGUI::PanelManipulacion)
      .Field("LabelManipulacion", &PostPartidoGUI::LabelManipulacion)
      .Field("MonedaManipulacion", &PostPartidoGUI::MonedaManipulacion)
      .Field("CandadoAsistencias", &PostPartidoGUI::CandadoAsistencias)
      .Field("PanelLoadingVideo", &PostPartidoGUI::PanelLoadingVideo)
      .Field("iNivel", &PostPartidoGUI::iNivel)
      .Field("Escudo", &PostPartidoGUI::Escudo);
  DescribePresentacion(type);
}
