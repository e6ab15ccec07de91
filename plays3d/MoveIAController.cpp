/*
 * Turns a wanted speed and destination into animator parameters, so that root motion moves the
 * footballer, and runs his one-shot animations. A move step reads the current animator state,
 * measures the signed angle to destIAPosition and writes speed, angular speed and direction with
 * damping that depends on that state. One-shots run as routines that share the AnimState parameter
 * and the root motion flag; a request counter decides which routine may hand them back. The
 * callback for the impact event sits in a single slot that later requests overwrite, while an end
 * callback travels with its own routine. OnWake must have run first, because it fills the handles
 * and parameter hashes the rest relies on.
 */
#include "plays3d/MoveIAController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "plays3d/BallShooter.h"
#include "plays3d/NPCBaseController.h"

using platform::Animator;
using platform::AnimatorStateInfo;
using platform::Quaternion;
using platform::Vector3;
using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

// A playback multiplier for the whole animator: at 1.45 a one-second clip lasts about 0.69 s.
constexpr float kUltraRunSpeed = 1.45f;
// Long enough that the direction does not move while a turn plays out.
constexpr float kFrozenDirectionDamp = 100000.0f;
// The ball is looked at fully from this far away.
constexpr float kLookAtFullDistance = 40.0f;
constexpr float kRadiansToDegrees = 57.29577951308232f;
// Has to equal the handler name carried by the clips' events; an event with another name is
// ignored.
constexpr std::string_view kEventHandler = "callEventAnimDelegate";

// Indexed by the enum's value, so the order must follow AnimState exactly: value 6 gives
// "RemateCabeza", whose animator state is "AnimRemateCabeza". A new value needs its name at the
// same position and a larger array size.
constexpr std::array<const char*, 33> kAnimStateNames = {
    "None",
    "ShootIdle",
    "ShootRunning",
    "ControlParadoBajo",
    "ControlParadoPecho",
    "Giro180",
    "RemateCabeza",
    "RemateChilena",
    "BarreraParado1",
    "BarreraParado2",
    "BarreraSalto1",
    "BarreraSalto2",
    "Animar",
    "CorrerAnimar",
    "CorrerManoArriba",
    "Saltos",
    "CorrerCuneo",
    "Baile",
    "CorrerAvion",
    "CorrerManoVuelta",
    "CorrerPlancha",
    "CorrerRodillas",
    "VolteretaLateral",
    "DobleManos",
    "DoblePatada",
    "Mano",
    "Manos",
    "Patada",
    "Vuelta",
    "DisparoJugadorPrincipal",
    "PaseJugadorPrincipal",
    "IdleSaltitos",
    "IdlePedirBalon",
};

// The hash of "Anim" + name per value, worked out once so that the wait for a one-shot's state
// compares numbers.
int AnimStateHash(AnimState state) {
  // Built on the first call and shared by all footballers afterwards.
  static const std::array<int, kAnimStateNames.size()> hashes = [] {
    std::array<int, kAnimStateNames.size()> made{};
    for (std::size_t i = 0; i < kAnimStateNames.size(); ++i) {
      made[i] = Animator::StringToHash(std::string("Anim") + kAnimStateNames[i]);
    }
    return made;
  }();
  // A negative value becomes a huge index here, so the one upper bound check catches both ends of
  // the range.
  const auto index = static_cast<std::size_t>(state);
  return index < hashes.size() ? hashes[index] : Animator::StringToHash("Anim");
}

// Accepts the full path or the short name, since the hash is made from the bare state name without
// its layer. An info with an empty name describes no state and never matches.
bool IsState(const AnimatorStateInfo& info, int hash) {
  return !info.name.empty() && (info.fullPathHash == hash || info.shortNameHash == hash);
}

}  // namespace

const char* AnimStateName(AnimState state) {
  const auto index = static_cast<std::size_t>(state);
  return index < kAnimStateNames.size() ? kAnimStateNames[index] : "";
}

void MoveIAController::Describe(platform::ComponentType<MoveIAController>& type) {
  type.Field("m_SpeedDampTime", &MoveIAController::m_SpeedDampTime)
      .Field("m_AngularSpeedDampTime", &MoveIAController::m_AngularSpeedDampTime)
      .Field("m_DirectionResponseTime", &MoveIAController::m_DirectionResponseTime);
}

