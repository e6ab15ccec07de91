/*
 * Launches the ball, bends its flight and decides how the play ends. LaunchBall resets the state,
 * builds a curve from start to target, and has RBShoot turn it into impulses plus a curl force
 * over the following physics steps. Physics moves the ball, while the curve supplies the side of
 * the bend and the push used on rebounds. Trigger contacts handle net, post and outcomes; the
 * first outcome clears bEnJuego, so later ones are ignored. OnPhysicsStep arms the time-out for a
 * ball at rest, and ResetAllBall returns it to its launcher.
 */
#include "plays3d/BallShooter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/SoundMNG.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/UIParticles.h"
#include "plays3d/BocadillosManager.h"
#include "plays3d/PlayDirector.h"

using platform::Collider;
using platform::ForceMode;
using platform::GameObject;
using platform::Quaternion;
using platform::Vector3;
using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

constexpr float kMetresPerUnit = 4.5f;
constexpr float kSampleStep = 0.1f;
constexpr float kTrailSeconds = 3.0f;
constexpr float kKickScale = 30.0f / 60.0f;
constexpr float kCurlForce = 90.0f;
constexpr float kNetSwapSeconds = 1.0f;
// The match's celebration, over the play.
constexpr const char* kConfettiPath = "/3DGame/UI Root/Camera/Anchor/ParticulasPapeletas";

// The volumes the "any other volume" rebound leaves alone.
bool IgnoredByRebound(const GameObject& volume) {
  for (const char* tag : {"ColliderJugador", "ColliderFueraBanda", "GolCollider", "RedTrigger", "Dianas"}) {
    if (volume.CompareTag(tag)) return true;
  }
  return volume.Name() == "Scale";
}

std::string Printed(const Vector3& v) {
  using platform::text::FormatFloat;
  return "(" + FormatFloat(v.x) + ", " + FormatFloat(v.y) + ", " + FormatFloat(v.z) + ")";
}

}  // namespace

// Distance from a point to the infinite line through start and end. The part of the offset that
// runs along the line is removed: for a line from the origin to (0, 0, 10) and the point (3, 0,
// 4), that part is 40 / 100 of the line, or (0, 0, 4), which leaves 3. When start and end
// coincide, it is the distance from start.
float GapFromShotLine(const Vector3& point, const Vector3& start, const Vector3& end) {
  const Vector3 line = end - start;
  const float lineSqr = line.SqrMagnitude();
  const Vector3 offset = point - start;
  const Vector3 along = lineSqr < std::numeric_limits<float>::min()
                            ? Vector3::Zero()
                            : line * (Vector3::Dot(offset, line) / lineSqr);
  return (offset - along).Magnitude();
}

// --- Start and the scene ------------------------------------------------------------------------

void BallShooter::OnStart() {
  platform::Engine& engine = GetEngine();
  engine.FixedStep(kFixedStep);
  platform::PhysicsWorld& physics = platform::PhysicsWorld::Current();
  physics.SolverIterations(kSolverIterations);
  physics.SolverVelocityIterations(kSolverVelocityIterations);
  FindScene();
  ResetBallParams();
  ResetPathCurves();
  // ResetBallParams has just released the body, so it is frozen here, after the reset, to hold the
  // ball until a launch.
  if (platform::Rigidbody* body = rb.Get()) body->IsKinematic(true);
}

void BallShooter::FindScene() {
  platform::Engine& engine = GetEngine();
  m_jugadasManager = PlayDirectorRef::Find(engine);
  if (GameObject* sound = engine.Find("/SoundManager")) m_soundManager = sound->GetComponent<SoundMNG>();
  for (GameObject* net : engine.FindAllWithTag("Red")) {
    auto* collider = net->GetComponent<platform::MeshCollider>();
    if (!collider) continue;
    if (net->Name() == "RedFuera") {
      m_redFuera = collider;
    } else {
      m_redDentro = collider;
    }
  }
}

