/*
 * Turns a swipe across the ball into a physics impulse and follows the flight until the play ends.
 * Frame updates collect pointer input, and the physics step consumes it to drive the swipe states,
 * spin, bend and countdown. An accepted release starts the Launch routine, which works out the
 * impulse first and then waits for the footballer's strike. A volley skips that wait: the ball
 * rides an animation clip as a kinematic body, and clip events open and close the zone in which a
 * kick is accepted. bEnJuego gates swipes and outcomes; InitBall sets it again for the next try.
 */
#include "plays3d/BallShooterBK.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "foundation/SoundMNG.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipAnimation.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/storage/Preferences.h"
#include "plays3d/BallShooter.h"
#include "plays3d/MatchShotConfig.h"
#include "plays3d/SmoothLookCamera.h"

using platform::GameObject;
using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;
using platform::math::Clamp;
using platform::math::Clamp01;

namespace {

// Divides the distance from the parent's origin before rounding, so a ball 45 units away reads as
// 10.
constexpr float kMetresPerUnit = 4.5f;
constexpr float kTrailSeconds = 3.0f;
constexpr float kRayLength = 1000.0f;
constexpr float kChasingTimer = 1.5f;
constexpr float kSpin = 100.0f;
constexpr float kBentSpinPitch = -70.0f;
// The milliseconds a swipe's finger takes to land, not counted in its duration; an iPad's take longer.
constexpr float kTouchLatencyMs = 70.0f;
// The key under which the volley count persists between sessions; changing it restarts the count
// and with it the slow-motion help.
constexpr const char* kVolleysPlayed = "iVoleasTotales";

// How a swipe's duration scales the shot: quicker is harder and higher.
struct DurationFactor {
  // Inclusive upper bound: a swipe of exactly 100 ms still takes the first row.
  float upToMs;
  float up;
  float across;  // side and forward
};
// Rows must stay in ascending order of time, because ForDuration takes the first one that fits. A
// swipe of 150 ms passes over the 100 row and gets 1.05 up and 1.17 across.
constexpr DurationFactor kDurationFactors[] = {
    {100.0f, 1.1f, 1.2f}, {200.0f, 1.05f, 1.17f}, {400.0f, 1.0f, 1.15f},
    {600.0f, 1.0f, 1.1f}, {800.0f, 0.9f, 1.05f},
};
// The fallback for swipes longer than the last row; its zero bound is not compared with anything.
constexpr DurationFactor kSlowSwipe{0.0f, 0.8f, 1.0f};

// A duration below zero, possible once the touch latency has been taken off, lands in the first
// row like any very quick swipe.
const DurationFactor& ForDuration(float ms) {
  for (const DurationFactor& factor : kDurationFactors) {
    if (ms <= factor.upToMs) return factor;
  }
  return kSlowSwipe;
}

// Quietly does nothing when the tutorial or its hint is not in the scene, so callers need not know
// whether a tutorial is running.
void HideHint(const char* parent, const char* hint) {
  GameObject* tutorial = GameObject::Find(parent);
  GameObject* shown = tutorial ? tutorial->FindChild(hint) : nullptr;
  if (shown && shown->ActiveSelf()) shown->SetActive(false);
}

// The zero depth is a placeholder: Launch writes a real depth into the points it uses before
// projecting them.
Vector3 Pixel(const Vector2& position) { return {position.x, position.y, 0.0f}; }

}  // namespace

// --- Start and resets -------------------------------------------------------------------------------

void BallShooterBK::OnStart() {
  InitBall();
  platform::Engine& engine = GetEngine();
  if (GameObject* sound = engine.Find("SoundManager")) {
    SoundManager = sound->GetComponent<SoundMNG>();
    oPlayer = SoundManager;
  }
  // Keeps its default values when the scene has no "Managers" object or none of its components
  // offers a shot configuration.
  MatchShotMultipliers multipliers;
  if (GameObject* managers = engine.Find("Managers")) {
    // The configuration is found by its interface and not by a concrete component type, so any
    // manager that implements MatchShotConfig will do; the first one wins.
    for (platform::Component* component : managers->GetComponents<platform::Component>()) {
      if (const auto* config = dynamic_cast<const MatchShotConfig*>(component)) {
        oPartidoMng = component;
        multipliers = config->ShotMultipliers();
        break;
      }
    }
  }
  ShootForceMultiplier = multipliers.shoot;
  AlturaForceMultiplier = multipliers.altura;
  ZForceMultiplier = multipliers.z;
}