// Caches what later calls use. A missing animator, footballer or ball is tolerated: the users of
// those handles check them and do nothing.
void MoveIAController::OnWake() {
  m_Animator = GetComponent<Animator>();
  if (!m_Animator)
    Debugger::LogError(DebugTags::AI, "MoveIAController: no Animator on " + GetGameObject().Name());
  m_NPC = GetComponent<NPCBaseController>();
  if (platform::GameObject* ball = GetEngine().FindWithTag(BallShooter::kTag)) {
    m_ballShooter = ball->GetComponent<BallShooter>();
  }
  if (!m_ballShooter) Debugger::LogWarning(DebugTags::AI, "MoveIAController: no ball tagged Pelota");
  m_SpeedId = Animator::StringToHash("Speed");
  m_AgularSpeedId = Animator::StringToHash("AngularSpeed");
  m_DirectionId = Animator::StringToHash("Direction");
  m_IdleTurnId = Animator::StringToHash("IdleTurn");
  m_animLookAtMotionId = Animator::StringToHash("LookAtMotion");
  // These are layer and state names of the animator graph. If one is renamed there, its comparison
  // in moveWithSpeed fails, and with it the turn detection or the choice of damping.
  m_LayerIdleId = Animator::StringToHash("Locomotion.Idle");
  m_LayerTurnSpotId = Animator::StringToHash("Locomotion.TurnOnSpot");
  m_LayerTurnLeftId = Animator::StringToHash("Locomotion.PlantNTurnLeft");
  m_LayerTurnRightId = Animator::StringToHash("Locomotion.PlantNTurnRight");
  m_LayerMotionId = Animator::StringToHash("Locomotion.WalkRun");
  m_AnimStateId = Animator::StringToHash("AnimState");
  const int layer = GetEngine().Layers().NameToLayer("Jugadores");
  m_npcMask = layer < 0 ? 0 : static_cast<int>(1u << layer);
  // The cached flags and the animator must start out equal, because setRootAnimation and the
  // IdleTurn write skip the animator when the cached value has not changed.
  m_currentAnimState = AnimState::None;
  m_bIdleTurn = false;
  m_bAnimRootMotion = true;
  if (Animator* animator = m_Animator.Get()) animator->ApplyRootMotion(true);
}

// --- Locomotion ---------------------------------------------------------------------------------

void MoveIAController::moveWithSpeed(float p_fMoveSpeed, std::optional<Vector3> p_vLookingAt,
                                     bool /*p_bIgnoreRaycats*/) {
  // Standing still zeroes the parameters at once, without damping, and leaves the destination and
  // the body's rotation alone.
  if (p_fMoveSpeed == 0.0f) {
    ResetAnimatorValues();
    return;
  }
  // The locomotion graph has no walk backwards (and a NaN reads as standing).
  const float speed = p_fMoveSpeed > 0.0f ? p_fMoveSpeed : 0.0f;
  // During a header or an overhead kick the step is dropped whole, so neither the rotation nor the
  // locomotion parameters change under the one-shot. The value is set once the animator has
  // entered the state, not when it is requested.
  if (m_currentAnimState == AnimState::RemateCabeza || m_currentAnimState == AnimState::RemateChilena) return;
  Animator* animator = m_Animator.Get();
  if (!animator) return;

  const int state = animator->CurrentStateHash(0);
  inTurn = state == m_LayerTurnSpotId || state == m_LayerTurnLeftId || state == m_LayerTurnRightId;
  inTransition = animator->IsInTransition(0);

  platform::Transform& transform = GetTransform();
  const Vector3 position = transform.Position();
  if (p_vLookingAt) {
    // The height difference is dropped so that he turns about the vertical axis and stays upright.
    // A point straight above or below him gives no direction, and he keeps his rotation.
    const Vector3 flat(p_vLookingAt->x - position.x, 0.0f, p_vLookingAt->z - position.z);
    if (flat.SqrMagnitude() > 0.0f) transform.Rotation(Quaternion::LookRotation(flat));
  }
  setLookingAt(p_vLookingAt.has_value());

  // Read after the rotation above, so the angle is measured from the way he now faces.
  const Vector3 forward = transform.Forward();
  const Vector3 toDestination = destIAPosition - position;
  // Product of both lengths, in double precision. When he stands on his destination it is zero;
  // the angle then stays 0 instead of coming from a division by zero.
  const double lengths =
      std::sqrt(static_cast<double>(forward.SqrMagnitude()) * toDestination.SqrMagnitude());
  float angle = 0.0f;
  if (lengths >= 1e-15) {
    // Rounding can push the quotient slightly past 1, for which acos would return NaN.
    const double cosine = std::clamp(Vector3::Dot(forward, toDestination) / lengths, -1.0, 1.0);
    angle = static_cast<float>(std::acos(cosine)) * kRadiansToDegrees;
  }
  // The sign tells the side: facing +z with the destination towards +x, side is positive and
  // direction is +90; towards -x it is -90. Exactly behind, side is 0 and the angle stays +180.
  const float side = toDestination.x * forward.z - toDestination.z * forward.x;
  const float direction = side < 0.0f ? -angle : angle;

  // From idle the speed is applied undamped, so he sets off without a lag.
  const float speedDamp = state == m_LayerIdleId ? 0.0f : m_SpeedDampTime;
  const float angularDamp = state == m_LayerMotionId || state == m_animLookAtMotionId || inTransition
                                ? m_AngularSpeedDampTime
                                : 0.0f;
  // During a turn or a transition the huge damping time keeps the Direction parameter practically
  // where it was when the turn began, though the angle shrinks as he rotates.
  const float directionDamp = inTurn || inTransition ? kFrozenDirectionDamp : 0.0f;

  // Degrees per second needed to close the angle within the response time: 90 degrees over 0.35 s
  // is about 257. The lower bound prevents a division by zero if the field is configured as 0.
  const float angularSpeed = direction / std::max(m_DirectionResponseTime, 1e-3f);
  // With the default response time the limit of 56 corresponds to 19.6 degrees: below that
  // IdleTurn is true, from there on false.
  const bool idleTurn = std::fabs(angularSpeed) < ANGULAR_SPEED_IGNORE_IN_TURN;
  if (idleTurn != m_bIdleTurn) {
    animator->SetBool(m_IdleTurnId, idleTurn);
    m_bIdleTurn = idleTurn;
  }

  // Called from the physics step, where the step is the fixed one whatever the frame took.
  const platform::FrameTime& time = GetEngine().Time();
  const float step = time.inPhysicsStep ? time.fixedStep : time.delta;
  animator->SetFloat(m_SpeedId, speed, speedDamp, step);
  animator->SetFloat(m_AgularSpeedId, angularSpeed, angularDamp, step);
  animator->SetFloat(m_DirectionId, direction, directionDamp, step);
}

