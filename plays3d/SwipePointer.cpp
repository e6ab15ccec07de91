/*
 * Folds touch and mouse into one snapshot for the current frame, so callers need not know which is
 * in use.
 */
#include "plays3d/SwipePointer.h"

#include <optional>

#include "platform/input/Input.h"

SwipePointer SwipePointer::Read() {
  const platform::Input& input = platform::Input::Current();
  SwipePointer pointer;
  if (const std::optional<platform::Touch> touch = input.FirstTouch()) {
    pointer.position = touch->position;
    pointer.pressed = touch->phase == platform::TouchPhase::Began;
    pointer.released = touch->phase == platform::TouchPhase::Ended;
    pointer.cancelled = touch->phase == platform::TouchPhase::Cancelled;
    // Already true in the frame of the press, false once the finger lifts or is cancelled.
    pointer.held = !pointer.Ended();
    return pointer;
  }
  pointer.position = input.MousePosition();
  pointer.pressed = input.MouseButtonDown(platform::MouseButton::Left);
  pointer.held = input.MouseButtonHeld(platform::MouseButton::Left);
  pointer.released = input.MouseButtonUp(platform::MouseButton::Left);
  // The mouse path leaves cancelled at its default, false.
  return pointer;
}