// Puts the ball back for a new try, either at rest on its parent's origin or, when bVolea is set,
// riding a clip. The footballer is looked up before the rest because Launch depends on his
// animator, and the old clip stops before a new one can be picked.
void BallShooterBK::InitBall() {
  // A reset mid-swing must not let the old shot go off afterwards.
  StopRoutine(launchRoutine);
  launchRoutine = {};
  SetTimeScale(1.0f);
  FindFootballer();
  StopClip();
  SetTrail(false);
  InitBallParams();
  rb = GetComponent<platform::Rigidbody>();
  platform::Rigidbody* body = rb.Get();
  if (body) {
    // Through kinematic, which drops a kick's impulse still waiting for the next physics step.
    body->IsKinematic(true);
    body->IsKinematic(bVolea);
  }
  if (bVolea) {
    PlayClip();
  } else {
    if (body) {
      body->Velocity(Vector3::Zero());
      // The flight's spin too, or the ball would roll off its spot.
      body->AngularVelocity(Vector3::Zero());
    }
    GetTransform().LocalPosition(Vector3::Zero());
    GetTransform().LocalRotation(Quaternion::Identity());
  }
  if (auto* shown = GetComponent<platform::MeshRenderer>()) shown->Enabled(true);
  TouchSwipePoints.clear();
  // Only the camera named "Main Camera" is asked to reset; a different main camera is left where
  // it is.
  if (platform::Camera* camera = platform::Camera::Main();
      camera && camera->GetGameObject().Name() == "Main Camera") {
    if (auto* look = camera->GetComponent<SmoothLookCamera>()) look->bResetCam = true;
  }
}

void BallShooterBK::InitBallParams() {
  const int height = platform::RenderSystem::Current().ScreenHeight();
  // A swipe must travel further than a quarter of the screen height to count: 270 pixels on a
  // screen 1080 high, unless kMinSwipePixels is larger.
  distanciaLimiteLanzamiento = std::max(height / 4, kMinSwipePixels);
  mouseTouchPhase = BallMouseState::Idle;
  EndRoundTimer = 4.0f;
  bEnJuego = true;
  bOcupado = true;
  bGol = false;
  bFuera = false;
  bDiana = false;
  bPortero = false;
  bShooting = false;
  bBallEffect = false;
  bBallRotation = false;
  bBallMoving = false;
  bBoleaZone = false;
  bPersiguiendoBalon = false;
}

// The footballer is a sibling of the ball, a child of the same parent. Without him Anim is empty,
// and Launch then kicks without waiting for a swing.
void BallShooterBK::FindFootballer() {
  const GameObject* parent = GetGameObject().Parent();
  GameObject* footballer = parent ? parent->FindChild(kUserFootballer) : nullptr;
  oCharacter = footballer;
  Anim = footballer ? footballer->GetComponent<platform::Animator>() : nullptr;
}

void BallShooterBK::EditorReset() {
  // Clears bVolea, so the InitBall that follows sets the ball at rest instead of playing a volley
  // clip.
  StopVolea();
  InitBall();
  TouchSwipePoints.clear();
  if (GameObject* line = GetEngine().Find("LineRenderer")) GetEngine().Destroy(*line);
}

void BallShooterBK::EditorResetVolea() {
  // Must be set before InitBall, which reads it to keep the body kinematic and start a clip.
  bVolea = true;
  InitBall();
  TouchSwipePoints.clear();
}

void BallShooterBK::EditorSubiHabilidades() { platform::LogInfo(SubirHabilidades(hPotencia, hTirosLibres)); }

void BallShooterBK::SetAyudaGesto(float ballForce) { sAyudaVelocidadGesto = AyudaGestoFor(ballForce); }

// --- The volley ---------------------------------------------------------------------------------------

