#pragma once
// Walking a route, as ActionWaypoint, while watching the ball.
// Its own behaviour comes with the positioning states; until then it keeps the base behaviour.

#include "plays3d/ActionWaypoint.h"

class ActionWaypointLookingAtBall : public ActionWaypoint {
 public:
  ActionWaypointLookingAtBall() : ActionWaypoint(ActionType::ActionWaypointLookingAtBall) {}
};
