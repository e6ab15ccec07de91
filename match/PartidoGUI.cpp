// The match screen's set-up and flow: opening a match, the continue button's table, the walk-on and
// kick-off, the standings before and after, and the way on once the match is over.
#include "match/PartidoGUI.h"

#include "career/ItemsMNG.h"
#include "career/SuperManager.h"
#include "foundation/CamisetaPlana.h"
#include "foundation/Data.h"
#include "foundation/MapaMundi.h"
#include "foundation/MenuScene.h"
#include "foundation/MenuShellRoles.h"
#include "foundation/PlayerMNG.h"
#include "foundation/PlayerRoles.h"
#include "foundation/SoundMNG.h"
#include "match/LanzadorJuego3D.h"
#include "match/PartidoMNG.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Localization.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Tween.h"
#include "platform/ui/TweenKinds.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/Utf8.h"
#include "season/Calendario.h"
#include "season/RankingGUI.h"
#include "shop/StoreGUI.h"

namespace {

// An empty handle is passed over, so a scene may lack the panel.
void Place(const platform::Handle<platform::GameObject>& panel, const platform::Vector3& at) {
  if (panel) panel->GetTransform().LocalPosition(at);
}

// Our canvas's places for the standings and the stage line: higher before kick-off, lower at the end,
// when the score header sits above them.
constexpr platform::Vector3 kRankingPrevio{0.0f, 20.0f, 0.0f};
// Against the places before kick-off, the standings drop by 30 units and the stage line by 20.
constexpr platform::Vector3 kRankingFinal{0.0f, -10.0f, 0.0f};
constexpr platform::Vector3 kInfoPrevio{0.0f, -232.0f, 0.0f};
constexpr platform::Vector3 kInfoFinal{0.0f, -252.0f, 0.0f};
// The controls' places: beside the inventory, centred for a tutorial match, or in their own spot.
constexpr platform::Vector3 kInventario{210.0f, 40.0f, 0.0f};
constexpr platform::Vector3 kControlesConInventario{-340.0f, 0.0f, 0.0f};
constexpr platform::Vector3 kControlesCentrados{-120.0f, 0.0f, 0.0f};

}  // namespace

// Depends only on the state passed in, and the order of the tests matters. A normal match walks
// through map, kick-off, resume at each stop of the clock, final standings and finish; while the
// clock runs or the walk-on plays, a click does nothing.
AccionContinuar PartidoGUI::DecidirContinuar(const EstadoContinuar& e) {
  if (e.testeo)
    return e.rankingMostrado ? AccionContinuar::testeoFinalizar : AccionContinuar::testeoMostrarRanking;
  if (!e.relojParado || e.presentacion) return AccionContinuar::nada;
  if (!e.empezado) return e.prepartido ? AccionContinuar::mostrarMapa : AccionContinuar::comenzarPartido;
  if (!e.terminado) return AccionContinuar::reanudar;
  // The calendar takes a result once: what the match state says decides, never a panel's visibility.
  return e.resultadoAnotado ? AccionContinuar::finalizar : AccionContinuar::mostrarRankingFinal;
}

// Without a match the clock counts as stopped and the match as not started, so a click can lead at
// most to the map or to ComenzarPartido, which ends at once.
EstadoContinuar PartidoGUI::Estado() const {
  EstadoContinuar estado;
  const PartidoMNG* partido = partido_.Get();
  estado.testeo = partido && partido->bTesteo;
  estado.rankingMostrado = PanelRanking && PanelRanking->ActiveSelf();
  estado.relojParado = !partido || partido->bTimePaused;
  estado.empezado = partido && partido->IsMatchStarted();
  estado.terminado = partido && partido->IsEndMatch();
  estado.prepartido = bPrepartido;
  estado.presentacion = presentacion_;
  estado.resultadoAnotado = resultadoAnotado_;
  return estado;
}

