/*
 * Walks a footballer to a fixed point after a random pause. Configure must come first, since it
 * reads the point from the configured object; entry then parks the speed in m_speed and stands him
 * still until the StartDelay routine gives it back. The updates issue move orders throughout, with
 * zero speed during the pause, while the world check compares his position with the stored point.
 */
#include "plays3d/ActionMoveTo.h"

#include <string>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "plays3d/MoveIAController.h"
#include "plays3d/NPCBaseController.h"

using platform::GameObject;
using platform::Vector3;
using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

Actions ActionMoveTo::getBaseActions() const {
  Debugger::Log(DebugTags::AI, "Status getBaseActions: using my move actions...");
  Actions actions;
  // Not ActionControlBall: that state wants the ball stopped and held, and the ball may still be
  // at the user's feet when he arrives.
  actions.Add(IATransition::ReachTarget, ActionType::ActionAwaiting);
  actions.Add(IATransition::IWantTheBall, ActionType::ActionInterceptBall);
  actions.Add(IATransition::Celebrate, ActionType::ActionCelebration);
  actions.Add(IATransition::GoPassive, ActionType::ActionFollowPlay);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  return actions;
}

void ActionMoveTo::Configure(const IAConfigMap& configs, ActionType type) {
  Debugger::Log(DebugTags::AI, std::string("Status Configuring: ") + ActionTypeName(type));
  const auto found = configs.find(type);
  // A missing entry and an entry whose object is gone both give nullptr and end in the same
  // unconfigured state.
  const GameObject* destination = found != configs.end() ? found->second.TargetObject.Get() : nullptr;
  if (!destination) {
    Debugger::Log(DebugTags::AI, "MoveTo init need a configure...");
    return LeaveUnconfigured(type);
  }
  // Only the position is kept, so moving or destroying the object afterwards does not change where
  // he goes.
  m_vPosition = destination->GetTransform().Position();
  IAStatus::Configure(configs, type);
}

void ActionMoveTo::onSet(NPCBaseController& npc, GameObject*, MoveIAController* mover) {
  if (mover) mover->destIAPosition = m_vPosition;
  // Saved before it is zeroed on the next line; in the other order the routine would restore 0 and
  // he would never set off.
  m_speed = curSpeed;
  curSpeed = 0.0f;
  npc.StartRoutine(StartDelay(&npc, platform::Random::Float(kMinStartDelay, kMaxStartDelay)));
}

void ActionMoveTo::checkWorld(NPCBaseController& npc, GameObject*, MoveIAController*) {
  // Measured against the stored point rather than the mover's destination, so arrival is noticed
  // even without a mover. Exactly kArriveDistance already counts as arrived.
  if (Vector3::Distance(npc.GetTransform().Position(), m_vPosition) > kArriveDistance) return;
  Debugger::Log(DebugTags::AI, "NPC.MoveTo - " + npc.info.name + " Reached to the destination point!");
  npc.setTransition(IATransition::ReachTarget);
}

void ActionMoveTo::updateIA(NPCBaseController& npc, GameObject*, MoveIAController* mover) {
  if (!mover) return;
  // Within kFinalApproach the point is also passed as the place to look at; farther out no look
  // point is given.
  if (Vector3::Distance(npc.GetTransform().Position(), m_vPosition) < kFinalApproach) {
    mover->moveWithSpeed(curSpeed, m_vPosition);
  } else {
    mover->moveWithSpeed(curSpeed);
  }
}

platform::Routine ActionMoveTo::StartDelay(platform::Handle<NPCBaseController> npc, float seconds) {
  co_await platform::WaitForSeconds{seconds};
  // Looked up again: the state may have been removed from him meanwhile.
  const NPCBaseController* footballer = npc.Get();
  // The footballer may have been destroyed during the pause, and then there is no speed to
  // restore.
  if (!footballer) co_return;
  if (auto* state = dynamic_cast<ActionMoveTo*>(footballer->FindState(ActionType::ActionMoveTo))) {
    state->curSpeed = state->m_speed;
  }
}
