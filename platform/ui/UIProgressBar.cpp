/*
 * Keeps a value between 0 and 1 and mirrors it in a foreground widget. Every change goes through
 * Value(), which clamps, snaps, redraws with Show() and then raises Changed. The slider adds
 * pointer input: a press picks the touch to follow, drags track it, and Follow() turns its canvas
 * position into a value.
 */
#include "platform/ui/UIProgressBar.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidget.h"

namespace platform {

void UIProgressBar::Value(float value) {
  value = std::isnan(value) ? 0.0f : math::Clamp01(value);
  if (steps_ >= 2) {
    const auto last = static_cast<float>(steps_ - 1);
    // With 5 steps, 0.6 becomes round(2.4) / 4 = 0.5.
    value = std::round(value * last) / last;
  }
  // Compared after snapping, so dragging within one step raises no event. The foreground is
  // updated before Changed, so listeners find both in agreement.
  if (value == value_) return;
  value_ = value;
  Show();
  Changed.Raise(value_);
}

void UIProgressBar::Steps(int steps) {
  steps_ = steps >= 2 ? steps : 0;
  // Snaps the present value to the new steps, which may itself raise Changed.
  Value(value_);
}

void UIProgressBar::Direction(Orientation orientation) {
  if (orientation_ == orientation) return;
  // The length kept as full belongs to the old direction.
  if (UIWidget* widget = foreground_.Get()) {
    fullLength_ = orientation == Orientation::Horizontal ? widget->Width() : widget->Height();
  }
  orientation_ = orientation;
  Show();
}

void UIProgressBar::Foreground(UIWidget* widget) {
  foreground_ = Handle<UIWidget>(widget);
  // Show() overwrites the widget's length, so the full length has to be read before it runs.
  if (widget) fullLength_ = orientation_ == Orientation::Horizontal ? widget->Width() : widget->Height();
  Show();
}

void UIProgressBar::Show() {
  UIWidget* widget = foreground_.Get();
  if (!widget) return;
  if (auto* sprite = dynamic_cast<UISprite*>(widget);
      sprite && sprite->SpriteType() == UISprite::Type::Filled) {
    sprite->FillAmount(value_);
  } else if (orientation_ == Orientation::Horizontal) {
    // A full length of 200 at value 0.25 gives 50; the other dimension is kept.
    widget->Size(fullLength_ * value_, widget->Height());
  } else {
    widget->Size(widget->Width(), fullLength_ * value_);
  }
}

void UISlider::OnPointerPress(bool pressed) {
  if (!pressed) {
    pointerId_ = -1;
    return;
  }
  // The press event carries no position: find the touch that began on this slider.
  pointerId_ = -1;
  if (!Input::IsInstalled() || !UISystem::IsInstalled()) return;
  const UISystem& ui = UISystem::Current();
  const UIHitBox* box = GetGameObject().GetComponent<UIHitBox>();
  for (const Touch& touch : Input::Current().Touches()) {
    if (touch.phase != TouchPhase::Began) continue;
    const Vector2 point = ui.ScreenToCanvas(touch.position);
    // Several touches may begin in the same frame, so one that lands on another hit box is
    // skipped. Without a hit box of its own, the slider takes the first new touch.
    if (box && ui.HitTest(point) != box) continue;
    pointerId_ = touch.id;
    pointer_ = point;
    Follow(point);
    return;
  }
}

bool UISlider::OnPointerDrag(Vector2 canvasDelta) {
  // The followed touch gives the exact place; the deltas alone miss what moved before the drag
  // threshold was passed.
  bool found = false;
  if (pointerId_ >= 0 && Input::IsInstalled() && UISystem::IsInstalled()) {
    for (const Touch& touch : Input::Current().Touches()) {
      if (touch.id != pointerId_) continue;
      pointer_ = UISystem::Current().ScreenToCanvas(touch.position);
      found = true;
    }
  }
  // Without a touch to follow, the last known point is moved by the delta instead.
  if (!found) pointer_ += canvasDelta;
  Follow(pointer_);
  return true;
}

// Measures against the widget's rectangle if the object has one, otherwise the hit box's, and does
// nothing before the first layout. On a rectangle from x 100 to 300, a point at 150 gives 0.25;
// Value() clamps points beyond the ends.
void UISlider::Follow(Vector2 canvasPoint) {
  const GameObject& object = GetGameObject();
  const UILayout* layout = nullptr;
  if (const UIWidget* widget = object.GetComponent<UIWidget>()) {
    layout = &widget->Layout();
  } else if (const UIHitBox* box = object.GetComponent<UIHitBox>()) {
    layout = &box->Layout();
  }
  if (!layout || !layout->laidOut) return;
  const CanvasRect& rect = layout->rect;
  Value(Direction() == Orientation::Horizontal ? math::InverseLerp(rect.xMin, rect.xMax, canvasPoint.x)
                                               : math::InverseLerp(rect.yMin, rect.yMax, canvasPoint.y));
}

// The properties use the setters, so prefab values are clamped and snapped, and the foreground's
// full length is recorded.
void UIProgressBar::Describe(ComponentType<UIProgressBar>& type) {
  type.Property<int>(
          "steps", [](const UIProgressBar& bar) { return bar.Steps(); },
          [](UIProgressBar& bar, int steps) { bar.Steps(steps); })
      .Property<float>(
          "value", [](const UIProgressBar& bar) { return bar.Value(); },
          [](UIProgressBar& bar, float value) { bar.Value(value); })
      .EnumProperty<Orientation>(
          "direction", [](const UIProgressBar& bar) { return bar.Direction(); },
          [](UIProgressBar& bar, Orientation orientation) { bar.Direction(orientation); },
          {{"Horizontal", Orientation::Horizontal}, {"Vertical", Orientation::Vertical}})
      .Property<Handle<UIWidget>>(
          "foreground", [](const UIProgressBar& bar) { return Handle<UIWidget>(bar.Foreground()); },
          [](UIProgressBar& bar, Handle<UIWidget> widget) { bar.Foreground(widget.Get()); });
}

void UISlider::Describe(ComponentType<UISlider>& type) { type.Inherit<UIProgressBar>(); }

}  // namespace platform
