#pragma once
// The can price multiplier the shop reprices drinks by. The match manager holds it, and the match
// sits above the shop, so the shop finds it by this role on the managers object.

#include "platform/core/Component.h"

class PrecioLataSource : public platform::Component {
 public:
  virtual float getPrecioLataMultiplier() const = 0;
};
