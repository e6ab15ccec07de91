#pragma once
// Following a scene object of the play (the configured target object) while facing the ball. He
// stops once close to it and sets off again only when it has drawn well away, so that a target
// that dawdles does not make him start and stop on every step. A target that is destroyed ends
// the chase (LostTarget).
// Without its configuration's target object it stays unconfigured: no table, no ball, speed 0.

#include "platform/core/Object.h"
#include "plays3d/IAStatus.h"

class ActionChasing : public IAStatus {
 public:
  // Inside this he stops; he starts again only beyond STOP_DISTANCE_NPC.
  static constexpr float kStopDistance = 3.25f;

  ActionChasing() : IAStatus(ActionType::ActionChasing) {}

  Actions getBaseActions() const override;
  void Configure(const IAConfigMap& configs, ActionType type) override;
  void checkWorld(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
  void updateIA(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;

  platform::Handle<platform::GameObject> m_chaseTarget;
};
