#pragma once
// The rewarded cross-promotion advert. A request for the configured placement finds the advert due
// and then shows nothing: no code of the game shows it, so a request only books its placement.

#include <string>
#include <string_view>

#include "platform/core/Component.h"

class OnlineAdMNG : public platform::Component {
 public:
  std::string lastPlacement;  // the last placement asked for

  void RequestAd(std::string_view placement) { lastPlacement = placement; }
};
