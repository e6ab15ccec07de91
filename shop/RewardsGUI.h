#pragma once
// The reward boxes of the home screen (main panel 15). Only the slide-in bookkeeping the tab bar
// drives exists so far: a panel slides in once per visit of the home screen, HidePanel re-arms it.

#include "platform/core/Component.h"

class RewardsGUI : public platform::Component {
 public:
  bool isPlaying = false;  // the boxes are sliding in
  bool played = false;     // they slid in on this visit

  // The slide itself comes with the boxes; until then the visit is only booked.
  void StartPanel() {
    if (played || !GetGameObject().ActiveInHierarchy()) return;
    isPlaying = true;
    played = true;
  }
  void HidePanel() {
    isPlaying = false;
    played = false;
  }
};
