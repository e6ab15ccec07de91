#pragma once
// The match screen (main panel 10). Only the reload the play button calls exists so far; the
// match's widgets come with the screen.

#include "platform/core/Component.h"

class PartidoGUI : public platform::Component {
 public:
  void LoadData() {}
};
