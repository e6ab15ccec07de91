#pragma once
// The ball of every 3D play ("oBall"). A launch turns one shot, pass or header into a flight: a
// three-node curve from the start to the target, bent the way the user's swipe bowed and raised
// for a lofted ball, that the footballers and the goalkeeper read to predict the ball; then the
// body is thrown by two impulses and curled back towards the target by a fading sideways force.
//
// The ball also decides when a play ends by itself. Entering the goal, an out-of-play volume or a
// target ends it with its flag; the net (a solid, so that it holds the ball) takes it in; a post, a parrying
// goalkeeper or any other volume sends it on once. In a match play a ball left lying still ends the play
// after ten seconds. Three events tell the coordinator, the goalkeeper and the camera what happened.
//
// "Counts as kinematic" (CountsAsKinematic) is one predicate for every rule that asks: the body is
// held by code, or the ball is on the curve flight of its launch. That flight ends at the first
// release to physics (a touch, rebound, deflection, control or stop), at a reset, or when the
// ball comes to rest; the body itself always flies by physics.

#include <string>
#include <vector>

#include "platform/core/BezierPath.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/physics/ContactListener.h"
#include "plays3d/PlayDirector.h"

namespace platform {
class Collider;
class MeshCollider;
class Rigidbody;
class SphereCollider;
template <class>
class ComponentType;
}  // namespace platform

class SoundMNG;

// How far a swipe point lies from the infinite line of the shot: the measure of a swipe's bend,
// shared by the launchers that bend a shot. From the start itself when the shot has no length.
float GapFromShotLine(const platform::Vector3& point, const platform::Vector3& start,
                      const platform::Vector3& end);

// Shared with the older ball (BallShooterBK): the hint a shot's force earns, and one step up of
// the shot skills for the editor (both back to 0 past 100), with the line that reports it.
const char* AyudaGestoFor(float ballForce);
std::string SubirHabilidades(float& hPotencia, float& hTirosLibres);

class BallShooter : public platform::Component, public platform::ContactListener {
 public:
  static constexpr const char* kTag = "Pelota";
  static constexpr const char* kUserFootballer = "PlayerPrincipal";
  static constexpr float kFixedStep = 0.01666f;
  static constexpr int kSolverIterations = 8;
  static constexpr int kSolverVelocityIterations = 2;
  static constexpr float kTimeOutSeconds = 10.0f;
  // The squared speed under which a dynamic ball has stopped moving.
  static constexpr float kMovingSqrSpeed = 3.0f;

  // The fields a prefab sets.
  static void Describe(platform::ComponentType<BallShooter>& type);

  float ShootForceMultiplier = 0.0f;
  float AlturaForceMultiplier = 0.0f;
  float ZForceMultiplier = 0.0f;
  bool bRemateCabeza = false;
  bool bEnJuego = true;
  bool bOcupado = true;
  bool bGol = false;
  bool bFuera = false;
  bool bDiana = false;
  bool bPortero = false;
  bool bDespejado = false;
  float MestrosDisparo = 0.0f;
  float YardasDisparo = 0.0f;
  bool bEntrenamientos = false;
  float angleLimit = 45.0f;
  float hPotencia = 50.0f;
  float hTirosLibres = 50.0f;
  bool bVolea = false;
  std::string sAyudaVelocidadGesto;
  bool bPersiguiendoBalon = false;
  float EndRoundTimer = 4.0f;
  bool bSwipeShoot = false;
  platform::Vector3 vKineVelocity;
  platform::Vector3 vKinePrevPos;
  bool bKinematicShoot = true;
  std::vector<platform::Vector3> lCurvePositions;
  float fVelocity = 0.0f;
  bool bJugadaPendiente = false;
  platform::BezierPath BallCurve;
  float fSwipeDistance = 0.0f;
  std::vector<platform::Vector3> TouchSwipePoints;
  float EffectDirection = 0.0f;
  float fMaxEffectClamp = 0.0f;
  float fParabolaAngle = 0.55f;
  float fAlturaParabola = 0.0f;
  float fMaxEffectDistance = 0.0f;
  platform::Vector3 vCurveStart;
  platform::Vector3 vCurveEnd;
  platform::Vector3 vRBRebote;
  bool bBallMoving = false;
  bool bBallLaunched = false;
  bool bBallStopep = false;
  bool bTriggerReady = false;

