#include "career/BebidasMNG.h"

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/PlayerMNG.h"
#include "foundation/SoundMNG.h"
#include "foundation/Toasts.h"
#include "platform/core/GameObject.h"
#include "season/LogrosMNG.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

void BebidasMNG::OnWake() {
  platform::GameObject& self = GetGameObject();
  catalogo_.Resolve(self, "BebidasMNG");
  playerMNG_ = self.GetComponent<PlayerMNG>();
  notificationCenter_ = self.GetComponent<Toasts>();
  logros_ = self.GetComponent<LogrosMNG>();
}

int BebidasMNG::Cantidad(std::string_view key) const {
  const Bebida* bebida = dBebidas().Find(key);
  return bebida ? bebida->iCantidad : 0;
}

int BebidasMNG::getTotalBebidas() const {
  int total = 0;
  for (const auto& [key, bebida] : dBebidas()) total += bebida.iCantidad;
  return total;
}

void BebidasMNG::Toast(int code) {
  if (Toasts* center = notificationCenter_.Get()) center->NewNotification(code);
}

void BebidasMNG::EquipBebida(std::string_view key) {
  if (!dBebidas().Find(key) || key == sSlot1 || key == sSlot2 || key == sSlot3) return;
  for (std::string* slot : {&sSlot1, &sSlot2, &sSlot3}) {
    if (slot->empty()) {
      *slot = std::string(key);
      return;
    }
  }
}

void BebidasMNG::ComprarBebida(std::string_view key) {
  Bebida* bebida = dBebidas().Find(key);
  PlayerMNG* player = playerMNG_.Get();
  if (!bebida || !player) {
    Debugger::LogError(DebugTags::SHOP, "Cannot buy drink: " + std::string(key));
    return;
  }
  if (!player->CheckCoins(bebida->iCoste, true)) return;
  if (SoundMNG* sound = SoundMNG::Instance()) sound->SoundComprar();
  ++bebida->iCantidad;
  EquipBebida(key);
  if (bebida->iCoste > 0) player->UpdateCoins(-bebida->iCoste);
  // Saving to "Bebidas.txt" comes with the drinks file.
  CheckLogrosBebida();
}

void BebidasMNG::ComprarPack(std::string_view key) {
  const std::array<std::string, 4>* pack = dPacks().Find(key);
  if (!pack) {
    Debugger::LogError(DebugTags::SHOP, "No such drink pack: " + std::string(key));
    return;
  }
  for (const std::string& drink : *pack) {
    Bebida* bebida = dBebidas().Find(drink);
    if (!bebida) {
      Debugger::LogError(DebugTags::SHOP, "No such drink in pack " + std::string(key) + ": " + drink);
      continue;
    }
    if (SoundMNG* sound = SoundMNG::Instance()) sound->SoundComprar();
    ++bebida->iCantidad;
    EquipBebida(drink);
  }
  Toast(kToastPack);
}

void BebidasMNG::BebidasIniciales() {
  if (getTotalBebidas() > 0) return;
  for (const char* key : {"EngMax", "EngHab", "EngHabRel"}) {
    Bebida* bebida = dBebidas().Find(key);
    if (!bebida) {
      Debugger::LogError(DebugTags::SHOP, std::string("No starter drink ") + key + " in the catalogue");
      continue;
    }
    bebida->iCantidad = 1;
    EquipBebida(key);
  }
}

void BebidasMNG::ConsumirBebida(std::string_view key) {
  Bebida* bebida = dBebidas().Find(key);
  if (!bebida || bebida->iCantidad <= 0) {
    Toast(kToastSinBebidas);
    return;
  }
  PlayerMNG* player = playerMNG_.Get();
  if (!player) {
    Debugger::LogError(DebugTags::GAME_MANAGER, "NO PlayerMNG");
    return;
  }
  if (player->CurEnergy == player->getMaxEnergy()) {
    Toast(kToastEnergiaLlena);
    if (SoundMNG* sound = SoundMNG::Instance()) sound->SoundCancel();
    return;
  }
  const bool max = bebida->sNombre == "EngMax";
  const int points = max ? 3 : 1;
  bRayo = max;
  iPointsHab = points;
  iPointsRel = points;
  if (SoundMNG* sound = SoundMNG::Instance()) sound->SoundBebida();
  bHab = bebida->bHabilidad;
  bRel = bebida->bRelacion;
  --bebida->iCantidad;
  player->UpdateEnergy(bebida->iEnergia);
  resetEmptySlots();
  // The playtest telemetry counts drinks once it has a drinks counter.
}

void BebidasMNG::resetEmptySlots() {
  for (std::string* slot : {&sSlot1, &sSlot2, &sSlot3}) {
    const Bebida* bebida = dBebidas().Find(*slot);
    if (bebida && bebida->iCantidad == 0) slot->clear();
  }
  for (const auto& [key, bebida] : dBebidas()) {
    if (bebida.iCantidad > 0) EquipBebida(key);
  }
}

void BebidasMNG::CheckLogrosBebida() {
  LogrosMNG* logros = logros_.Get();
  if (!logros) return;
  for (const auto& [id, logro] : logros->dLogros) {
    if (logro.conseguido) continue;
    if (logro.descripcion == "Logro_1BebidaNRG" || logro.descripcion == "Logro_15BebidasNRG" ||
        logro.descripcion == "Logro_50BebidasNRG")
      logros->SumarEtapa(id);
  }
}
