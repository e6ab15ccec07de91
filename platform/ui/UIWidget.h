#pragma once
// The base of everything drawn in the interface: a rectangle on the 1280 x 720 virtual canvas
// (origin at the centre, y up) placed by its object's transform, with a tint, a depth and a size.
// The interface system lays widgets out once per frame and keeps the results here.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

template <class>
class ComponentType;

class UIPanel;
class UICamera;

// An axis-aligned rectangle on the canvas.
struct CanvasRect {
  float xMin = 0.0f;
  float yMin = 0.0f;
  float xMax = 0.0f;
  float yMax = 0.0f;

  float Width() const { return xMax - xMin; }
  float Height() const { return yMax - yMin; }
  Vector2 Center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
  bool Contains(Vector2 point) const {
    return point.x >= xMin && point.x <= xMax && point.y >= yMin && point.y <= yMax;
  }
  bool Overlaps(const CanvasRect& other) const {
    return xMin <= other.xMax && other.xMin <= xMax && yMin <= other.yMax && other.yMin <= yMax;
  }
  CanvasRect Intersect(const CanvasRect& other) const;
};

// Where a widget or hit box ended up in the last layout, and how it sorts against the others.
struct UILayout {
  CanvasRect rect;       // the bounds on the canvas
  CanvasRect clip;       // what the clipping panels above leave visible
  bool clipped = false;  // whether `clip` applies
  float panelAlpha = 1.0f;
  int cameraDepth = 0;
  int panelDepth = 0;
  int depth = 0;
  std::uint64_t order = 0;  // place in the tree, for ties
  bool laidOut = false;     // set by a layout this frame; false when not under an enabled camera

  // Draw and hit order: later sorts on top.
  bool IsBelow(const UILayout& other) const;
};

class UIWidget : public Component {
 public:
  // The fields a prefab may set.
  static void Describe(ComponentType<UIWidget>& type);

  float Width() const { return width_; }
  float Height() const { return height_; }
  void Size(float width, float height);
  // Where the object's position lies within the rectangle: (0.5, 0.5) is the centre.
  Vector2 Pivot() const { return pivot_; }
  void Pivot(Vector2 pivot) { pivot_ = pivot; }
  int Depth() const { return depth_; }
  void Depth(int depth) { depth_ = depth; }

  const Color& Tint() const { return color_; }
  void Tint(const Color& color) { color_ = color; }
  float Alpha() const { return color_.a; }
  void Alpha(float alpha) { color_.a = alpha; }
  // Own alpha times the alpha of every panel above.
  float FinalAlpha() const;

  // The rectangle in the object's own space, before the transform.
  CanvasRect LocalRect() const;
  const UILayout& Layout() const { return layout_; }
  // Laid out under an enabled camera, active, enabled and not fully transparent.
  bool IsShown() const;

 private:
  friend class UISystem;

  float width_ = 100.0f;
  float height_ = 100.0f;
  Vector2 pivot_{0.5f, 0.5f};
  int depth_ = 0;
  Color color_ = Color::White();
  UILayout layout_;
};

}  // namespace platform
