#pragma once
// The dribble drill's swipe: a press and release at least MinSwipeLength pixels apart becomes one
// of eight directions, which the drill's footballer steers by. It reads the first touch, or the
// left mouse button when no finger is down. With a finger the direction holds until a short swipe
// or the touches stop; with the mouse it lasts the frame of the release.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

enum class Swipe {
  None = 0,
  Up = 1,
  Down = 2,
  Left = 3,
  Right = 4,
  UpLeft = 5,
  UpRight = 6,
  DownLeft = 7,
  DownRight = 8
};

class RegateTouchControl : public platform::Component {
 public:
  static void Describe(platform::ComponentType<RegateTouchControl>& type);

  float MinSwipeLength = 50.0f;
  platform::Vector2 _firstPressPos;
  platform::Vector2 _secondPressPos;
  platform::Vector2 _currentSwipe;
  platform::Vector2 _firstClickPos;
  platform::Vector2 _secondClickPos;
  Swipe SwipeDirection = Swipe::None;
  float ReturnForce = 10.0f;

  void DetectSwipe();
  // The direction of a unit vector by the eight sectors; `current` when it matches none.
  static Swipe Classify(const platform::Vector2& unit, Swipe current);

 protected:
  void OnUpdate() override { DetectSwipe(); }

 private:
  // Release minus press, normalised and classified; `None` when it is too short.
  void Measure(const platform::Vector2& from, const platform::Vector2& to, bool logIt);
};
