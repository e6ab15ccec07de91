#include "plays3d/ActionCollisionReaction.h"

Actions ActionCollisionReaction::getBaseActions() const {
  Actions actions;
  actions.Add(IATransition::IWantTheBall, ActionType::ActionMoveToLookingAtBall);
  actions.Add(IATransition::IGetTheBall, ActionType::ActionControlBall);
  actions.Add(IATransition::ILostTheBall, ActionType::ActionCoverPosition);
  actions.Add(IATransition::GoPassive, ActionType::ActionFollowPlay);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  return actions;
}
