#pragma once
// Bringing the ball under control before the shot.
// Its own behaviour comes with the ball states; until then it keeps the base behaviour.

#include "plays3d/IAStatus.h"

class ActionControlBall : public IAStatus {
 public:
  ActionControlBall() : IAStatus(ActionType::ActionControlBall) {}

  Actions getBaseActions() const override;
};
