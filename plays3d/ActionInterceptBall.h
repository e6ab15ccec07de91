#pragma once
// Running to where he can meet the ball of a shot or pass (the meeting point that IWantTheBall left
// in his destination), at full speed plus the coordinator's speed adjustment. Near the point, or as
// soon as a ball loose from its curve rolls slower than MIN_FORCE_PURSUE_BALL, he goes after the
// ball itself. The speed is not restored on entry: after an arrival a later visit in the same play
// moves him with the adjustment alone.

#include "plays3d/IAStatus.h"

class ActionInterceptBall : public IAStatus {
 public:
  static constexpr float kArrivalRadius = 4.0f;
  static constexpr float kUltraRunArrivalRadius = STOP_DISTANCE_NPC;

  ActionInterceptBall() : IAStatus(ActionType::ActionInterceptBall) {}

  Actions getBaseActions() const override;
  void resetIA() override;
  void checkWorld(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
  void updateIA(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
};