// --- The launch -----------------------------------------------------------------------------------

bool BallShooter::CountsAsKinematic() const {
  // A launched ball is moved by physics, yet bOnCurveFlight makes it count as kinematic until its
  // first release, which is what lets OnTriggerEnter rebound it.
  const platform::Rigidbody* body = rb.Get();
  return (body && body->IsKinematic()) || bOnCurveFlight;
}

// The order matters. The shooter is stored before CreateCurve asks who he is, the touch collider
// goes off after the reset has switched it on, the swipe points are cleared after CurveParams has
// read them, and bJugadaPendiente is set after the reset that clears it.
void BallShooter::LaunchBall(const Vector3& start, const Vector3& target, platform::Component* shooter) {
  oNPCGoleador = shooter;
  ResetBallParams();
  ResetPathCurves();
  if (platform::SphereCollider* touch = TouchLauncher()) touch->Enabled(false);
  vCurveStart = start;
  vCurveEnd = target;
  MestrosDisparo = platform::math::RoundHalfEven(Vector3::Distance(start, target) / kMetresPerUnit);
  Debugger::Log(DebugTags::BALL, "Değer :" + std::to_string(MestrosDisparo));
  CurveParams();
  CreateCurve();
  GetCurvePositions();
  DebugObjetos();
  SetTrail(kTrailSeconds);
  RBShoot();
  TouchSwipePoints.clear();
  bJugadaPendiente = true;
  bSwipeShoot = false;
  bBallLaunched = true;
  if (SoundMNG* sound = m_soundManager.Get()) sound->SoundChute();
}

void BallShooter::InitBall() {
  ResetBallParams();
  ResetPathCurves();
}

void BallShooter::ResetBallParams() {
  SetTrail(0.0f);
  bBallStopep = false;
  bJugadaPendiente = false;
  bKinematicShoot = true;
  // Both the default bend and the smallest swipe gap that CurveParams takes into account.
  fMaxEffectDistance = 1.0f;
  rb = GetComponent<platform::Rigidbody>();
  if (platform::Rigidbody* body = rb.Get()) {
    body->IsKinematic(false);
    body->Velocity(Vector3::Zero());
    body->AngularVelocity(Vector3::Zero());
  }
  GetTransform().LocalRotation(Quaternion::Identity());
  if (platform::SphereCollider* touch = TouchLauncher()) touch->Enabled(true);
  bBallMoving = false;
  bPersiguiendoBalon = false;
  bEnJuego = true;
  bOcupado = true;
  bGol = false;
  bFuera = false;
  EndRoundTimer = 4.0f;
  EndCurveFlight();
}

void BallShooter::ResetPathCurves() {
  StopRoutine(pathRoutine);
  BallCurve = platform::BezierPath();
}

// Turns the swipe into the size and side of the bend by finding how far its points stray from the
// straight shot line. Without swipe points the size stays at the 1 set by the reset.
void BallShooter::CurveParams() {
  if (TouchSwipePoints.empty()) return;
  const Vector3 s = vCurveStart;
  const Vector3 e = vCurveEnd;
  fSwipeDistance = Vector3::Distance(s, e);
  // The bend is capped at twice this: a 60-unit shot gives 2, so a swipe that strays 7 units
  // counts as 4. Once the cap is reached, any later point at least that far out takes over as k.
  fMaxEffectClamp = fSwipeDistance / 30.0f;
  std::size_t k = 0;
  for (std::size_t i = 1; i < TouchSwipePoints.size(); ++i) {
    const float gap = GapFromShotLine(TouchSwipePoints[i], s, e);
    if (gap >= fMaxEffectDistance) {
      fMaxEffectDistance = std::clamp(gap, -2.0f * fMaxEffectClamp, 2.0f * fMaxEffectClamp);
      k = i;
    }
  }
  EffectDirection = std::clamp(AngleSigned(s - e, s - TouchSwipePoints[k], Vector3::Up()), -30.0f, 30.0f);
}

