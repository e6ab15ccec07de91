#pragma once
// A flat picture in the world that always turns to the camera drawing it (the marker over a
// player's head): a quad of a size and colour centred on the object, showing the material's
// texture. An upright one turns around the world's y only, so it stands straight however the
// camera looks down on it.

#include "platform/core/Math.h"
#include "platform/render/Billboards.h"
#include "platform/render/Renderer.h"

namespace platform {

template <class T>
class ComponentType;

class BillboardRenderer final : public Renderer {
 public:
  Vector2 size = Vector2::One();
  Color color = Color::White();
  bool upright = false;
  bool additive = false;

  void Submit(RenderQueue& queue) override;

  static void Describe(ComponentType<BillboardRenderer>& type);

 private:
  FacingMesh facing_;
};

}  // namespace platform
