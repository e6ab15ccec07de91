/*
 * Runs the swipe as a state machine that advances at most one state a frame. Idle waits for a
 * press, Began looks for the touch volume under it, Moved gathers ground points, and Ended calls
 * Release, which judges the swipe and cleans up. A cancelled swipe passes through Ended too,
 * marked by m_canceledShot, so both outcomes share one cleanup. The points live in the BallShooter
 * on the same object, while the parent object supplies the launcher's position and axis.
 */
#include "plays3d/TouchSwipeLauncher.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticInstance.h"
#include "platform/core/Text.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Tween.h"
#include "plays3d/BallShooter.h"
#include "plays3d/IAComunicator.h"
#include "plays3d/NPCBaseController.h"
#include "plays3d/SwipePointer.h"
#include "plays3d/SwipeTrail.h"

using platform::Vector2;
using platform::Vector3;
using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

constexpr float kMinTouchPixels = 100.0f;
// Bounds of the longest shot, matching the first and last keys of ConeScaleCurve.
constexpr float kMinMaxDistance = 20.0f;
constexpr float kMaxMaxDistance = 180.0f;
// Serves three rules: this many points are kept without a spacing test, a shot needs at least this
// many, and the wander check starts above it.
constexpr std::size_t kFreePoints = 3;
constexpr float kPointSpacing = 2.0f;
constexpr float kWander = 1.15f;

// The mask holds one bit per layer: the defaults 1024 and 4096 are bits 10 and 12. Trigger
// colliders count as hits, and without a main camera there is no hit.
std::optional<platform::RaycastHit> CastThrough(const Vector2& pixel, int mask) {
  const platform::Camera* camera = platform::Camera::Main();
  if (!camera) return std::nullopt;
  return platform::PhysicsWorld::Current().Raycast(
      camera->ScreenPointToRay(pixel), platform::PhysicsWorld::kUnlimited, static_cast<std::uint32_t>(mask),
      platform::QueryTriggerInteraction::Collide);
}

}  // namespace

void TouchSwipeLauncher::OnStart() {
  // Comes first because it sets maxDistance, which the arc is drawn with.
  InitSwipe();
  StartRoutine(DrawMaxDistance());
}

// Also readies the input for the next shot: it lifts the lock, returns to Idle, measures the
// longest shot again and shows the guides.
void TouchSwipeLauncher::InitSwipe() {
  cBallShooter = GetComponent<BallShooter>();
  cSwipeTrail = GetComponent<SwipeTrail>();
  if (SwipeTrail* trail = cSwipeTrail.Get()) trail->InitSwipeTrail();
  mouseTouchPhase = BallMouseState::Idle;
  m_locked = false;
  const int height = platform::RenderSystem::Current().ScreenHeight();
  // A fifth of the screen height, but at least 100 pixels: 1080 gives 216, while 480 gives 96 and
  // is raised to 100.
  minDistance = std::max(static_cast<float>(height / 5), kMinTouchPixels);
  // Without a parent or a reference object maxDistance keeps its earlier value, 180 at first.
  if (const platform::Transform* launcher = Launcher(); launcher && oMaxDistanceRef) {
    maxDistance =
        std::clamp(Vector3::Distance(launcher->Position(), oMaxDistanceRef->GetTransform().Position()),
                   kMinMaxDistance, kMaxMaxDistance);
  }
  ShowGuides();
}

// Only the z scale is replaced, so the lines keep their width. A longest shot of 180 gives a z
// scale of 170. The left line takes the positive yaw, as the arc's left end does in
// DrawMaxDistance.
void TouchSwipeLauncher::ShowGuides() {
  const float length = ConeScaleCurve.Evaluate(maxDistance);
  auto show = [length](platform::GameObject* line, float yaw) {
    if (!line) return;
    platform::Transform& transform = line->GetTransform();
    transform.LocalRotation(platform::Quaternion::Euler(0.0f, yaw, 0.0f));
    platform::Vector3 scale = transform.LocalScale();
    scale.z = length;
    transform.LocalScale(scale);
    line->SetActive(true);
  };
  show(DotsLineLeft.Get(), tempAngle);
  show(DotsLineRight.Get(), -tempAngle);
  if (platform::GameObject* marker = MaxDistanceLine.Get()) marker->SetActive(true);
}

