#pragma once
// The luxury goods the footballer owns. The records belong to the shop's catalogue; until it
// exists they are filled in by whoever owns them. Buying, repairing and the file "Lujo.txt" come
// with their issue.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/OrderedMap.h"

struct ItemLujo {
  std::string name;
  int coste = 0;
  int durMax = 0;
  int durRest = 0;  // matchdays left; above 0 means owned
  int nrg = 0;      // energy bonus per match
  int lujo = 0;     // luxury points

  // Half the price, less the share of it the remaining matchdays still cover; half the price
  // when the good has no durability to share it over.
  int CosteReparacion() const {
    const int half = coste / 2;
    if (durMax == 0) return half;
    return half - static_cast<int>(static_cast<long long>(durRest) * half / durMax);
  }
};

class LujoMNG : public platform::Component {
 public:
  platform::OrderedMap<std::string, ItemLujo> dLujo;

  // Luxury points of the owned goods.
  int getSumaLujoComprados() const;
  // Energy bonus of the owned goods; the matchday tick reads it before counting down.
  int getEnergyTotalLujo() const;
  // After every match every owned good loses a matchday.
  void RestarJornada();
};
