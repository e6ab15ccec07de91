#pragma once
// A click area: the object takes presses, clicks and drags where this box lies. Its size is the
// widget's on the same object unless set. Switching the component off removes the area.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UIWidget.h"

namespace platform {

template <class>
class ComponentType;

class UIHitBox : public Component {
 public:
  // The fields a prefab may set.
  static void Describe(ComponentType<UIHitBox>& type);

  // Zero: follow the widget on this object (or nothing when there is none).
  Vector2 Size() const { return size_; }
  void Size(Vector2 size) { size_ = size; }
  Vector2 Center() const { return center_; }
  void Center(Vector2 center) { center_ = center; }

  const UILayout& Layout() const { return layout_; }

 private:
  friend class UISystem;

  Vector2 size_;
  Vector2 center_;
  UILayout layout_;
};

// Components on a hit object that want pointer events implement this.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // Down on this object, and up again (wherever the pointer is then).
  virtual void OnPointerPress(bool /*pressed*/) {}
  // Up over the object the press began on, without a drag taken by a scroll view in between.
  virtual void OnPointerClick() {}
  // The pointer moved while pressed on this object; `canvasDelta` in canvas units. Return true to
  // take the drag; otherwise it goes on to the objects above.
  virtual bool OnPointerDrag(Vector2 /*canvasDelta*/) { return false; }
  // The press that began on this object ended (after OnPointerPress(false)).
  virtual void OnPointerDragEnd() {}
  // The mouse came over the object or left it (no press needed).
  virtual void OnPointerHover(bool /*over*/) {}
  // This object became the selected one (the last pressed), or stopped being it.
  virtual void OnPointerSelect(bool /*selected*/) {}
};

}  // namespace platform
