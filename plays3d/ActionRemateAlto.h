#pragma once
// A header or a bicycle kick at a high ball, started at the meeting point. He works out how long
// the ball still needs to get there along its curve; with too little time, or too far from goal, he
// goes back to waiting at the point where the curve lands. Otherwise he times the move so that its
// contact frame meets the ball: a defender heads it clear up the pitch, an attacker heads it at
// goal, or, turned away from goal, tries a bicycle kick. A move once started plays to its end
// even if he has been sent elsewhere meanwhile; an offside header ends the play.

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "plays3d/IAStatus.h"
#include "plays3d/MoveIAController.h"

class ActionRemateAlto : public IAStatus {
 public:
  static constexpr float c_DISTANCIA_DESPEJE = 150.0f;
  // An attacker turned further than this from goal tries a bicycle kick.
  static constexpr float kChilenaAngle = 100.0f;
  // Headers are tried only this close to goal, and reach a ball this close.
  static constexpr float kMaxGoalDistance = 120.0f;
  static constexpr float kReach = 10.5f;
  // After a miss the colliders stay off this long, so that the new chasers are not blocked.
  static constexpr float kMissCollidersOffSeconds = 0.15f;

  ActionRemateAlto() : IAStatus(ActionType::ActionRemateAlto) {}

  platform::Quaternion m_initRotation;
  platform::Quaternion m_finalRotation;
  float m_initTime = 0.0f;
  float m_lerpTime = 0.3f;
  AnimState m_tipoRemate = AnimState::None;
  float m_tiempoRemateCabeza = 0.5f;
  float m_tiempoRemateChilena = 0.675f;
  bool m_adjustRotation = false;
  bool m_ballImpacted = false;
  bool m_inFueraJuego = false;

  Actions getBaseActions() const override;
  void onSet(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
  void updateIA(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;

  // Waits `seconds`, then starts the move on `npc`.
  platform::Routine LanzarRemate(float seconds, platform::Handle<NPCBaseController> npc,
                                 platform::Handle<MoveIAController> mover);
  void BallImpacted(NPCBaseController& npc, MoveIAController& mover);
  void ShootAnimFinished(NPCBaseController& npc, MoveIAController& mover);
};
