#pragma once
// The user's shot by swipe: a press on the ball's touch volume, then the pointer dragged across the
// pitch, collects the ground points under it into the ball's TouchSwipePoints. A swipe that takes
// longer than 2.5 s or wanders more than 1.15 times its chord is cancelled; at the release one of
// at least three points, aimed within 40 degrees of the launcher's backward axis, becomes the shoot
// target (pulled in to the longest shot), and the user's footballer is told to shoot. A swipe he
// cannot act on (he is not waiting) is dropped as if it missed the cone.
//
// The aim guides show the cone: two dotted lines along its edges, stretched to the longest shot,
// and an arc at that distance; an aim outside the cone flashes the aim marker. The finger's streak
// is a SwipeTrail on the ball.
//
// Once a swipe is accepted the input stays locked until the next ball reset (InitSwipe), so one
// play gets one shot. A cancelled touch or a lost focus ends the swipe without a shot.

#include "platform/core/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "plays3d/BallMouseState.h"

namespace platform {
class GameObject;
template <class>
class ComponentType;
}  // namespace platform

class BallShooter;
class SwipeTrail;

class TouchSwipeLauncher : public platform::Component {
 public:
  static void Describe(platform::ComponentType<TouchSwipeLauncher>& type);

  static constexpr float c_MAX_SHOT_TIME = 2.5f;
  static constexpr const char* kTouchVolume = "touchLauncher";
  static constexpr const char* kDistanceTrail = "MaxDistanceTrail";
  static constexpr float kTrailFadeSeconds = 0.5f;

  BallMouseState mouseTouchPhase = BallMouseState::Idle;
  int layerMaskSuelo = 4096;
  int layerMaskTouchBalon = 1024;
  platform::Vector2 m_initialMousePosition;
  float m_shotTime = 0.0f;
  float m_startTime = 0.0f;
  float maxDistance = 180.0f;
  float minDistance = 0.0f;
  platform::Handle<platform::GameObject> oMaxDistanceRef;
  platform::Handle<platform::GameObject> DotsLineLeft;
  platform::Handle<platform::GameObject> DotsLineRight;
  platform::Handle<platform::GameObject> TrianguloTiro;
  platform::Handle<platform::GameObject> MaxDistanceLine;
  bool bShooting = false;
  platform::Handle<platform::GameObject> touchedObject;
  bool m_canceledShot = false;
  platform::Vector3 ShootTarget;
  float tempAngle = 40.0f;
  float angle = 0.0f;
  // The dotted lines' length (their local z scale) for a longest shot: a little short of the arc.
  platform::AnimationCurve ConeScaleCurve{{20.0f, 18.0f, 0.95f, 0.95f}, {180.0f, 170.0f, 0.95f, 0.95f}};

  float MaxDistance() const { return maxDistance; }
  float MinDistance() const { return minDistance; }
  // Locked from an accepted swipe until the next InitSwipe.
  bool Locked() const { return m_locked; }

  void InitSwipe();
  void UsingMouseInputs();
  // A ground point under the finger: the first three are kept as they come, the rest only more
  // than 2 units from the last.
  void KeepPoint(const platform::Vector3& ground);
  bool CheckShootZone(const platform::Vector3& target);
  bool CheckSpline() const;
  float SwipeLength() const;
  static float SignedAngle(const platform::Vector3& v1, const platform::Vector3& v2,
                           const platform::Vector3& n);
  // The arc at the longest shot across the cone, drawn by the launcher's "MaxDistanceTrail".
  platform::Routine DrawMaxDistance();

 protected:
  void OnStart() override;
  void OnUpdate() override { UsingMouseInputs(); }

 private:
  void Cancel(const char* why);
  void Release();
  void ShowGuides();
  void HideGuides();
  void WarnOutsideCone();
  // Tells the user's footballer to kick at ShootTarget, or launches the ball there in a scene
  // without him; false when he is not free to kick.
  bool Shoot();
  const platform::Transform* Launcher() const;

  platform::Handle<BallShooter> cBallShooter;
  platform::Handle<SwipeTrail> cSwipeTrail;
  bool m_locked = false;
};
