#pragma once
// An experimental launcher for a ball in a test scene: the user draws the shot on the grass
// ("Cesped"), and the drawing becomes a three-node curve from the ball to its last point, bent to
// the side the drawing bowed and raised for a long shot. The ball is carried along the curve by
// code, slowing a little every frame, and near its end is handed back to physics with one impulse
// towards the end of the drawing, pressed slightly down.
//
// The carry slows by a fixed amount per second but never below kMinStep per frame, so the flight
// ends in a bounded number of frames whatever the frame rate. A drawing whose touch is taken away
// ends as if let go. One launch per start: a new one needs InitLanzamiento.
//
// The debug objects live at the scene root: "Trazo2D" (the middle of the shot and the shot line),
// "BallBezierCurve" (the curve drawn as a line) and "GestureBezierCurve" (kept empty).

#include <vector>

#include "platform/core/BezierPath.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "plays3d/BallMouseState.h"

namespace platform {
class GameObject;
class Rigidbody;
template <class>
class ComponentType;
}  // namespace platform

class NuevoLanzador : public platform::Component {
 public:
  static constexpr const char* kGrass = "Cesped";
  static constexpr const char* kGroupName = "Trazo2D";
  static constexpr const char* kBallCurveName = "BallBezierCurve";
  static constexpr const char* kGestureCurveName = "GestureBezierCurve";
  static constexpr std::size_t kMaxPoints = 25;
  static constexpr std::size_t kLaunchPoints = 3;
  static constexpr std::size_t kFreePoints = 2;
  static constexpr float kPointSpacing = 2.0f;
  static constexpr float kRayLength = 1000.0f;
  static constexpr float kStartStep = 0.02f;
  // Slowing per second of frame time, and the floor that keeps the flight finite.
  static constexpr float kStepDecay = 0.01f;
  static constexpr float kMinStep = 0.005f;
  static constexpr float kReleaseAt = 0.99f;
  static constexpr float kLoftedLength = 50.0f;
  static constexpr int kCurveSteps = 100;
  static constexpr float kDebugLineSeconds = 5.0f;

  static void Describe(platform::ComponentType<NuevoLanzador>& type);

  platform::Vector3 vBallPositionTarget;
  bool bJugadaPendiente = false;
  platform::Handle<platform::Rigidbody> rb;
  platform::Handle<platform::GameObject> grupo;
  platform::Handle<platform::GameObject> BallCurveObject;
  platform::Handle<platform::GameObject> GestureCurveObject;
  platform::BezierPath BallCurve;
  platform::BezierPath GestureCurve;
  std::vector<platform::Vector3> TouchSwipePoints;
  float EffectDirection = 0.0f;
  float fMaxEffectClamp = 0.0f;
  float fParabolaAngle = 0.5f;
  float fAlturaParabola = 0.0f;
  float fMaxEffectDistance = 0.0f;
  platform::Vector3 vCurveStart;
  platform::Vector3 vCurveEnd;
  // The direction of the last release.
  platform::Vector3 vShootDirection;
  bool bLazarBalon = false;
  BallMouseState mouseTouchPhase = BallMouseState::Idle;
  float fSwipeDistance = 0.0f;

  void InitLanzamiento();
  void UsingMouseInputs();
  void CurveParams();
  void CreateCurve();
  void DebugObjetos();
  platform::Routine LanzarBalon();
  platform::Vector3 GetPosicionIntermedia(const platform::Vector3& a, const platform::Vector3& b) const;
  static float AngleSigned(const platform::Vector3& v1, const platform::Vector3& v2,
                           const platform::Vector3& n);
  // The point of BallCurve at u (0..1) of its whole parameter, split evenly over its segments.
  platform::Vector3 CurvePoint(float u) const;
  bool Flying() const { return static_cast<bool>(flight); }

 protected:
  void OnStart() override { InitLanzamiento(); }
  void OnPhysicsStep() override;

 private:
  void Release();
  void DrawCurve();

  platform::RoutineHandle flight;
};
