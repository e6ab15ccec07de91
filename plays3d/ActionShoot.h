#pragma once
// Striking the ball at the goal once he has it.
// Its own behaviour comes with the ball states; until then it keeps the base behaviour.

#include "plays3d/IAStatus.h"

class ActionShoot : public IAStatus {
 public:
  ActionShoot() : IAStatus(ActionType::ActionShoot) {}

  Actions getBaseActions() const override;
};
