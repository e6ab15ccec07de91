#pragma once
// The pre-match events. So far only the penalty of a declined invitation: the relation that
// invited the player loses 15 when he leaves the shop or the casino without using it.

#include <string>

#include "platform/core/Component.h"

class PrePartido : public platform::Component {
 public:
  static constexpr float kPenalizacion = 15.0f;

  std::string RelacionCompra;  // the relation that made the last invitation
  bool bCasino = false;

  // With true the player took the invitation and nothing happens.
  void SalirSinComprar(bool compra);
  void SalirSinJugar(bool jugado);

 private:
  void Penalizar();
};
