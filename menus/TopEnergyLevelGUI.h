#pragma once
// The top bar's energy widget: AnimateEnergiaWidget glides its fill to the player's energy.

#include "foundation/PlayerRoles.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/UISprite.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class TopEnergyLevelGUI : public EnergyWidgetView {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<TopEnergyLevelGUI>& type);

  static constexpr float kGlideSeconds = 0.75f;

  // The screen shown, which picks the second gauge.
  enum class Locations { None, Home, Training, Social, Stats, Store };

  platform::Handle<platform::UISprite> Sprite_Energia;  // a filled sprite, set in the scene

  void AnimateEnergiaWidget() override;
  // Only the location is kept until the other gauges are built.
  void SetCurrentLocation(Locations newLocation) { currentLocation = newLocation; }
  Locations currentLocation = Locations::Home;

 private:
  platform::Routine Glide(float from, float to);
  platform::RoutineHandle glide_;
};
