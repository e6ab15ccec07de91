#pragma once
// Walking a route: the descendants of the configured root object, one after another.
// Its own behaviour comes with the positioning states; until then it keeps the base behaviour.
// Without its configuration's target object it stays unconfigured: no table, no ball, speed 0.

#include "plays3d/IAStatus.h"

class ActionWaypoint : public IAStatus {
 public:
  ActionWaypoint() : ActionWaypoint(ActionType::ActionWaypoint) {}

  Actions getBaseActions() const override;
  void Configure(const IAConfigMap& configs, ActionType type) override;

  platform::Handle<platform::GameObject> m_Target;

 protected:
  explicit ActionWaypoint(ActionType id) : IAStatus(id) {}
};
