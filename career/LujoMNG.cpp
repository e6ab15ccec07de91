#include "career/LujoMNG.h"

int LujoMNG::getSumaLujoComprados() const {
  int total = 0;
  for (const auto& [key, item] : dLujo) {
    if (item.durRest > 0) total += item.lujo;
  }
  return total;
}
