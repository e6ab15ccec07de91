#pragma once
// The career menu's shell on the main anchor: the bottom tab bar and the only switcher of the 17
// main panels. A switch reloads the screens it leads to, then, unless a slide-in still runs,
// marks the tab's panels, switches every other panel off at once and slides the marked ones in
// from the side on physics steps. Every marked panel ends exactly at its place when the slide-in
// ends (the floating inventory at its rest beside the social screen, the others at the origin).

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "foundation/MenuShellRoles.h"
#include "menus/TopEnergyLevelGUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class CasinoGames;
class Calendario;
class EntrenamientoGUI;
class HomeGUI;
class InventaryFloatGUI;
class LogrosGUI;
class OfertasGUI;
class PartidoGUI;
class PlayerMNG;
class PrePartido;
class RelacionesGUI;
class RewardsGUI;
class TopMenuGUI;

class MenuGUI : public MenuShellView {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<MenuGUI>& type);

  // Indices of Paneles.
  enum Panel {
    kHome,
    kEntre,
    kRela,
    kMenu,
    kTopMenu,
    kTopEnergyLevel,
    kTienda,
    kClasificacion,
    kJugar,
    kInventaryFloat,
    kPartido,
    kPostPartido,
    kCopas,
    kTopOfertas,
    kLogrosPendientes,
    kRegalos,
    kEventoEspecial,
    kPaneles
  };
  static constexpr const char* kTag = "AnchorNormal";
  static constexpr float kFinContador = 1000.0f;
  static constexpr platform::Vector3 kInventarioSocial{195.1f, 33.4f, 0.0f};
  static constexpr platform::Vector3 kTopEnergyLevelFuera{0.0f, 230.0f, 0.0f};
  static constexpr platform::Color kColorSelected{74.0f / 255.0f, 206.0f / 255.0f, 208.0f / 255.0f, 1.0f};
  static constexpr platform::Color kColorUnselected{186.0f / 255.0f, 189.0f / 255.0f, 195.0f / 255.0f, 1.0f};

  // Set in the scene, in the order of Panel.
  std::vector<platform::Handle<platform::GameObject>> Paneles;
  // Scene names of panels 0 to 15, read at start.
  std::string panelHome, panelEntre, panelRela, panelMenu, panelTopMenu, panelTopEnergyLevel, panelTienda,
      panelClasificacion, panelJugar, panelInventaryFloat, panelPartido, panelPostPartido, panelCopas,
      panelTopOfertas, panelLogrosPendientes, panelRegalos;
  // Panel to shown-after-this-switch, in index order.
  std::vector<std::pair<platform::Handle<platform::GameObject>, bool>> dPanelesActivos;

  int PanelActual = 0;  // tab order: cups -1, home 0, training 1, social 2, ranking 3, store 4
  int UltimoPanel = 0;  // tab order of the last finished slide-in
  platform::Vector3 PanelScrollPos{2500.0f, 0.0f, 0.0f};
  bool bFadeIn = false;
  bool bFadeOut = false;  // no operation sets it, so no slide-out is built
  float iContador = 0.0f;
  float animSpeed = 15.0f;
  bool bCompra = false;  // the pre-match shopping invitation sent the player to the store

  // The tab bar, set in the scene.
  platform::Handle<platform::GameObject> Home, Skills, Social, Ranking, Store;
  platform::Handle<platform::GameObject> HomeHover, SkillsHover, SocialHover, RankingHover, StoreHover;
  platform::Handle<platform::GameObject> Play;
  platform::Color colorSelected = kColorSelected;
  platform::Color colorUnselected = kColorUnselected;
  platform::Color colorUnselectedLabel = platform::Color::White();

  platform::Handle<platform::GameObject> AnchorPopUps;
  std::string OnlineRankingPopUp = "Widgets/OnlineRankingPopUp";  // the leaderboard's template
  platform::Handle<RewardsGUI> oRegalos;
  platform::Handle<OfertasGUI> ofertasGUI;
  platform::Handle<platform::GameObject> Managers;

  void OnHomeClick() override;
  void OnEntreClick();
  void OnSocialClick();
  void OnRankingClick();
  void OnStoreClick() override;
  void OnCopasClick();
  void OnPlayClick();
  void OnOnlineRankingClick() override;
  void ShowSpecialEventPanel();
  void HideSpecialEventPanel();
  void VerificarCompra();
  void resetPanelState();
  void DesactivarPaneles();
  void DisableHoverSprites();
  void ResetButtonColors();

  // The panels marked by the last switch, for tests and tools.
  bool Marcado(Panel panel) const;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  // The five tabs, in tab order (home 0 ... store 4).
  struct Tab {
    platform::Handle<platform::GameObject> MenuGUI::*button;
    platform::Handle<platform::GameObject> MenuGUI::*hover;
    const char* icon;
    const char* label;
  };
  static const std::array<Tab, 5>& Tabs();

  // Steps 3 to 6 of a switch: location, entry side, the top energy bar, the marks.
  void Preparar(TopEnergyLevelGUI::Locations location, int orden, Panel target, bool placeTopEnergy);
  void Marcar(Panel panel);
  // Step 8: the tab's look; -1 leaves every tab unselected.
  void Seleccionar(int orden);
  bool Activo(Panel panel) const;
  bool Transicion() const { return bFadeIn || bFadeOut; }
  platform::GameObject* PanelAt(Panel panel) const;
  void PlaceInventoryAt(Panel screen);
  platform::GameObject* PanelChild(Panel panel, const char* path) const;
  void PlayCollider(bool enabled);
  // Where a marked panel comes to rest.
  platform::Vector3 Destino(const platform::GameObject& panel) const;
  void FinSlideIn();
  void RegalosHide();
  void CheckOnline();

  platform::Handle<HomeGUI> home_;
  platform::Handle<TopMenuGUI> topMenu_;
  platform::Handle<TopEnergyLevelGUI> topEnergy_;
  platform::Handle<EntrenamientoGUI> entrenamiento_;
  platform::Handle<InventaryFloatGUI> inventario_;
  platform::Handle<RelacionesGUI> relaciones_;
  platform::Handle<PartidoGUI> partido_;
  platform::Handle<LogrosGUI> logros_;
  platform::Handle<CasinoGames> casino_;
  platform::Handle<PrePartido> prePartido_;
  platform::Handle<PlayerMNG> player_;
  platform::Handle<platform::GameObject> background_;  // "BackgroundSpriteTest"
};
