#pragma once
// Running to where he can meet the ball of a shot, at full speed.
// Its own behaviour comes with the ball states; until then it keeps the base behaviour.

#include "plays3d/IAStatus.h"

class ActionInterceptBall : public IAStatus {
 public:
  ActionInterceptBall() : IAStatus(ActionType::ActionInterceptBall) {}

  Actions getBaseActions() const override;
  void resetIA() override;
};
