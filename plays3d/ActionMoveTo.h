#pragma once
// Running to a fixed point of the play: where the configured target object stood when the state
// was configured. He stands for a moment on entering (so that a side's runners do not all set off
// on the same step) and then runs at the speed he had on entering. On arriving he waits there
// (ReachTarget leads to ActionAwaiting): his mark is reached before the pass comes, and the ball
// is taken from the trigger as it reaches him. Over the last few units he faces his mark: the
// walk-run's turning circle is wider than the arrival radius and would carry him round it.
// Without its configuration's target object it stays unconfigured: no table, no ball, speed 0.

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "plays3d/IAStatus.h"

class ActionMoveTo : public IAStatus {
 public:
  static constexpr float kMinStartDelay = 0.5f;
  static constexpr float kMaxStartDelay = 1.5f;
  static constexpr float kArriveDistance = 1.0f;
  // About where the locomotion can stop him without turning on the spot.
  static constexpr float kFinalApproach = 3.0f;

  ActionMoveTo() : IAStatus(ActionType::ActionMoveTo) {}

  Actions getBaseActions() const override;
  void Configure(const IAConfigMap& configs, ActionType type) override;
  void onSet(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
  void checkWorld(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
  void updateIA(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;

  // Runs on the footballer, so it may land after he has left the state: the speed is then kept
  // for his next visit.
  static platform::Routine StartDelay(platform::Handle<NPCBaseController> npc, float seconds);

  float m_speed = 0.0f;
  platform::Vector3 m_vPosition;
};
