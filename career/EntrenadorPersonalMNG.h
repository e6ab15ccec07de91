#pragma once
// The hired personal trainer, twin of the agent. The catalogue records are shared with the shop;
// until it exists they are filled in by whoever owns them. Hiring, gifts and the file
// "Entrenador.txt" come with their issue.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/OrderedMap.h"

struct Entrenador {
  std::string name;  // the catalogue key
  int durRest = 0;   // matchdays left
  int nrg = 0;       // energy given back after every match
  int coste = 0;     // coins; 0 marks a store good
  int durMax = 0;    // matchdays one purchase adds
  int potencia = 0;  // the three skill boosts stay 0: trainers only give energy
  int tecnica = 0;
  int tiros = 0;
};

class EntrenadorPersonalMNG : public platform::Component {
 public:
  std::string CurrentTrainer;  // empty when none is hired
  platform::OrderedMap<std::string, Entrenador> dEntrenador;

  // 0 once the trainer in charge has no matchdays left, even before the next tick dismisses him.
  int getEnergyCurrentTrainer() const;
  // After every match: the trainer in charge loses a matchday, one with none left is dismissed.
  void RestarJornada();
};
