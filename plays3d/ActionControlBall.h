#pragma once
// Receiving the ball, which his trigger has just stopped and holds. He decides at once what to do
// with it, from how far he is turned away from goal, how high the ball came and (for an attacker)
// how far the goal is: strike it first time, or control it (a low or a chest control, slid into
// place in a quarter of a second) and then keep it, shoot, or turn with it and shoot. An offside
// receiver only controls it and gestures. A pass received by an attacker is marked for the play
// director; keeping the ball ends the play.

#include <cstdint>

#include "platform/core/Math.h"
#include "plays3d/IAStatus.h"

class ActionControlBall : public IAStatus {
 public:
  enum class ControlType : std::int32_t {
    None = 0,
    DisparoDirecto = 1,
    Control = 2,
    ControlDisparo = 3,
    ControlGiroDisparo = 4,
  };

  // A defender facing further from goal than this clears a low ball first time.
  static constexpr float kClearanceAngle = 120.0f;
  static constexpr float kShotAngle = 90.0f;
  // An attacker farther from goal than this only controls.
  static constexpr float kShotDistance = 140.0f;
  static constexpr float kLowForFirstTime = 0.3f;
  static constexpr float kLowForControl = 0.5f;
  static constexpr float kHeightScale = 10.0f;
  // The turn with the ball drags it behind him by this impulse along his forward axis.
  static constexpr float kGiroImpulse = -18.0f;

  ActionControlBall();

  float m_startTime = 0.0f;
  float m_lerpTime = 0.25f;
  platform::Vector3 m_initialPosition;
  platform::Vector3 m_finalPosition;
  int m_animatorHightParameter;
  static constexpr platform::Vector3 c_CONTROL_BAJO_POSITION{1.25f, 0.75f, 1.75f};
  static constexpr platform::Vector3 c_CONTROL_ALTO_POSITION{0.0f, 6.0f, 1.0f};
  ControlType m_currentControlAction = ControlType::None;

  Actions getBaseActions() const override;
  void onSet(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
  void updateIA(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;

  void AnimControlEvent(NPCBaseController& npc, MoveIAController& mover);
  void AnimControlFinished(NPCBaseController& npc, MoveIAController& mover);
  void AnimGiroEvent(NPCBaseController& npc, MoveIAController& mover);
  void AnimGiroFinished(NPCBaseController& npc, MoveIAController& mover);

 private:
  ControlType Choose(const NPCBaseController& npc, float angle, float h) const;
  void StartControl(NPCBaseController& npc, MoveIAController& mover, float h);
};
