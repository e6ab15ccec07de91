#pragma once
// A group of widgets: its alpha multiplies into everything below it (panels included), its depth
// orders its widgets against other panels' under the same camera, and it may clip what lies below
// it to a rectangle.

#include "platform/core/Component.h"
#include "platform/ui/UIWidget.h"

namespace platform {

template <class>
class ComponentType;

class UIPanel : public Component {
 public:
  // The fields a prefab may set.
  static void Describe(ComponentType<UIPanel>& type);

  float Alpha() const { return alpha_; }
  void Alpha(float alpha) { alpha_ = math::Clamp01(alpha); }
  // Own alpha times the alpha of every panel above.
  float FinalAlpha() const;
  int Depth() const { return depth_; }
  void Depth(int depth) { depth_ = depth; }

  // Clipping to a rectangle of the panel's own space, centred on `center`.
  bool Clipping() const { return clipping_; }
  void Clip(Vector2 center, Vector2 size);
  void NoClip() { clipping_ = false; }
  Vector2 ClipCenter() const { return clipCenter_; }
  Vector2 ClipSize() const { return clipSize_; }
  // Clip offset, moved by scroll views to pan the view without moving the panel.
  Vector2 ClipOffset() const { return clipOffset_; }
  void ClipOffset(Vector2 offset) { clipOffset_ = offset; }

  // The clipping rectangle on the canvas, from the last layout.
  const CanvasRect& ClipRect() const { return clipRect_; }

 private:
  friend class UISystem;

  float alpha_ = 1.0f;
  int depth_ = 0;
  bool clipping_ = false;
  Vector2 clipCenter_;
  Vector2 clipSize_{1280.0f, 720.0f};
  Vector2 clipOffset_;
  CanvasRect clipRect_;
};

}  // namespace platform
