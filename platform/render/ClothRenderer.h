#pragma once
// Draws the Cloth on its own object (the goal net) as a two-sided grid with one vertex per particle.
// The cloth keeps its particles in world space, so the mesh holds world positions and is drawn
// without a transform; it is moved only on the frames the cloth moved, so a net at rest is not
// uploaded again. A tint with alpha below one draws it blended, as a net is seen through.

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace platform {

template <class T>
class ComponentType;
class Cloth;
class Mesh;

class ClothRenderer final : public Renderer {
 public:
  const Color& Tint() const { return tint_; }
  void Tint(const Color& tint) { tint_ = tint; }
  // What is drawn; null until the cloth has laid out its grid.
  const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }

  void Submit(RenderQueue& queue) override;

  static void Describe(ComponentType<ClothRenderer>& type);

 private:
  // False while the cloth has no grid to draw.
  bool Follow(const Cloth& cloth);

  std::shared_ptr<Mesh> mesh_;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<Vector3> positions_;
  Color tint_ = Color::White();
};

}  // namespace platform
