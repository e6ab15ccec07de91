/*
 * Finds the menu's screens and managers at wake, records the panels at start, then serves the tab
 * clicks. A switch has a strict order: Preparar places the entering panel and clears the marks,
 * Marcar sets the new ones, DesactivarPaneles applies them and raises bFadeIn, and Seleccionar
 * repaints the tabs. OnPhysicsStep then moves the marked panels until FinSlideIn lowers bFadeIn.
 * While that flag is up, Transicion makes the click handlers skip their switch, though they still
 * reload data and run their closing calls. Marks and panels share one index, that of Panel.
 */
#include "menus/MenuGUI.h"

#include "career/EntrenamientoGUI.h"
#include "career/InventaryFloatGUI.h"
#include "career/RelacionesGUI.h"
#include "foundation/InternetTimeMNG.h"
#include "foundation/ManagerStartOrder.h"
#include "foundation/PlayerMNG.h"
#include "match/PartidoGUI.h"
#include "match/PrePartido.h"
#include "menus/CasinoGames.h"
#include "menus/HomeGUI.h"
#include "menus/TopMenuGUI.h"
#include "online/OnlineRankingGUI.h"
#include "online/PlayFabManager.h"
#include "online/PodiumGUI.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Tween.h"
#include "platform/ui/TweenKinds.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIHitBox.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "season/Calendario.h"
#include "season/LogrosGUI.h"
#include "shop/BrivantaAdMNG.h"
#include "shop/OfertasGUI.h"
#include "shop/OfertasMNG.h"
#include "shop/OnlineAdMNG.h"
#include "shop/RewardsGUI.h"

using Locations = TopEnergyLevelGUI::Locations;

namespace {

// Only the presence of this key is tested here, not its value.
constexpr const char* kEquipoSeleccionado = "EquipoSeleccionado";

// Null when Managers is not set or does not carry the component, so every caller tests the result
// before use.
template <class T>
T* OnManagers(const platform::Handle<platform::GameObject>& managers) {
  return managers ? managers->GetComponent<T>() : nullptr;
}

// An object without a UIPanel of its own is left as it is.
void SetAlpha(platform::GameObject& object, float alpha) {
  if (auto* panel = object.GetComponent<platform::UIPanel>()) panel->Alpha(alpha);
}

}  // namespace

// The row number is the tab order that Seleccionar receives, so moving a row would light the wrong
// tab. The rows hold member pointers, not objects, so one shared table can be read through this.
const std::array<MenuGUI::Tab, 5>& MenuGUI::Tabs() {
  static const std::array<Tab, 5> tabs = {{
      {&MenuGUI::Home, &MenuGUI::HomeHover, "SpriteHome", "Label_Home"},
      {&MenuGUI::Skills, &MenuGUI::SkillsHover, "SpriteSkills", "Label_Skills"},
      {&MenuGUI::Social, &MenuGUI::SocialHover, "SpriteSocial", "Label_SocialLife"},
      {&MenuGUI::Ranking, &MenuGUI::RankingHover, "SpriteRanking", "Label_Ranking"},
      {&MenuGUI::Store, &MenuGUI::StoreHover, "SpriteStore", "Label_Store"},
  }};
  return tabs;
}

