#pragma once
// The footballer's state machine: the states he owns, in the order they were added, and the one
// that is current. A transition asks the current state's table for the next state and enters it
// at once (its onSet has run when doIATransition returns); a transition without an entry, or to a
// state he does not own, leaves him where he is. Nothing here allocates after set-up.

#include <memory>
#include <vector>

#include "plays3d/IABase.h"
#include "plays3d/IAStatus.h"
#include "plays3d/IATypes.h"

class NPCBaseController;

class IAController : public IABase {
 public:
  static void Describe(platform::ComponentType<IAController>& type);

  std::vector<std::unique_ptr<IAStatus>> m_lStates;
  ActionType defaultIA = ActionType::None;
  ActionType LastIA = ActionType::None;
  ActionType currentIA = ActionType::None;
  IAStatus* currentState = nullptr;
  ActionType m_defaultStatus = ActionType::None;

  ActionType CurrentStateID() const { return currentIA; }
  IAStatus* CurrentState() const { return currentState; }

  void addIAState(std::unique_ptr<IAStatus> state);
  void ForceState(ActionType type);
  void doIATransition(IATransition transition);
  void ResetStatus(ActionType type);
  void deleteIAState(ActionType type);

  // The first owned state with that value; nullptr when he owns none.
  IAStatus* FindState(ActionType type) const;
  bool OwnsState(ActionType type) const { return FindState(type) != nullptr; }

 protected:
  // The footballer the states work on; a bare machine has none and runs no state operations.
  virtual NPCBaseController* Footballer() { return nullptr; }
};
