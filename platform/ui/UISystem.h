#pragma once
// The interface system: once per frame it lays out every interface tree (world rectangles,
// clipping, panel alpha, draw order), then routes the first touch to the top-most hit box under
// it: press, release, click, drag (which climbs to the objects above until one takes it), hover
// and selection. It also maps window pixels to the 1280 x 720 canvas, keeping the aspect.

#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Installed.h"
#include "platform/core/Object.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/StyleKit.h"
#include "platform/ui/UIHitBox.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace platform {

class UISystem final : public EngineSystem, public Installed<UISystem> {
 public:
  // Canvas units a pressed pointer may move before it counts as a drag.
  static constexpr float kDragThreshold = 8.0f;

  UISystem();
  ~UISystem() override;

  void ScreenSize(int width, int height);
  Vector2 ScreenSizePixels() const { return {screenWidth_, screenHeight_}; }
  // Window pixels per canvas unit.
  float Scale() const;
  // Window pixels (y up) to canvas units (origin at the centre) and back.
  Vector2 ScreenToCanvas(Vector2 pixels) const;
  Vector2 CanvasToScreen(Vector2 canvas) const;

  // Lays out every tree now (the system also does so at the input and render phases).
  void Layout();
  // The top-most hit box under a canvas point, or nullptr.
  UIHitBox* HitTest(Vector2 canvasPoint) const;
  // Where a tap on the object lands, after a fresh layout: the middle of the part of its hit box
  // that clipping leaves visible. nullopt when it has no active, laid-out hit box, or another box
  // lies on top there, since a tap would reach that one instead.
  std::optional<Vector2> TapPoint(const GameObject* object);
  // Widgets shown, bottom first, from the last layout.
  const std::vector<Handle<UIWidget>>& DrawList() const { return drawList_; }
  GameObject* Selected() const { return selected_.Get(); }
  // The sprite atlases the interface draws from, installed while the system lives.
  SpriteAtlases& Atlases() { return atlases_; }
  // The palette, type scale and spacing every screen is drawn with, installed while the system lives.
  StyleKit& Style() { return style_; }

  void Input() override;
  void Render() override { Layout(); }

 private:
  friend class UIRoot;

  struct Context;
  void Visit(GameObject& object, const Matrix4x4& parentWorld, Context context);
  void Dispatch();
  void Select(GameObject* object);
  template <class Call>
  static void Send(GameObject& object, Call call);
  GameObject* DragTaker(GameObject& target, Vector2 delta);

  SpriteAtlases atlases_;
  StyleKit style_;
  std::vector<Handle<UIRoot>> roots_;
  // Handles: the lists outlive the frame, and what they name may be destroyed meanwhile.
  std::vector<Handle<UIWidget>> drawList_;
  std::vector<Handle<UIHitBox>> hitList_;
  std::uint64_t order_ = 0;

  float screenWidth_ = UIRoot::kCanvasWidth;
  float screenHeight_ = UIRoot::kCanvasHeight;

  // The press being followed.
  int pointerId_ = -1;
  Handle<GameObject> pressed_;
  Handle<GameObject> dragTaker_;
  Vector2 pressStart_;
  bool dragging_ = false;
  bool clickCancelled_ = false;
  Handle<GameObject> hovered_;
  Vector2 lastMouse_{-1.0f, -1.0f};
  Handle<GameObject> selected_;
};

}  // namespace platform
