#include "plays3d/ActionShoot.h"

Actions ActionShoot::getBaseActions() const {
  Actions actions;
  actions.Add(IATransition::IWantTheBall, ActionType::ActionPursueBall);
  actions.Add(IATransition::Celebrate, ActionType::ActionCelebration);
  actions.Add(IATransition::GoPassive, ActionType::ActionFollowPlay);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  return actions;
}
