#include "plays3d/ActionMoveToLookingAtBall.h"

Actions ActionMoveToLookingAtBall::getBaseActions() const {
  Actions actions;
  actions.Add(IATransition::IWantTheBall, ActionType::ActionInterceptBall);
  actions.Add(IATransition::ImCloseTheBall, ActionType::ActionPursueBall);
  actions.Add(IATransition::IGetTheBall, ActionType::ActionControlBall);
  actions.Add(IATransition::IGetTheHighBall, ActionType::ActionRemateAlto);
  actions.Add(IATransition::ILostTheBall, ActionType::ActionCoverPosition);
  actions.Add(IATransition::ReachTarget, ActionType::ActionAwaiting);
  actions.Add(IATransition::Celebrate, ActionType::ActionCelebration);
  actions.Add(IATransition::GoPassive, ActionType::ActionFollowPlay);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  actions.Add(IATransition::NpcCollision, ActionType::ActionCollisionReaction);
  return actions;
}
