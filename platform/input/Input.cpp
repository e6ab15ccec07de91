/*
 * Turns raw touch, mouse, key and text events into state that holds for one frame. The Queue
 * methods only append to queue_; nothing is visible until BeginFrame clears the state of the last
 * frame and replays the queue in order of arrival. Touch events that would hide a phase go back
 * into queue_ for the next frame, so BeginFrame has to run once per frame, before the state is
 * read.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace platform {

void Input::QueueTouchDown(int id, Vector2 position) {
  queue_.push_back({RawEvent::Kind::TouchDown, id, position, {}});
}
void Input::QueueTouchMove(int id, Vector2 position) {
  queue_.push_back({RawEvent::Kind::TouchMove, id, position, {}});
}
void Input::QueueTouchUp(int id, Vector2 position) {
  queue_.push_back({RawEvent::Kind::TouchUp, id, position, {}});
}
void Input::QueueTouchCancel(int id) { queue_.push_back({RawEvent::Kind::TouchCancel, id, {}, {}}); }
void Input::QueueMouseButton(MouseButton button, bool down, Vector2 position) {
  // The id field carries the button number here and the key number in QueueKey; BeginFrame reads
  // it according to the kind.
  queue_.push_back(
      {down ? RawEvent::Kind::MouseDown : RawEvent::Kind::MouseUp, static_cast<int>(button), position, {}});
}
void Input::QueueMouseMove(Vector2 position) {
  queue_.push_back({RawEvent::Kind::MouseMove, 0, position, {}});
}
void Input::QueueBackKey(bool down) {
  queue_.push_back({down ? RawEvent::Kind::BackDown : RawEvent::Kind::BackUp, 0, {}, {}});
}
void Input::QueueText(std::string utf8) { queue_.push_back({RawEvent::Kind::Text, 0, {}, std::move(utf8)}); }
void Input::QueueKey(Key key) { queue_.push_back({RawEvent::Kind::KeyPress, static_cast<int>(key), {}, {}}); }
void Input::QueueFocusLost() { queue_.push_back({RawEvent::Kind::FocusLost, 0, {}, {}}); }

// May return a touch that has ended or been cancelled, as those stay in the list until the next
// BeginFrame.
std::optional<Touch> Input::FirstTouch() const {
  if (touches_.empty()) return std::nullopt;
  return touches_.front();
}

// Finished touches are skipped because an id can be in the list twice, once ended and once begun
// anew. The pointer goes into touches_ and is invalid once a touch is added or erased.
Touch* Input::FindTouch(int id) {
  auto found = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& touch) {
    return touch.id == id && touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Cancelled;
  });
  return found == touches_.end() ? nullptr : &*found;
}

// BeginFrame resets only the first flag. The second outlasts the frame, so a press is still there
// for a reader that does not run in each one.
void Input::Press() {
  pressedThisFrame_ = true;
  pressedForStep_ = true;
}

// Touches that already finished keep their phase, so an Ended one is not rewritten as Cancelled.
void Input::EndAll(TouchPhase phase) {
  for (Touch& touch : touches_) {
    if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Cancelled) {
      touch.phase = phase;
      touch.delta = {};
    }
  }
}

void Input::BeginFrame() {
  // Last frame's ended touches go; the others stand still unless an event moves them.
  std::erase_if(touches_, [](const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
  });
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.delta = {};
  }
  for (ButtonState& button : buttons_) {
    button.down = false;
    button.up = false;
  }
  back_.down = false;
  back_.up = false;
  typed_.clear();
  keys_.clear();
  pressedThisFrame_ = false;

  auto events = std::move(queue_);
  // A moved-from vector has an unspecified content, so it is emptied explicitly before deferred
  // events are added to it.
  queue_.clear();
  // A touch that begins and ends between two frames still shows each phase in a frame of its own.
  // Whatever follows for that touch waits with its end, to keep the order.
  std::vector<int> deferred;
  // For down, up, down on one id, the first frame shows Began and puts back the up and the second
  // down. The next frame shows the old touch as Ended beside a new one as Began.
  auto defer = [&](RawEvent& event) {
    deferred.push_back(event.id);
    queue_.push_back(std::move(event));
  };
  auto isTouchEvent = [](RawEvent::Kind kind) {
    return kind == RawEvent::Kind::TouchDown || kind == RawEvent::Kind::TouchMove ||
           kind == RawEvent::Kind::TouchUp || kind == RawEvent::Kind::TouchCancel;
  };
  auto beganThisFrame = [&](int id) {
    const Touch* touch = FindTouch(id);
    return touch && touch->phase == TouchPhase::Began;
  };
  for (RawEvent& event : events) {
    // The kind is tested first because mouse and key events use the same id field, and button 0
    // must not wait for touch 0.
    if (isTouchEvent(event.kind) && std::find(deferred.begin(), deferred.end(), event.id) != deferred.end()) {
      queue_.push_back(std::move(event));
      continue;
    }
    switch (event.kind) {
      case RawEvent::Kind::TouchDown:
        // A second down for a held id means its up was lost: end the old one first.
        if (Touch* held = FindTouch(event.id)) held->phase = TouchPhase::Ended;
        touches_.push_back({event.id, TouchPhase::Began, event.position, {}});
        Press();
        break;
      case RawEvent::Kind::TouchMove:
        if (Touch* touch = FindTouch(event.id)) {
          // Several moves in one frame add up: from x = 10 to 13 and then 18 the delta is 3 + 5 =
          // 8.
          touch->delta = touch->delta + (event.position - touch->position);
          touch->position = event.position;
          // A touch that began in this frame stays Began even when it moves, otherwise its start
          // would never be seen.
          if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
        }
        break;
      case RawEvent::Kind::TouchUp:
        if (beganThisFrame(event.id)) {
          defer(event);
        } else if (Touch* touch = FindTouch(event.id)) {
          touch->delta = touch->delta + (event.position - touch->position);
          touch->position = event.position;
          touch->phase = TouchPhase::Ended;
        }
        break;
      case RawEvent::Kind::TouchCancel:
        if (beganThisFrame(event.id)) {
          defer(event);
        } else if (Touch* touch = FindTouch(event.id)) {
          touch->phase = TouchPhase::Cancelled;
        }
        break;
      case RawEvent::Kind::MouseDown: {
        // The modulo keeps the index inside the array whatever number was queued.
        ButtonState& button = buttons_[static_cast<std::size_t>(event.id) % buttons_.size()];
        mousePosition_ = event.position;
        // A repeated down for a held button gives no second down edge and no second press.
        if (!button.held) {
          button.down = true;
          button.held = true;
          if (event.id == static_cast<int>(MouseButton::Left)) Press();
        }
        break;
      }
      case RawEvent::Kind::MouseUp: {
        ButtonState& button = buttons_[static_cast<std::size_t>(event.id) % buttons_.size()];
        mousePosition_ = event.position;
        button.Release();
        break;
      }
      case RawEvent::Kind::MouseMove:
        mousePosition_ = event.position;
        break;
      case RawEvent::Kind::BackDown:
        if (!back_.held) {
          back_.down = true;
          back_.held = true;
        }
        break;
      case RawEvent::Kind::BackUp:
        back_.Release();
        break;
      case RawEvent::Kind::Text:
        typed_ += event.text;
        break;
      case RawEvent::Kind::KeyPress:
        keys_.push_back(static_cast<Key>(event.id));
        break;
      case RawEvent::Kind::FocusLost:
        // Applies at once even to a touch that began in this frame. If its up was deferred, the
        // next frame no longer finds the touch and drops that event.
        EndAll(TouchPhase::Cancelled);
        for (ButtonState& button : buttons_) button.Release();
        back_.Release();
        break;
    }
  }
}

}  // namespace platform
