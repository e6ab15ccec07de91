/*
 * Chooses after the frame's updates between following the ball and sitting at the rest spot. In
 * smooth mode each following frame starts its own short routine, which waits and then makes one
 * small step, so several overlap and the motion trails the ball by the delay. ResetCamPos ends
 * whatever is still waiting, so no late step moves the camera off its rest spot.
 */
#include "plays3d/SmoothLookCamera.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "plays3d/BallShooter.h"
#include "plays3d/BallShooterBK.h"

using platform::Quaternion;
using platform::Vector3;

namespace {

// Where SmoothLook settles, in the parent's space, and how far below the ball it aims.
constexpr Vector3 kLookPosition{0.0f, 15.0f, 13.48794f};
constexpr float kLookDrop = 10.0f;

}  // namespace

// A ball carrying both components answers through BallShooterBK. No target, or neither component,
// counts as lying still, which sends the camera to rest.
bool SmoothLookCamera::BallMoving() const {
  const platform::GameObject* ball = target.Get();
  if (!ball) return false;
  if (auto* older = ball->GetComponent<BallShooterBK>()) return older->isBallMoving();
  if (const auto* current = ball->GetComponent<BallShooter>()) return current->IsMoving();
  return false;
}

void SmoothLookCamera::OnLateUpdate() {
  const bool moving = BallMoving();
  if ((target && bStart) || moving) {
    if (smooth) {
      StartRoutine(SmoothLookTravel());
    } else if (const platform::GameObject* ball = target.Get()) {
      GetTransform().LookAt(ball->GetTransform().Position());
    }
  }
  // Tested after the look is started, so a reset wins when both apply in one frame.
  if (bResetCam || !moving) {
    ResetCamPos();
    bResetCam = false;
  }
}

// Its only routines are the two looks, so stopping all stops them.
void SmoothLookCamera::ResetCamPos() {
  bStart = false;
  StopAllRoutines();
  platform::Transform& transform = GetTransform();
  transform.LocalPosition(kRestPosition);
  transform.LocalEulerAngles(kRestAngles);
}

platform::Routine SmoothLookCamera::SmoothLookTravel() {
  co_await platform::WaitForSeconds{kStepDelay};
  // Fetched after the wait, because the ball may have gone in the meantime.
  const platform::GameObject* ball = target.Get();
  if (!ball) co_return;
  const float step = GetEngine().Time().delta;
  platform::Transform& transform = GetTransform();
  const Vector3 at = ball->GetTransform().Position();
  const Quaternion look = Quaternion::LookRotation(at - transform.Position());
  // Turning runs at four times the rate of gliding: a 0.02 s frame with damping 0.5 closes 0.04 of
  // the turn and 0.01 of the distance.
  transform.Rotation(Quaternion::Slerp(transform.Rotation(), look, step * damping * 4.0f));
  // The clamp keeps a long frame or a large damping from carrying the camera past its spot.
  transform.Position(Vector3::Lerp(transform.Position(), Vector3(at.x, kFollowHeight, at.z),
                                   platform::math::Clamp01(step * damping)));
}

// Unlike SmoothLookTravel, this glides to a fixed local spot instead of following over the ball,
// and turns at a quarter of that rate.
platform::Routine SmoothLookCamera::SmoothLook() {
  co_await platform::WaitForSeconds{kStepDelay};
  const platform::GameObject* ball = target.Get();
  if (!ball) co_return;
  const float step = GetEngine().Time().delta;
  platform::Transform& transform = GetTransform();
  const Vector3 at = ball->GetTransform().Position() - Vector3(0.0f, kLookDrop, 0.0f);
  const Quaternion look = Quaternion::LookRotation(at - transform.Position());
  transform.Rotation(Quaternion::Slerp(transform.Rotation(), look, step * damping));
  transform.LocalPosition(
      Vector3::Lerp(transform.LocalPosition(), kLookPosition, platform::math::Clamp01(step * damping)));
}

void SmoothLookCamera::Describe(platform::ComponentType<SmoothLookCamera>& type) {
  type.Field("target", &SmoothLookCamera::target)
      .Field("damping", &SmoothLookCamera::damping)
      .Field("smooth", &SmoothLookCamera::smooth)
      .Field("vPorteriaPos", &SmoothLookCamera::vPorteriaPos);
}
