/*
 * Polls the input once a frame and leaves the outcome in SwipeDirection for others to read.
 * DetectSwipe records where the pointer went down and came up, Measure turns the two positions
 * into a unit vector, and Classify picks its sector.
 */
#include "plays3d/RegateTouchControl.h"

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/input/Input.h"

using platform::Vector2;

namespace {

const char* Word(Swipe swipe) {
  switch (swipe) {
    case Swipe::Up:
      return "Up";
    case Swipe::Down:
      return "Down";
    case Swipe::Left:
      return "Left";
    case Swipe::Right:
      return "right";
    case Swipe::UpLeft:
      return "UpLeft";
    case Swipe::UpRight:
      return "UpRight";
    case Swipe::DownLeft:
      return "DownLeft";
    case Swipe::DownRight:
      return "DownRight";
    case Swipe::None:
      break;
  }
  return "None";
}

}  // namespace

// With a unit vector, a component under 0.5 means less than 30 degrees off the other axis, so
// straight sectors span 60 degrees and diagonal ones 30. (0.45, 0.89) is Up; (0.6, 0.8) passes
// neither band and is UpRight.
Swipe RegateTouchControl::Classify(const Vector2& unit, Swipe current) {
  const float x = unit.x;
  const float y = unit.y;
  const bool across = -0.5f < x && x < 0.5f;
  const bool along = -0.5f < y && y < 0.5f;
  if (across && y > 0.0f) return Swipe::Up;
  if (across && y < 0.0f) return Swipe::Down;
  if (x < 0.0f && along) return Swipe::Left;
  if (x > 0.0f && along) return Swipe::Right;
  if (y > 0.0f && x < 0.0f) return Swipe::UpLeft;
  if (y > 0.0f && x > 0.0f) return Swipe::UpRight;
  if (y < 0.0f && x < 0.0f) return Swipe::DownLeft;
  if (y < 0.0f && x > 0.0f) return Swipe::DownRight;
  // A zero vector lands here, since it lies in both bands but has no sign.
  return current;
}

void RegateTouchControl::Measure(const Vector2& from, const Vector2& to, bool logIt) {
  _currentSwipe = to - from;
  // Tested before normalising, which would lose the length. A drag of (30, 40) pixels is exactly
  // 50 long, passes the default minimum and becomes (0.6, 0.8).
  if (_currentSwipe.Magnitude() < MinSwipeLength) {
    SwipeDirection = Swipe::None;
    return;
  }
  _currentSwipe = _currentSwipe.Normalized();
  SwipeDirection = Classify(_currentSwipe, SwipeDirection);
  if (logIt) Quarnel::Debugging::Debugger::Log(Quarnel::Debugging::DebugTags::INPUT, Word(SwipeDirection));
}

void RegateTouchControl::DetectSwipe() {
  const platform::Input& input = platform::Input::Current();
  // A touch uses up the frame, so the mouse branch below cannot clear a finger's direction.
  if (const std::optional<platform::Touch> touch = input.FirstTouch()) {
    if (touch->phase == platform::TouchPhase::Began) _firstPressPos = touch->position;
    if (touch->phase != platform::TouchPhase::Ended) return;
    _secondPressPos = touch->position;
    Measure(_firstPressPos, _secondPressPos, false);
    return;
  }
  if (input.MouseButtonDown(platform::MouseButton::Left)) {
    _firstClickPos = input.MousePosition();
  } else {
    // Clears last frame's result before the release is tested, so a release in this frame can
    // still set a new one.
    SwipeDirection = Swipe::None;
  }
  if (!input.MouseButtonUp(platform::MouseButton::Left)) return;
  _secondClickPos = input.MousePosition();
  Measure(_firstClickPos, _secondClickPos, true);
}

void RegateTouchControl::Describe(platform::ComponentType<RegateTouchControl>& type) {
  type.Field("MinSwipeLength", &RegateTouchControl::MinSwipeLength);
}
