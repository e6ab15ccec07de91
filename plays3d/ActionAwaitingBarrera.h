#pragma once
// Standing in the wall of a free kick: the wall footballers' configured start state. He faces the
// ball at once and, after a short random wait so the wall does not move as one, plays one of the
// two standing animations; he does not move until the kick sends him to the jump.

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "plays3d/IAStatus.h"
#include "plays3d/MoveIAController.h"

class ActionAwaitingBarrera : public IAStatus {
 public:
  static constexpr float kMaxAnimDelay = 0.5f;

  ActionAwaitingBarrera() : IAStatus(ActionType::ActionAwaitingBarrera) {}

  Actions getBaseActions() const override;
  void onSet(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
  void checkWorld(NPCBaseController&, platform::GameObject*, MoveIAController*) override {}
  void updateIA(NPCBaseController&, platform::GameObject*, MoveIAController*) override {}

  // Runs on the footballer: plays `anim` with root motion after `delay` seconds.
  static platform::Routine LanzarAnim(platform::Handle<MoveIAController> mover, AnimState anim, float delay);
};
