#include "plays3d/ActionCelebration.h"

Actions ActionCelebration::getBaseActions() const {
  Actions actions;
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  return actions;
}
