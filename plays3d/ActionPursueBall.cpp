/*
 * Keeps a footballer running at the ball by rewriting his destination at each check and moving him
 * towards it at each update. resetIA sets the base speed, checkWorld leaves the destination in the
 * mover, and updateIA adds npc.velocityForced at the moment of moving, so a change to it takes
 * effect on the next update.
 */
#include "plays3d/ActionPursueBall.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "plays3d/BallShooter.h"
#include "plays3d/MoveIAController.h"
#include "plays3d/NPCBaseController.h"

using platform::Vector3;

Actions ActionPursueBall::getBaseActions() const {
  Actions actions;
  actions.Add(IATransition::IWantTheBall, ActionType::ActionInterceptBall);
  // This transition leads back to the same state.
  actions.Add(IATransition::ImCloseTheBall, ActionType::ActionPursueBall);
  actions.Add(IATransition::IGetTheBall, ActionType::ActionControlBall);
  actions.Add(IATransition::ILostTheBall, ActionType::ActionCoverPosition);
  actions.Add(IATransition::Celebrate, ActionType::ActionCelebration);
  actions.Add(IATransition::GoPassive, ActionType::ActionFollowPlay);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  actions.Add(IATransition::NpcCollision, ActionType::ActionCollisionReaction);
  return actions;
}

void ActionPursueBall::resetIA() { curSpeed = MAX_SPEED_NPC; }

void ActionPursueBall::checkWorld(NPCBaseController& npc, platform::GameObject*, MoveIAController* mover) {
  if (!npc.CheckLimitesCampo()) {
    npc.setTransition(IATransition::Go2Sleep);
    return;
  }
  const BallShooter* ball = m_oBallShooter.Get();
  if (!ball || !mover) return;
  if (ball->CountsAsKinematic()) {
    mover->destIAPosition = ball->vCurveEnd;
    return;
  }
  Vector3 at = ball->GetTransform().Position();
  if (const platform::Rigidbody* body = ball->Body()) {
    const Vector3 velocity = body->Velocity();
    // The limit is a speed of about 22.6; below it he runs at the ball itself. At 40 units per
    // second along x the squared speed is 1600 and the aim moves 10 units ahead.
    if (velocity.SqrMagnitude() >= kLeadSqrSpeed) {
      const Vector3 heading = velocity.Normalized();
      const float lead = velocity.Magnitude() * kLeadSeconds;
      at.x += heading.x * lead;
      at.z += heading.z * lead;
    }
  }
  // The destination is put on the ground, so a bouncing ball does not lift it.
  mover->destIAPosition = {at.x, 0.0f, at.z};
}

void ActionPursueBall::updateIA(NPCBaseController& npc, platform::GameObject*, MoveIAController* mover) {
  if (mover) mover->moveWithSpeed(curSpeed + npc.velocityForced);
}
