/*
 * Separates two footballers who touched, then resumes what this one was doing. Entry works out the
 * partner, stores him in LastNpcCollided and sets a destination on the far side from him; the
 * updates walk there, and the world check starts the WaitForEnd routine on arrival. That routine
 * reads LastNpcCollided again to clear both marks, so the partner stored on entry decides whose
 * mark is cleared.
 */
#include "plays3d/ActionCollisionReaction.h"

#include <optional>
#include <string>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/core/GameObject.h"
#include "plays3d/BallShooter.h"
#include "plays3d/IAComunicator.h"
#include "plays3d/MoveIAController.h"
#include "plays3d/NPCBaseController.h"

using platform::GameObject;
using platform::Vector3;
using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

// Below this length an offset gives no usable direction, and dividing by it would blow up.
constexpr float kSamePoint = 0.00001f;

}  // namespace

Actions ActionCollisionReaction::getBaseActions() const {
  Actions actions;
  actions.Add(IATransition::IWantTheBall, ActionType::ActionMoveToLookingAtBall);
  actions.Add(IATransition::IGetTheBall, ActionType::ActionControlBall);
  actions.Add(IATransition::ILostTheBall, ActionType::ActionCoverPosition);
  actions.Add(IATransition::GoPassive, ActionType::ActionFollowPlay);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  return actions;
}

GameObject* ActionCollisionReaction::Partner(NPCBaseController& npc) const {
  GameObject* self = &npc.GetGameObject();
  GameObject* last = npc.LastNpcCollided.Get();
  const NPCBaseController* lastNpc = last ? last->GetComponent<NPCBaseController>() : nullptr;
  const bool lastInContact = lastNpc && lastNpc->InCollision;
  // Both triggers saw the contact.
  if (lastInContact && lastNpc->LastNpcCollided.Get() == self) return last;
  // Only the other one's trigger saw it: he is in collision and names this footballer.
  GameObject* reporter = nullptr;
  float nearest = 0.0f;
  const auto consider = [&](const platform::Handle<NPCBaseController>& handle) {
    const NPCBaseController* other = handle.Get();
    // Counts only someone else who is in collision and whose own trigger named this footballer; an
    // unrelated bump nearby is skipped.
    if (!other || other == &npc || !other->InCollision || other->LastNpcCollided.Get() != self) return;
    const float distance = Vector3::Distance(other->GetTransform().Position(), npc.GetTransform().Position());
    // Only a strictly nearer one replaces the current pick, so on a tie the first one considered
    // stays: attackers, then defenders, then the main player.
    if (reporter && distance >= nearest) return;
    reporter = &other->GetGameObject();
    nearest = distance;
  };
  if (IAComunicator* coordinator = m_oIA.Get()) {
    for (const auto& other : coordinator->m_equipoAtacante.allNpcs) consider(other);
    for (const auto& other : coordinator->m_equipoDefensor.allNpcs) consider(other);
    consider(coordinator->m_playerPrincipal);
  }
  if (reporter) return reporter;
  // The last touched one is still accepted without naming this footballer back, provided he is in
  // collision. An old bump whose mark is already cleared gives nullptr.
  return lastInContact ? last : nullptr;
}

void ActionCollisionReaction::onSet(NPCBaseController& npc, GameObject*, MoveIAController* mover) {
  Debugger::Log(DebugTags::AI, "Colisión! " + npc.info.name + " se aparta");
  m_waitingForEnd = false;
  GameObject* partner = Partner(npc);
  // Overwrites even with nullptr, so an older bump cannot have its mark cleared when the wait
  // ends.
  npc.LastNpcCollided = partner;
  const Vector3 at = npc.GetTransform().Position();
  Vector3 away;
  if (partner) {
    const Vector3 offset = at - partner->GetTransform().Position();
    const float length = offset.Magnitude();
    // Standing at (3, 0, 4) with the partner at the origin, the length is 5, away is (0.6, 0, 0.8)
    // and the destination becomes (6, 0, 8). With no partner, or both on one point, away keeps its
    // default value.
    if (length > kSamePoint) away = offset * (1.0f / length);
  }
  if (mover) mover->destIAPosition = at + away * kStepAside;
  curSpeed = kStepSpeed;
}

void ActionCollisionReaction::checkWorld(NPCBaseController& npc, GameObject*, MoveIAController* mover) {
  // Once the routine has set m_waitingForEnd, standing at the destination no longer starts another
  // one.
  if (m_waitingForEnd || !mover) return;
  if (Vector3::Distance(npc.GetTransform().Position(), mover->destIAPosition) < kArrival) {
    curSpeed = 0.0f;
    npc.StartRoutine(WaitForEnd(&npc, kWaitSeconds));
  }
}

void ActionCollisionReaction::updateIA(NPCBaseController&, GameObject*, MoveIAController* mover) {
  if (!mover) return;
  std::optional<Vector3> lookAt;
  if (const BallShooter* ball = m_oBallShooter.Get()) lookAt = ball->GetTransform().Position();
  mover->moveWithSpeed(curSpeed, lookAt);
}

platform::Routine ActionCollisionReaction::WaitForEnd(platform::Handle<NPCBaseController> npc,
                                                      float seconds) {
  if (NPCBaseController* footballer = npc.Get()) {
    if (auto* self = static_cast<ActionCollisionReaction*>(
            footballer->FindState(ActionType::ActionCollisionReaction))) {
      self->m_waitingForEnd = true;
    }
  }
  co_await platform::WaitForSeconds{seconds};
  // The handle is resolved again because the footballer may have been destroyed during the wait; a
  // pointer from before it could dangle.
  NPCBaseController* footballer = npc.Get();
  if (!footballer) co_return;
  footballer->InCollision = false;
  if (GameObject* partner = footballer->LastNpcCollided.Get()) {
    if (auto* other = partner->GetComponent<NPCBaseController>()) other->InCollision = false;
  }
  // The state to return to differs from bump to bump, so it is forced directly instead of going
  // through the fixed transition table.
  footballer->ForceState(footballer->LastIA);
}
