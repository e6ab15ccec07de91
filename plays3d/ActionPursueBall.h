#pragma once
// Running after the ball, at full speed plus the coordinator's speed adjustment: to the end of its
// curve while it flies it, otherwise to where a loose ball will be a quarter of a second on. It
// ends when the ball reaches his trigger (IGetTheBall) or the coordinator sends him elsewhere.

#include "plays3d/IAStatus.h"

class ActionPursueBall : public IAStatus {
 public:
  // A loose ball is led only when it is this fast (squared speed), by this many seconds of travel.
  static constexpr float kLeadSqrSpeed = 512.0f;
  static constexpr float kLeadSeconds = 0.25f;

  ActionPursueBall() : IAStatus(ActionType::ActionPursueBall) {}

  Actions getBaseActions() const override;
  void resetIA() override;
  void checkWorld(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
  void updateIA(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
};