// Writes without damping, so the values drop to zero in this call instead of fading out.
void MoveIAController::ResetAnimatorValues() {
  if (Animator* animator = m_Animator.Get()) {
    animator->SetFloat(m_SpeedId, 0.0f);
    animator->SetFloat(m_AgularSpeedId, 0.0f);
    animator->SetFloat(m_DirectionId, 0.0f);
  }
  if (m_bLookingAt) setLookingAt(false);
}

// --- One-shot animations ------------------------------------------------------------------------

void MoveIAController::doAnim(AnimState p_eAnim, bool p_bActivateRootMotion, AnimDelegateFunc p_EndDelegate,
                              AnimDelegateFunc p_EventDelegate) {
  // The end callback moves into the routine, but the event callback goes into the shared slot. A
  // second doAnim therefore replaces the first one's event callback, even with an empty one, while
  // the first one's end callback still runs.
  StartRoutine(setAnimatorTo(p_eAnim, p_bActivateRootMotion, std::move(p_EndDelegate)));
  m_delegateEventCall = std::move(p_EventDelegate);
  // Root motion is only switched off here; the routine switches it back on when the one-shot ends,
  // provided no newer request has come.
  if (!p_bActivateRootMotion) setRootAnimation(false);
}

// Leaves length untouched when it returns false.
bool MoveIAController::ReachedAnimState(AnimState anim, float& length) const {
  const Animator* animator = m_Animator.Get();
  if (!animator) return false;
  const int hash = AnimStateHash(anim);
  // The next state while the one-shot fades in; the current one if it is in already.
  for (const AnimatorStateInfo& info :
       {animator->GetNextAnimatorStateInfo(0), animator->GetCurrentAnimatorStateInfo(0)}) {
    if (IsState(info, hash)) {
      length = info.length;
      return true;
    }
  }
  return false;
}

