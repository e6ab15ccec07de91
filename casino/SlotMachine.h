#pragma once
// The slot machine of the "Slot" scene. Only its balance exists so far.

#include "foundation/PlayerRoles.h"

class SlotMachine : public CoinsMirror {
 public:
  // The coins the machine shows; the player record keeps it in step.
  int money = 0;

  void ShowCoins(int coins) override { money = coins; }
};
