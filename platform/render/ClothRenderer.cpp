/*
 * Turns the particles of a simulated cloth into one draw item per submission. Submit has Follow
 * bring the mesh level with the cloth and queues nothing when that fails. Follow compares the
 * particles with the positions it copied last, and that copy decides whether the mesh is moved or
 * left as it is.
 */
#include "platform/render/ClothRenderer.h"

#include <algorithm>
#include <span>

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Cloth.h"
#include "platform/render/Mesh.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/render/RenderSystem.h"

namespace platform {

bool ClothRenderer::Follow(const Cloth& cloth) {
  const std::span<const Vector3> particles = cloth.Positions();
  if (particles.empty()) return false;
  // A reshaped cloth lays out a new grid on its next step; until then it still holds the old one.
  if (!mesh_ || cloth.Columns() != columns_ || cloth.Rows() != rows_) {
    columns_ = cloth.Columns();
    rows_ = cloth.Rows();
    const ClothGrid::Shape& shape = cloth.Shape();
    mesh_ = meshes::Grid(columns_, rows_, shape.width, shape.height);
    positions_.clear();
  } else if (std::equal(particles.begin(), particles.end(), positions_.begin(), positions_.end())) {
    // Returning here leaves the mesh's version as it was, so nothing tells the drawing to upload
    // it again.
    return true;
  }
  positions_.assign(particles.begin(), particles.end());
  // Needs one particle per grid vertex, as another count is refused; the normals are worked out
  // again by default, so the lighting follows the folds.
  mesh_->SetPositions(positions_);
  return !mesh_->Empty();
}

void ClothRenderer::Submit(RenderQueue& queue) {
  const Cloth* cloth = GetComponent<Cloth>();
  if (!cloth || !Follow(*cloth)) return;
  DrawItem item;
  item.mesh = mesh_.get();
  item.material = DrawnMaterial();
  item.world = Matrix4x4::Identity();
  item.tint = tint_;
  item.twoSided = true;
  item.transparent = tint_.a < 1.0f;
  queue.Add(item);
}

void ClothRenderer::Describe(ComponentType<ClothRenderer>& type) {
  type.Inherit<Renderer>().Property<Color>(
      "tint", [](const ClothRenderer& r) { return r.Tint(); }, [](ClothRenderer& r, Color c) { r.Tint(c); });
}

}  // namespace platform
