#pragma once
// The home screen. Only the reload other parts call exists so far: it shows the energy.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/UILabel.h"

class HomeGUI : public platform::Component {
 public:
  // The next reload animates the bars from their old values.
  bool bAnimations = false;
  platform::Handle<platform::UILabel> Label_Energia;  // set in the scene

  void LoadData();
};
