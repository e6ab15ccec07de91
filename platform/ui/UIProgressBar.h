#pragma once
// A value from 0 to 1 shown by a foreground widget: a filled sprite shows it as its fill amount,
// any other widget as its length (give it a pivot on the side it grows from). A slider is a
// progress bar the player sets by pressing and dragging along it.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/UIHitBox.h"

namespace platform {

template <class>
class ComponentType;

class UIWidget;

class UIProgressBar : public Component {
 public:
  // The fields a prefab may set.
  static void Describe(ComponentType<UIProgressBar>& type);

  enum class Orientation { Horizontal, Vertical };

  float Value() const { return value_; }
  // Clamped to 0..1 (NaN reads as 0) and snapped to the steps; raises Changed when it changes.
  void Value(float value);
  // 0 (or 1): any value; n >= 2: only the n values 0, 1/(n-1), ..., 1.
  int Steps() const { return steps_; }
  void Steps(int steps);
  Orientation Direction() const { return orientation_; }
  void Direction(Orientation orientation);

  // Its length when full is the length it has when it is set here.
  void Foreground(UIWidget* widget);
  UIWidget* Foreground() const { return foreground_.Get(); }

  Event<float> Changed;

 protected:
  void OnStart() override { Show(); }

 private:
  void Show();

  float value_ = 0.0f;
  int steps_ = 0;
  Orientation orientation_ = Orientation::Horizontal;
  Handle<UIWidget> foreground_;
  float fullLength_ = 0.0f;
};

// Needs a UIHitBox; the value follows the pointer along the slider's own widget (or hit box).
class UISlider : public UIProgressBar, public PointerHandler {
 public:
  // The fields a prefab may set.
  static void Describe(ComponentType<UISlider>& type);

  void OnPointerPress(bool pressed) override;
  bool OnPointerDrag(Vector2 canvasDelta) override;

 private:
  void Follow(Vector2 canvasPoint);

  int pointerId_ = -1;
  Vector2 pointer_;
};

}  // namespace platform