// Collects every collaborator once. The managers come from the scene's field or, if that is empty,
// by name.
void PartidoGUI::OnWake() {
  platform::GameObject* managers =
      Managers ? Managers.Get() : platform::GameObject::Find(brivantix::MenuScene::kManagers);
  if (managers) {
    data_ = managers->GetComponent<Data>();
    calendario_ = managers->GetComponent<Calendario>();
    player_ = managers->GetComponent<PlayerMNG>();
    partido_ = managers->GetComponent<PartidoMNG>();
    lanzador_ = managers->GetComponent<LanzadorJuego3D>();
    superManager_ = managers->GetComponent<SuperManager>();
    items_ = managers->GetComponent<ItemsMNG>();
  }
  // Only logs: the methods test their handles before use, so the screen stays up with parts of it
  // doing nothing.
  if (!data_ || !calendario_ || !player_ || !partido_)
    platform::LogError("PartidoGUI: the match managers are missing");
  if (platform::GameObject* anchor = GetGameObject().Parent()) {
    menu_ = anchor->GetComponent<MenuShellView>();
    infoPopUps_ = GetEngine().FindObjectOfType<MatchInfoPopUps>();
    resultados_ = anchor->GetComponentInChildren<MatchResultsView>(true);
    store_ = anchor->GetComponentInChildren<StoreGUI>(true);
  }
  if (PanelRanking) ranking_ = PanelRanking->GetComponentInChildren<RankingGUI>(true);
  sound_ = SoundManager ? SoundManager->GetComponent<SoundMNG>() : SoundMNG::Instance();
  auto& resources = platform::Resources::Current();
  MatAmigo = resources.GetMaterial("MatAmigo");
  MatEnemigo = resources.GetMaterial("MatEnemigo");
  ListEquipaciones = CamisetaPlana::TexturasEquipacion();
  BindControls();
}

// Controls missing from the scene are skipped. All three looks of the continue button lead to the
// same handler, so its meaning comes from the match state and not from the button shown.
void PartidoGUI::BindControls() {
  const auto bind = [this](platform::GameObject* object, void (PartidoGUI::*call)()) {
    if (auto* button = object ? object->GetComponent<platform::UIButton>() : nullptr) {
      button->AddAction(*this, [this, call] { (this->*call)(); });
    }
  };
  for (const char* variant : {"Button_Continue_01", "Button_Continue_02", "Button_Continue_03"}) {
    bind(Hijo(ButtonContinuar, variant), &PartidoGUI::OnContinuarClick);
  }
  bind(Hijo(PanelControlesPartido, "BotonVelocidad"), &PartidoGUI::OnVelocidadClick);
  bind(Hijo(PanelTutoCompraBota, "TutoButton"), &PartidoGUI::CompraTutoClick);
  for (const auto* card : {&PanelFuerzaJugador1, &PanelFuerzaJugador2})
    bind(Hijo(*card, "BotonBotas"), &PartidoGUI::OnBotasClick);
  // The value sent with the change is ignored, because OnEsfuerzoClick reads the slider itself.
  if (auto* slider = SliderEsfuerzo()) slider->Changed.Subscribe(*this, [this](float) { OnEsfuerzoClick(); });
}

void PartidoGUI::OnStart() {
  platform::StaticInstance<PartidoGUI>::Publish(*this);
  auto& prefs = platform::Preferences::Current();
  // Written only when absent, so a number chosen earlier is kept.
  if (!prefs.HasKey("NumeroCamiseta")) prefs.SetInt("NumeroCamiseta", 1);
  if (player_ && player_->bExistSaveData) LoadData();
}

// Fills in the names of the next fixture's teams. It needs a chosen team in the preferences and
// the calendar.
void PartidoGUI::LoadData() {
  if (!platform::Preferences::Current().HasKey("EquipoSeleccionado") || !calendario_) return;
  const auto take = [this](const std::string& id, std::string& shownId, std::string& shownName) {
    const Equipo* shown = EquipoMostrado(id);
    // An unknown team leaves the id and name shown before, and the other team is still taken over.
    if (!shown) {
      platform::LogError("PartidoGUI: the fixture's team '" + id + "' is not in the world data");
      return;
    }
    shownId = shown->id;
    shownName = shown->name;
  };
  take(calendario_->IdEquipoLocal(), idEquipoLocal, sEquipoLocal);
  take(calendario_->IdEquipoVisitante(), idEquipoVisitante, sEquipoVisitante);
  UpdateWidgets();
}