platform::Routine MoveIAController::setAnimatorTo(AnimState p_eAnim, bool /*p_bActivateRootMotion*/,
                                                  AnimDelegateFunc p_EndDelegate) {
  // Each request takes the next number; after a suspension, comparing it with the member shows
  // whether another request started meanwhile.
  const unsigned request = ++m_animRequest;
  const auto latest = [this, request] { return request == m_animRequest; };
  if (Animator* animator = m_Animator.Get()) animator->SetInteger(m_AnimStateId, static_cast<int>(p_eAnim));

  const double giveUpAt = GetEngine().Time().elapsed + kAnimStateWaitLimit;
  float length = 0.0f;
  bool reached = ReachedAnimState(p_eAnim, length);
  // Three things end the wait: the state shows up, a newer request arrives, or the one-second
  // limit passes. Without the limit, a state missing from the graph would keep the caller waiting
  // for its end forever.
  while (!reached && latest() && GetEngine().Time().elapsed < giveUpAt) {
    co_await platform::EndOfFrame{};
    reached = ReachedAnimState(p_eAnim, length);
  }

  if (reached) {
    if (latest()) {
      m_currentAnimState = p_eAnim;
      m_currentAnimLength = length;
      // The request has been met, so the parameter returns to 0 while the state itself plays on.
      if (Animator* animator = m_Animator.Get()) animator->SetInteger(m_AnimStateId, 0);
    }
    // Counted from the moment the state was noticed: a clip of 1.2 s seen 0.1 s after the request
    // ends about 1.3 s after it.
    co_await platform::WaitForSeconds{length};
  } else if (latest()) {
    Debugger::LogWarning(DebugTags::AI, std::string("MoveIAController: the animator never entered Anim") +
                                            AnimStateName(p_eAnim) + " on " + GetGameObject().Name());
    if (Animator* animator = m_Animator.Get()) animator->SetInteger(m_AnimStateId, 0);
  }
  // A newer request superseded this one while it waited: it still hears its end, so that a
  // state waiting on it moves on, but the newer request owns the animator.

  // Handed back before the callback, which often asks for the next one-shot.
  if (latest()) {
    m_currentAnimState = AnimState::None;
    m_currentAnimLength = 0.0f;
    setRootAnimation(true);
  }
  // Reached on success, on timeout and when superseded, so a caller cannot conclude from this
  // callback that the animation was played.
  CallDelegate(p_EndDelegate);
}

void MoveIAController::CallDelegate(const AnimDelegateFunc& delegate) {
  if (delegate && m_NPC) delegate(*m_NPC, *this);
}

void MoveIAController::callEventAnimDelegate() {
  // The slot is emptied on use, so a second event in the same clip does nothing unless the
  // callback has set a new one.
  if (!m_delegateEventCall) return;
  // Taken out first: the callback may leave a new one for the next event.
  const AnimDelegateFunc delegate = std::exchange(m_delegateEventCall, {});
  CallDelegate(delegate);
}

void MoveIAController::OnAnimationEvent(const platform::AnimationEvent& event) {
  if (event.handler == kEventHandler) callEventAnimDelegate();
}

// --- Animator values ----------------------------------------------------------------------------

void MoveIAController::setAnimatorValue(int hash, bool value, AnimDelegateFunc delegate) {
  // Every overload also replaces the pending event callback; calling without a delegate clears it.
  if (Animator* animator = m_Animator.Get()) animator->SetBool(hash, value);
  m_delegateEventCall = std::move(delegate);
}

void MoveIAController::setAnimatorValue(int hash, AnimDelegateFunc delegate) {
  if (Animator* animator = m_Animator.Get()) animator->SetTrigger(hash);
  m_delegateEventCall = std::move(delegate);
}

void MoveIAController::setAnimatorValue(int hash, float value, AnimDelegateFunc delegate) {
  if (Animator* animator = m_Animator.Get()) animator->SetFloat(hash, value);
  m_delegateEventCall = std::move(delegate);
}

void MoveIAController::setRootAnimation(bool on) {
  if (on == m_bAnimRootMotion) return;
  if (Animator* animator = m_Animator.Get()) animator->ApplyRootMotion(on);
  m_bAnimRootMotion = on;
}

void MoveIAController::setLookingAt(bool on) {
  if (on == m_bLookingAt) return;
  setAnimatorValue(m_animLookAtMotionId, on);
  m_bLookingAt = on;
}

void MoveIAController::UltraRunMode(bool on) {
  // Applies to the whole animator, so one-shots started in this mode play faster too.
  if (Animator* animator = m_Animator.Get()) animator->Speed(on ? kUltraRunSpeed : 1.0f);
}

bool MoveIAController::isUltraRun() const {
  const Animator* animator = m_Animator.Get();
  // Derived from the animator's speed rather than a flag, so a speed above 1 set elsewhere counts
  // as well.
  return animator && animator->Speed() > 1.0f;
}

// --- Looking at the ball ------------------------------------------------------------------------

void MoveIAController::OnAnimatorIK(Animator& animator, int /*layer*/) {
  if (!m_enabledIK) return;
  const BallShooter* ball = m_ballShooter.Get();
  if (!ball) return;
  const Vector3 at = ball->GetTransform().Position();
  // The weight grows with distance: 0.25 at 10 units, 0.5 at 20, and 1 from 40 on. A ball at his
  // feet hardly bends the head.
  animator.SetLookAtWeight(
      std::min(Vector3::Distance(GetTransform().Position(), at) / kLookAtFullDistance, 1.0f));
  animator.SetLookAtPosition(at);
}
