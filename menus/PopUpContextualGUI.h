#pragma once
// The not-enough-coins pop-up on the pop-up root. LaunchPopUp shows it over whatever screen asked
// (the casino's card games get their own OK, which opens the shop over the game) and fades it in
// on the physics steps; its OK buttons take the player to the coin packs of the shop.

#include "foundation/MenuShellRoles.h"
#include "foundation/PlayerRoles.h"
#include "menus/CasinoGames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class PostPartidoGUI;
class StoreGUI;

class PopUpContextualGUI : public NotEnoughCoinsView {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<PopUpContextualGUI>& type);

  static constexpr float kFadeSpeed = 8.0f;
  static constexpr float kOkButtonX = -26.0f;

  // Inside the pop-up.
  platform::Handle<platform::UIPanel> PanelPopup;
  platform::Handle<platform::GameObject> BotonOk, BotonCasinoOk, BotonCancel;
  platform::Handle<platform::GameObject> botonVideo;  // "button_OK_video"
  // Screens the pop-up tests or opens, set by the scene that holds them.
  platform::Handle<platform::GameObject> PanelTienda, PanelMenu, PanelBlackjack, PanelCartaAlta,
      PanelPostPartido;
  bool bFadeIn = false;

  void LaunchPopUp() override;
  void OnOKClick();
  void OnOKClickCasino();
  void OnOKClickVideo();
  void OnCancelClick();
  // Launched and not yet closed (it stays on at alpha 0 in between).
  bool IsShown() const;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  void FindScreens();
  void BindButtons();
  void DisableVideoButton();
  void ShowStoreAsPopUp();
  void Close();

  platform::Handle<platform::UISprite> botonVideo2;  // "button_OK" inside the video button
  platform::Color defaultColor, disabledColor;
  platform::Handle<MenuShellView> MenuGUI;
  platform::Handle<StoreGUI> StoreGUI_;
  platform::Handle<CasinoGames> CasinoGUI;
  platform::Handle<PostPartidoGUI> PostPartidoGUI_;
};
