#pragma once
// The results screen. Only the pending level-up flag exists so far.

#include "foundation/PlayerRoles.h"

class PostPartidoGUI : public LevelUpView {
 public:
  // A level-up is waiting to be shown once the results are paid.
  bool bLanzarNivel = false;

  void QueueLevelUp() override { bLanzarNivel = true; }
};
