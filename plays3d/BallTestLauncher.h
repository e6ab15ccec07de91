#pragma once
// A developer's button for the test play scene: each tap puts the ball back on its spot and shoots
// it at the target. After every launch, the button's or a swipe's, its label says how the play
// ended ("GOL", "FUERA", "POSTE", "DIANA").
// Lets a window or an input script watch the ball's flight and outcomes without the swipe input.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class UILabel;
template <class>
class ComponentType;
}  // namespace platform

class BallShooter;

class BallTestLauncher : public platform::Component {
 public:
  static void Describe(platform::ComponentType<BallTestLauncher>& type);

  platform::Vector3 target{9.0f, 6.0f, -86.0f};
  platform::Handle<platform::UILabel> resultLabel;

  void Shoot();

 protected:
  void OnWake() override;
  void OnUpdate() override;

 private:
  void Watch();

  platform::Handle<BallShooter> ball_;
  bool watching_ = false;
  bool rebounded_ = false;
};
