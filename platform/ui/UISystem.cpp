/*
 * Turns the interface trees into a draw list and a hit list, then turns touches and mouse movement
 * into calls on PointerHandler components. Layout walks each listed root, passing a context down
 * by value, and sorts both lists bottom first; HitTest reads the hit list from its end. Input lays
 * out before it dispatches, so touches are tested against current positions. A press is followed
 * across frames through handles, because handlers may destroy the objects involved.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <array>

#include "platform/input/Input.h"

namespace platform {

// What an object hands down to its children. Each visit works on its own copy, so a panel's
// changes reach its subtree but not its siblings. The clip means something only while clipped is
// true.
struct UISystem::Context {
  bool underCamera = false;
  int cameraDepth = 0;
  float panelAlpha = 1.0f;
  int panelDepth = 0;
  bool clipped = false;
  CanvasRect clip;
};

namespace {

// The upright box around the transformed rectangle, which is larger than the shape itself when
// rotated: a 100 by 100 square turned by 45 degrees gets a box about 141 wide.
CanvasRect Bounds(const Matrix4x4& world, const CanvasRect& local) {
  const std::array<Vector3, 4> corners = {world.MultiplyPoint3x4({local.xMin, local.yMin, 0.0f}),
                                          world.MultiplyPoint3x4({local.xMax, local.yMin, 0.0f}),
                                          world.MultiplyPoint3x4({local.xMin, local.yMax, 0.0f}),
                                          world.MultiplyPoint3x4({local.xMax, local.yMax, 0.0f})};
  CanvasRect bounds{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const Vector3& corner : corners) {
    bounds.xMin = std::min(bounds.xMin, corner.x);
    bounds.yMin = std::min(bounds.yMin, corner.y);
    bounds.xMax = std::max(bounds.xMax, corner.x);
    bounds.yMax = std::max(bounds.yMax, corner.y);
  }
  return bounds;
}

}  // namespace

UISystem::UISystem() { Install(this); }

UISystem::~UISystem() {
  // Another system may have been installed since, and that one must stay in place.
  if (IsInstalled() && &Current() == this) Install(nullptr);
}

void UISystem::ScreenSize(int width, int height) {
  // At least one pixel each way keeps the scale above zero, since ScreenToCanvas divides by it.
  screenWidth_ = static_cast<float>(std::max(1, width));
  screenHeight_ = static_cast<float>(std::max(1, height));
}

float UISystem::Scale() const {
  // The smaller ratio keeps the whole canvas in view. A 1920 x 1440 window gives 1.5 and 2, so the
  // scale is 1.5 and the canvas takes 1080 pixels of height, leaving 180 above and below.
  return std::min(screenWidth_ / UIRoot::kCanvasWidth, screenHeight_ / UIRoot::kCanvasHeight);
}

Vector2 UISystem::ScreenToCanvas(Vector2 pixels) const {
  const float scale = Scale();
  // In that 1920 x 1440 window, pixel (0, 0) maps to (-640, -480), which lies outside the canvas's
  // own lower edge at -360.
  return {(pixels.x - screenWidth_ * 0.5f) / scale, (pixels.y - screenHeight_ * 0.5f) / scale};
}

Vector2 UISystem::CanvasToScreen(Vector2 canvas) const {
  const float scale = Scale();
  return {canvas.x * scale + screenWidth_ * 0.5f, canvas.y * scale + screenHeight_ * 0.5f};
}

void UISystem::Layout() {
  drawList_.clear();
  hitList_.clear();
  order_ = 0;
  std::erase_if(roots_, [](const Handle<UIRoot>& root) { return !root; });
  for (const Handle<UIRoot>& root : roots_) {
    GameObject& object = root->GetGameObject();
    if (!object.ActiveInHierarchy()) continue;
    const GameObject* parent = object.Parent();
    // A root may hang below an ordinary object, so the walk starts from its parent's world matrix.
    Visit(object, parent ? parent->GetTransform().LocalToWorldMatrix() : Matrix4x4::Identity(), Context{});
  }
  auto below = [](const auto& a, const auto& b) { return a->Layout().IsBelow(b->Layout()); };
  // A stable sort keeps the order of the walk between entries that IsBelow ranks as equal.
  std::stable_sort(drawList_.begin(), drawList_.end(), below);
  std::stable_sort(hitList_.begin(), hitList_.end(), below);
}

void UISystem::Visit(GameObject& object, const Matrix4x4& parentWorld, Context context) {
  if (!object.ActiveInHierarchy()) return;
  const Transform& transform = object.GetTransform();
  const Matrix4x4 world = parentWorld * Matrix4x4::TRS(transform.LocalPosition(), transform.LocalRotation(),
                                                       transform.LocalScale());

  // One cast per component, most common kinds first; casts are most of the layout's cost.
  constexpr std::size_t kMost = 8;
  // Fixed arrays avoid an allocation per object; widgets or boxes beyond the eighth of their kind
  // on one object are not laid out.
  std::array<UIWidget*, kMost> widgets{};
  std::array<UIHitBox*, kMost> boxes{};
  std::size_t widgetCount = 0;
  std::size_t boxCount = 0;
  const std::size_t count = object.ComponentCount();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = object.ComponentAt(i);
    if (auto* widget = dynamic_cast<UIWidget*>(component)) {
      if (widgetCount < kMost) widgets[widgetCount++] = widget;
    } else if (auto* box = dynamic_cast<UIHitBox*>(component)) {
      if (boxCount < kMost) boxes[boxCount++] = box;
    } else if (auto* panel = dynamic_cast<UIPanel*>(component)) {
      // Cameras and panels set the scene for the widgets on the same object, whatever the order.
      if (!panel->Enabled()) continue;
      // Alpha multiplies down the tree, so 0.5 inside 0.5 gives 0.25, while the innermost panel's
      // depth replaces the outer one.
      context.panelAlpha *= panel->alpha_;
      context.panelDepth = panel->depth_;
      if (panel->clipping_) {
        const Vector2 center = panel->clipCenter_ + panel->clipOffset_;
        const Vector2 half = panel->clipSize_ * 0.5f;
        panel->clipRect_ =
            Bounds(world, {center.x - half.x, center.y - half.y, center.x + half.x, center.y + half.y});
        // Nested clips can only narrow the visible area.
        context.clip = context.clipped ? context.clip.Intersect(panel->clipRect_) : panel->clipRect_;
        context.clipped = true;
      }
    } else if (auto* camera = dynamic_cast<UICamera*>(component)) {
      // The nearest camera decides: a disabled one hides its subtree even below an enabled one
      // further up.
      context.underCamera = camera->Enabled();
      context.cameraDepth = camera->Depth();
    }
  }

  // Must run after the component loop, when the context holds this object's own panel and camera.
  // The order number rises with each placement, so parents are numbered before their children and
  // widgets before the boxes on the same object.
  auto place = [&](UILayout& layout, const CanvasRect& rect, int depth) {
    layout.rect = rect;
    layout.clip = context.clip;
    layout.clipped = context.clipped;
    layout.panelAlpha = context.panelAlpha;
    layout.cameraDepth = context.cameraDepth;
    layout.panelDepth = context.panelDepth;
    layout.depth = depth;
    layout.order = ++order_;
    layout.laidOut = context.underCamera;
  };
  for (std::size_t i = 0; i < widgetCount; ++i) {
    UIWidget* widget = widgets[i];
    place(widget->layout_, Bounds(world, widget->LocalRect()), widget->depth_);
    if (widget->IsShown()) drawList_.emplace_back(widget);
  }
  const UIWidget* objectWidget = widgetCount > 0 ? widgets[0] : nullptr;
  for (std::size_t i = 0; i < boxCount; ++i) {
    UIHitBox* box = boxes[i];
    CanvasRect rect;
    // One positive side is enough for the box to use its own size. Otherwise it borrows the
    // rectangle of the object's first widget, and with no widget it is skipped.
    if (box->size_.x > 0.0f || box->size_.y > 0.0f) {
      const Vector2 half = box->size_ * 0.5f;
      rect = Bounds(world, {box->center_.x - half.x, box->center_.y - half.y, box->center_.x + half.x,
                            box->center_.y + half.y});
    } else if (objectWidget) {
      rect = objectWidget->layout_.rect;
    } else {
      continue;
    }
    place(box->layout_, rect, objectWidget ? objectWidget->depth_ : 0);
    // A faded-out panel takes no taps, whatever its widgets say.
    if (box->Enabled() && box->layout_.laidOut && context.panelAlpha > 0.0f) hitList_.emplace_back(box);
  }

  for (std::size_t i = 0; i < object.ChildCount(); ++i) Visit(*object.Child(i), world, context);
}

// Works on the last layout. Boxes destroyed since then are passed over, and a clipped box counts
// only where its clip also holds the point.
UIHitBox* UISystem::HitTest(Vector2 canvasPoint) const {
  for (auto it = hitList_.rbegin(); it != hitList_.rend(); ++it) {
    UIHitBox* box = it->Get();
    if (!box) continue;
    const UILayout& layout = box->Layout();
    if (layout.rect.Contains(canvasPoint) && (!layout.clipped || layout.clip.Contains(canvasPoint)))
      return box;
  }
  return nullptr;
}

std::optional<Vector2> UISystem::TapPoint(const GameObject* object) {
  const UIHitBox* box = object ? object->GetComponent<UIHitBox>() : nullptr;
  if (!box) return std::nullopt;
  Layout();
  const UILayout& layout = box->Layout();
  if (!layout.laidOut || !box->IsActiveAndEnabled()) return std::nullopt;
  // A box from -50 to 50 in y with a clip starting at 0 shows 0 to 50, so the tap lands at 25.
  // HitTest then confirms that this box would receive it.
  const CanvasRect visible = layout.clipped ? layout.rect.Intersect(layout.clip) : layout.rect;
  const Vector2 point = visible.Center();
  if (HitTest(point) != box) return std::nullopt;
  return point;
}

template <class Call>
void UISystem::Send(GameObject& object, Call call) {
  // Collected first: a handler may add or remove components.
  std::vector<Handle<Component>> handlers;
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* component = object.ComponentAt(i);
    if (component && dynamic_cast<PointerHandler*>(component)) handlers.emplace_back(component);
  }
  for (auto& handle : handlers) {
    Component* component = handle.Get();
    // Checked again just before each call, since an earlier handler may have destroyed or disabled
    // this component.
    if (component && component->IsActiveAndEnabled()) call(*dynamic_cast<PointerHandler*>(component));
  }
}

GameObject* UISystem::DragTaker(GameObject& target, Vector2 delta) {
  for (GameObject* object = &target; object; object = object->Parent()) {
    bool taken = false;
    // The call stands left of the ||, so each active handler on the object gets the delta even
    // after one has taken it. The climb stops at the first object with a taker.
    Send(*object, [&](PointerHandler& handler) { taken = handler.OnPointerDrag(delta) || taken; });
    if (taken) return object;
  }
  return nullptr;
}

void UISystem::Select(GameObject* object) {
  if (selected_.Get() == object) return;
  if (GameObject* previous = selected_.Get())
    Send(*previous, [](PointerHandler& h) { h.OnPointerSelect(false); });
  // The old object hears of its loss while still selected; the new one is stored before it is
  // told, so Selected already names it. A null object just clears the selection.
  selected_ = Handle<GameObject>(object);
  if (object) Send(*object, [](PointerHandler& h) { h.OnPointerSelect(true); });
}

void UISystem::Input() {
  Layout();
  if (platform::Input::IsInstalled()) Dispatch();
}

void UISystem::Dispatch() {
  const platform::Input& input = platform::Input::Current();
  const float scale = Scale();

  const Touch* followed = nullptr;
  // One touch is followed at a time. If it has vanished from the input, followed stays null and
  // the press ends below without a click.
  if (pointerId_ >= 0) {
    for (const Touch& touch : input.Touches()) {
      if (touch.id == pointerId_) followed = &touch;
    }
  } else {
    for (const Touch& touch : input.Touches()) {
      if (touch.phase != TouchPhase::Began) continue;
      const Vector2 point = ScreenToCanvas(touch.position);
      UIHitBox* hit = HitTest(point);
      GameObject* target = hit ? &hit->GetGameObject() : nullptr;
      // Taken even when nothing was hit, so a second finger cannot start a press until this one
      // lifts.
      pointerId_ = touch.id;
      followed = &touch;
      pressed_ = Handle<GameObject>(target);
      dragTaker_.Reset();
      pressStart_ = point;
      dragging_ = false;
      clickCancelled_ = false;
      Select(target);
      if (target) Send(*target, [](PointerHandler& h) { h.OnPointerPress(true); });
      break;
    }
  }

  // The frame in which a press begins stops here; movement and release are handled from the next
  // one.
  if (pointerId_ >= 0 && (!followed || followed->phase != TouchPhase::Began)) {
    const bool ended =
        !followed || followed->phase == TouchPhase::Ended || followed->phase == TouchPhase::Cancelled;
    // The release frame's movement is handled too, so a last move can still become a drag before
    // the click is decided.
    if (followed && (followed->phase == TouchPhase::Moved || ended) && pressed_) {
      const Vector2 point = ScreenToCanvas(followed->position);
      const Vector2 delta = followed->delta / scale;
      // Measured from where the press began, so two moves of 5 units the same way pass the
      // threshold of 8. Only the current frame's delta is handed on, not the distance covered
      // before.
      if (!dragging_ && (point - pressStart_).Magnitude() > kDragThreshold) dragging_ = true;
      if (dragging_ && delta.SqrMagnitude() > 0.0f) {
        if (GameObject* taker = dragTaker_.Get()) {
          Send(*taker, [delta](PointerHandler& h) { h.OnPointerDrag(delta); });
        } else if ((taker = DragTaker(*pressed_, delta))) {
          dragTaker_ = Handle<GameObject>(taker);
          // A drag that moved something else (a scroll view) is no click on the pressed object.
          if (taker != pressed_.Get()) clickCancelled_ = true;
        }
      }
    }
    if (ended) {
      if (GameObject* target = pressed_.Get()) {
        // Handlers hear release, then click, then drag end. The pressed handle is tested again
        // between them because any of these calls may destroy the object.
        Send(*target, [](PointerHandler& h) { h.OnPointerPress(false); });
        const bool released = followed && followed->phase == TouchPhase::Ended;
        // A cancelled or vanished touch never clicks. A drag taken by the pressed object itself
        // still clicks if released over it.
        if (released && !clickCancelled_ && pressed_) {
          UIHitBox* over = HitTest(ScreenToCanvas(followed->position));
          if (over && &over->GetGameObject() == pressed_.Get()) {
            Send(*pressed_, [](PointerHandler& h) { h.OnPointerClick(); });
          }
        }
        if (pressed_) Send(*pressed_, [](PointerHandler& h) { h.OnPointerDragEnd(); });
        // The taker gets its own notice only when it is another object, or it would hear the end
        // twice.
        if (GameObject* taker = dragTaker_.Get(); taker && taker != pressed_.Get()) {
          Send(*taker, [](PointerHandler& h) { h.OnPointerDragEnd(); });
        }
      }
      pointerId_ = -1;
      pressed_.Reset();
      dragTaker_.Reset();
    }
  }

  // Hover follows the mouse when it moves.
  const Vector2 mouse = input.MousePosition();
  // A still mouse keeps its hovered object even when the layout moves beneath it.
  if (mouse != lastMouse_) {
    lastMouse_ = mouse;
    UIHitBox* over = HitTest(ScreenToCanvas(mouse));
    GameObject* now = over ? &over->GetGameObject() : nullptr;
    if (now != hovered_.Get()) {
      if (GameObject* before = hovered_.Get())
        Send(*before, [](PointerHandler& h) { h.OnPointerHover(false); });
      hovered_ = Handle<GameObject>(now);
      if (now) Send(*now, [](PointerHandler& h) { h.OnPointerHover(true); });
    }
  }
}

}  // namespace platform
