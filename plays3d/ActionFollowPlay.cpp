/*
 * Sends a footballer part of the way towards the landing point of the ball's curve. Entry fixes
 * the destination and draws both a delay and a speed, then hands those two to a routine on the
 * footballer, which later writes them into this state. The world check runs independently of that
 * delay and ends the visit on arrival or when CheckLimitesCampo fails.
 */
#include "plays3d/ActionFollowPlay.h"

#include <optional>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "plays3d/BallShooter.h"
#include "plays3d/MoveIAController.h"
#include "plays3d/NPCBaseController.h"

using platform::GameObject;
using platform::Quaternion;
using platform::Vector3;
using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

Actions ActionFollowPlay::getBaseActions() const {
  Actions actions;
  actions.Add(IATransition::IWantTheBall, ActionType::ActionInterceptBall);
  actions.Add(IATransition::ImCloseTheBall, ActionType::ActionPursueBall);
  actions.Add(IATransition::IGetTheBall, ActionType::ActionControlBall);
  actions.Add(IATransition::ILostTheBall, ActionType::ActionCoverPosition);
  actions.Add(IATransition::ReachTarget, ActionType::ActionAwaiting);
  actions.Add(IATransition::Celebrate, ActionType::ActionCelebration);
  actions.Add(IATransition::GoPassive, ActionType::ActionFollowPlay);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  actions.Add(IATransition::NpcCollision, ActionType::ActionCollisionReaction);
  return actions;
}

// From the origin with the ball landing at (30, 0, 40), the axis is forward and the landing point
// lies about 36.9 degrees off it. Half of that, 18.4 degrees, sets the direction, and three
// quarters of the 50 units gives 37.5, so he goes to about (11.9, 0, 35.6).
Vector3 ActionFollowPlay::Destination(const Vector3& from, const Vector3& landing) {
  const Vector3 toLanding = landing - from;
  Vector3 axis = Vector3::Zero();
  // Both comparisons are strict, so a landing exactly 10 units away in z still leaves the axis at
  // zero.
  if (landing.z < from.z - c_DEATH_ZONE_LENGTH) axis = Vector3::Back();
  if (landing.z > from.z + c_DEATH_ZONE_LENGTH) axis = Vector3::Forward();
  // Vector3::Angle is 0 when either is zero, and the axis leans to the landing point's side.
  const float half = Vector3::SignedAngle(axis, toLanding, Vector3::Up()) * 0.5f;
  const Vector3 direction = (Quaternion::AngleAxis(half, Vector3::Up()) * axis).Normalized();
  return from + direction * (toLanding.Magnitude() * kShareOfTheWay);
}

void ActionFollowPlay::onSet(NPCBaseController& npc, GameObject*, MoveIAController* mover) {
  const BallShooter* ball = m_oBallShooter.Get();
  if (mover && ball) mover->destIAPosition = Destination(npc.GetTransform().Position(), ball->vCurveEnd);
  // Drawn around the speed he has on entry, not when the delay ends: with 8 it lies between 7 and
  // 9.
  const float speed = platform::Random::Float(curSpeed - kSpeedSpread, curSpeed + kSpeedSpread);
  npc.StartRoutine(StartDelay(&npc, platform::Random::Float(0.0f, kMaxStartDelay), speed));
}

void ActionFollowPlay::checkWorld(NPCBaseController& npc, GameObject*, MoveIAController* mover) {
  // Tested before arrival, so failing the limits sends him to sleep even when he is already at his
  // destination.
  if (!npc.CheckLimitesCampo()) return npc.setTransition(IATransition::Go2Sleep);
  // The delay is not consulted here: inside the dead band the destination is his own spot, and he
  // reaches it without taking a step.
  if (!mover || Vector3::Distance(npc.GetTransform().Position(), mover->destIAPosition) >= kArriveDistance)
    return;
  Debugger::Log(DebugTags::AI, npc.info.name + " FollowPlay - Reach Target");
  npc.setTransition(IATransition::ReachTarget);
}

void ActionFollowPlay::updateIA(NPCBaseController&, GameObject*, MoveIAController* mover) {
  if (!m_canMove || !mover) return;
  const BallShooter* ball = m_oBallShooter.Get();
  mover->moveWithSpeed(curSpeed, ball ? std::optional(ball->GetTransform().Position()) : std::nullopt);
}

platform::Routine ActionFollowPlay::StartDelay(platform::Handle<NPCBaseController> npc, float seconds,
                                               float speed) {
  co_await platform::WaitForSeconds{seconds};
  const NPCBaseController* footballer = npc.Get();
  if (!footballer) co_return;
  // Looked up after the wait, as the state may be gone by then; in that case the drawn speed is
  // dropped.
  if (auto* state = dynamic_cast<ActionFollowPlay*>(footballer->FindState(ActionType::ActionFollowPlay))) {
    state->m_canMove = true;
    state->curSpeed = speed;
  }
}
