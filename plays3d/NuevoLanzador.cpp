/*
 * Turns a stroke drawn on the grass into a curved shot. Until a launch is pending, each physics
 * step samples the pointer; when a stroke ends with enough points, the same step measures its bow,
 * builds the curve, adds the debug objects and starts the flight. The flight carries the body
 * kinematically along the curve, one step per frame, then returns it to physics with an impulse.
 * The stages pass their results through members, so CurveParams has to run before CreateCurve, and
 * CreateCurve before the flight.
 */
#include "plays3d/NuevoLanzador.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Text.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"
#include "plays3d/BallShooter.h"
#include "plays3d/SwipePointer.h"

using platform::BezierPath;
using platform::GameObject;
using platform::Quaternion;
using platform::Vector3;
using platform::text::FormatFloat;
using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

constexpr platform::Color kCurveColor{0.0f, 1.0f, 1.0f, 1.0f};
constexpr float kCurveWidth = 0.25f;
// Handles and height are shares of the curve's length; kDownShare is a share of the height, capped
// by kMaxDown.
constexpr float kHandleShare = 0.25f;
constexpr float kHeightShare = 1.0f / 9.0f;
constexpr float kDownShare = 1.0f / 15.0f;
constexpr float kMaxDown = 0.8f;

// The grass point under the pointer; anything else in the way (the ball, a volume) gives none.
std::optional<Vector3> GrassUnder(const platform::Vector2& pixel) {
  const platform::Camera* camera = platform::Camera::Main();
  if (!camera) return std::nullopt;
  const std::optional<platform::RaycastHit> hit =
      platform::PhysicsWorld::Current().Raycast(camera->ScreenPointToRay(pixel), NuevoLanzador::kRayLength);
  if (!hit || !hit->gameObject || hit->gameObject->Name() != NuevoLanzador::kGrass) return std::nullopt;
  return hit->point;
}

}  // namespace

void NuevoLanzador::InitLanzamiento() {
  platform::Engine& engine = GetEngine();
  fMaxEffectDistance = 0.0f;
  bJugadaPendiente = false;
  bLazarBalon = false;
  rb = GetComponent<platform::Rigidbody>();
  if (platform::Rigidbody* body = rb.Get()) {
    // A flight stopped before its release leaves the body kinematic, so a restart has to undo that
    // as well as bring the ball to rest.
    body->IsKinematic(false);
    body->Velocity(Vector3::Zero());
    body->AngularVelocity(Vector3::Zero());
  }
  GetTransform().LocalPosition(Vector3::Zero());
  GetTransform().LocalRotation(Quaternion::Identity());
  mouseTouchPhase = BallMouseState::Idle;
  // A flight still under way would keep moving the ball away from the origin it was just put back
  // on.
  StopRoutine(flight);
  // By handle rather than by name: destruction waits for the frame's end, and a lookup by name
  // would find an old object again.
  for (GameObject* old : {grupo.Get(), BallCurveObject.Get(), GestureCurveObject.Get()}) {
    if (old) engine.Destroy(*old);
  }
  TouchSwipePoints.clear();
  grupo = &engine.CreateObject(kGroupName);
  BallCurveObject = &engine.CreateObject(kBallCurveName);
  GestureCurveObject = &engine.CreateObject(kGestureCurveName);
  BallCurve = BezierPath();
  GestureCurve = BezierPath();
  GetTransform().LocalPosition(Vector3::Zero());
}

void NuevoLanzador::OnPhysicsStep() {
  if (!bJugadaPendiente) {
    UsingMouseInputs();
  } else {
    const platform::Rigidbody* body = rb.Get();
    // While the ball is carried, the target is the end of the drawing; after the release it
    // follows the ball itself.
    vBallPositionTarget = body && body->IsKinematic() ? vCurveEnd : GetTransform().Position();
  }
  if (!bLazarBalon) return;
  Debugger::Log(DebugTags::BALL, "Lanzando balon..");
  CurveParams();
  CreateCurve();
  DebugObjetos();
  StopRoutine(flight);
  flight = StartRoutine(LanzarBalon());
  // Clearing the request keeps the launch to a single step, and the pending flag shuts out pointer
  // input until InitLanzamiento lowers it.
  bLazarBalon = false;
  bJugadaPendiente = true;
}

