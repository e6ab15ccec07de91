#pragma once
// Moving up with the play when he is not his side's chaser.
// Its own behaviour comes with the positioning states; until then it keeps the base behaviour.

#include "plays3d/IAStatus.h"

class ActionFollowPlay : public IAStatus {
 public:
  ActionFollowPlay() : IAStatus(ActionType::ActionFollowPlay) {}

  Actions getBaseActions() const override;
};