// Opens a match: clears the state of the last one, sets the effort and chooses between the
// pre-match screens and an immediate kick-off.
void PartidoGUI::SetPartidoGUI() {
  PartidoMNG* partido = partido_.Get();
  if (!partido || !calendario_ || !player_) return;
  // Must be cleared for each match: left set, AnotarPartido would return at once and the new
  // result would be lost.
  resultadoAnotado_ = false;
  presentacion_ = false;
  // Full effort carries over from the last match, and any other level starts in the middle. The
  // first matchdays override this with zero just below.
  partido->SetEsfuerzo(partido->getEsfuerzo() == 2 ? 1.0f : 0.5f);
  const bool tutorial = calendario_->JornadasTotales() < 3;
  if (tutorial) partido->SetEsfuerzo(0.0f);
  partido->bPartidoTutorial = tutorial;
  bShowControlesPartidoTurorial = !tutorial;
  bCenterEnergyBar = tutorial;
  iEsfuerzo = partido->getEsfuerzo();
  // The levels 0 to 2 map onto the slider's 0 to 1, so level 1 stands at 0.5.
  if (auto* slider = SliderEsfuerzo()) slider->Value(static_cast<float>(iEsfuerzo) / 2.0f);
  ResetGUI();
  idGrupoToRanking = calendario_->IsAmistoso() ? std::string() : calendario_->IdGrupo();
  HideRanking();
  if (LabelCompeticion) LabelCompeticion->Text(platform::utf8::ToUpper(DescriptionCompetition()));
  statusConvocado = player_->CheckStatusConvocado();
  // Status 0 means the match runs without the player, so it starts at once. Otherwise the
  // standings come first and bPrepartido sends the next click to the map.
  if (statusConvocado == 0) {
    StartRoutine(ComenzarPartido());
    showInventary(false);
  } else {
    ShowRanking();
    bPrepartido = true;
  }
}

// Carries out what DecidirContinuar chose; the conditions belong there, not in these cases.
void PartidoGUI::OnContinuarClick() {
  switch (DecidirContinuar(Estado())) {
    case AccionContinuar::testeoMostrarRanking:
      Show(PanelJugadasTiempo, false);
      ShowRanking();
      break;
    case AccionContinuar::testeoFinalizar:
    case AccionContinuar::finalizar:
      HideRanking();
      FinalizarPartido();
      break;
    case AccionContinuar::nada:
      break;
    case AccionContinuar::mostrarMapa:
      ShowPartidoMapa();
      SetEquipaciones();
      break;
    case AccionContinuar::comenzarPartido:
      HideRanking();
      StartRoutine(ComenzarPartido());
      for (const auto* panel :
           {&PanelJugadores, &PanelFuerzaJugador1, &PanelFuerzaJugador2, &PanelMensajeRival}) {
        Show(*panel, false);
      }
      break;
    case AccionContinuar::reanudar:
      // The handle needs no test here: this action requires a started match, which Estado reports
      // only while the match exists.
      partido_->onContinueClicked();
      break;
    case AccionContinuar::mostrarRankingFinal:
      Show(PanelJugadasTiempo, false);
      // Must come before ShowRanking, which records an ended match itself but without drawing a
      // new campaign. Its own call then finds the result noted and returns.
      AnotarPartido(true);
      ShowRanking();
      break;
  }
}

// Runs over several frames: the walk-on, if the player takes part, then the kick-off.
platform::Routine PartidoGUI::ComenzarPartido() {
  statusConvocado = player_ ? player_->CheckStatusConvocado() : 0;
  PartidoMNG* partido = partido_.Get();
  if (!partido) co_return;
  if (statusConvocado != 0) {
    // Blocks the continue button during the walk-on. Otherwise a click would find the match not
    // yet started and begin it a second time.
    presentacion_ = true;
    co_await partido->IntroPartido();
    presentacion_ = false;
  }
  partido->StartMatch();
  if (statusConvocado != 0) {
    Show(PanelJugadasTiempo, true);
  } else {
    // A match without the player shows the standings while it runs, in place of the play list.
    ShowRanking();
  }
}

// Serves both before and after the match; whether the match has ended decides the places, the
// score header and the work done.
void PartidoGUI::ShowRanking() {
  const bool ended = partido_ && partido_->IsEndMatch();
  Show(PanelJugadas, false);
  if (platform::GameObject* select = Hijo(PanelRanking, "Tab1_Ranking/3FondoSelect"))
    select->SetActive(false);
  if (platform::GameObject* tabs = Hijo(PanelRanking, "2TabsFondo")) tabs->SetActive(false);
  Show(PanelJugadasTiempo, false);
  Show(PanelMarcador, ended);
  Show(PanelTiempo, ended);
  Place(PanelRanking, ended ? kRankingFinal : kRankingPrevio);
  Place(PanelInfoPartidos, ended ? kInfoFinal : kInfoPrevio);
  // The result has to reach the calendar before SetToPartido fills the table below. Before the
  // match, this is where the 3D play scene starts loading, as a routine of the launcher and not of
  // this screen.
  if (ended) {
    AnotarPartido(false);
  } else if (lanzador_) {
    lanzador_->StartRoutine(lanzador_->LoadPartidoScene());
  }
  if (ranking_) ranking_->SetToPartido(idGrupoToRanking);
  Show(PanelRanking, true);
  const std::string etapa = DescriptionMatchToNextStage();
  if (!etapa.empty() && PanelInfoPartidos) {
    PanelInfoPartidos->SetActive(true);
    if (auto* label = PanelInfoPartidos->GetComponentInChildren<platform::UILabel>(true)) {
      label->Text(platform::utf8::ToUpper(etapa));
    }
  }
}

