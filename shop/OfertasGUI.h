#pragma once
// The timed-offer strip of the home screen (main panel 13). Only the strip's contents exist so far:
// the ids of the offers on it, which tell the home tab whether to show the strip.

#include <vector>

#include "platform/core/Component.h"

class OfertasGUI : public platform::Component {
 public:
  std::vector<int> ofertasEnTira;  // offer ids on the strip, in the order they were added

  // At least one offer is on the strip.
  bool OfertaActiva() const { return !ofertasEnTira.empty(); }
};
