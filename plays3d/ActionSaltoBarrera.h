#pragma once
// The wall's jump when the free kick is taken.
// Its own behaviour comes with the wall, celebration and collision states; until then it keeps the base
// behaviour.

#include "plays3d/IAStatus.h"

class ActionSaltoBarrera : public IAStatus {
 public:
  ActionSaltoBarrera() : IAStatus(ActionType::ActionSaltoBarrera) {}

  Actions getBaseActions() const override;
};