void BallShooterBK::isVoleaZone() {
  SetFootballerFlag("Disparar", true);
  platform::Preferences& preferences = platform::Preferences::Current();
  // The stored count takes precedence over the field, which only serves a first run. A stored 2
  // becomes 3 here and is written back before it decides how slow this volley is.
  iVoleasTotales =
      (preferences.HasKey(kVolleysPlayed) ? preferences.GetInt(kVolleysPlayed) : iVoleasTotales) + 1;
  preferences.SetInt(kVolleysPlayed, iVoleasTotales);
  SetTimeScale(iVoleasTotales <= kSlowVolleys ? kVolleyTimeScale : kLateVolleyTimeScale);
  bBoleaZone = true;
}

// Closing the zone makes Release refuse a volley kick again, and ends the slow motion opened by
// isVoleaZone.
void BallShooterBK::isNotVoleaZone() {
  SetFootballerFlag("Disparar", false);
  bBoleaZone = false;
  SetTimeScale(1.0f);
  HideHint("TutorialGuiadoVolea", "PrimeraJugadaVolea");
}

// The volley passed without a kick, so the play ends as out. With bEnJuego cleared, the physics
// step stops reading swipes and later trigger entries are ignored.
void BallShooterBK::VoleaFallida() {
  bEnJuego = false;
  bFuera = true;
  StopVolea();
}

void BallShooterBK::StopVolea() {
  SetTimeScale(1.0f);
  StopClip();
  SetFootballerFlag("Disparar", false);
  // Speed, clip and animator flag are restored in every case; the body is touched only if it was
  // really held for a volley, so calling this on a normal ball does not halt it.
  if (!bVolea) return;
  if (platform::Rigidbody* body = rb.Get()) {
    // The body goes back to physics with no speed left over, so that the impulse Launch adds
    // afterwards alone decides the flight.
    body->IsKinematic(false);
    body->Velocity(Vector3::Zero());
  }
  bVolea = false;
}

// Clip events arrive by handler name, so these strings must match the names authored in the clips;
// an unknown name is ignored.
void BallShooterBK::OnAnimationEvent(const platform::AnimationEvent& event) {
  if (event.handler == "isVoleaZone") {
    isVoleaZone();
  } else if (event.handler == "isNotVoleaZone") {
    isNotVoleaZone();
  } else if (event.handler == "VoleaFallida") {
    VoleaFallida();
  }
}

void BallShooterBK::PlayClip() {
  auto* clips = GetComponent<platform::ClipAnimation>();
  if (!clips) return;
  const std::vector<std::string_view> names = clips->ClipNames();
  if (names.empty()) return;
  // The upper bound is exclusive, so with three clips the pick is 0, 1 or 2. The empty list has to
  // be ruled out first.
  const int pick = platform::Random::IntExclusive(0, static_cast<int>(names.size()));
  clips->Play(names[static_cast<std::size_t>(pick)]);
}

void BallShooterBK::StopClip() {
  if (auto* clips = GetComponent<platform::ClipAnimation>()) clips->Stop();
}

// --- Time scale ----------------------------------------------------------------------------------------

void BallShooterBK::SetTimeScale(float scale) {
  GetEngine().TimeScale(scale);
  // Remembers whether this ball is the one slowing the game, so that teardown restores the speed
  // only when there is something to undo.
  holdsTimeScale_ = scale != 1.0f;
}

// A play torn down in the volley zone's slow motion must not leave the game slowed.
void BallShooterBK::OnDisabled() {
  if (holdsTimeScale_) SetTimeScale(1.0f);
}

void BallShooterBK::OnDestroyed() {
  // When OnDisabled has already restored the speed, the flag is down and this does nothing.
  if (holdsTimeScale_) SetTimeScale(1.0f);
}

// --- Every physics step ------------------------------------------------------------------------------

void BallShooterBK::OnUpdate() { LatchPointer(); }

// Frames and physics steps do not run in pace, so presses and releases are gathered here until a
// step has used them. If a finger goes down in one frame and up in the next before any step runs,
// the step still sees both.
void BallShooterBK::LatchPointer() {
  const SwipePointer now = SwipePointer::Read();
  // The first frame after a step replaces the old snapshot; later frames only add to it.
  if (!pointerFresh_) {
    pointer_ = now;
    pointerFresh_ = true;
    return;
  }
  // Edges accumulate, while held simply follows the latest frame.
  pointer_.pressed |= now.pressed;
  pointer_.released |= now.released;
  pointer_.cancelled |= now.cancelled;
  pointer_.held = now.held;
  // A lifted finger leaves no position behind.
  if (now.held || now.Ended()) pointer_.position = now.position;
}

