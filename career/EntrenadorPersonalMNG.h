#pragma once
// The hired personal trainer, twin of the agent. The records of the trainers are the shop's.

#include <string>

#include "career/CatalogoBienes.h"
#include "platform/core/Component.h"

class EntrenadorPersonalMNG : public platform::Component {
 public:
  std::string CurrentTrainer;  // empty when none is hired
  platform::OrderedMap<std::string, Entrenador>& dEntrenador() { return catalogo_.Get().dEntrenador; }
  const platform::OrderedMap<std::string, Entrenador>& dEntrenador() const {
    return catalogo_.Get().dEntrenador;
  }

  // 0 once the trainer in charge has no matchdays left, even before the next tick dismisses him.
  int getEnergyCurrentTrainer() const;
  // After every match: the trainer in charge loses a matchday, one with none left is dismissed.
  void RestarJornada();

 protected:
  void OnWake() override;

 private:
  CatalogoRef catalogo_;
};
