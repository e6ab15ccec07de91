#include "career/AgentePersonalMNG.h"

#include "platform/core/GameObject.h"

void AgentePersonalMNG::OnWake() { catalogo_.Resolve(GetGameObject(), "AgentePersonalMNG"); }

bool AgentePersonalMNG::hasAgente() {
  const Agente* current = dAgente().Find(CurrentAgente);
  if (!current) return false;
  if (current->durRest > 0) return true;
  CurrentAgente.clear();
  return false;
}

int AgentePersonalMNG::getBonusCurrentAgente() const {
  const Agente* current = dAgente().Find(CurrentAgente);
  return current ? current->bonus : 0;
}

void AgentePersonalMNG::RestarJornada() {
  Agente* current = dAgente().Find(CurrentAgente);
  if (!current) return;
  if (current->durRest > 0) {
    --current->durRest;
    // Saving to "Agente.txt" comes with the agent file.
  } else {
    CurrentAgente.clear();
  }
}