void NuevoLanzador::UsingMouseInputs() {
  const SwipePointer pointer = SwipePointer::Read();
  // Ended lasts until the next step, which either begins a new stroke or falls back to Idle.
  if (mouseTouchPhase == BallMouseState::Idle || mouseTouchPhase == BallMouseState::Ended) {
    mouseTouchPhase = pointer.pressed || pointer.held ? BallMouseState::Began : BallMouseState::Idle;
  }
  if (mouseTouchPhase != BallMouseState::Began && mouseTouchPhase != BallMouseState::Moved) return;
  if (pointer.held && TouchSwipePoints.size() < kMaxPoints) {
    GetEngine().TimeScale(1.0f);
    mouseTouchPhase = BallMouseState::Moved;
    if (const std::optional<Vector3> ground = GrassUnder(pointer.position)) {
      // The first two points are taken without a distance test, later ones only when more than 2
      // from the last. Starting from an empty list, a pointer held on one spot therefore adds two
      // points, one short of a launch.
      if (TouchSwipePoints.size() < kFreePoints ||
          Vector3::Distance(TouchSwipePoints.back(), *ground) > kPointSpacing) {
        TouchSwipePoints.push_back(*ground);
      }
    }
    return;
  }
  // Let go, taken away (never held again) or full: the drawing is over.
  mouseTouchPhase = BallMouseState::Ended;
  if (TouchSwipePoints.size() >= kLaunchPoints) {
    // The curve starts at the ball, not at the first drawn point, so a stroke may begin anywhere
    // on the grass.
    vCurveStart = GetTransform().Position();
    vCurveEnd = TouchSwipePoints.back();
    bLazarBalon = true;
  }
}

void NuevoLanzador::CurveParams() {
  if (TouchSwipePoints.empty()) return;
  const Vector3 s = vCurveStart;
  const Vector3 e = vCurveEnd;
  fSwipeDistance = Vector3::Distance(s, e);
  // The bow is limited to a thirtieth of the shot's distance: over 60 units, a gap of 5 counts as
  // 2.
  fMaxEffectClamp = fSwipeDistance / 30.0f;
  fMaxEffectDistance = 0.0f;
  std::size_t k = 0;
  for (std::size_t i = 1; i < TouchSwipePoints.size(); ++i) {
    const float gap = GapFromShotLine(TouchSwipePoints[i], s, e);
    if (gap > fMaxEffectDistance) {
      fMaxEffectDistance = std::clamp(gap, -fMaxEffectClamp, fMaxEffectClamp);
      k = i;
    }
  }
  // CreateCurve uses only the sign of this angle, to choose the side; the size of the bend comes
  // from fMaxEffectDistance.
  EffectDirection = AngleSigned(s - e, s - TouchSwipePoints[k], Vector3::Up());
  Debugger::Log(DebugTags::BALL, "ANGULO: " + FormatFloat(EffectDirection));
}

void NuevoLanzador::CreateCurve() {
  const Vector3 s = vCurveStart;
  const Vector3 e = vCurveEnd;
  // Stands in for a handle of no length. The end nodes keep it, while the middle node gets real
  // handles once the path can be measured.
  const float zero = BezierPath::kMinTangentLength;
  const Quaternion along = Quaternion::LookRotation(e - s, Vector3::Up());
  const Vector3 middle = GetPosicionIntermedia(s, e);
  const Vector3 toMiddle = (middle - s).Normalized();
  // For a shot along +z this points to -x, so a positive EffectDirection, which makes the offset
  // negative, moves the middle node towards +x.
  const Vector3 side = Vector3::Cross(middle - s, Vector3::Up()).Normalized();
  const float offset = EffectDirection > 0.0f ? -fMaxEffectDistance : fMaxEffectDistance;

  BallCurve = BezierPath();
  BallCurve.AppendNode();
  const Vector3 positions[] = {s, middle + side * offset, e};
  for (int i = 0; i < 3; ++i) {
    BallCurve.SetNodePosition(i, positions[i]);
    BallCurve.SetNodeRotation(i, i == 1 ? Quaternion::LookRotation(toMiddle, Vector3::Up()) : along);
    BallCurve.SetNodeForwardLength(i, zero);
    BallCurve.SetNodeBackLength(i, zero);
  }
  BallCurve.SetLoop(false);

  // The node's back handle; the forward one mirrors it along the node's +z.
  const Vector3 handle = toMiddle * (-kHandleShare * BallCurve.TotalLength());
  BallCurve.SetNodeForwardLength(1, handle.Magnitude());
  BallCurve.SetNodeBackLength(1, handle.Magnitude());

  // Measured again with the handles in place. A length of 90 gives a height of 10 and lifts the
  // middle node by it; a length of 45 gives 5 but leaves the node down. Release uses the height in
  // both cases.
  const float length = BallCurve.TotalLength();
  fAlturaParabola = length * kHeightShare;
  if (length > kLoftedLength) {
    BallCurve.SetNodePosition(1, BallCurve.Node(1)->position + Vector3(0.0f, fAlturaParabola, 0.0f));
  }
  Debugger::Log(DebugTags::BALL, "Bezier\nLongitud: " + FormatFloat(length) + " Curvatura: " +
                                     FormatFloat(handle.z) + " Altura: " + FormatFloat(fAlturaParabola));
  DrawCurve();
}

