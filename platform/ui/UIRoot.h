#pragma once
// An interface root: the top of one interface tree (main screens, pop-ups). The widgets below it
// are drawn, and take taps, through the nearest interface camera above them; roots with deeper
// cameras draw on top.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {

template <class>
class ComponentType;

class UIRoot : public Component {
 public:
  static constexpr float kCanvasWidth = 1280.0f;
  static constexpr float kCanvasHeight = 720.0f;

  // Builds "<name>/Camera/Anchor" (as the game's scenes have them) and returns the anchor.
  static GameObject& Create(std::string name, int cameraDepth = 0, GameObject* parent = nullptr);

 protected:
  // Roots make themselves known to the interface system, which lays out only their trees.
  void OnEnabled() override;
  void OnDisabled() override;
};

// Draws the widgets below it. While it is off they are neither drawn nor tapped.
class UICamera : public Component {
 public:
  // The fields a prefab may set.
  static void Describe(ComponentType<UICamera>& type);

  int Depth() const { return depth_; }
  void Depth(int depth) { depth_ = depth; }

 private:
  int depth_ = 0;
};

}  // namespace platform
