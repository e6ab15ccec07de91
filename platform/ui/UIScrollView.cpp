/*
 * Scrolls by moving the view's object and shifting its panel's clip offset the opposite way, so in
 * the view's own space the content stays still and the clip travels over it. Drags, the spring and
 * the value setters all move through MoveContent. The end of a drag arms the spring, and OnUpdate
 * then steps along the gap measured by Overshoot until it is closed. Without a panel on the same
 * object, drags are refused and both values read 0.
 */
#include "platform/ui/UIScrollView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIPanel.h"

namespace platform {

namespace {

// Gaps smaller than this (in the view's units) are closed at once rather than chased for ever.
constexpr float kSettled = 0.5f;

// All four corners are needed because a rotated or mirrored child can turn its minimum corner into
// a maximum. The first corner seeds empty bounds, so the view's origin is not counted as content.
void Include(std::optional<CanvasRect>& bounds, const Matrix4x4& toView, const CanvasRect& local) {
  const std::array<Vector3, 4> corners = {toView.MultiplyPoint3x4({local.xMin, local.yMin, 0.0f}),
                                          toView.MultiplyPoint3x4({local.xMax, local.yMin, 0.0f}),
                                          toView.MultiplyPoint3x4({local.xMin, local.yMax, 0.0f}),
                                          toView.MultiplyPoint3x4({local.xMax, local.yMax, 0.0f})};
  for (const Vector3& corner : corners) {
    if (!bounds) bounds = CanvasRect{corner.x, corner.y, corner.x, corner.y};
    bounds->xMin = std::min(bounds->xMin, corner.x);
    bounds->yMin = std::min(bounds->yMin, corner.y);
    bounds->xMax = std::max(bounds->xMax, corner.x);
    bounds->yMax = std::max(bounds->yMax, corner.y);
  }
}

// Widgets below the view, in the view's own space: the view's position cancels out, so the
// bounds stay right however far it has scrolled since the last layout.
void CollectBounds(const GameObject& object, const Matrix4x4& toView, std::optional<CanvasRect>& bounds) {
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    const GameObject& child = *object.Child(i);
    // Skipping a child here drops its whole subtree, whereas a disabled widget below drops only
    // its own rectangle and its children still count.
    if (!child.ActiveInHierarchy() || child.IsBeingDestroyed()) continue;
    const Transform& transform = child.GetTransform();
    const Matrix4x4 childToView =
        toView * Matrix4x4::TRS(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
    for (const UIWidget* widget : child.GetComponents<UIWidget>()) {
      if (widget->Enabled()) Include(bounds, childToView, widget->LocalRect());
    }
    CollectBounds(child, childToView, bounds);
  }
}

// An empty result means no enabled widget was found, which callers treat differently from content
// of zero size.
std::optional<CanvasRect> Content(const GameObject& view) {
  std::optional<CanvasRect> bounds;
  CollectBounds(view, Matrix4x4::Identity(), bounds);
  return bounds;
}

// NaN fails every comparison, so it is caught before clamping to keep it out of the view's
// position.
float Sanitized(float value) { return std::isnan(value) ? 0.0f : math::Clamp01(value); }

}  // namespace

// Position and clip offset are saved as a pair, since ResetPosition has to restore both to bring
// back the same picture.
void UIScrollView::OnWake() {
  wokenPosition_ = GetTransform().LocalPosition();
  if (const UIPanel* panel = Panel()) wokenClipOffset_ = panel->ClipOffset();
}

UIPanel* UIScrollView::Panel() const { return GetGameObject().GetComponent<UIPanel>(); }

CanvasRect UIScrollView::ContentBounds() const { return Content(GetGameObject()).value_or(CanvasRect{}); }

CanvasRect UIScrollView::ClipBounds() const {
  const UIPanel* panel = Panel();
  if (!panel) return {};
  // With a clip centre of 0, an offset of -100 and a height of 300, the clip runs from -250 to 50
  // in y.
  const Vector2 center = panel->ClipCenter() + panel->ClipOffset();
  const Vector2 half = panel->ClipSize() * 0.5f;
  return {center.x - half.x, center.y - half.y, center.x + half.x, center.y + half.y};
}

void UIScrollView::MoveContent(Vector2 offset) {
  UIPanel* panel = Panel();
  if (!panel || offset == Vector2::Zero()) return;
  Transform& transform = GetTransform();
  // The offset is in the view's units but the position is in its parent's, so rotation and scale
  // are applied first. With a scale of 2, an offset of 10 moves the object by 20 while the clip
  // offset drops by 10.
  const Vector3 inParent = Matrix4x4::TRS(Vector3::Zero(), transform.LocalRotation(), transform.LocalScale())
                               .MultiplyVector(Vector3(offset));
  transform.LocalPosition(transform.LocalPosition() + inParent);
  panel->ClipOffset(panel->ClipOffset() - offset);
}

// The result is the offset MoveContent needs. With content from -500 to 100 in y and a clip from
// -250 to 150, the gap is 150 - 100 = 50, and moving by it lowers the clip's top to 100, level
// with the content's.
Vector2 UIScrollView::Overshoot() const {
  const std::optional<CanvasRect> content = Content(GetGameObject());
  if (!content || !Panel()) return {};
  const CanvasRect clip = ClipBounds();
  Vector2 gap;
  if (movement_ != Movement::Vertical) {
    // Content that fits is aligned to the left edge, even when it lies wholly inside the clip.
    if (content->Width() <= clip.Width() || content->xMin > clip.xMin) {
      gap.x = clip.xMin - content->xMin;
    } else if (content->xMax < clip.xMax) {
      gap.x = clip.xMax - content->xMax;
    }
  }
  if (movement_ != Movement::Horizontal) {
    // Lists hang from the top: short content sits against the top edge.
    if (content->Height() <= clip.Height() || content->yMax < clip.yMax) {
      gap.y = clip.yMax - content->yMax;
    } else if (content->yMin > clip.yMin) {
      gap.y = clip.yMin - content->yMin;
    }
  }
  return gap;
}

bool UIScrollView::OnPointerDrag(Vector2 canvasDelta) {
  if (!Panel()) return false;
  if (!dragging_) {
    // A drag across the view's direction is left to the views above it (a list in a pager).
    const float dx = std::abs(canvasDelta.x);
    const float dy = std::abs(canvasDelta.y);
    if ((movement_ == Movement::Horizontal && dx < dy) || (movement_ == Movement::Vertical && dy < dx))
      return false;
    // From here on the direction test is skipped, so a drag that curves away stays with this view.
    dragging_ = true;
    springing_ = false;
  }
  // The axis is dropped after conversion, so a rotated view scrolls along its own axis and not the
  // canvas's.
  Vector2 local(GetTransform().WorldToLocalMatrix().MultiplyVector(Vector3(canvasDelta)));
  if (movement_ == Movement::Horizontal) local.y = 0.0f;
  if (movement_ == Movement::Vertical) local.x = 0.0f;
  MoveContent(local);
  return true;
}

void UIScrollView::OnPointerDragEnd() {
  // The interface system also reports a drag's end to a pressed object that never took one; that
  // must not start the spring.
  if (!dragging_) return;
  dragging_ = false;
  springing_ = true;
}

void UIScrollView::OnUpdate() {
  if (!springing_ || dragging_) return;
  const Vector2 gap = Overshoot();
  // Stepped by real time, so menus still settle while the game's time is paused.
  const float t = 1.0f - std::exp(-springStrength_ * std::max(0.0f, Time::UnscaledDelta()));
  // The exponential makes the pace independent of frame rate. At strength 13 and 1/60 s, t is
  // about 0.195, so a gap of 100 shrinks to about 80.5.
  Vector2 step = gap * t;
  if ((gap - step).Magnitude() < kSettled) {
    step = gap;
    springing_ = false;
  }
  MoveContent(step);
}

void UIScrollView::ResetPosition() {
  dragging_ = false;
  springing_ = false;
  // Set directly, without MoveContent, because both saved values are absolute.
  GetTransform().LocalPosition(wokenPosition_);
  if (UIPanel* panel = Panel()) panel->ClipOffset(wokenClipOffset_);
}

float UIScrollView::HorizontalValue() const {
  const std::optional<CanvasRect> content = Content(GetGameObject());
  if (!content || !Panel()) return 0.0f;
  const CanvasRect clip = ClipBounds();
  const float range = content->Width() - clip.Width();
  // With content 1000 wide and a clip 400 wide, the range is 600; a clip starting 150 right of the
  // content's left edge reads 0.25.
  return range > 0.0f ? Sanitized((clip.xMin - content->xMin) / range) : 0.0f;
}

void UIScrollView::HorizontalValue(float value) {
  const std::optional<CanvasRect> content = Content(GetGameObject());
  if (!content || !Panel()) return;
  springing_ = false;
  const CanvasRect clip = ClipBounds();
  const float range = std::max(0.0f, content->Width() - clip.Width());
  // The point of the content that should sit on the clip's left edge. Content that fits has a
  // range of 0, so any value aligns it left.
  const float wanted = content->xMin + Sanitized(value) * range;
  MoveContent({clip.xMin - wanted, 0.0f});
}

float UIScrollView::VerticalValue() const {
  const std::optional<CanvasRect> content = Content(GetGameObject());
  if (!content || !Panel()) return 0.0f;
  const CanvasRect clip = ClipBounds();
  const float range = content->Height() - clip.Height();
  // Measured downwards from the top, since y points up: 0 when the two top edges meet.
  return range > 0.0f ? Sanitized((content->yMax - clip.yMax) / range) : 0.0f;
}

void UIScrollView::VerticalValue(float value) {
  const std::optional<CanvasRect> content = Content(GetGameObject());
  if (!content || !Panel()) return;
  springing_ = false;
  const CanvasRect clip = ClipBounds();
  const float range = std::max(0.0f, content->Height() - clip.Height());
  // At value 1 this is the content's bottom plus the clip's height, which brings the two bottom
  // edges together.
  const float wanted = content->yMax - Sanitized(value) * range;
  MoveContent({0.0f, clip.yMax - wanted});
}

void UIScrollView::Describe(ComponentType<UIScrollView>& type) {
  // The spring strength goes through its setter so that a prefab's zero or negative value becomes
  // the default.
  type.Enum("movement", &UIScrollView::movement_,
            {{"Horizontal", Movement::Horizontal},
             {"Vertical", Movement::Vertical},
             {"Unrestricted", Movement::Unrestricted}})
      .Property<float>(
          "springStrength", [](const UIScrollView& view) { return view.SpringStrength(); },
          [](UIScrollView& view, float strength) { view.SpringStrength(strength); });
}

}  // namespace platform
