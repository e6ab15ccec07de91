#pragma once
// What the menu shell asks of the casino above it: whether one of its games is on screen, so the
// store opens over the game as a pop-up instead of switching the menu away.

#include "platform/core/Component.h"

class CasinoGames : public platform::Component {
 public:
  virtual bool JuegoActivo() const = 0;
  // The store shown over a card game (the not-enough-coins pop-up's casino OK): its play buttons
  // wait behind it.
  virtual void AbrirTienda() = 0;
};