void TouchSwipeLauncher::HideGuides() {
  for (platform::GameObject* guide : {DotsLineLeft.Get(), DotsLineRight.Get(), MaxDistanceLine.Get()}) {
    if (guide) guide->SetActive(false);
  }
}

// Null when this object has no parent. InitSwipe then leaves the distance alone, CheckShootZone
// falls back to this object's position and the world's back axis, and DrawMaxDistance draws
// nothing.
const platform::Transform* TouchSwipeLauncher::Launcher() const {
  const platform::GameObject* parent = GetGameObject().Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

void TouchSwipeLauncher::UsingMouseInputs() {
  BallShooter* ball = cBallShooter.Get();
  if (!ball) return;
  const SwipePointer pointer = SwipePointer::Read();
  const float now = static_cast<float>(GetEngine().Time().elapsed);
  switch (mouseTouchPhase) {
    case BallMouseState::Idle:
      // The press flag lasts one frame, so a press made while the ball rolls or the input is
      // locked is lost and the user must press again.
      if (pointer.pressed && !ball->IsMoving() && !m_locked) {
        mouseTouchPhase = BallMouseState::Began;
        if (SwipeTrail* trail = cSwipeTrail.Get()) trail->InitSwipeTrail();
      }
      break;
    case BallMouseState::Began: {
      // Let go before the ray found anything: nothing waits for a press that is over.
      if (pointer.cancelled || !pointer.held) {
        mouseTouchPhase = BallMouseState::Idle;
        break;
      }
      m_initialMousePosition = pointer.position;
      const std::optional<platform::RaycastHit> hit = CastThrough(pointer.position, layerMaskTouchBalon);
      // A ray that hits nothing keeps the state, so the next frame tries again and a held pointer
      // may slide onto the volume. Hitting some other object ends the attempt.
      if (!hit) break;
      if (hit->gameObject->Name() != kTouchVolume || bShooting) {
        mouseTouchPhase = BallMouseState::Idle;
        break;
      }
      Debugger::Log(DebugTags::INPUT, hit->gameObject->Name());
      touchedObject = hit->gameObject;
      ball->TouchSwipePoints.clear();
      bShooting = true;
      m_shotTime = 0.0f;
      // The time limit counts from the hit on the volume, not from the press.
      m_startTime = now;
      mouseTouchPhase = BallMouseState::Moved;
      break;
    }
    case BallMouseState::Moved:
      if (pointer.cancelled) {
        Cancel("Touch cancelled. Swipe canceled");
        break;
      }
      if (!pointer.held) {
        if (pointer.released) mouseTouchPhase = BallMouseState::Ended;
        break;
      }
      m_shotTime = now - m_startTime;
      if (m_shotTime > c_MAX_SHOT_TIME) {
        Cancel("Shot time elapsed. Swipe canceled");
        break;
      }
      if (const std::optional<platform::RaycastHit> ground = CastThrough(pointer.position, layerMaskSuelo);
          ground && bShooting) {
        if (SwipeTrail* trail = cSwipeTrail.Get()) trail->AddSwipePoint(ground->point);
        // The streak follows the finger at once, but points count only once the pointer is more
        // than minDistance from where it touched the volume. A tap or a short drag therefore ends
        // with too few points to shoot.
        if (Vector2::Distance(pointer.position, m_initialMousePosition) > minDistance)
          KeepPoint(ground->point);
      }
      if (!CheckSpline()) Cancel("Invalid spline. Swipe canceled");
      break;
    case BallMouseState::Ended:
      Release();
      break;
    case BallMouseState::Stationary:
    case BallMouseState::Cancelled:
      mouseTouchPhase = BallMouseState::Idle;
      break;
  }
}

// Needs a live cBallShooter, which UsingMouseInputs has checked. The size test comes first, so
// back() is not called on an empty list.
void TouchSwipeLauncher::KeepPoint(const Vector3& ground) {
  std::vector<Vector3>& points = cBallShooter->TouchSwipePoints;
  if (points.size() < kFreePoints || Vector3::Distance(points.back(), ground) > kPointSpacing) {
    points.push_back(ground);
  }
}

// Leaves the cleanup to Release, which runs in the next frame and skips the shot because of the
// flag.
void TouchSwipeLauncher::Cancel(const char* why) {
  m_canceledShot = true;
  mouseTouchPhase = BallMouseState::Ended;
  Debugger::Log(DebugTags::INPUT, why);
}

void TouchSwipeLauncher::Release() {
  BallShooter* ball = cBallShooter.Get();
  if (ball && !m_canceledShot && ball->TouchSwipePoints.size() >= kFreePoints) {
    // A swipe off the cone leaves the last valid target as it was.
    if (const Vector3 target = ball->TouchSwipePoints.back(); CheckShootZone(target)) {
      const Vector3 from = ball->GetTransform().Position();
      const Vector3 reach = target - from;
      const Vector3 previous = ShootTarget;
      // Shortens the shot without turning it: with maxDistance 60, a point 80 units from the ball
      // becomes one 60 units away on the same line. The distance is taken from the ball, whereas
      // the cone is measured from the launcher.
      ShootTarget = from + reach.Normalized() * std::min(maxDistance, reach.Magnitude());
      ball->bSwipeShoot = true;
      // Target and swipe flag are set beforehand so that they are in place when the kick is
      // ordered. A refused order puts the old target back and clears the flag.
      if (Shoot()) {
        m_locked = true;
        HideGuides();
      } else {
        ShootTarget = previous;
        ball->bSwipeShoot = false;
      }
    }
  }
  touchedObject = nullptr;
  // Must be cleared after every swipe, since Began turns away a press while it is set.
  bShooting = false;
  m_canceledShot = false;
  mouseTouchPhase = BallMouseState::Idle;
  if (SwipeTrail* trail = cSwipeTrail.Get()) trail->FadeTo(0.0f, kTrailFadeSeconds);
}

bool TouchSwipeLauncher::Shoot() {
  // The user's footballer kicks it himself, at his kick's event. Only a footballer who is free to
  // kick takes the order; otherwise the swipe is dropped, so that the guides stay up and the user
  // can swipe again once he is.
  const IAComunicator* coordinator = platform::StaticInstance<IAComunicator>::Get();
  if (NPCBaseController* user = coordinator ? coordinator->m_playerPrincipal.Get() : nullptr) {
    // A kick already under way would make the state test below succeed although this order was not
    // taken.
    if (user->CurrentStateID() == ActionType::ActionPlayerShoot) return false;
    user->setTransition(IATransition::PlayerShoot);
    if (user->CurrentStateID() == ActionType::ActionPlayerShoot) return true;
    Debugger::Log(DebugTags::INPUT, "The user's footballer is busy. Swipe dropped");
    return false;
  }
  // A scene without him (a test scene) shoots all the same.
  BallShooter* ball = cBallShooter.Get();
  platform::GameObject* user = GetEngine().Find(BallShooter::kUserFootballer);
  // Shoots even when no object has the user's name; the kicker passed is then null.
  ball->LaunchBall(ball->GetTransform().Position(), ShootTarget,
                   user ? user->GetComponent<platform::Component>() : nullptr);
  return true;
}

// The angle is unsigned, so one limit covers both sides. A target 10 back and 5 sideways from the
// launcher lies at about 27 degrees and passes the default 40; 10 back and 10 sideways is 45 and
// flashes the marker.
bool TouchSwipeLauncher::CheckShootZone(const Vector3& target) {
  const platform::Transform* launcher = Launcher();
  const Vector3 aim = launcher ? target - launcher->Position() : target - GetTransform().Position();
  const Vector3 backward = launcher ? -launcher->Forward() : Vector3::Back();
  // A target on the launcher itself has no direction; it counts as angle 0 and passes.
  angle = aim.Magnitude() * backward.Magnitude() < 1e-15f ? 0.0f : Vector3::Angle(aim, backward);
  if (angle <= tempAngle) return true;
  WarnOutsideCone();
  return false;
}

void TouchSwipeLauncher::WarnOutsideCone() {
  platform::GameObject* marker = TrianguloTiro.Get();
  if (!marker) return;
  for (platform::Tween* tween : marker->GetComponents<platform::Tween>()) {
    // Rewound first, so that a flash still playing starts over.
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

// Draws by moving the trail's point from the left edge to the middle and on to the right edge. The
// short waits between the moves let the renderer see each position.
platform::Routine TouchSwipeLauncher::DrawMaxDistance() {
  const platform::Transform* launcher = Launcher();
  if (!launcher) co_return;
  platform::GameObject* arc = launcher->GetGameObject().FindChild(kDistanceTrail);
  SwipeTrail* trail = arc ? arc->GetComponent<SwipeTrail>() : nullptr;
  if (!trail) co_return;
  // The trail may be destroyed during a wait, so it is held by a handle that is tested after each
  // one.
  const platform::Handle<SwipeTrail> keep(trail);
  const Vector3 reach = (-launcher->Forward()).Normalized() * maxDistance;
  const Vector3 from = launcher->Position();
  const Vector3 left = from + platform::Quaternion::AngleAxis(tempAngle, Vector3::Up()) * reach;
  const Vector3 right = from + platform::Quaternion::AngleAxis(-tempAngle, Vector3::Up()) * reach;
  arc->GetTransform().Position(left);
  trail->InitDistanceTrail();
  trail->AddSwipePoint(left);
  co_await platform::WaitForSeconds{0.01f};
  if (!keep) co_return;
  keep->AddSwipePoint(GetTransform().Position() - GetTransform().Forward() * maxDistance);
  co_await platform::WaitForSeconds{0.01f};
  if (!keep) co_return;
  keep->AddSwipePoint(right);
}

// A straight swipe is as long as its chord, and bends add length. With a chord of 20 the limit is
// 23, so a path of 24 is cancelled. Since it runs in each frame of the drag, turning back is
// caught before the release.
bool TouchSwipeLauncher::CheckSpline() const {
  const BallShooter* ball = cBallShooter.Get();
  if (!ball || ball->TouchSwipePoints.size() <= kFreePoints) return true;
  const float length = SwipeLength();
  const float chord = Vector3::Distance(ball->TouchSwipePoints.front(), ball->TouchSwipePoints.back());
  if (length > kWander * chord) {
    Debugger::Log(DebugTags::INPUT, "Canceled by distance: Swipe length " +
                                        platform::text::FormatFloat(length) + " - Touch distance " +
                                        platform::text::FormatFloat(chord));
    return false;
  }
  return true;
}

// Adds up the gaps between neighbouring points: (0,0,0), (0,0,3), (4,0,3) gives 3 + 4 = 7, against
// a chord of 5.
float TouchSwipeLauncher::SwipeLength() const {
  const BallShooter* ball = cBallShooter.Get();
  if (!ball || ball->TouchSwipePoints.size() < 2) return 0.0f;
  float length = 0.0f;
  for (std::size_t i = 1; i < ball->TouchSwipePoints.size(); ++i) {
    length += Vector3::Distance(ball->TouchSwipePoints[i - 1], ball->TouchSwipePoints[i]);
  }
  return length;
}

// Degrees from v1 to v2, from -180 to 180, with the sign taken about n. From (0,0,1) to (1,0,0)
// about (0,1,0) is 90, and the other way round -90. The lengths of v1 and v2 cancel out, but n
// should be a unit vector at right angles to both.
float TouchSwipeLauncher::SignedAngle(const Vector3& v1, const Vector3& v2, const Vector3& n) {
  return std::atan2(Vector3::Dot(n, Vector3::Cross(v1, v2)), Vector3::Dot(v1, v2)) *
         (180.0f / 3.14159265358979f);
}

// The distances are not among the named fields, as InitSwipe works them out from the screen and
// the scene.
void TouchSwipeLauncher::Describe(platform::ComponentType<TouchSwipeLauncher>& type) {
  type.Field("layerMaskSuelo", &TouchSwipeLauncher::layerMaskSuelo)
      .Field("layerMaskTouchBalon", &TouchSwipeLauncher::layerMaskTouchBalon)
      .Field("tempAngle", &TouchSwipeLauncher::tempAngle)
      .Field("oMaxDistanceRef", &TouchSwipeLauncher::oMaxDistanceRef)
      .Field("DotsLineLeft", &TouchSwipeLauncher::DotsLineLeft)
      .Field("DotsLineRight", &TouchSwipeLauncher::DotsLineRight)
      .Field("TrianguloTiro", &TouchSwipeLauncher::TrianguloTiro)
      .Field("MaxDistanceLine", &TouchSwipeLauncher::MaxDistanceLine);
}
