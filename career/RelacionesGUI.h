#pragma once
// The social screen (main panel 2). Only the reload the tab bar calls exists so far; the bars and
// the luxury grid come with the screen.

#include "platform/core/Component.h"

class RelacionesGUI : public platform::Component {
 public:
  // The next reload glides the bars from their old values.
  bool bAnimations = false;

  void LoadData() {}
};
