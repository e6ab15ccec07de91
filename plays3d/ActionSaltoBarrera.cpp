#include "plays3d/ActionSaltoBarrera.h"

Actions ActionSaltoBarrera::getBaseActions() const {
  Actions actions;
  actions.Add(IATransition::IWantTheBall, ActionType::ActionPursueBall);
  actions.Add(IATransition::ImCloseTheBall, ActionType::ActionPursueBall);
  actions.Add(IATransition::IGetTheBall, ActionType::ActionControlBall);
  actions.Add(IATransition::Celebrate, ActionType::ActionCelebration);
  actions.Add(IATransition::GoPassive, ActionType::ActionFollowPlay);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  return actions;
}
