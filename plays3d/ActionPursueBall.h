#pragma once
// Running after a loose or slow ball, at full speed.
// Its own behaviour comes with the ball states; until then it keeps the base behaviour.

#include "plays3d/IAStatus.h"

class ActionPursueBall : public IAStatus {
 public:
  ActionPursueBall() : IAStatus(ActionType::ActionPursueBall) {}

  Actions getBaseActions() const override;
  void resetIA() override;
};
