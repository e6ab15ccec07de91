#pragma once
// The hired personal agent and its file "Agente.txt". The agent records, with their matchdays
// left, are the shop's; the one in charge takes its bonus percent of every earning of a match as
// an extra for the player. The trainer is its twin (ContratoPersonal.h holds what they share).

#include <string>
#include <string_view>

#include "career/CatalogoBienes.h"
#include "career/ContratoPersonal.h"
#include "foundation/PlayerRoles.h"

class AgentePersonalMNG : public ContratoPersonalMNG<AgentePersonalMNG, Agente, AgentBonus> {
 public:
  static constexpr std::string_view kSaveFile = "/Agente.txt";
  static constexpr std::string_view kLinea = "dAngente";
  static constexpr std::string_view kLogro = "Logro_Agente";
  static constexpr std::string_view kNombre = "AgentePersonalMNG";

  std::string CurrentAgente;  // empty when none is in charge

  Tabla& dAgente() { return Records(); }
  const Tabla& dAgente() const { return Records(); }
  Tabla& getAgente() { return Records(); }

  // Forgets an agent in charge whose matchdays have run out, so it is not a pure query.
  bool hasAgente() override { return Hired(); }
  const std::string& getCurrentAgente() const { return CurrentAgente; }
  int getCurrentAgenteRest() const { return CurrentRest(); }
  // The percent of the one in charge, hired or not: callers ask hasAgente first.
  int getBonusCurrentAgente() const override;

  bool ComprarAgente(std::string_view key) { return Buy(key); }
  bool RegalarAgente(std::string_view key, int matchdays) { return Gift(key, matchdays); }
  void EquiparAgente(std::string_view key) { Equip(key); }
  void CheckLogroAgente() { CheckLogro(); }

  // What the shared logic needs of the twin.
  static auto& TablaDe(auto& catalogo) { return catalogo.dAgente; }
  std::string& Key() { return CurrentAgente; }
  const std::string& Key() const { return CurrentAgente; }
};