void BallShooterBK::OnPhysicsStep() {
  const float step = GetEngine().Time().fixedStep;
  // While the ball is being chased the timer is pinned and not counted down, so 1.5 seconds remain
  // once the chase ends.
  if (bPersiguiendoBalon) EndRoundTimer = kChasingTimer;
  if (const GameObject* parent = GetGameObject().Parent()) {
    MestrosDisparo = platform::math::RoundHalfEven(
        Vector3::Distance(parent->GetTransform().Position(), GetTransform().Position()) / kMetresPerUnit);
  }
  if (bBallMoving && !bPersiguiendoBalon) EndRoundTimer -= step;
  if (bEnJuego) {
    // Runs on whether or not a finger is down; Press sets it back to zero when a swipe starts on
    // the ball, which makes it that swipe's duration in milliseconds.
    timeShoot += step * 1000.0f;
    Swipe();
    if (bBallRotation) Spin();
    if (bBallEffect) {
      Bend(step);
    } else if (!bOcupado && bBallMoving && EndRoundTimer <= 0.0f) {
      SetTrail(false);
      bBallMoving = false;
      bEnJuego = false;
    }
  }
  // This step has had the frame's press and release; the next one starts from what is held.
  pointer_.pressed = pointer_.released = pointer_.cancelled = false;
  pointerFresh_ = false;
}

// Adds torque on each step of the flight. A straight shot spins about the sideways axis alone; a
// bent one also turns about the vertical, with the sign opposite to the bend's x.
void BallShooterBK::Spin() {
  platform::Rigidbody* body = rb.Get();
  if (!body) return;
  Vector3 torque = Vector3::Left() * kSpin;
  if (bBallEffect) {
    if (EffectDirection.x > 0.0f) {
      torque = {kBentSpinPitch, -kSpin, 0.0f};
    } else if (EffectDirection.x < 0.0f) {
      torque = {kBentSpinPitch, kSpin, 0.0f};
    } else {
      return;
    }
  }
  body->AddTorque(torque, platform::ForceMode::Impulse);
}

void BallShooterBK::Bend(float step) {
  // The free-kick skill scales the bend within limits: 50 gives 0.5, while anything under 30
  // counts as 0.3 and anything over 60 as 0.6.
  const float f = effectFactor * Clamp(hTirosLibres / 100.0f, 0.3f, 0.6f);
  // The applied force chases its goal from zero, covering 6 percent of the gap in a 0.02 second
  // step, so the curve builds up after the kick instead of jerking the ball.
  EffectDirectionFinal = Vector3::Lerp(EffectDirectionFinal, EffectDirection * f, Clamp01(step * 3.0f));
  if (platform::Rigidbody* body = rb.Get())
    body->AddForce(EffectDirectionFinal, platform::ForceMode::Impulse);
  // The goal itself fades towards zero, faster while the applied force is strong, so the bend
  // rises, peaks and dies away.
  EffectDirection = Vector3::Lerp(EffectDirection, Vector3::Zero(),
                                  Clamp01(step * (EffectDirectionFinal.Magnitude() + 1.5f)));
}

// --- The swipe -----------------------------------------------------------------------------------------

void BallShooterBK::Swipe() {
  const SwipePointer& pointer = pointer_;
  switch (mouseTouchPhase) {
    case BallMouseState::Idle:
    case BallMouseState::Ended:
      // Held is enough to begin, so a finger that stays down after a swipe has been cut off starts
      // a fresh press on a later step.
      if (pointer.pressed || pointer.held) {
        Press(pointer);
      } else {
        mouseTouchPhase = BallMouseState::Idle;
      }
      break;
    case BallMouseState::Began:
    case BallMouseState::Moved:
      // Not held is a release too: a finger lifted in the frame it went down never reads as held.
      if (!pointer.held || timeShoot > kMaxSwipeMs) {
        // A swipe longer than kMaxSwipeMs is released here as if the finger had been lifted.
        Release(pointer);
        break;
      }
      SetTimeScale(1.0f);
      mouseTouchPhase = BallMouseState::Moved;
      // Points are recorded only for a swipe that began on the ball; Release takes the middle one
      // as the measure of the bow.
      if (bShooting) TouchSwipePoints.push_back(Pixel(pointer.position));
      break;
    case BallMouseState::Stationary:
    case BallMouseState::Cancelled:
      mouseTouchPhase = BallMouseState::Idle;
      break;
  }
}