void NuevoLanzador::DrawCurve() {
  GameObject* object = BallCurveObject.Get();
  if (!object) return;
  auto* line = object->GetComponent<platform::LineRenderer>();
  if (!line) line = &object->AddComponent<platform::LineRenderer>();
  line->startColor = kCurveColor;
  line->endColor = kCurveColor;
  line->startWidth = kCurveWidth;
  line->endWidth = kCurveWidth;
  std::vector<Vector3> points;
  points.reserve(kCurveSteps + 1);
  // Both ends are included, which makes 101 points for 100 steps.
  for (int i = 0; i <= kCurveSteps; ++i) {
    points.push_back(CurvePoint(static_cast<float>(i) / static_cast<float>(kCurveSteps)));
  }
  line->SetPositions(points);
}

void NuevoLanzador::DebugObjetos() {
  GameObject* group = grupo.Get();
  if (!group) return;
  platform::Engine& engine = GetEngine();
  GameObject& marker = engine.CreateObject("Medio", group);
  // The sphere stays until the next InitLanzamiento destroys its group, while the shot line
  // removes itself after five seconds.
  marker.GetTransform().Position(GetPosicionIntermedia(vCurveStart, vCurveEnd));
  auto& sphere = marker.AddComponent<platform::MeshRenderer>();
  sphere.MeshName("Sphere");
  sphere.Tint(platform::Color::Yellow());

  GameObject& shot = engine.CreateObject("LineaTiro", group);
  auto& line = shot.AddComponent<platform::LineRenderer>();
  const Vector3 ends[] = {vCurveStart, vCurveEnd};
  line.SetPositions(ends);
  engine.Destroy(shot, kDebugLineSeconds);
}

platform::Routine NuevoLanzador::LanzarBalon() {
  if (platform::Rigidbody* body = rb.Get()) body->IsKinematic(true);
  float step = kStartStep;
  float u = 0.0f;
  // The first pass puts the ball at the start of the curve without advancing.
  for (bool first = true;; first = false) {
    if (!first) {
      u += step;
      if (u >= kReleaseAt) {
        Release();
        co_return;
      }
    }
    // The step falls from 0.02 to its floor in 1.5 seconds of frame time. Even at the floor
    // throughout, reaching 0.99 would take about 198 frames.
    step = std::max(kMinStep, platform::math::Clamp01(step - kStepDecay * GetEngine().Time().delta));
    GetTransform().Position(CurvePoint(u));
    co_await platform::NextFrame{};
  }
}

void NuevoLanzador::Release() {
  // The last hundredth of the curve gives the direction of arrival. Only its x and z are used in
  // the impulse; the vertical part is replaced by v. With a height of 10 and a distance of 90, v
  // is -0.667 and the downward impulse 60.
  const Vector3 d = (vCurveEnd - CurvePoint(kReleaseAt)).Normalized();
  const float v = -std::min(fAlturaParabola * kDownShare, kMaxDown);
  vShootDirection = d;
  platform::Rigidbody* body = rb.Get();
  if (!body) return;
  // Has to come before the impulse, because a kinematic body does not respond to forces.
  body->IsKinematic(false);
  body->AddForce(Vector3(d.x, v, d.z) * Vector3::Distance(vCurveStart, vCurveEnd),
                 platform::ForceMode::Impulse);
}

Vector3 NuevoLanzador::CurvePoint(float u) const {
  const int segments = BallCurve.SegmentCount();
  if (segments <= 0) return BallCurve.SegmentPoint(0, 0.0f);
  const float scaled = platform::math::Clamp01(u) * static_cast<float>(segments);
  // With two segments, u = 0.75 scales to 1.5, the middle of the second. At u = 1 the cap keeps
  // the index on the last segment, with a remainder of 1, its end.
  const int segment = std::min(static_cast<int>(scaled), segments - 1);
  return BallCurve.SegmentPoint(segment, scaled - static_cast<float>(segment));
}

Vector3 NuevoLanzador::GetPosicionIntermedia(const Vector3& a, const Vector3& b) const {
  // Despite its name, fParabolaAngle acts as a fraction of the way from a to b: 0.5 is halfway,
  // and values outside 0..1 stop at the ends.
  return a + (b - a) * platform::math::Clamp01(fParabolaAngle);
}

float NuevoLanzador::AngleSigned(const Vector3& v1, const Vector3& v2, const Vector3& n) {
  return BallShooter::AngleSigned(v1, v2, n);
}

void NuevoLanzador::Describe(platform::ComponentType<NuevoLanzador>& type) {
  type.Field("fParabolaAngle", &NuevoLanzador::fParabolaAngle);
}
