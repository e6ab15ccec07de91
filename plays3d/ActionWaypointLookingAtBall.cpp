/*
 * Walks the inherited route while passing the mover the ball's current position as the point to
 * face, or none when there is no ball.
 */
#include "plays3d/ActionWaypointLookingAtBall.h"

#include "platform/core/GameObject.h"
#include "plays3d/BallShooter.h"
#include "plays3d/MoveIAController.h"

void ActionWaypointLookingAtBall::updateIA(NPCBaseController&, platform::GameObject*,
                                           MoveIAController* mover) {
  if (!mover) return;
  const BallShooter* ball = m_oBallShooter.Get();
  mover->moveWithSpeed(curSpeed, ball ? std::optional(ball->GetTransform().Position()) : std::nullopt);
}