void MenuGUI::OnWake() {
  platform::GameObject& self = GetGameObject();
  self.Tag(kTag);
  // The start reads the calendar and the player record, so it waits for the managers.
  StartOrder(brivantix::ManagerStartOrder::FirstPlayTime);
  home_ = self.GetComponentInChildren<HomeGUI>(true);
  topMenu_ = self.GetComponentInChildren<TopMenuGUI>(true);
  topEnergy_ = self.GetComponentInChildren<TopEnergyLevelGUI>(true);
  entrenamiento_ = self.GetComponentInChildren<EntrenamientoGUI>(true);
  inventario_ = self.GetComponentInChildren<InventaryFloatGUI>(true);
  relaciones_ = self.GetComponentInChildren<RelacionesGUI>(true);
  partido_ = self.GetComponentInChildren<PartidoGUI>(true);
  logros_ = self.GetComponentInChildren<LogrosGUI>(true);
  casino_ = self.GetComponentInChildren<CasinoGames>(true);
  // A reference already set by the prefab wins; the search only fills a gap.
  if (!oRegalos) oRegalos = self.GetComponentInChildren<RewardsGUI>(true);
  if (!ofertasGUI) ofertasGUI = self.GetComponentInChildren<OfertasGUI>(true);
  prePartido_ = OnManagers<PrePartido>(Managers);
  player_ = OnManagers<PlayerMNG>(Managers);
  background_ = self.FindChild("BackgroundSpriteTest", true);
  // A wrong count is logged and the menu goes on. PanelAt, Marcar and Marcado check the index
  // against the real size, so a short list leaves its last panels out instead of being read past
  // its end.
  if (Paneles.size() != kPaneles) platform::LogError("MenuGUI: the scene does not give the 17 main panels");
  if (!home_ || !topMenu_ || !topEnergy_)
    platform::LogError("MenuGUI: a top bar or the home screen is missing");
  // The tab bar's buttons call the tabs; the scene names only the objects.
  const std::pair<platform::Handle<platform::GameObject> MenuGUI::*, void (MenuGUI::*)()> bindings[] = {
      {&MenuGUI::Home, &MenuGUI::OnHomeClick},     {&MenuGUI::Skills, &MenuGUI::OnEntreClick},
      {&MenuGUI::Social, &MenuGUI::OnSocialClick}, {&MenuGUI::Ranking, &MenuGUI::OnRankingClick},
      {&MenuGUI::Store, &MenuGUI::OnStoreClick},
  };
  // A button that is not set, or has no UIButton, is passed over and the other tabs still get
  // their action.
  for (const auto& [button, call] : bindings) {
    auto* widget = (this->*button) ? (this->*button)->GetComponent<platform::UIButton>() : nullptr;
    // The action outlives this loop and its table, so the member pointer is copied into the lambda
    // instead of being held by reference.
    if (widget) widget->AddAction(*this, [this, call = call] { (this->*call)(); });
  }
}

void MenuGUI::OnStart() {
  auto& prefs = platform::Preferences::Current();
  if (!prefs.HasKey(kEquipoSeleccionado)) prefs.SetString("TieneEquipo", "true");
  // Must follow the order of Panel, since entry i receives the name of panel i. The loop stops
  // before kEventoEspecial, index 16, which has no name field; the 16 entries match indices 0 to
  // 15.
  std::string* names[] = {
      &panelHome,           &panelEntre,       &panelRela,          &panelMenu,       &panelTopMenu,
      &panelTopEnergyLevel, &panelTienda,      &panelClasificacion, &panelJugar,      &panelInventaryFloat,
      &panelPartido,        &panelPostPartido, &panelCopas,         &panelTopOfertas, &panelLogrosPendientes,
      &panelRegalos};
  for (int i = 0; i < kEventoEspecial; ++i) {
    if (platform::GameObject* panel = PanelAt(static_cast<Panel>(i))) *names[i] = panel->Name();
  }
  Seleccionar(0);
  dPanelesActivos.clear();
  // Filled in the order of Paneles, so that a Panel value indexes both lists. Before this runs the
  // list is empty, and Marcar and DesactivarPaneles have no effect.
  for (const auto& panel : Paneles) dPanelesActivos.emplace_back(panel, false);
  const Calendario* calendario = Calendario::Instance();
  // The event panel and the online check need three matchdays in the calendar and a chosen team: a
  // total of 2 skips both, 3 lets them through. Sunday matters to the event panel alone.
  if (calendario && calendario->JornadasTotales() >= 3 && prefs.HasKey(kEquipoSeleccionado)) {
    if (const auto* tiempo = OnManagers<InternetTimeMNG>(Managers); tiempo && tiempo->IsSunday()) {
      ShowSpecialEventPanel();
    }
    CheckOnline();
  }
  if (auto* ad = OnManagers<BrivantaAdMNG>(Managers)) ad->EvaluateStart();
}

