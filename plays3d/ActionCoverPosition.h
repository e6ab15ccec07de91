#pragma once
// Covering after the other side has won the ball.
// Its own behaviour comes with the positioning states; until then it keeps the base behaviour.

#include "plays3d/IAStatus.h"

class ActionCoverPosition : public IAStatus {
 public:
  ActionCoverPosition() : IAStatus(ActionType::ActionCoverPosition) {}

  Actions getBaseActions() const override;
};
