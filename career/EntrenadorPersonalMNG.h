#pragma once
// The hired personal trainer and its file "Entrenador.txt", twin of the agent (ContratoPersonal.h
// holds what they share). The trainer records, with their matchdays left, are the shop's; the one
// in charge gives energy back after every match and makes trainings cheaper in energy.

#include <string>
#include <string_view>

#include "career/CatalogoBienes.h"
#include "career/ContratoPersonal.h"
#include "platform/core/Component.h"

class EntrenadorPersonalMNG
    : public ContratoPersonalMNG<EntrenadorPersonalMNG, Entrenador, platform::Component> {
 public:
  static constexpr std::string_view kSaveFile = "/Entrenador.txt";
  static constexpr std::string_view kLinea = "dEntrenador";
  static constexpr std::string_view kLogro = "Logro_Preparador";
  static constexpr std::string_view kNombre = "EntrenadorPersonalMNG";
  // The energy one training costs without a trainer.
  static constexpr float kCosteEntrenamiento = 30.0f;

  std::string CurrentTrainer;  // empty when none is in charge

  Tabla& dEntrenador() { return Records(); }
  const Tabla& dEntrenador() const { return Records(); }
  Tabla& getEntrenador() { return Records(); }

  // Forgets a trainer in charge whose matchdays have run out, so it is not a pure query.
  bool hasTrainer() { return Hired(); }
  const std::string& getCurrentTrainer() const { return CurrentTrainer; }
  int getCurrentTrainerRest() const { return CurrentRest(); }
  // 0 once the trainer in charge has no matchdays left, even before the next tick dismisses him.
  int getEnergyCurrentTrainer() const;
  // The energy change of one training: -30, less with a hired trainer, never a gain.
  float CosteEntrenamiento();

  bool ComprarEntrenador(std::string_view key) { return Buy(key); }
  bool RegalarEntrenador(std::string_view key, int matchdays) { return Gift(key, matchdays); }
  void EquiparEntrenador(std::string_view key) { Equip(key); }
  void CheckLogroEntrenador() { CheckLogro(); }

  // What the shared logic needs of the twin.
  static auto& TablaDe(auto& catalogo) { return catalogo.dEntrenador; }
  std::string& Key() { return CurrentTrainer; }
  const std::string& Key() const { return CurrentTrainer; }
};
