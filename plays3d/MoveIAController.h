#pragma once
// The legs of a footballer of a 3D play. It never places him: each physics step the AI state
// writes where he should go (destIAPosition) and calls moveWithSpeed, which turns the angle and
// speed into the locomotion parameters of his animator, so that the walk-run blend carries him
// there by root motion. It also plays the one-shot animations (shots, controls, headers, wall
// jumps, celebrations), reports their end and their impact event, offers a faster run, and turns
// his head to the ball.

#include <functional>
#include <optional>

#include "platform/anim/AnimationListeners.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class Animator;
template <class>
class ComponentType;
}  // namespace platform

class BallShooter;
class NPCBaseController;

// The one-shot animations; the animator's state for a value is "Anim" + its name.
enum class AnimState : int {
  None = 0,
  ShootIdle = 1,
  ShootRunning = 2,
  ControlParadoBajo = 3,
  ControlParadoPecho = 4,
  Giro180 = 5,
  RemateCabeza = 6,
  RemateChilena = 7,
  BarreraParado1 = 8,
  BarreraParado2 = 9,
  BarreraSalto1 = 10,
  BarreraSalto2 = 11,
  Animar = 12,
  CorrerAnimar = 13,
  CorrerManoArriba = 14,
  Saltos = 15,
  CorrerCuneo = 16,
  Baile = 17,
  CorrerAvion = 18,
  CorrerManoVuelta = 19,
  CorrerPlancha = 20,
  CorrerRodillas = 21,
  VolteretaLateral = 22,
  DobleManos = 23,
  DoblePatada = 24,
  Mano = 25,
  Manos = 26,
  Patada = 27,
  Vuelta = 28,
  DisparoJugadorPrincipal = 29,
  PaseJugadorPrincipal = 30,
  IdleSaltitos = 31,
  IdlePedirBalon = 32,
};

// "ShootIdle" for AnimState::ShootIdle; empty for a value outside the list.
const char* AnimStateName(AnimState state);

// Told to the footballer's states: a one-shot has ended, or has reached its impact event.
using AnimDelegateFunc = std::function<void(NPCBaseController&, class MoveIAController&)>;

class MoveIAController : public platform::Component,
                         public platform::AnimationEventListener,
                         public platform::AnimatorIKListener {
 public:
  static void Describe(platform::ComponentType<MoveIAController>& type);

  static constexpr float ANGULAR_SPEED_IGNORE_IN_TURN = 56.0f;

  platform::Vector3 destIAPosition;
  platform::Vector3 initIAPosition;
  float m_SpeedDampTime = 0.1f;
  float m_AngularSpeedDampTime = 0.15f;
  float m_DirectionResponseTime = 0.35f;

  // One locomotion step towards destIAPosition at `p_fMoveSpeed`, facing `p_vLookingAt` when
  // given.
  void moveWithSpeed(float p_fMoveSpeed, std::optional<platform::Vector3> p_vLookingAt = std::nullopt,
                     bool p_bIgnoreRaycats = false);
  void ResetAnimatorValues();
  void doAnim(AnimState p_eAnim, bool p_bActivateRootMotion, AnimDelegateFunc p_EndDelegate = {},
              AnimDelegateFunc p_EventDelegate = {});
  void callEventAnimDelegate();
  void setAnimatorValue(int hash, bool value, AnimDelegateFunc delegate = {});
  void setAnimatorValue(int hash, AnimDelegateFunc delegate = {});
  void setAnimatorValue(int hash, float value, AnimDelegateFunc delegate = {});
  void setRootAnimation(bool on);
  void setLookingAt(bool on);
  void UltraRunMode(bool on);
  bool isUltraRun() const;
  void EnableIK(bool on) { m_enabledIK = on; }

  AnimState CurrentAnimState() const { return m_currentAnimState; }
  float CurrentAnimLength() const { return m_currentAnimLength; }
  platform::Animator* GetAnimator() const { return m_Animator.Get(); }

  // Animation events of the clips and the IK pass.
  void OnAnimationEvent(const platform::AnimationEvent& event) override;
  void OnAnimatorIK(platform::Animator& animator, int layer) override;

 protected:
  void OnWake() override;

 private:
  // How long a one-shot may take to show up in the animator before its request is given up.
  static constexpr float kAnimStateWaitLimit = 1.0f;

  platform::Routine setAnimatorTo(AnimState p_eAnim, bool p_bActivateRootMotion,
                                  AnimDelegateFunc p_EndDelegate);
  // Whether the base layer is entering (or already plays) the one-shot's state; its length then.
  bool ReachedAnimState(AnimState anim, float& length) const;
  void CallDelegate(const AnimDelegateFunc& delegate);

  platform::Handle<platform::Animator> m_Animator;
  platform::Handle<NPCBaseController> m_NPC;
  platform::Handle<BallShooter> m_ballShooter;
  int m_SpeedId = 0;
  int m_AgularSpeedId = 0;
  int m_DirectionId = 0;
  int m_IdleTurnId = 0;
  int m_animLookAtMotionId = 0;
  int m_LayerIdleId = 0;
  int m_LayerTurnSpotId = 0;
  int m_LayerTurnLeftId = 0;
  int m_LayerTurnRightId = 0;
  int m_LayerMotionId = 0;
  int m_AnimStateId = 0;
  int m_npcMask = 0;
  bool inTurn = false;
  bool inTransition = false;
  AnimDelegateFunc m_delegateEventCall;
  AnimState m_currentAnimState = AnimState::None;
  float m_currentAnimLength = 0.0f;
  bool m_bIdleTurn = false;
  bool m_bAnimRootMotion = true;
  bool m_bLookingAt = false;
  bool m_enabledIK = true;
  // Counts the one-shot requests: only the latest one's routine hands root motion and the
  // animation state back, so a shot chained from a control's end keeps what it asked for.
  unsigned m_animRequest = 0;
};