// Builds a three-node path: start, a bend point pushed sideways and, unless the shot is flat,
// upwards, and target. It needs the fresh path left by ResetPathCurves, because AppendNode adds a
// node at each call while the positions are written by fixed index.
void BallShooter::CreateCurve() {
  const Vector3 s = vCurveStart;
  const Vector3 e = vCurveEnd;
  const Quaternion r = Quaternion::LookRotation(e - s, Vector3::Up());
  BallCurve.SetNodePosition(0, s);
  BallCurve.SetNodeRotation(0, r);
  const Vector3 middle = GetPosicionIntermedia(s, e);
  const Vector3 side = Vector3::Cross(middle - s, Vector3::Up()).Normalized();
  const float d = Vector3::Distance(s, e);
  // The first factor runs from 0.75 at 30 units to 3 at 120. At 90 units it is 1.5 * 1.5 = 2.25,
  // so a swipe bend of 4 moves the bend point 9 units sideways.
  float offset = std::clamp(d / 60.0f, 0.5f, 2.0f) * 1.5f * fMaxEffectDistance;
  if (EffectDirection > 0.0f) offset = -offset;
  BallCurve.SetNodePosition(1, middle + side * offset);
  BallCurve.AppendNode();
  BallCurve.SetNodePosition(2, e);
  BallCurve.SetNodeRotation(2, r);
  BallCurve.SetLoop(false);
  BallCurve.SetNodeRotation(1, r);
  fAlturaParabola = BallCurve.TotalLength() * 0.125f;
  const GameObject* shooter = oNPCGoleador ? &oNPCGoleador->GetGameObject() : nullptr;
  // A short shot of the user's own footballer skims the grass; everything else is lofted.
  const bool flat = BallCurve.TotalLength() <= 50.0f && shooter && shooter->Name() == kUserFootballer;
  if (auto* collider = GetComponent<platform::SphereCollider>())
    collider->Material(flat ? "BallRaso" : "BallBouncy");
  bKinematicShoot = !flat;
  if (bKinematicShoot)
    BallCurve.SetNodePosition(1, BallCurve.Node(1)->position + Vector3(0.0f, fAlturaParabola, 0.0f));
  const float length = BallCurve.TotalLength();
  BallCurve.SetNodeForwardLength(1, length / 3.0f);
  BallCurve.SetNodeBackLength(1, length / 2.0f);
  // Up to 62.5 units of curve give 55; beyond that the value grows, so 100 units give 80 + 5 = 85,
  // and from 125 units on it stays at 105.
  fVelocity = 0.8f * length < 50.0f ? 55.0f : std::min(0.8f * length, 100.0f) + 5.0f;
  // Taken after the lift, so it includes the drop from the raised node to the target. EnterNet and
  // Rebound use it, scaled, as their impulse.
  vRBRebote = e - BallCurve.Node(1)->position;
}

void BallShooter::GetCurvePositions() {
  lCurvePositions.clear();
  const float length = BallCurve.TotalLength();
  // Counted, not summed, so a long curve's samples stay exactly a tenth apart.
  for (int i = 0; static_cast<float>(i) * kSampleStep < length; ++i) {
    lCurvePositions.push_back(BallCurve.PointAtLength(static_cast<float>(i) * kSampleStep));
  }
}

