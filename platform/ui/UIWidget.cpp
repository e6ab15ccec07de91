/*
 * Turns a widget's size, pivot and tint into a local rectangle and an alpha, and uses the stored
 * layout to decide stacking and visibility.
 */
#include "platform/ui/UIWidget.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIPanel.h"

namespace platform {

CanvasRect CanvasRect::Intersect(const CanvasRect& other) const {
  // Spans of 0 to 10 and 20 to 30 give xMin 20 and xMax 10; the clamp below lifts xMax to 20, so
  // the width is 0, not -10.
  CanvasRect result{std::max(xMin, other.xMin), std::max(yMin, other.yMin), std::min(xMax, other.xMax),
                    std::min(yMax, other.yMax)};
  // An empty overlap stays empty rather than turning inside out.
  result.xMax = std::max(result.xMax, result.xMin);
  result.yMax = std::max(result.yMax, result.yMin);
  return result;
}

bool UILayout::IsBelow(const UILayout& other) const {
  // A key counts when the ones before it are equal, so camera depth outweighs panel depth.
  if (cameraDepth != other.cameraDepth) return cameraDepth < other.cameraDepth;
  if (panelDepth != other.panelDepth) return panelDepth < other.panelDepth;
  if (depth != other.depth) return depth < other.depth;
  return order < other.order;
}

void UIWidget::Size(float width, float height) {
  width_ = std::max(0.0f, width);
  height_ = std::max(0.0f, height);
}

float UIWidget::FinalAlpha() const {
  // Looks the panel up at call time, while IsShown uses the panel alpha of the last layout; the
  // two can differ in between.
  const UIPanel* panel = GetGameObject().GetComponentInParent<UIPanel>(true);
  return color_.a * (panel ? panel->FinalAlpha() : 1.0f);
}

CanvasRect UIWidget::LocalRect() const {
  // A 400 x 20 widget with pivot (0, 0.5) spans x 0 to 400 and y -10 to 10.
  const float left = -pivot_.x * width_;
  const float bottom = -pivot_.y * height_;
  return {left, bottom, left + width_, bottom + height_};
}

bool UIWidget::IsShown() const {
  return layout_.laidOut && IsActiveAndEnabled() && color_.a * layout_.panelAlpha > 0.0f;
}

void UIWidget::Describe(ComponentType<UIWidget>& type) {
  type.Property<Vector2>(
          "size",
          [](const UIWidget& widget) {
            return Vector2{widget.Width(), widget.Height()};
          },
          [](UIWidget& widget, Vector2 size) { widget.Size(size.x, size.y); })
      .Field("pivot", &UIWidget::pivot_)
      .Field("depth", &UIWidget::depth_)
      .Field("tint", &UIWidget::color_)
      .Property<float>(
          "alpha", [](const UIWidget& widget) { return widget.Alpha(); },
          [](UIWidget& widget, float alpha) { widget.Alpha(alpha); });
}

}  // namespace platform
