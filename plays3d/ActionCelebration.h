#pragma once
// Celebrating a goal at the nearest celebration spot.
// Its own behaviour comes with the wall, celebration and collision states; until then it keeps the base
// behaviour.

#include "plays3d/IAStatus.h"

class ActionCelebration : public IAStatus {
 public:
  ActionCelebration() : IAStatus(ActionType::ActionCelebration) {}

  Actions getBaseActions() const override;
};
