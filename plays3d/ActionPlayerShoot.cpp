#include "plays3d/ActionPlayerShoot.h"

Actions ActionPlayerShoot::getBaseActions() const {
  Actions actions;
  actions.Add(IATransition::Celebrate, ActionType::ActionCelebration);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  return actions;
}
