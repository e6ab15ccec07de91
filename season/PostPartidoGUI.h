#pragma once
// The results screen. Only the pending level-up flag exists so far.

#include "platform/core/Component.h"

class PostPartidoGUI : public platform::Component {
 public:
  // A level-up is waiting to be shown once the results are paid.
  bool bLanzarNivel = false;
};