// With a connection the podium event is checked right away. Without one this only starts a login
// with the player's name and team, and the podium is not checked in this call.
void MenuGUI::CheckOnline() {
  PlayFabManager* client = OnManagers<PlayFabManager>(Managers);
  if (!client) return;
  if (client->Connected()) {
    PodiumGUI::CheckPodiumEvent();
  } else if (player_) {
    client->Login(player_->getName(), player_->getEquipo());
  }
}

// ---- The switching recipe ----

void MenuGUI::Preparar(Locations location, int orden, Panel target, bool placeTopEnergy) {
  // Runs before Marcar and DesactivarPaneles: it clears the marks, and it has to see which panels
  // are still on from the previous screen.
  if (topEnergy_) topEnergy_->SetCurrentLocation(location);
  PanelActual = orden;
  if (platform::GameObject* panel = PanelAt(target)) {
    // The entry side follows the tab order. From home (0) to store (4), 0 < 4 puts the panel at x
    // = 2500 with the default offset; from store back to training (1) it starts at -2500. An equal
    // order also enters from the negative side.
    panel->GetTransform().LocalPosition(UltimoPanel < PanelActual ? PanelScrollPos : -PanelScrollPos);
  }
  if (platform::GameObject* bar = PanelAt(kTopEnergyLevel); bar && placeTopEnergy) {
    // A bar that is already showing stays at the origin while the screens change. A hidden one
    // starts 230 units up, so it slides down into view.
    bar->GetTransform().LocalPosition(bar->ActiveSelf() ? platform::Vector3::Zero() : kTopEnergyLevelFuera);
  }
  resetPanelState();
}

void MenuGUI::Marcar(Panel panel) {
  if (panel < static_cast<int>(dPanelesActivos.size())) dPanelesActivos[panel].second = true;
}

// The data is reloaded even when home is already showing or a slide-in is running; only the switch
// itself depends on those two.
void MenuGUI::OnHomeClick() {
  if (home_) home_->LoadData();
  if (topMenu_) topMenu_->LoadData();
  if (!Activo(kHome) && !Transicion()) {
    Preparar(Locations::Home, 0, kHome, false);
    for (Panel panel : {kHome, kMenu, kTopMenu, kRegalos}) Marcar(panel);
    if (auto* ofertas = OnManagers<OfertasMNG>(Managers)) {
      ofertas->RestaurarOfertasVisibles(false);
      ofertas->ActivarOfertasJornadaActual(false);
    }
    // Asked after the two calls on the offers manager, so the answer reflects the state they leave
    // behind.
    if (ofertasGUI && ofertasGUI->OfertaActiva()) Marcar(kTopOfertas);
    DesactivarPaneles();
    Seleccionar(0);
    if (oRegalos) oRegalos->StartPanel();
  }
  VerificarCompra();
  if (logros_) logros_->VerLogrosExclamacion();
  if (auto* ad = OnManagers<BrivantaAdMNG>(Managers)) {
    // Without a calendar the ad manager is given 0 matchdays.
    const Calendario* calendario = Calendario::Instance();
    ad->Evaluate(calendario ? calendario->JornadasTotales() : 0);
  }
}

