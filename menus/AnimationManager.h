#pragma once
// The menu's attention cues: pulsing shop buttons, low-relation highlights and the tab badges.
// It keeps no state: every refresh recomputes the cues. The cue sprites are set in the scene by the
// screens that own them; until those screens place them, a refresh has nothing to touch.

#include "career/AttentionCues.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/UISprite.h"

class SuperManager;

class AnimationManager : public AttentionCues {
 public:
  static constexpr const char* kShopCueSprite = "ibtn_Shop_pressed";
  static constexpr float kRelacionBaja = 40.0f;

  // Shop cues, each with a scale tween: home drink slots, home equipment slots, floating inventory.
  platform::Handle<platform::UISprite> spriteLata1, spriteLata2, spriteLata3;
  platform::Handle<platform::UISprite> spriteBotas, spriteEspi, spriteGym;
  platform::Handle<platform::UISprite> spriteLata1Inv, spriteLata2Inv, spriteLata3Inv;
  platform::Handle<platform::UISprite> spriteLata1_highlight, spriteLata2_highlight, spriteLata3_highlight;
  platform::Handle<platform::UISprite> spriteEntrenador_highlight, spriteEquipo_highlight,
      spriteFans_highlight;
  platform::Handle<platform::GameObject> MenuEntreNotification;  // training tab badge
  platform::Handle<platform::GameObject> MenuRelNotification;    // social tab badge
  platform::Handle<platform::GameObject> PanelMenu;              // the tab bar

  void LoadData() override { UpdateWidgets(); }
  void UpdateWidgets();

 protected:
  void OnWake() override;
  void OnStart() override { LoadData(); }

 private:
  platform::Handle<SuperManager> superManager_;
};
