#pragma once
// The hired personal agent. The catalogue records are shared with the shop; until it exists they
// are filled in by whoever owns them.

#include <string>

#include "foundation/PlayerRoles.h"
#include "platform/core/OrderedMap.h"

struct Agente {
  std::string name;  // the catalogue key
  int durRest = 0;   // matchdays left
  int bonus = 0;     // percent of the match pay
  int coste = 0;     // coins; 0 marks a store good
  int durMax = 0;    // matchdays one purchase adds
  int potencia = 0;  // the three skill boosts stay 0: agents only take a share of the pay
  int tecnica = 0;
  int tiros = 0;
};

class AgentePersonalMNG : public AgentBonus {
 public:
  std::string CurrentAgente;  // empty when none is hired
  platform::OrderedMap<std::string, Agente> dAgente;

  // Forgets a hire whose matchdays have run out, so it is not a pure query.
  bool hasAgente() override;
  int getBonusCurrentAgente() const override;
  // After every match: the agent in charge loses a matchday, one with none left is dismissed.
  void RestarJornada();
};
