#pragma once
// Stepping apart after a bump: he walks 5 units straight away from the footballer he touched,
// facing the ball, waits half a second there, clears both footballers' collision marks and goes
// back to the state he was in before.
//
// Only one footballer's trigger may have seen the contact, and the coordinator may make the other
// one react, whose own last-touched footballer is then empty or an older bump. So the partner is
// worked out from both sides' marks and stored on him, so that the wait's end clears the right one.

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "plays3d/IAStatus.h"

class ActionCollisionReaction : public IAStatus {
 public:
  static constexpr float kStepAside = 5.0f;
  static constexpr float kStepSpeed = 7.0f;
  static constexpr float kArrival = 1.0f;
  static constexpr float kWaitSeconds = 0.5f;

  ActionCollisionReaction() : IAStatus(ActionType::ActionCollisionReaction) {}

  bool m_waitingForEnd = false;

  Actions getBaseActions() const override;
  void onSet(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
  void checkWorld(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
  void updateIA(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;

  // Runs on the footballer; marks the wait at once, ends it after `seconds`.
  static platform::Routine WaitForEnd(platform::Handle<NPCBaseController> npc, float seconds);

  // The footballer he bumped into, who is in collision too: the one he last touched when that one
  // touched him as well; else the nearest one whose trigger reported him; else the one he last
  // touched; nullptr when none of them is in collision.
  platform::GameObject* Partner(NPCBaseController& npc) const;
};
