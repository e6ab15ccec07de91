#pragma once
// Following a scene object of the play (the configured target object).
// Its own behaviour comes with the positioning states; until then it keeps the base behaviour.
// Without its configuration's target object it stays unconfigured: no table, no ball, speed 0.

#include "plays3d/IAStatus.h"

class ActionChasing : public IAStatus {
 public:
  ActionChasing() : IAStatus(ActionType::ActionChasing) {}

  Actions getBaseActions() const override;
  void Configure(const IAConfigMap& configs, ActionType type) override;

  platform::Handle<platform::GameObject> m_Target;
};
