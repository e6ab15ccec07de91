#pragma once
// Waiting at the meeting point of a pass, watching the ball.
// Its own behaviour comes with the positioning states; until then it keeps the base behaviour.

#include "plays3d/IAStatus.h"

class ActionMoveToLookingAtBall : public IAStatus {
 public:
  ActionMoveToLookingAtBall() : IAStatus(ActionType::ActionMoveToLookingAtBall) {}

  Actions getBaseActions() const override;
};