// Everything the match changes reaches the disk in one batch, so that a kill at any later moment
// finds it counted exactly once.
void PartidoGUI::AnotarPartido(bool nuevaCampana) {
  PartidoMNG* partido = partido_.Get();
  // The first call for a match does the work and later ones return, so the click and ShowRanking
  // may both call it.
  if (resultadoAnotado_ || !calendario_ || !partido) return;
  // Has to live until the method ends, since the batch covers the writes made while it is in
  // scope.
  platform::DataFolder::Batch batch(platform::DataFolder::Current());
  // A campaign already over takes no result, and there is no match to apply.
  const bool enJuego = !calendario_->bGameOver && !calendario_->bWinGame;
  // enJuego was read before this call because the result itself can end the campaign. The match
  // that ends it must still be applied to the player.
  calendario_->SetResultado(partido->getHomeScore(), partido->getAwayScore(), 0, 0,
                            partido->getResultadoType());
  resultadoAnotado_ = true;
  if (nuevaCampana && (calendario_->bGameOver || calendario_->bWinGame)) {
    // The campaign ended with this match: a new one is drawn before the player leaves.
    calendario_->bGameOverTemp = calendario_->bGameOver;
    calendario_->bGameWinTemp = calendario_->bWinGame;
    // The outcome was copied to the Temp flags first, so it can still be read whatever the reset
    // does to the originals.
    calendario_->ResetCalendario();
    if (data_) {
      // Set before LoadEquipos so that the load sees it.
      data_->bResetEquipos = true;
      data_->LoadEquipos();
    }
  }
  if (!enJuego) return;
  partido->CerrarPartido();
  // A match without the player gives back 25 to 50 energy and fills no results screen.
  if (statusConvocado == 0) {
    if (player_) player_->UpdateEnergy(platform::Random::IntInclusive(25, 50));
  } else if (resultados_) {
    resultados_->SetValues();
  }
  platform::Preferences::Current().Save();
}

// Undoes the panels of ShowRanking but leaves the score header and the clock as they are.
void PartidoGUI::HideRanking() {
  Show(PanelRanking, false);
  Show(PanelInfoPartidos, false);
  Show(PanelJugadas, true);
}

// Leaves the match: to the results screen if the player took part, otherwise home with the menu
// music. The widgets are reset last for the next match.
void PartidoGUI::FinalizarPartido() {
  if (partido_) partido_->onContinueClicked();
  showInventary(false);
  Show(PanelPartido, false);
  Show(PanelInventaryFloatBackground, true);
  if (statusConvocado != 0 && resultados_) {
    resultados_->GetGameObject().SetActive(true);
    resultados_->IniciarPostPartido();
  } else {
    if (menu_) menu_->OnHomeClick();
    if (sound_) sound_->PlayMusica();
    if (infoPopUps_) infoPopUps_->ShowInfoIfNeed();
  }
  ResetGUI();
}

// Resets only what is shown; the match and the noted result stay untouched.
void PartidoGUI::ResetGUI() {
  Show(ButtonContinuar, true);
  Show(PanelJugadasTiempo, false);
  if (LabelMarcadorLocal) LabelMarcadorLocal->Text("0");
  if (LabelMarcadorVis) LabelMarcadorVis->Text("0");
  ResetJugadas();
}