void MenuGUI::OnEntreClick() {
  if (entrenamiento_) entrenamiento_->LoadData();
  if (inventario_) inventario_->LoadData();
  // With a training type still open, a click on the tab that is already showing runs the switch
  // again, and ResetPaneles is called on the training screen. Here UltimoPanel and PanelActual are
  // both 1, so the screen enters from the negative side.
  const bool nivelAbierto = entrenamiento_ && !entrenamiento_->sTipoEntrenamiento.empty();
  if ((!Activo(kEntre) || nivelAbierto) && !Transicion()) {
    Preparar(Locations::Training, 1, kEntre, true);
    for (Panel panel : {kEntre, kMenu, kTopMenu, kTopEnergyLevel, kInventaryFloat}) Marcar(panel);
    if (entrenamiento_) entrenamiento_->ResetPaneles();
    if (platform::GameObject* atras = PanelChild(kEntre, "Atras")) {
      if (auto* area = atras->GetComponent<platform::UIHitBox>()) area->Enabled(false);
      if (auto* tween = atras->GetComponent<platform::TweenPosition>()) tween->PlayReverse();
    }
    // Has to come after Preparar, because it copies the entry position given there to the training
    // screen.
    PlaceInventoryAt(kEntre);
    DesactivarPaneles();
    Seleccionar(1);
    VerificarCompra();
    RegalosHide();
  }
  if (auto* ad = OnManagers<OnlineAdMNG>(Managers)) ad->RequestAd("AFTERTRAINING");
}

// The floating inventory, at its normal scale, starts where the screen it comes with starts.
void MenuGUI::PlaceInventoryAt(Panel screen) {
  platform::GameObject* inventario = PanelAt(kInventaryFloat);
  const platform::GameObject* start = PanelAt(screen);
  if (!inventario) return;
  inventario->GetTransform().LocalScale(platform::Vector3::One());
  if (start) inventario->GetTransform().LocalPosition(start->GetTransform().LocalPosition());
}

void MenuGUI::OnSocialClick() {
  if (relaciones_) relaciones_->LoadData();
  if (inventario_) inventario_->LoadData();
  if (!Activo(kRela) && !Transicion()) {
    Preparar(Locations::Social, 2, kRela, true);
    for (Panel panel : {kRela, kMenu, kTopMenu, kTopEnergyLevel, kInventaryFloat}) Marcar(panel);
    // The inventory starts with the social screen but ends elsewhere: Destino sends it to
    // kInventarioSocial while PanelActual is 2.
    PlaceInventoryAt(kRela);
    DesactivarPaneles();
    Seleccionar(2);
  }
  RegalosHide();
  VerificarCompra();
}

void MenuGUI::OnRankingClick() {
  if (!Activo(kClasificacion) && !Transicion()) {
    if (platform::GameObject* ranking = PanelAt(kClasificacion)) {
      for (const char* path : {"Tab1_Ranking/3FondoSelect", "2TabsFondo"}) {
        if (platform::GameObject* part = ranking->FindChild(path, true)) part->SetActive(true);
      }
      ranking->GetTransform().LocalPosition(platform::Vector3::Zero());
      ranking->GetTransform().LocalScale(platform::Vector3::One());
    }
    Preparar(Locations::Stats, 3, kClasificacion, true);
    for (Panel panel : {kClasificacion, kMenu, kTopMenu, kTopEnergyLevel}) Marcar(panel);
    DesactivarPaneles();
    Seleccionar(3);
  }
  RegalosHide();
  VerificarCompra();
}

void MenuGUI::OnStoreClick() {
  if (platform::GameObject* monedas = PanelChild(kTienda, "Panel_Monedas")) monedas->SetActive(false);
  // This branch goes round Preparar and the marks, so PanelActual and the selected tab do not
  // change and no slide-in starts. The close button and backdrop are shown here, and hidden again
  // when the store opens as a normal screen.
  if (casino_ && casino_->JuegoActivo()) {
    // Over a casino game the store is a pop-up: the game and the tab bar stay as they are.
    if (topEnergy_) topEnergy_->SetCurrentLocation(Locations::Store);
    if (platform::GameObject* tienda = PanelAt(kTienda)) tienda->SetActive(true);
    for (const char* path : {"Sprite_X", "PopUpBack"}) {
      if (platform::GameObject* part = PanelChild(kTienda, path)) part->SetActive(true);
    }
  } else {
    for (const char* path : {"Sprite_X", "PopUpBack"}) {
      if (platform::GameObject* part = PanelChild(kTienda, path)) part->SetActive(false);
    }
    if (!Activo(kTienda) && !Transicion()) {
      Preparar(Locations::Store, 4, kTienda, true);
      for (Panel panel : {kTienda, kMenu, kTopMenu, kTopEnergyLevel}) Marcar(panel);
      DesactivarPaneles();
      Seleccionar(4);
    }
  }
  RegalosHide();
}

