/*
 * Steers a footballer to the meeting point of a pass and keeps his look on the ball. checkWorld
 * does the deciding: it either fires a transition or leaves its result in curSpeed and in the
 * mover's destIAPosition, which updateIA then turns into movement. While the ball counts as
 * kinematic the destination is read here but not written, so it has to be set before he enters.
 */
#include "plays3d/ActionMoveToLookingAtBall.h"

#include <limits>
#include <optional>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "plays3d/BallShooter.h"
#include "plays3d/IAComunicator.h"
#include "plays3d/MoveIAController.h"
#include "plays3d/NPCBaseController.h"

using platform::GameObject;
using platform::Vector3;
using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

Actions ActionMoveToLookingAtBall::getBaseActions() const {
  Actions actions;
  actions.Add(IATransition::IWantTheBall, ActionType::ActionInterceptBall);
  actions.Add(IATransition::ImCloseTheBall, ActionType::ActionPursueBall);
  actions.Add(IATransition::IGetTheBall, ActionType::ActionControlBall);
  actions.Add(IATransition::IGetTheHighBall, ActionType::ActionRemateAlto);
  actions.Add(IATransition::ILostTheBall, ActionType::ActionCoverPosition);
  actions.Add(IATransition::ReachTarget, ActionType::ActionAwaiting);
  actions.Add(IATransition::Celebrate, ActionType::ActionCelebration);
  actions.Add(IATransition::GoPassive, ActionType::ActionFollowPlay);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  actions.Add(IATransition::NpcCollision, ActionType::ActionCollisionReaction);
  return actions;
}

void ActionMoveToLookingAtBall::onSet(NPCBaseController&, GameObject*, MoveIAController*) {
  // The largest float makes the first difference hugely negative, so the first check after
  // entering cannot mistake the ball for one that has passed him.
  m_lastBallDistance = std::numeric_limits<float>::max();
}

void ActionMoveToLookingAtBall::checkWorld(NPCBaseController& npc, GameObject*, MoveIAController* mover) {
  if (!npc.CheckLimitesCampo()) return npc.setTransition(IATransition::Go2Sleep);
  const BallShooter* ball = m_oBallShooter.Get();
  if (!ball || !mover) return;
  const Vector3 here = npc.GetTransform().Position();
  const Vector3 ballAt = ball->GetTransform().Position();

  if (ball->CountsAsKinematic()) {
    if (Vector3::Distance(here, mover->destIAPosition) > kArriveDistance) {
      const float distance = Vector3::Distance(here, ballAt);
      // The stored distance moves on with each check that passes, so the margin covers one step:
      // from 12 to 12.9 he carries on, from 12 to 13.2 he goes after the ball.
      if (distance - m_lastBallDistance < kBallGoneMargin) {
        m_lastBallDistance = distance;
        return;
      }
      return npc.setTransition(IATransition::ImCloseTheBall);
    }
    Debugger::Log(DebugTags::AI,
                  "NPC.MoveToLookingAtBall - " + npc.info.name + " Reached to the destination point!");
    IAComunicator* coordinator = m_oIA.Get();
    // Without a coordinator the type is None, so he just stops at the point.
    const BallType type = coordinator ? coordinator->GetTeamInfo(npc.info.team).ball.type : BallType::None;
    if (type == BallType::Alta) {
      mover->ResetAnimatorValues();
      return npc.setTransition(IATransition::IGetTheHighBall);
    }
    curSpeed = 0.0f;
    return;
  }

  const platform::Rigidbody* body = ball->Body();
  const Vector3 velocity = body ? body->Velocity() : Vector3::Zero();
  const float sqrSpeed = velocity.SqrMagnitude();
  // The squared limit of 512 is a speed of about 22.6. Exactly zero, which also stands for a ball
  // without a body, is left out here and handled below with no lead.
  if (sqrSpeed != 0.0f && sqrSpeed < kChaseSqrSpeed) return npc.setTransition(IATransition::ImCloseTheBall);
  Vector3 ahead = ballAt;
  if (sqrSpeed != 0.0f) {
    const Vector3 direction = velocity.Normalized();
    // Height is dropped from the direction, so the shift is the horizontal velocity times 0.25: 40
    // units per second along x puts the point 10 units ahead.
    ahead += Vector3(direction.x, 0.0f, direction.z) * (velocity.Magnitude() * kLeadSeconds);
  }
  const Vector3 ground(ahead.x, 0.0f, ahead.z);
  if (Vector3::Distance(here, ground) > kLeadArriveDistance) {
    mover->destIAPosition = ground;
    curSpeed = kLeadSpeed;
  } else {
    curSpeed = 0.0f;
  }
}

void ActionMoveToLookingAtBall::updateIA(NPCBaseController&, GameObject*, MoveIAController* mover) {
  if (!mover) return;
  const BallShooter* ball = m_oBallShooter.Get();
  mover->moveWithSpeed(curSpeed, ball ? std::optional(ball->GetTransform().Position()) : std::nullopt);
}
