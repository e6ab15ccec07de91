#include "plays3d/ActionControlBall.h"

Actions ActionControlBall::getBaseActions() const {
  Actions actions;
  actions.Add(IATransition::IGetTheBall, ActionType::ActionShoot);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  return actions;
}
