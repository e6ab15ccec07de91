#pragma once
// A scrolling list or page: goes on an object with a clipping UIPanel, above its content. Drags
// that begin on the content (rows' hit boxes pass theirs up) move the object and shift the
// panel's clip offset back by as much, so the clip stays put on screen while the content slides
// under it. Released beyond the content's edges, the content springs back.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UIHitBox.h"
#include "platform/ui/UIWidget.h"

namespace platform {

template <class>
class ComponentType;

class UIPanel;

class UIScrollView : public Component, public PointerHandler {
 public:
  // The fields a prefab may set.
  static void Describe(ComponentType<UIScrollView>& type);

  enum class Movement { Horizontal, Vertical, Unrestricted };

  Movement Moves() const { return movement_; }
  void Moves(Movement movement) { movement_ = movement; }
  // How fast the spring closes the gap, per second; higher is snappier.
  float SpringStrength() const { return springStrength_; }
  void SpringStrength(float strength) { springStrength_ = strength > 0.0f ? strength : kDefaultSpring; }

  // Back to where the view was when it woke.
  void ResetPosition();
  // 0 to 1 across the scrollable range: 0 shows the left (top) edge of the content, 1 the right
  // (bottom) one. 0 when the content fits.
  float HorizontalValue() const;
  void HorizontalValue(float value);
  float VerticalValue() const;
  void VerticalValue(float value);
  bool IsDragging() const { return dragging_; }
  bool IsSpringing() const { return springing_; }

  // The content's bounds and the clip, in the view's own space.
  CanvasRect ContentBounds() const;
  CanvasRect ClipBounds() const;

  bool OnPointerDrag(Vector2 canvasDelta) override;
  void OnPointerDragEnd() override;

  static constexpr float kDefaultSpring = 13.0f;

 protected:
  void OnWake() override;
  void OnUpdate() override;
  // A drag's end does not reach a component that is off; settle when back on.
  void OnDisabled() override {
    dragging_ = false;
    springing_ = true;
  }

 private:
  UIPanel* Panel() const;
  // Moves the content by `offset` in the view's own space.
  void MoveContent(Vector2 offset);
  // How far the content has to move to sit within its bounds again.
  Vector2 Overshoot() const;

  Movement movement_ = Movement::Vertical;
  float springStrength_ = kDefaultSpring;
  bool dragging_ = false;
  bool springing_ = false;
  Vector3 wokenPosition_;
  Vector2 wokenClipOffset_;
};

}  // namespace platform
