/*
 * Supplies what the footballer's states share: configuration, the transition table and default
 * behaviour. Configure finds the scene objects, fills the table and sets the speed; afterwards the
 * state machine calls getOutputState to learn where a transition leads. By default a state does
 * nothing on entry or when checking the world, and moves at curSpeed on update.
 */
#include "plays3d/IAStatus.h"

#include <cmath>
#include <string>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/SoundMNG.h"
#include "platform/core/GameObject.h"
#include "plays3d/BallShooter.h"
#include "plays3d/IAComunicator.h"
#include "plays3d/MoveIAController.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

Actions IAStatus::getBaseActions() const {
  Actions actions;
  actions.Add(IATransition::IWantTheBall, ActionType::ActionInterceptBall);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  return actions;
}

void IAStatus::Configure(const IAConfigMap& configs, ActionType type) {
  m_oIA = IAComunicator::instance();
  // Starting from an empty table lets Configure run again without the old entries blocking the new
  // ones.
  IAmap = Actions();
  platform::GameObject* ball = platform::GameObject::Find("oBall");
  m_oBallShooter = ball ? ball->GetComponent<BallShooter>() : nullptr;
  if (!m_oBallShooter) Debugger::LogWarning(DebugTags::AI, "IAStatus ERROR: BallShooter not found");
  platform::GameObject* sound = platform::GameObject::Find("/SoundManager");
  m_soundManager = sound ? sound->GetComponent<SoundMNG>() : nullptr;

  // A configured reaction stands for its transition even when it was refused, so a reaction to
  // None keeps the base entry out.
  bool configured[kIATransitionCount] = {};
  const auto found = configs.find(type);
  if (found != configs.end()) {
    defaultSpeed = found->second.Speed;
    for (const IACFGReactions& reaction : found->second.reactions) {
      // The first reaction to a transition wins, because addTransition refuses a second entry for
      // the same one.
      addTransition(reaction.razon, reaction.accion);
      const int slot = static_cast<int>(reaction.razon);
      if (slot >= 0 && slot < kIATransitionCount) configured[slot] = true;
    }
  } else {
    defaultSpeed = DEFAULT_SPEED_NPC;
  }
  // Base entries fill only the gaps. With IWantTheBall>None configured, addTransition refuses the
  // reaction but its slot is marked, so the base entry to ActionInterceptBall is skipped and the
  // state has no answer to IWantTheBall.
  for (const Actions::Entry& entry : getBaseActions()) {
    if (!configured[static_cast<int>(entry.transition)]) addTransition(entry.transition, entry.target);
  }
  // Must come after defaultSpeed is settled, because the base resetIA copies it into curSpeed.
  resetIA();
}

// With an empty table every transition is refused, so only ForceState can lead out of this state.
// defaultSpeed is zeroed along with curSpeed so that a later base resetIA does not bring a speed
// back.
void IAStatus::LeaveUnconfigured(ActionType type) {
  Debugger::LogWarning(DebugTags::AI,
                       std::string(ActionTypeName(type)) + " ERROR: no TargetObject configured");
  IAmap = Actions();
  m_oBallShooter = nullptr;
  m_oIA = nullptr;
  m_soundManager = nullptr;
  defaultSpeed = 0.0f;
  curSpeed = 0.0f;
}

void IAStatus::resetIA() { curSpeed = defaultSpeed; }

void IAStatus::onSet(NPCBaseController&, platform::GameObject*, MoveIAController*) {}

void IAStatus::checkWorld(NPCBaseController&, platform::GameObject*, MoveIAController*) {}

void IAStatus::updateIA(NPCBaseController&, platform::GameObject*, MoveIAController* mover) {
  if (mover) mover->moveWithSpeed(curSpeed);
}

void IAStatus::drawGizmos(platform::GameObject&, platform::GameObject*, MoveIAController*) {}

void IAStatus::addTransition(IATransition transition, ActionType target) {
  if (transition == IATransition::None || target == ActionType::None) {
    Debugger::LogWarning(DebugTags::AI, "IAStatus : Null not allowed");
    return;
  }
  if (!IAmap.Add(transition, target))
    Debugger::LogWarning(DebugTags::AI, "IAStatus ERROR: transition already added!");
}

void IAStatus::deleteTransition(IATransition transition) {
  if (transition == IATransition::None) {
    Debugger::LogWarning(DebugTags::AI, "IAStatus ERROR: Null not allowed");
    return;
  }
  if (!IAmap.Remove(transition)) {
    Debugger::LogWarning(DebugTags::AI, "IAStatus ERROR: Transition already deleted? nothing to do...");
  }
}

ActionType IAStatus::getOutputState(IATransition transition) const {
  if (transition == IATransition::None) {
    Debugger::LogWarning(DebugTags::AI, "IAStatus ERROR: Null not allowed");
    return ActionType::None;
  }
  const ActionType next = IAmap.Find(transition);
  // The Enabled test avoids building the message when logging is off. The result is None either
  // way, which the state machine takes as staying where it is.
  if (next == ActionType::None && Debugger::Enabled()) {
    Debugger::LogWarning(DebugTags::AI, std::string("IAStatus ERROR:  ") + ActionTypeName(statusID) + " => " +
                                            IATransitionName(transition) + " Transition not mapped");
  }
  return next;
}

// Tests a square on the ground, edges included, and ignores height. With range 3 and the
// footballer at the origin, (3, 9, -3) is inside although its ground distance is about 4.24, and
// (3.1, 0, 0) is outside.
bool IAStatus::isInCurrentRange(const platform::GameObject& npc, const platform::Vector3& point, int range) {
  const platform::Vector3 at = npc.GetTransform().Position();
  const float limit = static_cast<float>(range);
  return std::fabs(point.x - at.x) <= limit && std::fabs(point.z - at.z) <= limit;
}