// Any press restores normal speed, hides the hints and notes clickStart, but only one whose ray
// meets the ball's touch volume arms a shot through bShooting.
void BallShooterBK::Press(const SwipePointer& pointer) {
  mouseTouchPhase = BallMouseState::Began;
  SetTimeScale(1.0f);
  HideHint("TutorialGuiadoPartido", "PrimeraJugadaTutorial");
  HideHint("TutorialGuiadoVolea", "PrimeraJugadaVolea");
  SetTrail(true);
  clickStart = pointer.position;
  const platform::LayerNames& layers = GetEngine().Layers();
  // An unknown layer name yields an empty mask.
  LayerColliderFuera = layers.Mask({"Triggers"}).value_or(0u);
  if (const platform::Camera* camera = platform::Camera::Main()) {
    // The touch volume is a trigger, so the query has to ask for triggers explicitly.
    const std::optional<platform::RaycastHit> hit = platform::PhysicsWorld::Current().Raycast(
        camera->ScreenPointToRay(clickStart), kRayLength, LayerColliderFuera,
        platform::QueryTriggerInteraction::Collide);
    if (hit && hit->gameObject) {
      if (hit->gameObject->Name() == kTouchVolume && !bShooting) touchedObject = hit->gameObject;
      platform::LogInfo("Collision del touch: " + hit->gameObject->Name() + " " +
                        std::to_string(layers.NameToLayer("CollidersFuera")));
    }
  }
  if (touchedObject && !bShooting) {
    bShooting = true;
    touchStart = Pixel(pointer.position);
    timeShoot = 0.0f;
  }
}

// Starts a launch only if the swipe was armed on the ball, travelled further than the pixel limit
// from clickStart, and neither a moving ball nor a running launch stands in the way.
void BallShooterBK::Release(const SwipePointer& pointer) {
  mouseTouchPhase = BallMouseState::Ended;
  // Nine recorded points give index 4, the fifth. With two or fewer the end point stands in for
  // the middle, which makes the swipe read as straight.
  touchCurve =
      TouchSwipePoints.size() > 2 ? TouchSwipePoints[TouchSwipePoints.size() / 2] : Pixel(pointer.position);
  touchEnd = Pixel(pointer.position);
  // One kick at a time: a second swipe while the footballer swings is let go.
  if (Vector2::Distance(pointer.position, clickStart) > static_cast<float>(distanciaLimiteLanzamiento) &&
      bShooting && !isBallMoving() && !Launching()) {
    // Outside the volley zone the swipe stays armed for the next release.
    if (bVolea && !bBoleaZone) return;
    launchRoutine = StartRoutine(Launch());
  }
  // Disarms the swipe whether or not it was accepted, so the next one must start on the ball
  // again.
  touchedObject = nullptr;
  bShooting = false;
  mouseTouchPhase = BallMouseState::Idle;
}

// --- The launch ----------------------------------------------------------------------------------------

Vector3 BallShooterBK::GroundOrScreen(const Vector3& pixel) const {
  // Gives the world point under a pixel. Where the ray finds nothing in layerMask, it falls back
  // to the point at the pixel's own z in front of the camera; without a camera the pixel itself
  // comes back.
  const platform::Camera* camera = platform::Camera::Main();
  if (!camera) return pixel;
  const std::optional<platform::RaycastHit> ground = platform::PhysicsWorld::Current().Raycast(
      camera->ScreenPointToRay({pixel.x, pixel.y}), platform::PhysicsWorld::kUnlimited, layerMask,
      platform::QueryTriggerInteraction::Collide);
  return ground ? ground->point : camera->ScreenToWorldPoint(pixel);
}