// Sends the ball off with a forward and upward impulse, then a sideways one toward the bulge of
// the curve; ApplyFalsoWithDeltaTime pulls it back the other way. ActivateRB comes first because
// impulses need a non-kinematic body, and because it ends any curve flight, so bOnCurveFlight must
// be set after it.
void BallShooter::RBShoot() {
  platform::Rigidbody* body = rb.Get();
  bBallMoving = true;
  ActivateRB();
  const Vector3 d3 = vCurveEnd - vCurveStart;
  const float d = d3.Magnitude();
  const Vector3 n = d3.Normalized();
  const float f = CalculateForceFactor(d);
  if (body) {
    body->Velocity(Vector3::Zero());
    body->AngularVelocity(Vector3::Zero());
    body->AddForce(Vector3(f * d * n.x, 0.25f * d, f * d * n.z), ForceMode::Impulse);
  }
  const int s = GetParabolaDirectionFromCurve(vCurveStart, vCurveEnd, 20.0f);
  const Vector3 initial = n * static_cast<float>(-s);
  // Half the distance, held between 10 and 40: a 50-unit shot gets -25. The minus sign sets it
  // against the curl, whose factor is positive.
  const float kick = std::clamp(-d * kKickScale, -40.0f, -10.0f);
  if (body) body->AddForce(Vector3::Cross(initial, Vector3::Up()) * kick, ForceMode::Impulse);
  StopRoutine(falsoRoutine);
  falsoRoutine = StartRoutine(ApplyFalsoWithDeltaTime(initial));
  // From here until the first release to physics the ball counts as kinematic.
  bOnCurveFlight = true;
  curveFlightSteps = 0;
  lUpdateIADelegate.Raise();
}

void BallShooter::ActivateRB() {
  StopRoutine(pathRoutine);
  if (platform::Rigidbody* body = rb.Get()) body->IsKinematic(false);
  EndCurveFlight();
}

// Multiplies the distance in RBShoot, so longer shots get less push per unit. A bound belongs to
// the band after it: 39 units give 1.6 * 39 = 62.4, 40 units give 1.3 * 40 = 52.
float BallShooter::CalculateForceFactor(float distance) {
  if (distance < 25.0f) return 2.5f;
  if (distance < 40.0f) return 1.6f;
  if (distance < 50.0f) return 1.3f;
  if (distance < 60.0f) return 1.1f;
  if (distance < 95.0f) return 1.0f;
  if (distance < 120.0f) return 0.8f;
  return 0.7f;
}

// Tells which side of the straight line the curve bulges to, -1 or 1, or 0 when its gap from the
// line's midpoint is under the threshold; RBShoot then gives neither sideways kick nor curl. The
// gap is measured in three dimensions, so loft counts toward it too.
int BallShooter::GetParabolaDirectionFromCurve(const Vector3& start, const Vector3& end, float threshold) {
  GetCurvePositions();
  if (lCurvePositions.empty()) return 0;
  const Vector3 closest =
      GetClosestPointFromCurve(start + (end - start) * platform::math::Clamp01(fParabolaAngle));
  const Vector3 n = (end - start).Normalized();
  const Vector3 o = closest - (start + (end - start) * 0.5f);
  if (o.Magnitude() < threshold) return 0;
  return Vector3::Dot(Vector3::Up(), Vector3::Cross(n, o)) >= 0.0f ? -1 : 1;
}

// Curls the ball by pushing it sideways on physics steps, with a force that fades over the
// duration and stops once half the shot's distance is travelled. The direction is taken by value
// because the routine outlives the call that started it.
platform::Routine BallShooter::ApplyFalsoWithDeltaTime(Vector3 initialDirection) {
  const float j = Vector3::Distance(vCurveEnd, vCurveStart);
  float falsoTime = 0.0f;
  const float falsoDuration = std::clamp(j / 50.0f, 0.5f, 2.0f);
  const float half = j / 2.0f;
  Vector3 last = GetTransform().Position();
  float travelled = 0.0f;
  const Vector3 pull = Vector3::Cross(initialDirection, Vector3::Up()) * kCurlForce;
  while (true) {
    const Vector3 at = GetTransform().Position();
    if (Vector3::Distance(at, vCurveEnd) < 0.5f || travelled >= 1.5f * j || falsoTime >= falsoDuration) {
      co_return;
    }
    const float step = GetEngine().Time().fixedStep;
    falsoTime += step;
    const float t = platform::math::Clamp01(falsoTime / falsoDuration);
    travelled += Vector3::Distance(at, last);
    last = at;
    if (travelled < half) {
      // The factor step * 60 is 1 at sixty steps a second; a quarter of the way through the
      // duration the force is then 90 * 0.75 = 67.5.
      if (platform::Rigidbody* body = rb.Get()) body->AddForce(pull * ((1.0f - t) * (step * 60.0f)));
    }
    co_await platform::NextPhysicsStep{};
  }
}

