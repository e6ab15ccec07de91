#pragma once
// The not-enough-coins pop-up on the pop-up root: a panel shown by LaunchPopUp.

#include "foundation/PlayerRoles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class PopUpContextualGUI : public NotEnoughCoinsView {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<PopUpContextualGUI>& type);

  platform::Handle<platform::GameObject> oPanel;  // set in the scene

  void LaunchPopUp() override;
  bool IsShown() const;
};
