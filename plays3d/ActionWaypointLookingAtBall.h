#pragma once
// Walking a route, as ActionWaypoint, while facing the ball.

#include "plays3d/ActionWaypoint.h"

class ActionWaypointLookingAtBall : public ActionWaypoint {
 public:
  ActionWaypointLookingAtBall() : ActionWaypoint(ActionType::ActionWaypointLookingAtBall) {}

  void updateIA(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
};
