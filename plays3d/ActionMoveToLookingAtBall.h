#pragma once
// Waiting at the meeting point of a pass, facing the ball. The meeting point is already in the
// legs' destination when he enters (the coordinator's IWantTheBall, or a header given up), and he
// keeps the speed he had. While the ball flies its curve he runs to the point and waits there, or
// heads a high ball; once the ball has passed him he goes after it. A loose ball that is slow
// enough is chased at once; a fast one is headed off a quarter of a second ahead of it.

#include "plays3d/IAStatus.h"

class ActionMoveToLookingAtBall : public IAStatus {
 public:
  static constexpr float kArriveDistance = 1.0f;
  // How much farther the flying ball may get from him between two steps before he gives up the
  // point and goes after it.
  static constexpr float kBallGoneMargin = 1.0f;
  // A loose ball slower than this (squared) is chased.
  static constexpr float kChaseSqrSpeed = 512.0f;
  static constexpr float kLeadSeconds = 0.25f;
  static constexpr float kLeadArriveDistance = 1.5f;
  static constexpr float kLeadSpeed = 7.0f;

  ActionMoveToLookingAtBall() : IAStatus(ActionType::ActionMoveToLookingAtBall) {}

  Actions getBaseActions() const override;
  void onSet(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
  void checkWorld(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
  void updateIA(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;

  float m_lastBallDistance = 0.0f;
};