void MenuGUI::OnCopasClick() {
  if (player_) player_->LoadData();
  if (!Activo(kCopas) && !Transicion()) {
    // Cups has no tab. Its order of -1 is below that of every tab, so it enters from the negative
    // side, and Seleccionar(-1) leaves the whole bar unselected.
    Preparar(Locations::Stats, -1, kCopas, true);
    for (Panel panel : {kCopas, kMenu, kTopMenu, kTopEnergyLevel}) Marcar(panel);
    DesactivarPaneles();
    Seleccionar(-1);
  }
  RegalosHide();
  VerificarCompra();
}

void MenuGUI::OnPlayClick() {
  if (inventario_) inventario_->LoadData();
  if (partido_) partido_->LoadData();
  // Switches everything off without marking a panel, so bFadeIn stays false and no slide-in
  // follows. During a slide-in this is skipped, since the marked panels are still being moved.
  if (!Transicion()) {
    resetPanelState();
    for (const auto& [panel, marked] : dPanelesActivos) {
      if (panel) panel->SetActive(false);
    }
    DisableHoverSprites();
    ResetButtonColors();
  }
  RegalosHide();
  VerificarCompra();
  if (auto* ad = OnManagers<OnlineAdMNG>(Managers)) ad->RequestAd("BEFOREMATCH");
}

void MenuGUI::OnOnlineRankingClick() {
  // A registered leaderboard blocks a second one, so repeated clicks do not stack pop-ups. Without
  // an anchor there is nowhere to put it.
  if (OnlineRankingGUI::Instance() || !AnchorPopUps) return;
  platform::GameObject* popUp =
      platform::Resources::Current().Instantiate(OnlineRankingPopUp, AnchorPopUps.Get());
  auto* leaderboard = popUp ? popUp->GetComponent<OnlineRankingGUI>() : nullptr;
  if (!leaderboard) {
    platform::LogError("MenuGUI: the leaderboard template has no OnlineRankingGUI");
    return;
  }
  // Registered only once the component is found; the notification on the top bar is cleared after
  // that, so a failed opening keeps it.
  OnlineRankingGUI::Instance(*leaderboard);
  if (topMenu_) topMenu_->ShowRankingNotification(false);
}

void MenuGUI::ShowSpecialEventPanel() {
  // The panel is shown outside the marks. No tab marks it, so the next switch turns it off along
  // with the other unmarked panels.
  if (platform::GameObject* panel = PanelAt(kEventoEspecial)) panel->SetActive(true);
}

void MenuGUI::HideSpecialEventPanel() {
  if (platform::GameObject* panel = PanelAt(kEventoEspecial)) panel->SetActive(false);
}

// Settles a pending shopping invitation once the player moves on. OnStoreClick does not call it,
// so the flag survives the visit to the store itself.
void MenuGUI::VerificarCompra() {
  if (!bCompra) return;
  // Lowered before the calls below, so that one leading back here finds nothing pending.
  bCompra = false;
  if (prePartido_) prePartido_->SalirSinComprar(false);
  if (home_) {
    home_->bAnimations = true;
    home_->LoadData();
    home_->OnNextStatsClick();
  }
}

void MenuGUI::resetPanelState() {
  for (auto& entry : dPanelesActivos) entry.second = false;
}

