#include "plays3d/ActionInterceptBall.h"

Actions ActionInterceptBall::getBaseActions() const {
  Actions actions;
  actions.Add(IATransition::IWantTheBall, ActionType::ActionInterceptBall);
  actions.Add(IATransition::ImCloseTheBall, ActionType::ActionPursueBall);
  actions.Add(IATransition::IGetTheBall, ActionType::ActionControlBall);
  actions.Add(IATransition::ILostTheBall, ActionType::ActionCoverPosition);
  actions.Add(IATransition::Celebrate, ActionType::ActionCelebration);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  actions.Add(IATransition::GoPassive, ActionType::ActionFollowPlay);
  actions.Add(IATransition::NpcCollision, ActionType::ActionCollisionReaction);
  return actions;
}

void ActionInterceptBall::resetIA() { curSpeed = MAX_SPEED_NPC; }
