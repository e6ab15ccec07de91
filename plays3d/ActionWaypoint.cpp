#include "plays3d/ActionWaypoint.h"

#include "platform/core/GameObject.h"

Actions ActionWaypoint::getBaseActions() const {
  Actions actions;
  actions.Add(IATransition::ReachTarget, ActionType::ActionAwaiting);
  actions.Add(IATransition::ImCloseTheBall, ActionType::ActionPursueBall);
  actions.Add(IATransition::IGetTheBall, ActionType::ActionShoot);
  actions.Add(IATransition::Celebrate, ActionType::ActionCelebration);
  actions.Add(IATransition::GoPassive, ActionType::ActionFollowPlay);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  actions.Add(IATransition::NpcCollision, ActionType::ActionCollisionReaction);
  return actions;
}

void ActionWaypoint::Configure(const IAConfigMap& configs, ActionType type) {
  const auto found = configs.find(type);
  m_Target = found != configs.end() ? found->second.TargetObject : nullptr;
  if (!m_Target) return LeaveUnconfigured(type);
  IAStatus::Configure(configs, type);
}
