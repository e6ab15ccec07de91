#pragma once
// The older follow camera of the play cameras: it waits over the pitch at its rest spot while the
// ball lies still and, once the ball is struck (bStart) or moving, eases round to look at it and
// glides after it at a fixed height. A reset (bResetCam, or the ball at rest) puts it back at its
// rest spot. "The ball" is the target's BallShooterBK, or its BallShooter when it carries that.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class GameObject;
template <class>
class ComponentType;
}  // namespace platform

class SmoothLookCamera : public platform::Component {
 public:
  static constexpr platform::Vector3 kRestPosition{0.0f, 40.1f, 52.7f};
  static constexpr platform::Vector3 kRestAngles{25.0f, 180.0f, 0.0f};
  static constexpr float kFollowHeight = 15.0f;
  static constexpr float kStepDelay = 0.1f;

  static void Describe(platform::ComponentType<SmoothLookCamera>& type);

  platform::Handle<platform::GameObject> target;
  float damping = 0.5f;
  bool smooth = true;
  bool bStart = false;
  bool bResetCam = false;
  platform::Vector3 vPorteriaPos{0.0f, 0.85f, -90.0f};

  void ResetCamPos();
  platform::Routine SmoothLookTravel();
  platform::Routine SmoothLook();

 protected:
  void OnLateUpdate() override;

 private:
  bool BallMoving() const;
};