void PartidoGUI::showInventary(bool p_bShow) {
  if (superManager_) superManager_->LoadData();
  if (PanelInventaryFloat) {
    PanelInventaryFloat->SetActive(p_bShow);
    Place(PanelInventaryFloat, kInventario);
  }
  if (!PanelControlesPartido) return;
  PanelControlesPartido->SetActive(true);
  const bool tutorial = partido_ && partido_->bPartidoTutorial;
  if (platform::GameObject* slider = Hijo(PanelControlesPartido, "EsfuerzoSlider")) {
    // The slider is hidden only in a tutorial match with its controls switched off, which is how
    // SetPartidoGUI sets up the first matchdays.
    slider->SetActive(!(tutorial && !bShowControlesPartidoTurorial));
  }
  // The inventory wins over the tutorial: when it is shown, the controls move aside even if they
  // should be centred.
  Place(PanelControlesPartido, p_bShow                        ? kControlesConInventario
                               : tutorial && bCenterEnergyBar ? kControlesCentrados
                                                              : platform::Vector3::Zero());
}

// Finds the slider as a neighbour of SpriteEsfuerzo1. The result is null if any step is missing,
// so callers must test it.
platform::UIProgressBar* PartidoGUI::SliderEsfuerzo() const {
  platform::GameObject* holder = SpriteEsfuerzo1 ? SpriteEsfuerzo1->Parent() : nullptr;
  platform::GameObject* slider = holder ? holder->FindChild("Sprite_BotonEsfuerzo", true) : nullptr;
  return slider ? slider->GetComponent<platform::UIProgressBar>() : nullptr;
}

void PartidoGUI::OnEsfuerzoClick() {
  PartidoMNG* partido = partido_.Get();
  const platform::UIProgressBar* slider = SliderEsfuerzo();
  if (!partido || !slider) return;
  partido->SetEsfuerzo(slider->Value());
  // Read back because the match turns the slider's position into one of its levels.
  iEsfuerzo = partido->getEsfuerzo();
  constexpr float kDuraciones[] = {1.0f, 0.5f, 0.1f};
  if (auto* tween = RayoEsfuerzo ? RayoEsfuerzo->GetComponent<platform::TweenScale>() : nullptr) {
    // More effort makes the bolt pulse faster: 1 second at level 0, 0.5 at level 1 and 0.1 at
    // level 2. The clamp keeps the index inside the table.
    tween->Duration(kDuraciones[std::clamp(iEsfuerzo, 0, 2)]);
  }
}

// The speeds 0 to 2 show the sprites velocidad1 to velocidad3.
void PartidoGUI::OnVelocidadClick() {
  PartidoMNG* partido = partido_.Get();
  if (!partido) return;
  partido->swapVelocidad();
  iVelocidad = partido->getVelocidad();
  if (SpriteVelocidad)
    SpriteVelocidad->SpriteName("velocidad" + std::to_string(std::clamp(iVelocidad, 0, 2) + 1));
}

// Points at the boots button on the player's side, A at home and B away. The flag then makes
// OnBotasClick offer the free pair.
void PartidoGUI::StartWeakTutorial() {
  if (!PanelTutorialWeak) return;
  PanelTutorialWeak->SetActive(true);
  const bool local = calendario_ && calendario_->IsLocal();
  if (platform::GameObject* hint = Hijo(PanelTutorialWeak, local ? "1_BotasClick_A" : "1_BotasClick_B")) {
    hint->SetActive(true);
  }
  isTutorial = true;
}

// Opens the shop on the boots filter with the current coins. During the tutorial it also swaps the
// hint for the purchase panel.
void PartidoGUI::OnBotasClick() {
  if (!PanelTienda) return;
  PanelTienda->SetActive(true);
  for (const char* part : {"Sprite_X", "PopUpBack", "Panel_Monedas"}) {
    if (platform::GameObject* child = Hijo(PanelTienda, part)) child->SetActive(true);
  }
  if (platform::GameObject* coins = Hijo(PanelTienda, "Panel_Monedas/Label_Coins")) {
    if (auto* label = coins->GetComponent<platform::UILabel>(); label && player_) {
      label->Text(std::to_string(player_->getCoins()));
    }
  }
  if (store_) store_->OnItemClick("Button_FiltroBotas");
  if (!isTutorial) return;
  // Both hints are hidden, so it need not know which side was shown.
  for (const char* hint : {"1_BotasClick_A", "1_BotasClick_B"}) {
    if (platform::GameObject* child = Hijo(PanelTutorialWeak, hint)) child->SetActive(false);
  }
  Show(PanelTutorialWeak, false);
  Show(PanelTutoCompraBota, true);
  if (platform::GameObject* price = Hijo(PanelTutoCompraBota, "TutoButton/Label_Price")) {
    if (auto* label = price->GetComponent<platform::UILabel>()) label->Key("Gratis");
  }
}

