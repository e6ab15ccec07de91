#pragma once
// The top bar's energy widget: AnimateEnergiaWidget glides its fill to the player's energy.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/UISprite.h"

class TopEnergyLevelGUI : public platform::Component {
 public:
  static constexpr float kGlideSeconds = 0.75f;

  platform::Handle<platform::UISprite> Sprite_Energia;  // a filled sprite, set in the scene

  void AnimateEnergiaWidget();

 private:
  platform::Routine Glide(float from, float to);
  platform::RoutineHandle glide_;
};
