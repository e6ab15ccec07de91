#include "career/EntrenadorPersonalMNG.h"

#include <algorithm>

int EntrenadorPersonalMNG::getEnergyCurrentTrainer() const {
  const Entrenador* current = Current();
  return current && current->durRest > 0 ? current->nrg : 0;
}

float EntrenadorPersonalMNG::CosteEntrenamiento() {
  if (!hasTrainer()) return -kCosteEntrenamiento;
  const float nrg = static_cast<float>(Current()->nrg);
  // A trainer past 105 energy would otherwise make trainings give energy.
  return std::min(0.0f, -(kCosteEntrenamiento - 0.3f * (nrg - 5.0f)));
}
