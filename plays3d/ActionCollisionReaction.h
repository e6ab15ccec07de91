#pragma once
// Reacting to a collision with another footballer.
// Its own behaviour comes with the wall, celebration and collision states; until then it keeps the base
// behaviour.

#include "plays3d/IAStatus.h"

class ActionCollisionReaction : public IAStatus {
 public:
  ActionCollisionReaction() : IAStatus(ActionType::ActionCollisionReaction) {}

  Actions getBaseActions() const override;
};
