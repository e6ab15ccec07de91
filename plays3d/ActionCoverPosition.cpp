/*
 * Picks one covering spot on entry and jogs to it. The spot is worked out from the ball and the
 * side he plays for, then left in the mover's destination, which the world check measures against
 * until he is close enough for ReachTarget. Later movement of the ball changes where he looks, not
 * where he runs.
 */
#include "plays3d/ActionCoverPosition.h"

#include <optional>

#include "platform/core/GameObject.h"
#include "plays3d/BallShooter.h"
#include "plays3d/MoveIAController.h"
#include "plays3d/NPCBaseController.h"

using platform::GameObject;
using platform::Vector3;

namespace {

constexpr float kSameSpot = 0.00001f;

}  // namespace

Actions ActionCoverPosition::getBaseActions() const {
  Actions actions;
  actions.Add(IATransition::IWantTheBall, ActionType::ActionMoveToLookingAtBall);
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

// With the ball at the origin and the goal at (30, 0, 40), the unit vector is (0.6, 0, 0.8) and
// the spot (12, 0, 16). The direction is normalised before its height is dropped, so a ball in the
// air gives a spot nearer than kCoverDistance. A null goal means 20 units along the forward axis.
Vector3 ActionCoverPosition::Destination(const Vector3& ball, const Vector3* goal) {
  Vector3 offset = Vector3::Forward() * kCoverDistance;
  if (goal) {
    const Vector3 toGoal = *goal - ball;
    offset = Vector3::Zero();
    // With ball and goal on one point there is no direction, so the offset stays zero and the spot
    // is the ground under the ball.
    if (toGoal.Magnitude() > kSameSpot) {
      const Vector3 unit = toGoal.Normalized();
      offset = Vector3(unit.x, 0.0f, unit.z) * kCoverDistance;
    }
  }
  const Vector3 cover = ball + offset;
  return {cover.x, 0.0f, cover.z};
}

void ActionCoverPosition::onSet(NPCBaseController& npc, GameObject*, MoveIAController* mover) {
  const BallShooter* ball = m_oBallShooter.Get();
  if (!mover || !ball) return;
  const Vector3 ballAt = ball->GetTransform().Position();
  if (npc.info.team != NpcTeam::Defensor) {
    mover->destIAPosition = Destination(ballAt, nullptr);
    return;
  }
  // Without a goal reference a defender covers where the ball is rather than guess a goal.
  const GameObject* goal = npc.porteria.Get();
  // The ball's own position stands in for a missing goal because a null pointer would select the
  // forward run of the other side.
  const Vector3 goalAt = goal ? goal->GetTransform().Position() : ballAt;
  mover->destIAPosition = Destination(ballAt, &goalAt);
}

void ActionCoverPosition::checkWorld(NPCBaseController& npc, GameObject*, MoveIAController* mover) {
  if (mover && Vector3::Distance(npc.GetTransform().Position(), mover->destIAPosition) < kArriveDistance)
    npc.setTransition(IATransition::ReachTarget);
}

void ActionCoverPosition::updateIA(NPCBaseController&, GameObject*, MoveIAController* mover) {
  if (!mover) return;
  const BallShooter* ball = m_oBallShooter.Get();
  mover->moveWithSpeed(curSpeed - kSlowdown,
                       ball ? std::optional(ball->GetTransform().Position()) : std::nullopt);
}