  // A shot, pass or header has started; the play has ended; the ball rebounded off the
  // goalkeeper or a post.
  platform::Event<> lUpdateIADelegate;
  platform::Event<> JugadaFinalizadaDelegate;
  platform::Event<> ReboteDelegate;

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

  // The one answer to "is the ball kinematic?": held by code, or on its curve flight.
  bool CountsAsKinematic() const;
  bool OnCurveFlight() const { return bOnCurveFlight; }

  // Launches the ball from start to target; `shooter` is the footballer who struck it (his
  // object's name tells the user's own).
  void LaunchBall(const platform::Vector3& start, const platform::Vector3& target,
                  platform::Component* shooter);
  void InitBall();
  void ResetBallParams();
  void ResetPathCurves();
  void CurveParams();
  void CreateCurve();
  void GetCurvePositions();
  void RBShoot();
  void ActivateRB();
  static float CalculateForceFactor(float distance);
  int GetParabolaDirectionFromCurve(const platform::Vector3& start, const platform::Vector3& end,
                                    float threshold);
  platform::Routine ApplyFalsoWithDeltaTime(platform::Vector3 initialDirection);
  platform::Routine PathShoot();
  platform::Vector3 GetPosicionIntermedia(const platform::Vector3& a, const platform::Vector3& b) const;
  platform::Vector3 GetClosestPointFromCurve(const platform::Vector3& point) const;
  float GetIntersectionLenght(const platform::Vector3& point) const;
  static float AngleSigned(const platform::Vector3& v1, const platform::Vector3& v2,
                           const platform::Vector3& n);
  float GetVelocity() const { return fVelocity; }
  void DebugObjetos() const;

  // Outcomes and events.
  void ResetAllBall();
  void StopBall();
  bool isBallMoving();
  void TimeOut();
  void InicioJugadaEvent() { lUpdateIADelegate.Raise(); }
  void JugadaFinalizadaEvent() { JugadaFinalizadaDelegate.Raise(); }
  void ReboteEvent() { ReboteDelegate.Raise(); }
  platform::Routine ResetRedColliders(platform::Handle<platform::Collider> trigger, float time);
  void SetAyudaGesto(float ballForce);
  void EditorReset();
  void EditorResetVolea() {}
  void EditorSubiHabilidades();
  void CheckBallPositionRelativeToPivot() const;

  // The footballer of the last launch; empty when none struck it or he is gone.
  platform::Component* Goleador() const { return oNPCGoleador.Get(); }
  platform::Rigidbody* Body() const { return rb.Get(); }

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  void OnCollisionEnter(const platform::Collision& collision) override;

 protected:
  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  // Rule 2 of a trigger entry: a post, a parrying goalkeeper or any other volume sends the ball on.
  void Rebound(platform::Collider& other);
  void Outcome(platform::Collider& other);
  void SwapNet(platform::Collider& trigger);
  // Rule 1: the net takes the ball in, stopped and pushed on gently along the end of its curve.
  void EnterNet();
  void EndCurveFlight() { bOnCurveFlight = false; }
  void ArmTimeOut();
  void WithdrawTimeOut();
  // The scene objects the ball talks to, looked up once at its start.
  void FindScene();
  void SetTrail(float seconds);
  platform::SphereCollider* TouchLauncher() const;

  platform::Handle<platform::Rigidbody> rb;
  platform::Handle<platform::Component> oNPCGoleador;
  platform::Handle<platform::MeshCollider> m_redDentro;
  platform::Handle<platform::MeshCollider> m_redFuera;
  PlayDirector* Director() const { return m_jugadasManager.Get(); }

  PlayDirectorRef m_jugadasManager;
  platform::Handle<SoundMNG> m_soundManager;
  platform::RoutineHandle falsoRoutine;
  platform::RoutineHandle pathRoutine;
  bool bOnCurveFlight = false;
  int curveFlightSteps = 0;
  bool m_firstTimeNonKinematic = true;
  bool m_finishTimerInvoked = false;
  bool m_bTriggerStayFirstTime = true;
};
