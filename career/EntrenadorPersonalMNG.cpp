#include "career/EntrenadorPersonalMNG.h"

#include "platform/core/GameObject.h"

void EntrenadorPersonalMNG::OnWake() { catalogo_.Resolve(GetGameObject(), "EntrenadorPersonalMNG"); }

int EntrenadorPersonalMNG::getEnergyCurrentTrainer() const {
  const Entrenador* current = dEntrenador().Find(CurrentTrainer);
  return current && current->durRest > 0 ? current->nrg : 0;
}

void EntrenadorPersonalMNG::RestarJornada() {
  Entrenador* current = dEntrenador().Find(CurrentTrainer);
  if (!current) return;
  if (current->durRest > 0) {
    --current->durRest;
    // Saving to "Entrenador.txt" comes with the trainer file.
  } else {
    CurrentTrainer.clear();
  }
}
