/*
 * Gives the current agent's bonus percent, or 0 without one.
 */
#include "career/AgentePersonalMNG.h"

int AgentePersonalMNG::getBonusCurrentAgente() const {
  const Agente* current = Current();
  return current ? current->bonus : 0;
}
