#include "plays3d/ActionAwaitingBarrera.h"

Actions ActionAwaitingBarrera::getBaseActions() const {
  Actions actions;
  actions.Add(IATransition::IWantTheBall, ActionType::ActionSaltoBarrera);
  actions.Add(IATransition::IGetTheBall, ActionType::ActionControlBall);
  actions.Add(IATransition::GoPassive, ActionType::ActionSaltoBarrera);
  actions.Add(IATransition::Celebrate, ActionType::ActionCelebration);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  return actions;
}
