#pragma once
// The hired personal agent. The records of the agents are the shop's.

#include <string>

#include "career/CatalogoBienes.h"
#include "foundation/PlayerRoles.h"

class AgentePersonalMNG : public AgentBonus {
 public:
  std::string CurrentAgente;  // empty when none is hired
  platform::OrderedMap<std::string, Agente>& dAgente() { return catalogo_.Get().dAgente; }
  const platform::OrderedMap<std::string, Agente>& dAgente() const { return catalogo_.Get().dAgente; }

  // Forgets a hire whose matchdays have run out, so it is not a pure query.
  bool hasAgente() override;
  int getBonusCurrentAgente() const override;
  // After every match: the agent in charge loses a matchday, one with none left is dismissed.
  void RestarJornada();

 protected:
  void OnWake() override;

 private:
  CatalogoRef catalogo_;
};