platform::Routine BallShooter::PathShoot() {
  // A kinematic flight along the curve; no launch starts it, kept for the tools that fly a ball.
  bBallMoving = true;
  if (platform::Rigidbody* body = rb.Get()) body->IsKinematic(true);
  lUpdateIADelegate.Raise();
  const float end = BallCurve.TotalLength() - 2.0f;
  float travelled = 0.0f;
  while (travelled < end) {
    co_await platform::WaitForSeconds{0.01f};
    travelled += fVelocity * 0.01f;
    if (platform::Rigidbody* body = rb.Get()) body->Position(BallCurve.PointAtLength(travelled));
  }
}

// fParabolaAngle serves as a fraction of the way from a to b, held to 0 to 1: 0.5 gives the
// midpoint.
Vector3 BallShooter::GetPosicionIntermedia(const Vector3& a, const Vector3& b) const {
  return a + (b - a) * platform::math::Clamp01(fParabolaAngle);
}

Vector3 BallShooter::GetClosestPointFromCurve(const Vector3& point) const {
  return BallCurve.ClosestPoint(point);
}

float BallShooter::GetIntersectionLenght(const Vector3& point) const {
  return BallCurve.LengthToPoint(point);
}

float BallShooter::AngleSigned(const Vector3& v1, const Vector3& v2, const Vector3& /*n*/) {
  const float angle = Vector3::Angle(v1, v2);
  return Vector3::Dot(Vector3::Up(), Vector3::Cross(v1, v2)) < 0.0f ? -angle : angle;
}

void BallShooter::DebugObjetos() const {
  Debugger::Log(DebugTags::BALL, "shot line from " + Printed(vCurveStart) + " to " + Printed(vCurveEnd));
}

void BallShooter::SetTrail(float seconds) {
  if (auto* trail = GetComponent<platform::TrailRenderer>()) {
    trail->time = seconds;
    trail->emitting = seconds > 0.0f;
    if (seconds <= 0.0f) trail->Clear();
  }
}

platform::SphereCollider* BallShooter::TouchLauncher() const {
  GameObject* child = GetGameObject().FindChild("touchLauncher", true);
  return child ? child->GetComponent<platform::SphereCollider>() : nullptr;
}

// --- Outcomes --------------------------------------------------------------------------------------

void BallShooter::EnterNet() {
  Debugger::Log(DebugTags::BALL, "Red");
  if (platform::Rigidbody* body = rb.Get()) {
    body->Velocity(Vector3::Zero());
    body->AddForce(vRBRebote * 0.5f, ForceMode::Impulse);
  }
}

// The net is solid, so that it holds the ball: its touch is where the ball dies into it.
void BallShooter::OnCollisionEnter(const platform::Collision& collision) {
  if (collision.gameObject && collision.gameObject->CompareTag("Red")) EnterNet();
}

// One volume may pass several of these tests. The rebound depends on the flight state and not on
// the play, the net swap works even after the play has ended, and the outcome needs the play still
// open.
void BallShooter::OnTriggerEnter(Collider& other) {
  GameObject& volume = other.GetGameObject();
  if (volume.CompareTag("Red")) EnterNet();
  if (CountsAsKinematic() && !bBallStopep) Rebound(other);
  if (volume.CompareTag("RedTrigger")) SwapNet(other);
  if (bEnJuego) Outcome(other);
}

