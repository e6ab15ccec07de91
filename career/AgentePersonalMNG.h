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
