#pragma once
// What the not-enough-coins pop-up asks of the menu shell, which takes the player to the shop. The
// casino, which sits above the menus, is reached through CasinoGames.

#include "platform/core/Component.h"

// The menu shell's tab switch to the shop.
class StoreMenuView : public platform::Component {
 public:
  virtual void OnStoreClick() = 0;
};