// A rebound needs a ball that still counts as kinematic, and release ends that state, so a
// launched ball gets one such rebound.
void BallShooter::Rebound(Collider& other) {
  GameObject& volume = other.GetGameObject();
  platform::Rigidbody* body = rb.Get();
  // Released from its curve at rest: the impulse alone sends it on.
  const auto release = [this, body] {
    ActivateRB();
    if (body) {
      body->Velocity(Vector3::Zero());
      body->AngularVelocity(Vector3::Zero());
    }
  };
  if (volume.CompareTag("PorteroCollider")) {
    // The keeper's parry comes with the keeper.
    return;
  }
  if (volume.CompareTag("PosteCollider")) {
    Debugger::Log(DebugTags::BALL, "Posteeeeeeeeeeeeeeeeeeeee");
    release();
    if (body) body->AddForce(vRBRebote * 1.5f, ForceMode::Impulse);
    ReboteDelegate.Raise();
    if (SoundMNG* sound = m_soundManager.Get()) sound->SoundPost();
    return;
  }
  // bTriggerReady is set by a trigger exit, so until the ball has left some volume the one it
  // starts in cannot deflect it.
  if (bTriggerReady && !IgnoredByRebound(volume)) {
    release();
    if (body) body->AddForce((vRBRebote - Vector3::Up()) * 1.5f, ForceMode::Impulse);
    Debugger::Log(DebugTags::BALL, "He colisionado con " + volume.Name());
  }
}

void BallShooter::SwapNet(Collider& trigger) {
  trigger.Enabled(false);
  if (platform::MeshCollider* outer = m_redFuera.Get()) outer->Enabled(false);
  if (platform::MeshCollider* inner = m_redDentro.Get()) inner->Enabled(true);
  StartRoutine(ResetRedColliders(platform::Handle<Collider>(&trigger), kNetSwapSeconds));
}

platform::Routine BallShooter::ResetRedColliders(platform::Handle<Collider> trigger, float time) {
  co_await platform::WaitForSeconds{time};
  if (Collider* net = trigger.Get()) net->Enabled(true);
  if (platform::MeshCollider* outer = m_redFuera.Get()) outer->Enabled(true);
  if (platform::MeshCollider* inner = m_redDentro.Get()) inner->Enabled(false);
}

namespace {

using Bubble = BocadillosManager::BocadilloType;

void ShowBubble(platform::Engine& engine, Bubble type, const Vector3& at) {
  GameObject* manager = engine.FindWithTag("3DManager");
  if (BocadillosManager* bubbles = manager ? manager->GetComponent<BocadillosManager>() : nullptr) {
    bubbles->MostrarBocadillo(type, at);
  }
}

// Over the keeper's head; at the keeper himself when his figure has no anchor.
std::optional<Vector3> KeeperBubbleAnchor(platform::Engine& engine) {
  const GameObject* keeper = engine.FindWithTag("Portero");
  if (!keeper) return std::nullopt;
  const GameObject* anchor = keeper->FindChild("Jugador/BocadilloPosition");
  return (anchor ? anchor : keeper)->GetTransform().Position();
}

}  // namespace

