#pragma once
// The slot machine of the "Slot" scene. Only its balance exists so far.

#include "platform/core/Component.h"

class SlotMachine : public platform::Component {
 public:
  // The coins the machine shows; the player record keeps it in step.
  int money = 0;
};
