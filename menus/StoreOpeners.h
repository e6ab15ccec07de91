#pragma once
// What the not-enough-coins pop-up asks of the menu shell, which takes the player to the shop. The
// casino, which sits above the menus, is reached through CasinoGames.

// The menu shell's tab switch to the shop, StoreMenuView, is a role of foundation/StoreRoles.h, so
// the career's widgets reach it too.
#include "foundation/StoreRoles.h"
