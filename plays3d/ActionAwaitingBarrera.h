#pragma once
// Standing in the wall of a free kick.
// Its own behaviour comes with the wall, celebration and collision states; until then it keeps the base
// behaviour.

#include "plays3d/IAStatus.h"

class ActionAwaitingBarrera : public IAStatus {
 public:
  ActionAwaitingBarrera() : IAStatus(ActionType::ActionAwaitingBarrera) {}

  Actions getBaseActions() const override;
};