void MenuGUI::DesactivarPaneles() {
  // Tested once, before the loop raises bFadeIn. Inside the loop it would stop after the first
  // marked panel and leave the rest unswitched.
  if (Transicion()) return;
  for (const auto& [panel, marked] : dPanelesActivos) {
    if (!panel) continue;
    SetAlpha(*panel, 1.0f);
    panel->SetActive(marked);
    // One existing marked panel is enough to start the slide-in. With none, the flag stays down
    // and further clicks are accepted at once.
    if (marked) bFadeIn = true;
  }
}

void MenuGUI::DisableHoverSprites() {
  for (const Tab& tab : Tabs()) {
    if (const auto& hover = this->*tab.hover) hover->SetActive(false);
  }
}

// Icons and texts have separate unselected colors, while Seleccionar gives both the same selected
// one.
void MenuGUI::ResetButtonColors() {
  for (const Tab& tab : Tabs()) {
    const auto& button = this->*tab.button;
    if (!button) continue;
    if (auto* icon = button->FindChild(tab.icon, true)) {
      if (auto* sprite = icon->GetComponent<platform::UISprite>()) sprite->Tint(colorUnselected);
    }
    if (auto* text = button->FindChild(tab.label, true)) {
      if (auto* label = text->GetComponent<platform::UILabel>()) label->Tint(colorUnselectedLabel);
    }
  }
}

// Clears the whole bar first, so the previous tab needs no record of its own. Orders outside 0 to
// 4 stop after that clearing.
void MenuGUI::Seleccionar(int orden) {
  DisableHoverSprites();
  ResetButtonColors();
  if (orden < 0 || orden >= static_cast<int>(Tabs().size())) return;
  const Tab& tab = Tabs()[static_cast<std::size_t>(orden)];
  if (const auto& hover = this->*tab.hover) hover->SetActive(true);
  const auto& button = this->*tab.button;
  if (!button) return;
  if (auto* icon = button->FindChild(tab.icon, true)) {
    if (auto* sprite = icon->GetComponent<platform::UISprite>()) sprite->Tint(colorSelected);
  }
  if (auto* text = button->FindChild(tab.label, true)) {
    if (auto* label = text->GetComponent<platform::UILabel>()) label->Tint(colorSelected);
  }
}

// ---- The slide-in ----

void MenuGUI::OnPhysicsStep() {
  // Outside a slide-in the step does nothing, so a panel moved by other code keeps its place.
  if (!bFadeIn) return;
  // Play cannot be pressed while panels move; FinSlideIn gives its hit box back.
  PlayCollider(false);
  // The share of the remaining distance covered in one step. A step of 0.02 s at speed 15 gives
  // 0.3; the clamp keeps a large speed from overshooting. animSpeed must stay above 0, or the
  // counter never rises and the slide-in never ends.
  const float f = platform::math::Clamp01(platform::Time::FixedStep() * animSpeed);
  // Aims at 1001 because each step covers only part of the gap: aimed at 1000, the counter would
  // close in on the limit without passing it. With a share of 0.3 it passes 1000 on step 20, when
  // a panel that started at 2500 is about 2 units from its place.
  iContador += (kFinContador + 1.0f - iContador) * f;
  for (const auto& [panel, marked] : dPanelesActivos) {
    if (!marked || !panel) continue;
    if (panel->Name() == panelTopEnergyLevel) SetAlpha(*panel, 1.0f);
    platform::Transform& place = panel->GetTransform();
    place.LocalPosition(platform::Vector3::LerpUnclamped(place.LocalPosition(), Destino(*panel), f));
    // The background travels with panels bound for the origin. The inventory's place beside the
    // social screen is excluded, or it would pull the background aside.
    if (background_ && Destino(*panel) == platform::Vector3::Zero()) {
      background_->GetTransform().LocalPosition(place.LocalPosition());
    }
  }
  if (iContador > kFinContador) FinSlideIn();
}

