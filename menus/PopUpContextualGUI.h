#pragma once
// The not-enough-coins pop-up on the pop-up root: a panel shown by LaunchPopUp.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class PopUpContextualGUI : public platform::Component {
 public:
  platform::Handle<platform::GameObject> oPanel;  // set in the scene

  void LaunchPopUp();
  bool IsShown() const;
};
