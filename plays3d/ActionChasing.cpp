#include "plays3d/ActionChasing.h"

#include "platform/core/GameObject.h"

Actions ActionChasing::getBaseActions() const {
  Actions actions;
  actions.Add(IATransition::LostTarget, ActionType::ActionAwaiting);
  actions.Add(IATransition::IWantTheBall, ActionType::ActionInterceptBall);
  actions.Add(IATransition::GoPassive, ActionType::ActionFollowPlay);
  actions.Add(IATransition::Celebrate, ActionType::ActionCelebration);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  actions.Add(IATransition::NpcCollision, ActionType::ActionCollisionReaction);
  return actions;
}

void ActionChasing::Configure(const IAConfigMap& configs, ActionType type) {
  const auto found = configs.find(type);
  m_Target = found != configs.end() ? found->second.TargetObject : nullptr;
  if (!m_Target) return LeaveUnconfigured(type);
  IAStatus::Configure(configs, type);
}
