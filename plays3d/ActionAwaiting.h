#pragma once
// Waiting on the spot, turned towards the ball: every footballer's start state unless his
// configuration names another. A computer-controlled footballer also fidgets now and then (an
// idle one-shot every 1 to 15 seconds) until the play's first launch; that routine runs on the
// footballer, so it outlives his stay here and every entry starts another one.

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "plays3d/IAStatus.h"

class BallShooter;

class ActionAwaiting : public IAStatus {
 public:
  static constexpr float kMinIdleWait = 1.0f;
  static constexpr float kMaxIdleWait = 15.0f;
  // The fraction of the turn towards the ball made per second.
  static constexpr float kTurnRate = 4.0f;

  ActionAwaiting() : IAStatus(ActionType::ActionAwaiting) {}

  Actions getBaseActions() const override;
  void onSet(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
  void updateIA(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;

  // The fidgeting: ends at its first wake after the ball has been launched in this play.
  static platform::Routine IdleRoutine(platform::Handle<NPCBaseController> npc,
                                       platform::Handle<MoveIAController> mover,
                                       platform::Handle<BallShooter> ball);
};
