#pragma once
// The older ball controller, for scenes that carry it instead of BallShooter (nothing in the game
// creates it). It reads the swipe itself, in screen pixels: a press on the ball's "touchLauncher"
// volume, a drag of more than a quarter of the screen's height, and a release (or a second held)
// launch the ball with one impulse made of the swipe's ground span, its duration and its bow,
// after the user's footballer ("PlayerPrincipal", beside the ball) has swung his leg. A bowed
// swipe bends the flight with a fading sideways push; every flight spins.
//
// In volley mode the ball comes in on one of its own clips (ClipAnimation), and a swipe strikes it
// only inside the volley zone, which the clips' events open and close (isVoleaZone,
// isNotVoleaZone) and which slows the game down while it lasts.
//
// The play ends when the ball enters the goal, an out-of-play volume or a target, or when it has
// been moving for EndRoundTimer seconds without a bend.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/AnimationListeners.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/physics/ContactListener.h"
#include "plays3d/BallMouseState.h"
#include "plays3d/SwipePointer.h"

namespace platform {
class Animator;
class Collider;
class GameObject;
class Rigidbody;
template <class>
class ComponentType;
}  // namespace platform

class MatchShotConfig;
class SoundMNG;

enum class Orientation2D { up = 0, down = 1, left = 2, right = 3, center = 4 };

class BallShooterBK : public platform::Component,
                      public platform::ContactListener,
                      public platform::AnimationEventListener {
 public:
  static constexpr const char* kUserFootballer = "PlayerPrincipal";
  static constexpr const char* kTouchVolume = "touchLauncher";
  // A swipe held this long (milliseconds) is taken as released.
  static constexpr float kMaxSwipeMs = 1000.0f;
  static constexpr int kMinSwipePixels = 100;
  static constexpr float kVolleyTimeScale = 0.2f;
  static constexpr float kLateVolleyTimeScale = 0.4f;
  static constexpr int kSlowVolleys = 3;
  // The footballer's strike is waited for this long (scaled seconds) before the ball goes anyway:
  // a kick clip without its "HitDisparo" curve, or one cut short, must not hold the shot forever.
  static constexpr float kStrikeWaitSeconds = 1.5f;
  static constexpr float kStrikeValue = 0.9f;

  static void Describe(platform::ComponentType<BallShooterBK>& type);

  bool bPersiguiendoBalon = false;
  float ShootForceMultiplier = 0.0f;
  float AlturaForceMultiplier = 0.0f;
  float ZForceMultiplier = 0.0f;
  float minEffectAngle = 5.0f;
  float effectFactor = 2.0f;
  float angleLimit = 45.0f;
  float hPotencia = 50.0f;
  float hTirosLibres = 50.0f;
  bool bEnJuego = true;
  bool bOcupado = true;
  bool bGol = false;
  bool bFuera = false;
  bool bDiana = false;
  bool bPortero = false;
  bool bShooting = false;
  bool bBallEffect = false;
  bool bBallRotation = false;
  bool bBallMoving = false;
  float timeShoot = 0.0f;
  float EndRoundTimer = 4.0f;
  platform::Vector3 EffectDirection;
  platform::Vector2 clickStart;
  platform::Handle<platform::GameObject> touchedObject;
  int distanciaLimiteLanzamiento = 0;
  float MestrosDisparo = 0.0f;
  float YardasDisparo = 0.0f;
  platform::Handle<platform::Animator> Anim;
  platform::Handle<platform::GameObject> oCharacter;
  bool bRemateCabeza = false;
  platform::Handle<platform::Rigidbody> rb;
  BallMouseState mouseTouchPhase = BallMouseState::Idle;
  Orientation2D effectOrientation = Orientation2D::up;
  platform::Handle<SoundMNG> SoundManager;
  platform::Handle<SoundMNG> oPlayer;
  // The match manager as its shot settings; empty in a scene without a match.
  platform::Handle<platform::Component> oPartidoMng;
  platform::Vector3 EffectDirectionFinal;
  bool bBoleaZone = false;
  int iVoleasTotales = 0;
  bool bVolea = false;
  std::uint32_t LayerColliderFuera = 0;
  platform::Vector3 touchStart;
  platform::Vector3 touchEnd;
  platform::Vector3 touchCurve;
  float AnguloGesto = 0.0f;
  std::uint32_t layerMask = 4096;
  std::vector<platform::Vector3> TouchSwipePoints;
  std::string sAyudaVelocidadGesto;
  bool bEntrenamientos = false;
  platform::Handle<platform::GameObject> lineRenderer;

  bool EnJuego() const { return bEnJuego; }
  void EnJuego(bool value) { bEnJuego = value; }
  bool Ocupado() const { return bOcupado; }
  void Ocupado(bool value) { bOcupado = value; }
  bool Gol() const { return bGol; }
  void Gol(bool value) { bGol = value; }
  bool Fuera() const { return bFuera; }
  void Fuera(bool value) { bFuera = value; }
  bool Diana() const { return bDiana; }
  void Diana(bool value) { bDiana = value; }
  bool Portero() const { return bPortero; }
  void Portero(bool value) { bPortero = value; }
  bool IsMoving() const { return bBallMoving; }

  void InitBall();
  void InitBallParams();
  bool isBallMoving() const { return bBallMoving; }
  void isVoleaZone();
  void isNotVoleaZone();
  void VoleaFallida();
  void StopVolea();
  void SetAyudaGesto(float ballForce);
  static float AngleSigned(const platform::Vector3& v1, const platform::Vector3& v2,
                           const platform::Vector3& n);
  static float RandomFloat(float a, float b);
  platform::GameObject& CreateLine(const platform::Vector3& p1, const platform::Vector3& p2);
  void EditorReset();
  void EditorResetVolea();
  void EditorSubiHabilidades();

  // The launch of the swipe just released (touchStart, touchCurve, touchEnd, timeShoot).
  platform::Routine Launch();
  // A launch waiting for the footballer's strike.
  bool Launching() const { return static_cast<bool>(launchRoutine); }
  // The last kick: its impulse, and the swipe's duration that scaled it (ms, after the latency).
  const platform::Vector3& LastImpulse() const { return lastImpulse_; }
  float LastDurationMs() const { return lastDurationMs_; }

  void OnTriggerEnter(platform::Collider& other) override;
  void OnAnimationEvent(const platform::AnimationEvent& event) override;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  // The pointer of the frames since the last physics step: a press or release in a frame without
  // a step still reaches the next one.
  void LatchPointer();
  void Swipe();
  void Press(const SwipePointer& pointer);
  void Release(const SwipePointer& pointer);
  void Spin();
  void Bend(float step);
  void FindFootballer();
  void SetTrail(bool on);
  void SetTimeScale(float scale);
  void PlayClip();
  void StopClip();
  void SetFootballerFlag(const char* flag, bool value);
  platform::Vector3 GroundOrScreen(const platform::Vector3& pixel) const;
  platform::Routine WaitForStrike();

  SwipePointer pointer_;
  bool pointerFresh_ = false;
  bool bendOnKick_ = false;
  // The volley zone slowed the game down and nothing has put it back yet.
  bool holdsTimeScale_ = false;
  platform::RoutineHandle launchRoutine;
  platform::Vector3 lastImpulse_;
  float lastDurationMs_ = 0.0f;
};
