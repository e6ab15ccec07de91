#pragma once
// The luxury goods the footballer owns. The records, with their matchdays left, are the shop's.

#include <string>

#include "career/CatalogoBienes.h"
#include "platform/core/Component.h"

class LujoMNG : public platform::Component {
 public:
  platform::OrderedMap<std::string, ItemLujo>& dLujo() { return catalogo_.Get().dLujo; }
  const platform::OrderedMap<std::string, ItemLujo>& dLujo() const { return catalogo_.Get().dLujo; }

  // Luxury points of the owned goods.
  int getSumaLujoComprados() const;
  // Energy bonus of the owned goods; the matchday tick reads it before counting down.
  int getEnergyTotalLujo() const;
  // After every match every owned good loses a matchday.
  void RestarJornada();

 protected:
  void OnWake() override;

 private:
  CatalogoRef catalogo_;
};
