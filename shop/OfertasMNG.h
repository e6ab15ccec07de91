#pragma once
// The timed offers. Both checks do nothing while the store has no registered products, which is
// always the case until the platform store is linked, so only that guard exists so far.

#include "platform/core/Component.h"

class OfertasMNG : public platform::Component {
 public:
  bool ProductosRegistrados() const { return false; }

  // Arms the offer due at the current matchday.
  void ActivarOfertasJornadaActual(bool mostrarPanelOfertas) {
    if (!ProductosRegistrados()) return;
    (void)mostrarPanelOfertas;
  }
  // Expires the running offer when its time is up.
  void RestaurarOfertasVisibles(bool mostrarPanelOfertas) {
    if (!ProductosRegistrados()) return;
    (void)mostrarPanelOfertas;
  }
};