// Gives the boots as a present, without going through a purchase. Closing comes after the gift so
// that the refreshed team info can include it.
void PartidoGUI::CompraTutoClick() {
  if (items_) items_->RegaloItem("Botas L1");
  // The shop's purchase pop-up closes here once the shop screen has one.
  OnClickCerrarTienda();
  isTutorial = false;
  Show(PanelTutoCompraBota, false);
}

void PartidoGUI::OnClickCerrarTienda() {
  // Does nothing unless the line-up is on screen. There the shirts and strengths are drawn again,
  // because the shop may have changed them.
  if (!PanelJugadores || !PanelJugadores->ActiveInHierarchy()) return;
  if (platform::GameObject* coins = Hijo(PanelTienda, "Panel_Monedas")) coins->SetActive(false);
  SetEquipaciones();
  SetInfoFuerzaEquipos();
}

// Lists the fields set from the scene by name. The handles found in OnWake are left out, so a new
// scene reference must be added here as well.
void PartidoGUI::Describe(platform::ComponentType<PartidoGUI>& type) {
  type.Field("Mapa", &PartidoGUI::Mapa)
      .Field("PosicionMapa", &PartidoGUI::PosicionMapa)
      .Field("PanelTutorialEsfuerzo", &PartidoGUI::PanelTutorialEsfuerzo)
      .Field("PanelPartido", &PartidoGUI::PanelPartido)
      .Field("PanelControlesPartido", &PartidoGUI::PanelControlesPartido)
      .Field("PanelInventaryFloat", &PartidoGUI::PanelInventaryFloat)
      .Field("PanelInventaryFloatBackground", &PartidoGUI::PanelInventaryFloatBackground)
      .Field("PanelMarcador", &PartidoGUI::PanelMarcador)
      .Field("PanelJugadasTiempo", &PartidoGUI::PanelJugadasTiempo)
      .Field("PanelPostPartido", &PartidoGUI::PanelPostPartido)
      .Field("PanelRanking", &PartidoGUI::PanelRanking)
      .Field("PanelInfoPartidos", &PartidoGUI::PanelInfoPartidos)
      .Field("PanelJugadas", &PartidoGUI::PanelJugadas)
      .Field("PanelTiempo", &PartidoGUI::PanelTiempo)
      .Field("PanelJugadores", &PartidoGUI::PanelJugadores)
      .Field("PanelFuerzaJugador1", &PartidoGUI::PanelFuerzaJugador1)
      .Field("PanelFuerzaJugador2", &PartidoGUI::PanelFuerzaJugador2)
      .Field("PanelTienda", &PartidoGUI::PanelTienda)
      .Field("PanelMensajeRival", &PartidoGUI::PanelMensajeRival)
      .Field("PanelTutorialWeak", &PartidoGUI::PanelTutorialWeak)
      .Field("PanelTutoCompraBota", &PartidoGUI::PanelTutoCompraBota)
      .Field("EnergiaBar", &PartidoGUI::EnergiaBar)
      .Field("SpriteVelocidad", &PartidoGUI::SpriteVelocidad)
      .Field("SpriteBanderaLocal", &PartidoGUI::SpriteBanderaLocal)
      .Field("SpriteBanderaVisitante", &PartidoGUI::SpriteBanderaVisitante)
      .Field("LabelEquipoLocal", &PartidoGUI::LabelEquipoLocal)
      .Field("LabelEquipoVis", &PartidoGUI::LabelEquipoVis)
      .Field("LabelMarcadorLocal", &PartidoGUI::LabelMarcadorLocal)
      .Field("LabelMarcadorVis", &PartidoGUI::LabelMarcadorVis)
      .Field("LabelTiempo", &PartidoGUI::LabelTiempo)
      .Field("LabelCompeticion", &PartidoGUI::LabelCompeticion)
      .Field("SpriteEsfuerzo1", &PartidoGUI::SpriteEsfuerzo1)
      .Field("ButtonContinuar", &PartidoGUI::ButtonContinuar)
      .Field("RayoEsfuerzo", &PartidoGUI::RayoEsfuerzo)
      .Field("Managers", &PartidoGUI::Managers)
      .Field("SoundManager", &PartidoGUI::SoundManager)
      .Field("PrefabJugada", &PartidoGUI::PrefabJugada)
      .Field("Parent", &PartidoGUI::Parent)
      .Field("oBar", &PartidoGUI::oBar);
}
