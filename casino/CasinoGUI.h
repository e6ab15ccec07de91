#pragma once
// The casino lobby on the main anchor. Only the four game panels exist so far, for the menu's test
// of whether a game is being played, and the store cover over a card game.

#include "menus/CasinoGames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class CasinoGUI : public CasinoGames {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<CasinoGUI>& type);

  platform::Handle<platform::GameObject> oJuegoBlackjack, oCartaAlta, oSlots, oCarreraCaballos;

  // The back button and the card games' play buttons, hidden while the store covers the game.
  platform::Handle<platform::GameObject> oVolver, BotonBlackjackPlay, BotonBlackjackRebbet,
      BotonCartaAltaPlay;

  bool JuegoActivo() const override;
  void AbrirTienda() override;
  void CerrarTienda();

 private:
  void CoverGame(bool covered);
};