// Ends the play at the first goal, out or target volume touched. bEnJuego goes false before
// anything is shown or raised, so listeners find the play closed. A goal outside a match sets the
// flags and shows its bubble but raises no delegate; the other two raise it in either case.
void BallShooter::Outcome(Collider& other) {
  GameObject& volume = other.GetGameObject();
  if (volume.CompareTag("GolCollider")) {
    Debugger::Log(DebugTags::BALL, "GolCollider. Jugada finalizada.");
    bEnJuego = false;
    bGol = true;
    ShowBubble(GetEngine(), Bubble::Gol, GetTransform().Position());
    if (Director() && Director()->EsPartido()) {
      if (GameObject* confetti = GetEngine().Find(kConfettiPath)) {
        if (auto* particles = confetti->GetComponent<platform::UIParticles>()) particles->Play();
      }
      if (SoundMNG* sound = m_soundManager.Get()) sound->SoundSfxGoal();
      JugadaFinalizadaDelegate.Raise();
    }
  } else if (volume.CompareTag("ColliderFueraBanda")) {
    Debugger::Log(DebugTags::BALL, "ColliderFueraBanda. Jugada finalizada.");
    bEnJuego = false;
    bFuera = true;
    // With bDespejado set, the bubble goes to the keeper instead, and the flag is used up; without
    // a keeper no bubble appears.
    if (bDespejado) {
      bDespejado = false;
      if (const std::optional<Vector3> keeper = KeeperBubbleAnchor(GetEngine())) {
        ShowBubble(GetEngine(), Bubble::Portero, *keeper);
      }
    } else {
      ShowBubble(GetEngine(), Bubble::Fuera, GetTransform().Position());
    }
    JugadaFinalizadaDelegate.Raise();
  } else if (volume.CompareTag("Dianas")) {
    bEnJuego = false;
    bDiana = true;
    JugadaFinalizadaDelegate.Raise();
  }
}

void BallShooter::OnTriggerStay(Collider& other) {
  if (other.GetGameObject().CompareTag("ColliderJugador") && m_bTriggerStayFirstTime) {
    m_bTriggerStayFirstTime = false;
    ActivateRB();
  }
}

void BallShooter::OnTriggerExit(Collider& other) {
  bTriggerReady = true;
  if (other.GetGameObject().CompareTag("ColliderJugador")) m_bTriggerStayFirstTime = true;
}

void BallShooter::OnPhysicsStep() {
  const float step = GetEngine().Time().fixedStep;
  const Vector3 position = GetTransform().Position();
  // Speed from the change of position, so it also works while the body is kinematic: 0.4 units in
  // a 0.02 second step is 20 units a second.
  vKineVelocity = (position - vKinePrevPos) * (1.0f / step);
  vKinePrevPos = position;
  if (bPersiguiendoBalon) {
    EndRoundTimer = 1.5f;
  } else if (bBallMoving) {
    EndRoundTimer -= step;
  }
  if (!bOcupado && bBallMoving && EndRoundTimer <= 0.0f) {
    SetTrail(0.0f);
    bBallMoving = false;
    bEnJuego = false;
  }
  // The curve flight ends when the ball comes to rest (not on the launch step itself).
  if (bOnCurveFlight && ++curveFlightSteps > 1) {
    const platform::Rigidbody* body = rb.Get();
    if (body && !body->IsKinematic() && body->Velocity().SqrMagnitude() < kMovingSqrSpeed) EndCurveFlight();
  }
  // Whoever ended the play (an outcome, a keeper holding the ball, the director), its time-out goes.
  if (m_finishTimerInvoked && !bEnJuego) WithdrawTimeOut();
  // isBallMoving stands last because asking it can use up m_firstTimeNonKinematic; the tests
  // before it keep that from happening when no time-out could be armed.
  if (bEnJuego && bBallLaunched && !m_finishTimerInvoked && Director() && Director()->EsPartido() &&
      !isBallMoving()) {
    ArmTimeOut();
  }
}

// A ball in curve flight or held kinematic counts as moving once launched. The first call after
// that state ends answers yes whatever the speed, so stillness is judged from the second call on.
bool BallShooter::isBallMoving() {
  if (CountsAsKinematic()) return bBallLaunched;
  if (m_firstTimeNonKinematic) {
    m_firstTimeNonKinematic = false;
    return true;
  }
  const platform::Rigidbody* body = rb.Get();
  return body && body->Velocity().SqrMagnitude() >= kMovingSqrSpeed;
}

void BallShooter::ArmTimeOut() {
  m_finishTimerInvoked = true;
  Invoke("TimeOut", kTimeOutSeconds, [this] { TimeOut(); });
}

