#pragma once
// A computer-controlled footballer's shot or clearance once he has the ball. He steps into his
// striking spot beside the ball in a fifth of a second and plays ShootIdle; the ball leaves at the
// kick's impact event (an attacker aims at goal, anyone else clears it 150 units up the pitch) and
// he goes back to waiting when the kick has played out, unless it was a goal. A defender's
// clearance ends the play as won by the other side.
//
// Also here, for every ball state: the play director of the scene and the outcome marks they
// leave on it. A strike made after the play has ended launches nothing, so a late impact event
// cannot reopen a play the director has already judged.

#include "platform/core/Math.h"
#include "plays3d/IAStatus.h"

class ActionShoot : public IAStatus {
 public:
  static constexpr platform::Vector3 c_TIRO_POSITION{-1.5f, 0.0f, -1.5f};
  static constexpr platform::Vector3 c_DESPEJE_POSITION{1.5f, 0.0f, 1.5f};
  static constexpr float c_DISTANCIA_DESPEJE = 150.0f;
  // How long the coordinator keeps the footballers' colliders off after a kick.
  static constexpr float kCollidersOffSeconds = 0.5f;

  ActionShoot() : IAStatus(ActionType::ActionShoot) {}

  platform::Vector3 m_direccionDisparo;
  platform::Vector3 m_initPosition;
  platform::Vector3 m_finalPosition;
  platform::Quaternion m_initRotation;
  platform::Quaternion m_finalRotation;
  float m_initTime = 0.0f;
  float m_lerpTime = 0.2f;

  Actions getBaseActions() const override;
  void onSet(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
  void updateIA(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;

  void BallImpacted(NPCBaseController& npc, MoveIAController& mover);
  void ShootAnimFinished(NPCBaseController& npc, MoveIAController& mover);

 private:
  bool m_struck = false;
};

namespace ballstates {

// A pass longer than this (the span of its curve) is a long pass.
inline constexpr float kLongPass = 90.0f;

float Now();
// The unsigned angle in degrees between his forward axis and the direction to his goal reference.
float AngleToGoal(const NPCBaseController& npc);
float DistanceToGoal(const NPCBaseController& npc);
// The look rotation along `direction` about the vertical only; identity for no direction.
platform::Quaternion FlatLook(const platform::Vector3& direction);
// The outcome marks: a pass was made (long when its curve spans more than kLongPass), or the
// other side won the ball.
void MarkPase(float curveSpan);
void MarkEnemigo();

}  // namespace ballstates
