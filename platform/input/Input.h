#pragma once
// Touches, mouse buttons, typed text and the back key, as the game reads them each frame. The
// window backend (or a test) queues raw events; they take effect in the input phase of the next
// frame, so a whole frame sees one consistent state. Positions are in window pixels with y
// growing upwards.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Installed.h"
#include "platform/core/Math.h"

namespace platform {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  Vector2 delta;  // movement since the last frame
};

enum class MouseButton : std::uint8_t { Left = 0, Right = 1, Middle = 2 };

// Editing keys for text input (typed characters come as text).
enum class Key : std::uint8_t { Backspace, Delete, Enter, Left, Right, Home, End };

class Input : public Installed<Input> {
 public:
  // Raw events, applied at the next input phase in the order they came.
  void QueueTouchDown(int id, Vector2 position);
  void QueueTouchMove(int id, Vector2 position);
  void QueueTouchUp(int id, Vector2 position);
  void QueueTouchCancel(int id);
  void QueueMouseButton(MouseButton button, bool down, Vector2 position);
  void QueueMouseMove(Vector2 position);
  void QueueBackKey(bool down);
  void QueueText(std::string utf8);
  void QueueKey(Key key);
  // Focus lost (window hidden, app in background): every touch and button ends as a release.
  void QueueFocusLost();

  // Touches of this frame, the ones that ended included (they go away the frame after).
  const std::vector<Touch>& Touches() const { return touches_; }
  std::size_t TouchCount() const { return touches_.size(); }
  // The touch that has been down longest, if any.
  std::optional<Touch> FirstTouch() const;

  bool MouseButtonDown(MouseButton button) const { return Button(button).down; }
  bool MouseButtonHeld(MouseButton button) const { return Button(button).held; }
  bool MouseButtonUp(MouseButton button) const { return Button(button).up; }
  Vector2 MousePosition() const { return mousePosition_; }

  bool BackPressed() const { return back_.down; }
  bool BackHeld() const { return back_.held; }
  // Text typed this frame, in UTF-8.
  const std::string& TypedText() const { return typed_; }
  // Editing keys pressed this frame, in order.
  const std::vector<Key>& KeysPressed() const { return keys_; }

  // A touch began or the left button went down: true for this frame's update...
  bool PressedThisFrame() const { return pressedThisFrame_; }
  // ...and, for code running in physics steps, from that press until the end of the next step,
  // so each press is seen in exactly one step even when a frame runs none or several.
  bool PressedForPhysicsStep() const { return pressedForStep_; }

  // Applies the queued events; called by the input system at the input phase.
  void BeginFrame();
  // Called by the input system after each physics step.
  void EndPhysicsStep() { pressedForStep_ = false; }

 private:
  struct ButtonState {
    // A release of a button that is not held is a stray event and changes nothing.
    void Release() {
      if (!held) return;
      held = false;
      up = true;
    }

    bool down = false;
    bool held = false;
    bool up = false;
  };
  struct RawEvent {
    enum class Kind : std::uint8_t {
      TouchDown,
      TouchMove,
      TouchUp,
      TouchCancel,
      MouseDown,
      MouseUp,
      MouseMove,
      BackDown,
      BackUp,
      Text,
      KeyPress,
      FocusLost
    } kind;
    int id = 0;
    Vector2 position;
    std::string text;
  };

  const ButtonState& Button(MouseButton button) const { return buttons_[static_cast<std::size_t>(button)]; }
  Touch* FindTouch(int id);
  void EndAll(TouchPhase phase);
  void Press();

  std::vector<RawEvent> queue_;
  std::vector<Touch> touches_;
  std::array<ButtonState, 3> buttons_{};
  ButtonState back_;
  Vector2 mousePosition_;
  std::string typed_;
  std::vector<Key> keys_;
  bool pressedThisFrame_ = false;
  bool pressedForStep_ = false;
};

// Runs the input phase of the frame for one Input and installs it while it lives.
class InputSystem final : public EngineSystem {
 public:
  InputSystem() { platform::Input::Install(&input_); }
  ~InputSystem() override {
    if (platform::Input::IsInstalled() && &platform::Input::Current() == &input_) {
      platform::Input::Install(nullptr);
    }
  }
  platform::Input& State() { return input_; }

  void Input() override { input_.BeginFrame(); }
  void PhysicsStep(float) override { input_.EndPhysicsStep(); }

 private:
  platform::Input input_;
};

}  // namespace platform
