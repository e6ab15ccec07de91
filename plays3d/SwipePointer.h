#pragma once
// The pointer as the plays' swipe inputs read it: the first finger, or the left mouse button when
// no finger is down. A touch taken away (cancelled, or the game losing focus) is reported as
// cancelled and not held, so a swipe never waits for a release that will not come.

#include "platform/core/Math.h"

struct SwipePointer {
  bool pressed = false;  // went down this frame
  bool held = false;
  bool released = false;   // let go this frame
  bool cancelled = false;  // taken away this frame
  platform::Vector2 position;

  // Let go or taken away this frame: the swipe ends either way.
  bool Ended() const { return released || cancelled; }

  static SwipePointer Read();
};
