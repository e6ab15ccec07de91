#pragma once
// The cross-promotion panel's triggers. The title data that drives them ("BV_2017_AD_RESHOW",
// "BV_2017_AD_MATCH") is held here as read; the panel itself comes with its screen, so a due
// showing is only counted.

#include <string>

#include "platform/core/Component.h"

class BrivantaAdMNG : public platform::Component {
 public:
  std::string adReshow;  // "BV_2017_AD_RESHOW"
  int adMatch = 0;       // "BV_2017_AD_MATCH"
  bool adIsReshow = false;
  int timesShown = 0;

  // When the menu starts.
  void EvaluateStart() {
    if (adReshow == "false") ShowAd();
  }
  // From the home tab.
  void Evaluate(int matchesPlayed) {
    if (adMatch != 0 && matchesPlayed >= adMatch) ShowAd();
    if (adReshow == "true") adIsReshow = true;
  }
  void ShowAd() { ++timesShown; }
};
