#pragma once
// A header at a high ball.
// Its own behaviour comes with the ball states; until then it keeps the base behaviour.

#include "plays3d/IAStatus.h"

class ActionRemateAlto : public IAStatus {
 public:
  ActionRemateAlto() : IAStatus(ActionType::ActionRemateAlto) {}

  Actions getBaseActions() const override;
};
