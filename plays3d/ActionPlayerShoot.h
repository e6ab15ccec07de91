#pragma once
// The user's own footballer striking the ball after an accepted swipe.
// Its own behaviour comes with the ball states; until then it keeps the base behaviour.

#include "plays3d/IAStatus.h"

class ActionPlayerShoot : public IAStatus {
 public:
  ActionPlayerShoot() : IAStatus(ActionType::ActionPlayerShoot) {}

  Actions getBaseActions() const override;
};
