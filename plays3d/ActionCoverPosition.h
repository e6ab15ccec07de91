#pragma once
// Covering after the other side has won the ball: a defender drops between the ball and his goal,
// anyone else runs on past the ball towards the defenders' goal. He jogs there, a little slower
// than his speed, facing the ball.

#include "platform/core/Math.h"
#include "plays3d/IAStatus.h"

class ActionCoverPosition : public IAStatus {
 public:
  static constexpr float kCoverDistance = 20.0f;
  static constexpr float kSlowdown = 1.5f;
  static constexpr float kArriveDistance = 1.75f;

  ActionCoverPosition() : IAStatus(ActionType::ActionCoverPosition) {}

  Actions getBaseActions() const override;
  void onSet(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
  void checkWorld(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
  void updateIA(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;

  // Where he covers with the ball at `ball`; `goal` is the defenders' goal reference, for a defender.
  static platform::Vector3 Destination(const platform::Vector3& ball, const platform::Vector3* goal);
};
