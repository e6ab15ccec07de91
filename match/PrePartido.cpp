#include "match/PrePartido.h"

#include "career/RelacionesMNG.h"
#include "platform/core/GameObject.h"

void PrePartido::SalirSinComprar(bool compra) {
  if (!compra) Penalizar();
}

void PrePartido::SalirSinJugar(bool jugado) {
  if (!jugado) Penalizar();
}

// The relations live beside this component on the managers object.
void PrePartido::Penalizar() {
  if (auto* relaciones = GetComponent<RelacionesMNG>())
    relaciones->IncrementarRelacion(RelacionCompra, -kPenalizacion);
}