// The time-out belongs to one stillness of one play: the play ending, the ball moving off or a reset
// withdraws it, and it dies with the ball.
void BallShooter::WithdrawTimeOut() {
  CancelInvoke("TimeOut");
  m_finishTimerInvoked = false;
}

void BallShooter::TimeOut() {
  if (PlayDirector* director = Director()) director->FinalizarTimerJugada();
}

// Puts the ball back at its launcher, ready for a new play. ResetBallParams and StopBall both
// release the body, so it is frozen after them; StopBall also leaves bBallStopep true, which
// blocks rebounds until ResetBallParams next clears it.
void BallShooter::ResetAllBall() {
  ResetBallParams();
  ResetPathCurves();
  StopBall();
  if (platform::Rigidbody* body = rb.Get()) body->IsKinematic(true);
  GameObject* launcher = GetEngine().FindWithTag("BallLauncher");
  if (launcher && GetGameObject().Parent() != launcher) GetGameObject().SetParent(launcher, false);
  GetTransform().LocalPosition(Vector3::Zero());
  bBallLaunched = false;
  m_firstTimeNonKinematic = true;
  bDespejado = false;
  WithdrawTimeOut();
}

void BallShooter::StopBall() {
  StopRoutine(falsoRoutine);
  falsoRoutine = {};
  bBallStopep = true;
  ActivateRB();
  if (platform::Rigidbody* body = rb.Get()) {
    body->IsKinematic(false);
    body->Velocity(Vector3::Zero());
    body->AngularVelocity(Vector3::Zero());
  }
}

const char* AyudaGestoFor(float ballForce) {
  return ballForce >= 55.0f ? "¡Buen tiro!" : "Pegale con mas fuerza";
}

// Raises both skills by 10 and sets both to 0 when either passes 100: 95 and 20 become 105 and 30,
// then 0 and 0, while exactly 100 is kept.
std::string SubirHabilidades(float& hPotencia, float& hTirosLibres) {
  hPotencia += 10.0f;
  hTirosLibres += 10.0f;
  if (hPotencia > 100.0f || hTirosLibres > 100.0f) {
    hPotencia = 0.0f;
    hTirosLibres = 0.0f;
  }
  return "POTENCIA: " + std::to_string(hPotencia) + " TIROSLIBRES: " + std::to_string(hTirosLibres);
}

void BallShooter::SetAyudaGesto(float ballForce) { sAyudaVelocidadGesto = AyudaGestoFor(ballForce); }

void BallShooter::EditorReset() {
  ResetAllBall();
  TouchSwipePoints.clear();
  if (GameObject* line = GetEngine().Find("LineRenderer")) GetEngine().Destroy(*line);
}

void BallShooter::EditorSubiHabilidades() {
  Debugger::Log(DebugTags::BALL, SubirHabilidades(hPotencia, hTirosLibres));
}

void BallShooter::CheckBallPositionRelativeToPivot() const {
  const GameObject* keeper = GetEngine().FindWithTag("Portero");
  if (!keeper) return;
  // In the keeper's own space, so right and left are his even when he is turned; the log prints
  // the world position.
  const Vector3 local = keeper->GetTransform().InverseTransformPoint(vCurveEnd);
  const char* side = local.x > 0.0f ? "right" : local.x < 0.0f ? "left" : "at the pivot";
  platform::LogInfo(std::string("the shot ends ") + side + " of the keeper: " + Printed(vCurveEnd));
}

void BallShooter::Describe(platform::ComponentType<BallShooter>& type) {
  type.Field("fParabolaAngle", &BallShooter::fParabolaAngle)
      .Field("hPotencia", &BallShooter::hPotencia)
      .Field("hTirosLibres", &BallShooter::hTirosLibres)
      .Field("bEntrenamientos", &BallShooter::bEntrenamientos);
}
