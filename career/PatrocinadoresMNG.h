#pragma once
// The sponsors won through the fans relation: eight categories, unlocked and lost in id order, each
// paying its flag in coins per match. Winning and losing them and the file "Sponsors.txt" come with
// their issue; until then the table starts all locked.

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/OrderedMap.h"

class PatrocinadoresMNG : public platform::Component {
 public:
  // Sponsor id (1..8) -> {category name, unlocked flag "0" or "1"}; the flag is also its coins.
  platform::OrderedMap<int, std::array<std::string, 2>> dPatrocinadores;

  // The sponsor coins of one match: the sum of the flags; a flag that is no integer is skipped.
  int getTotalBonus() const;
  // Number of flags above 0.
  int getTotalDesbloqueados() const;

 protected:
  void OnStart() override;
};