platform::Routine BallShooterBK::Launch() {
  platform::Camera* camera = platform::Camera::Main();
  // Just beyond the near plane, so the fallback projection in GroundOrScreen has a usable depth.
  const float depth = camera ? camera->NearClipPlane() + 0.1f : 0.1f;
  touchStart.z = depth;
  touchEnd.z = depth;
  touchCurve.z = depth;
  const Vector3 a = GroundOrScreen(touchStart);
  const Vector3 b = GroundOrScreen(touchEnd);
  // With all three points at one depth, the result is zero for a straight swipe and its sign tells
  // the side of the bow. For start (400,200), middle (440,400), end (400,600) and depth 0.4, the
  // angle is about 1.43 degrees, and 18 times that is about 25.8.
  AnguloGesto = 18.0f * AngleSigned(touchStart, touchCurve, touchEnd);

  bool bend = false;
  if (AnguloGesto > minEffectAngle || AnguloGesto < -minEffectAngle) {
    // Keeps a bend noticeable but bounded: 25.8 gives 0.86, and anything past 30 on either side
    // gives a full 1 or -1.
    const float amount = AnguloGesto > 0.0f ? Clamp(AnguloGesto / 30.0f, 0.1f, 1.0f)
                                            : Clamp(AnguloGesto / 30.0f, -1.0f, -0.1f);
    const GameObject* parent = GetGameObject().Parent();
    const Vector3 right = parent ? parent->GetTransform().Right() : Vector3::Right();
    EffectDirection = right * amount;
    // Held in a local until the kick; setting bBallEffect now would let Bend push the ball while
    // the footballer is still swinging.
    bend = true;
  } else {
    bBallEffect = false;
  }
  // Bend fades in from this value, so a leftover from the previous shot would bend the new one at
  // once.
  EffectDirectionFinal = Vector3::Zero();

  float power = hPotencia / 100.0f / 1.5f;
  // Power ends between 1.35 and 1.7. A skill of 50 gives 0.33, under the threshold, hence 1.35; 90
  // gives 0.6, hence 1.6; from 105 up it stays at 1.7.
  power = power < 0.35f ? 1.35f : std::min(power, 0.7f) + 1.0f;
  // Lift is never below 20 before the duration factor, so even a flat or downward swipe raises the
  // ball. Forward is limited both ways, while side is not.
  float up = Clamp((b.y - a.y) * ShootForceMultiplier * AlturaForceMultiplier * power, 20.0f, 40.0f);
  float forward = Clamp((b.z - a.z) * ShootForceMultiplier * power, -100.0f, 100.0f);
  float side = (b.x - a.x) * ShootForceMultiplier * power;

  // A measured 240 ms counts as 170 and takes the 200 row; on an iPad it counts as 100 and takes
  // the quicker first row.
  timeShoot -= kTouchLatencyMs;
  if (platform::Preferences::Current().GetString("dispositivo") == "iPad") timeShoot -= kTouchLatencyMs;
  const float durationMs = timeShoot;
  const DurationFactor& factor = ForDuration(durationMs);
  up *= factor.up;
  side *= factor.across;
  forward *= factor.across;

  // Turns the whole shot about the vertical by a fifth of the gesture angle: 25.8 gives about 5.2
  // degrees, and the 30 degree limit is reached at 150.
  const float turn = Clamp(AnguloGesto * 0.2f, -30.0f, 30.0f);
  Vector3 v = Quaternion::AngleAxis(turn, Vector3::Up()) * Vector3(side, up, forward);

  if (bVolea) {
    // Has to come before the impulse, since it makes the body dynamic again and clears its
    // velocity.
    StopVolea();
    v.y /= 1.3f;
    v.z *= 1.4f;
    SetAyudaGesto(v.Magnitude());
  } else {
    SetAyudaGesto(v.Magnitude());
    // Lift decides the animation: the minimum of 20 at factor 1.0 is a pass, but the same swipe
    // done in under 200 ms reaches 21 and is a shot.
    const char* swing = v.y > 20.0f ? "Disparar" : "Pasar";
    SetFootballerFlag(swing, true);
    if (!Anim) {
      platform::LogInfo("BallShooterBK: no footballer to swing, the ball goes at once");
    } else {
      float waited = 0.0f;
      while (true) {
        // Looked up afresh each frame, because the footballer may be destroyed while this routine
        // waits.
        const platform::Animator* animator = Anim.Get();
        if (!animator) {
          platform::LogInfo("BallShooterBK: the footballer went before his strike, the ball goes now");
          break;
        }
        // The swing's animation drives this value, so the kick leaves when the foot meets the
        // ball. The wait is capped below so that a swing that never reports a strike cannot hold
        // the ball forever.
        if (animator->GetFloat("HitDisparo") >= kStrikeValue) break;
        if (waited >= kStrikeWaitSeconds) {
          platform::LogInfo(
              "BallShooterBK: no strike from the footballer's swing in time, the ball goes anyway");
          break;
        }
        co_await platform::NextFrame{};
        waited += GetEngine().Time().delta;
      }
    }
    SetFootballerFlag(swing, false);
  }

  if (SoundMNG* sound = SoundManager.Get()) sound->SoundChute();
  const Vector3 push = camera ? camera->GetTransform().Forward() * ZForceMultiplier : Vector3::Zero();
  lastImpulse_ = v + push;
  lastDurationMs_ = durationMs;
  if (platform::Rigidbody* body = rb.Get()) body->AddForce(lastImpulse_, platform::ForceMode::Impulse);
  // From here the physics step bends and spins the ball and counts the round down; clearing
  // bOcupado is what allows that countdown to end the play.
  bBallEffect = bend;
  SetTimeScale(1.0f);
  bBallRotation = true;
  bBallMoving = true;
  bOcupado = false;
  // The camera may have gone while the footballer swung.
  if (platform::Camera* now = platform::Camera::Main()) {
    if (auto* look = now->GetComponent<SmoothLookCamera>()) look->bStart = true;
  }
}