// Every marked panel lands exactly in place, not only the first one visited.
void MenuGUI::FinSlideIn() {
  // Closes the small distance the easing leaves, about 2 units in the example of step 20.
  for (const auto& [panel, marked] : dPanelesActivos) {
    if (!marked || !panel) continue;
    SetAlpha(*panel, 1.0f);
    panel->GetTransform().LocalPosition(Destino(*panel));
  }
  bFadeIn = false;
  // Left above 1000, the counter would end the next slide-in on its first step.
  iContador = 0.0f;
  // Updated only here, so the next Preparar compares its order with the screen that really
  // arrived.
  UltimoPanel = PanelActual;
  PlayCollider(true);
}

// Returns exact constants, which is why OnPhysicsStep can compare the result with zero directly.
// The inventory is recognised by the name OnStart read from its panel.
platform::Vector3 MenuGUI::Destino(const platform::GameObject& panel) const {
  if (PanelActual == 2 && panel.Name() == panelInventaryFloat) return kInventarioSocial;
  return platform::Vector3::Zero();
}

void MenuGUI::PlayCollider(bool enabled) {
  if (!Play) return;
  if (auto* area = Play->GetComponentInChildren<platform::UIHitBox>(true)) area->Enabled(enabled);
}

// ---- Lookups ----

bool MenuGUI::Marcado(Panel panel) const {
  // The marks stay after the slide-in and last until the next resetPanelState. An index outside
  // the list reads as not marked.
  return panel < static_cast<int>(dPanelesActivos.size()) && dPanelesActivos[panel].second;
}

bool MenuGUI::Activo(Panel panel) const {
  const platform::GameObject* object = PanelAt(panel);
  return object && object->ActiveSelf();
}

// Null for an index past the end or an empty entry; the callers treat both as a panel that is not
// there.
platform::GameObject* MenuGUI::PanelAt(Panel panel) const {
  return panel < static_cast<int>(Paneles.size()) ? Paneles[panel].Get() : nullptr;
}

platform::GameObject* MenuGUI::PanelChild(Panel panel, const char* path) const {
  const platform::GameObject* object = PanelAt(panel);
  return object ? object->FindChild(path, true) : nullptr;
}

void MenuGUI::RegalosHide() {
  if (oRegalos) oRegalos->HidePanel();
}

void MenuGUI::Describe(platform::ComponentType<MenuGUI>& type) {
  // Lists only what the prefab supplies. The screens, managers and background found in OnWake, and
  // the names and marks built in OnStart, are left out because they are filled at run time.
  type.Field("Paneles", &MenuGUI::Paneles)
      .Field("PanelScrollPos", &MenuGUI::PanelScrollPos)
      .Field("animSpeed", &MenuGUI::animSpeed)
      .Field("Home", &MenuGUI::Home)
      .Field("Skills", &MenuGUI::Skills)
      .Field("Social", &MenuGUI::Social)
      .Field("Ranking", &MenuGUI::Ranking)
      .Field("Store", &MenuGUI::Store)
      .Field("HomeHover", &MenuGUI::HomeHover)
      .Field("SkillsHover", &MenuGUI::SkillsHover)
      .Field("SocialHover", &MenuGUI::SocialHover)
      .Field("RankingHover", &MenuGUI::RankingHover)
      .Field("StoreHover", &MenuGUI::StoreHover)
      .Field("Play", &MenuGUI::Play)
      .Field("colorSelected", &MenuGUI::colorSelected)
      .Field("colorUnselected", &MenuGUI::colorUnselected)
      .Field("colorUnselectedLabel", &MenuGUI::colorUnselectedLabel)
      .Field("AnchorPopUps", &MenuGUI::AnchorPopUps)
      .Field("OnlineRankingPopUp", &MenuGUI::OnlineRankingPopUp)
      .Asset(platform::AssetKind::Prefab)
      .Field("oRegalos", &MenuGUI::oRegalos)
      .Field("ofertasGUI", &MenuGUI::ofertasGUI)
      .Field("Managers", &MenuGUI::Managers);
}
