#include "career/LujoMNG.h"

#include "platform/core/GameObject.h"

void LujoMNG::OnWake() { catalogo_.Resolve(GetGameObject(), "LujoMNG"); }

int LujoMNG::getSumaLujoComprados() const {
  int total = 0;
  for (const auto& [key, item] : dLujo()) {
    if (item.durRest > 0) total += item.lujo;
  }
  return total;
}

int LujoMNG::getEnergyTotalLujo() const {
  int total = 0;
  for (const auto& [key, item] : dLujo()) {
    if (item.durRest > 0) total += item.nrg;
  }
  return total;
}

void LujoMNG::RestarJornada() {
  for (auto& [key, item] : dLujo()) {
    if (item.durRest > 0) --item.durRest;
  }
  // Saving to "Lujo.txt" comes with the goods file.
}