void BallShooterBK::SetFootballerFlag(const char* flag, bool value) {
  if (platform::Animator* animator = Anim.Get()) animator->SetBool(flag, value);
}

// --- Outcomes ------------------------------------------------------------------------------------------

void BallShooterBK::OnTriggerEnter(platform::Collider& other) {
  // The first outcome wins: each branch clears bEnJuego, so a ball that scores and then crosses
  // another volume keeps only the goal.
  if (!bEnJuego) return;
  const GameObject& volume = other.GetGameObject();
  if (volume.CompareTag("GolCollider")) {
    bEnJuego = false;
    bGol = true;
  } else if (volume.CompareTag("ColliderFueraBanda")) {
    bEnJuego = false;
    bFuera = true;
  } else if (volume.CompareTag("Dianas")) {
    bEnJuego = false;
    bDiana = true;
    if (SoundMNG* sound = SoundManager.Get()) sound->SoundAlerta1();
  }
}

// --- Helpers -------------------------------------------------------------------------------------------

float BallShooterBK::AngleSigned(const Vector3& v1, const Vector3& v2, const Vector3& n) {
  // The sign follows n, and the length of n weighs in the sine term, so the result is the plain
  // angle between v1 and v2 only for a unit n perpendicular to both.
  return std::atan2(Vector3::Dot(n, Vector3::Cross(v1, v2)), Vector3::Dot(v1, v2)) * platform::math::kRad2Deg;
}

float BallShooterBK::RandomFloat(float a, float b) { return platform::Random::Float(a, b + 1.0f); }

GameObject& BallShooterBK::CreateLine(const Vector3& p1, const Vector3& p2) {
  // EditorReset finds the line by this name to destroy it, so the two strings must stay the same.
  GameObject& line = GetEngine().CreateObject("LineRenderer");
  auto& renderer = line.AddComponent<platform::LineRenderer>();
  renderer.startWidth = 0.001f;
  renderer.endWidth = 0.001f;
  const Vector3 points[] = {p1, p2};
  renderer.SetPositions(points);
  lineRenderer = &line;
  return line;
}

void BallShooterBK::SetTrail(bool on) {
  if (auto* trail = GetComponent<platform::TrailRenderer>()) {
    trail->time = on ? kTrailSeconds : 0.0f;
    trail->emitting = on;
    // Drops the points already drawn, or a ball put back on its spot would still show the last
    // flight's trail.
    if (!on) trail->Clear();
  }
}

void BallShooterBK::Describe(platform::ComponentType<BallShooterBK>& type) {
  // The three force multipliers are not listed, since OnStart overwrites them from the match
  // configuration.
  type.Field("minEffectAngle", &BallShooterBK::minEffectAngle)
      .Field("effectFactor", &BallShooterBK::effectFactor)
      .Field("hPotencia", &BallShooterBK::hPotencia)
      .Field("hTirosLibres", &BallShooterBK::hTirosLibres)
      .Field("bVolea", &BallShooterBK::bVolea)
      .Field("bEntrenamientos", &BallShooterBK::bEntrenamientos);
}
