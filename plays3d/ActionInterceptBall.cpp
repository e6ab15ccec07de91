/*
 * Runs to a destination set before entry and hands over to the pursuit of the ball. Two separate
 * conditions raise ImCloseTheBall: the world check does so for a slow loose ball, the update for
 * arrival near the meeting point. They leave curSpeed different: the first restores full speed,
 * the second sets it to zero.
 */
#include "plays3d/ActionInterceptBall.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "plays3d/BallShooter.h"
#include "plays3d/IAComunicator.h"
#include "plays3d/MoveIAController.h"
#include "plays3d/NPCBaseController.h"

using platform::Vector3;

Actions ActionInterceptBall::getBaseActions() const {
  Actions actions;
  actions.Add(IATransition::IWantTheBall, ActionType::ActionInterceptBall);
  actions.Add(IATransition::ImCloseTheBall, ActionType::ActionPursueBall);
  actions.Add(IATransition::IGetTheBall, ActionType::ActionControlBall);
  actions.Add(IATransition::ILostTheBall, ActionType::ActionCoverPosition);
  actions.Add(IATransition::Celebrate, ActionType::ActionCelebration);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  actions.Add(IATransition::GoPassive, ActionType::ActionFollowPlay);
  actions.Add(IATransition::NpcCollision, ActionType::ActionCollisionReaction);
  return actions;
}

void ActionInterceptBall::resetIA() { curSpeed = MAX_SPEED_NPC; }

void ActionInterceptBall::checkWorld(NPCBaseController& npc, platform::GameObject*, MoveIAController* mover) {
  if (!npc.CheckLimitesCampo()) {
    npc.setTransition(IATransition::Go2Sleep);
    return;
  }
  const BallShooter* ball = m_oBallShooter.Get();
  const platform::Rigidbody* body = ball ? ball->Body() : nullptr;
  // A ball that still counts as kinematic is not judged by its velocity, so only arrival can end
  // the run then.
  if (!body || ball->CountsAsKinematic()) return;
  const float speed = body->Velocity().Magnitude();
  // A velocity of exactly zero does not count as rolling slowly; for a ball at rest he keeps
  // running to the meeting point.
  if (speed >= MIN_FORCE_PURSUE_BALL || speed == 0.0f) return;
  npc.setTransition(IATransition::ImCloseTheBall);
  if (mover) mover->UltraRunMode(false);
  resetIA();
}

void ActionInterceptBall::updateIA(NPCBaseController& npc, platform::GameObject*, MoveIAController* mover) {
  if (!mover) return;
  float radius = kArrivalRadius;
  // The ultra run radius needs both conditions: for an Alta ball the 4 units apply even during an
  // ultra run.
  if (npc.getBallType() != BallType::Alta && mover->isUltraRun()) radius = kUltraRunArrivalRadius;
  // Zeroing curSpeed closes this branch, so arrival is raised once until the speed is set again.
  if (Vector3::Distance(npc.GetTransform().Position(), mover->destIAPosition) <= radius && curSpeed > 0.0f) {
    curSpeed = 0.0f;
    npc.setTransition(IATransition::ImCloseTheBall);
  }
  // Made even after the hand-over, with this state's speed, as the pursuit takes over next step.
  mover->moveWithSpeed(curSpeed + npc.velocityForced);
}
