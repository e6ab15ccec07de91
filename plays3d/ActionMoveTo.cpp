#include "plays3d/ActionMoveTo.h"

#include "platform/core/GameObject.h"

Actions ActionMoveTo::getBaseActions() const {
  Actions actions;
  actions.Add(IATransition::ReachTarget, ActionType::ActionControlBall);
  actions.Add(IATransition::IWantTheBall, ActionType::ActionInterceptBall);
  actions.Add(IATransition::Celebrate, ActionType::ActionCelebration);
  actions.Add(IATransition::GoPassive, ActionType::ActionFollowPlay);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  return actions;
}

void ActionMoveTo::Configure(const IAConfigMap& configs, ActionType type) {
  const auto found = configs.find(type);
  m_Target = found != configs.end() ? found->second.TargetObject : nullptr;
  if (!m_Target) return LeaveUnconfigured(type);
  IAStatus::Configure(configs, type);
}
