#pragma once
// The not-enough-coins pop-up on the pop-up root: a panel shown by LaunchPopUp.

#include "foundation/PlayerRoles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class PopUpContextualGUI : public NotEnoughCoinsView {
 public:
  platform::Handle<platform::GameObject> oPanel;  // set in the scene

  void LaunchPopUp() override;
  bool IsShown() const;
};
