/*
 * Switches a footballer between the states he owns. doIATransition asks the current state's table
 * for a successor and hands it to ForceState, which records the change and runs the new state's
 * onSet; addIAState and ResetStatus enter states through the same function. currentState is a
 * plain pointer to an object owned by m_lStates, so a state has to be in the list before it can be
 * entered and must stop being current before it is erased.
 */
#include "plays3d/IAController.h"

#include <string>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/core/ComponentRegistry.h"
#include "plays3d/MoveIAController.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

void IAController::Describe(platform::ComponentType<IAController>& type) {
  type.Inherit<IABase>().Enum("defaultIA", &IAController::defaultIA, [] {
    std::vector<std::pair<std::string, ActionType>> names;
    for (int value = 0; value < kActionTypeCount; ++value) {
      names.emplace_back(ActionTypeName(static_cast<ActionType>(value)), static_cast<ActionType>(value));
    }
    return names;
  }());
}

void IAController::addIAState(std::unique_ptr<IAStatus> state) {
  if (!state) {
    Debugger::LogWarning(DebugTags::AI, "IAController ERROR: Null not allowed");
    return;
  }
  // Only a state added to an empty list while defaultIA is None is entered at once; otherwise it
  // is just stored. A refused duplicate is destroyed with the parameter.
  if (!m_lStates.empty() || defaultIA != ActionType::None) {
    if (OwnsState(state->statusID)) {
      Debugger::LogWarning(DebugTags::AI, std::string("IAController ERROR: ") +
                                              ActionTypeName(state->statusID) + " already added!");
      return;
    }
    m_lStates.push_back(std::move(state));
    return;
  }
  Debugger::Log(DebugTags::AI,
                std::string("IAController - Added ") + ActionTypeName(state->statusID) + " as default");
  m_defaultStatus = state->statusID;
  m_lStates.push_back(std::move(state));
  ForceState(m_defaultStatus);
}

void IAController::ForceState(ActionType type) {
  if (type == ActionType::None) return;
  IAStatus* next = FindState(type);
  if (!next) {
    if (Debugger::Enabled()) {
      Debugger::LogWarning(DebugTags::AI, std::string("IAController ERROR ") + ActionTypeName(currentIA) +
                                              ": " + ActionTypeName(type) +
                                              " NOT FOUND, please add to configuration!");
    }
    return;
  }
  // These fields change before onSet runs, so code called from it already sees the new state.
  // Forcing the current state again reruns onSet and leaves LastIA equal to currentIA.
  currentState = next;
  LastIA = currentIA;
  currentIA = type;
  if (NPCBaseController* npc = Footballer()) next->onSet(*npc, targetTransform.Get(), m_MoveController.Get());
}

void IAController::doIATransition(IATransition transition) {
  if (transition == IATransition::None) {
    Debugger::LogWarning(DebugTags::AI, "IAController ERROR: Null transition not allowed");
    return;
  }
  const ActionType next = currentState ? currentState->getOutputState(transition) : ActionType::None;
  if (next == ActionType::None) {
    Debugger::LogWarning(DebugTags::AI,
                         "IAController ERROR: Current IA no have target state for this transition");
    return;
  }
  ForceState(next);
}

void IAController::ResetStatus(ActionType type) {
  // The states are reset before the entry, so onSet works on fresh values. With None they are
  // still reset, but the current state stays.
  for (const auto& state : m_lStates) state->resetIA();
  ForceState(type);
}

void IAController::deleteIAState(ActionType type) {
  if (type == ActionType::None) {
    Debugger::LogWarning(DebugTags::AI, "IAController ERROR: null not allowed");
    return;
  }
  for (auto it = m_lStates.begin(); it != m_lStates.end(); ++it) {
    if ((*it)->statusID != type) continue;
    // Cleared before the erase destroys the object. Until another state is forced, transitions are
    // refused with a warning.
    if (it->get() == currentState) {
      currentState = nullptr;
      currentIA = ActionType::None;
    }
    m_lStates.erase(it);
    return;
  }
  Debugger::LogWarning(DebugTags::AI, "IAController ERROR: state already deleted? nothing to do...");
}

IAStatus* IAController::FindState(ActionType type) const {
  for (const auto& state : m_lStates) {
    if (state->statusID == type) return state.get();
  }
  return nullptr;
}
