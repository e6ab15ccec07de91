#pragma once
// Camera-facing geometry for the renderers that build what they draw anew for every camera
// (particles, lines, trails, billboards): quads turned to the viewer and ribbons along a path whose
// width lies across the line of sight. Each quad spans uv (0,0) to (1,1); a ribbon runs u from 0 to
// 1 along its length and v across it. What is built goes into a mesh of that camera's own, so two
// cameras in one frame never share a mesh that was turned towards the other.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Mesh.h"

namespace platform {

class Camera;
class RenderQueue;
struct DrawItem;

// A quad's half extents: right and up as the viewer sees them.
struct QuadAxes {
  Vector3 right;
  Vector3 up;
};

struct RibbonPoint {
  Vector3 position;
  float width = 1.0f;
  Color color = Color::White();
  float u = 0.0f;
};

namespace facing {

// The camera's own right and up, of length one: quads on them lie parallel to the screen, so
// neighbours never cut into each other. Read once for many quads.
QuadAxes ViewPlane(const Camera& camera);
// `unit` scaled to a quad of that size, turned by `degrees` clockwise as seen.
QuadAxes Sized(const QuadAxes& unit, float width, float height, float degrees = 0.0f);
// Turned towards `viewer` from `centre`; upright ones turn around the world's y only.
QuadAxes Toward(const Vector3& centre, const Vector3& viewer, const Camera& camera, float width, float height,
                bool upright);

}  // namespace facing

class FacingMesh {
 public:
  // Starts what the next Submit hands over.
  void Begin();
  void AddQuad(const Vector3& centre, const QuadAxes& axes, const Color& color);
  // Two or more points, each with its u along the ribbon. A closed ribbon's last point repeats its
  // first, and the two turn alike so that the seam does not show.
  void AddRibbon(std::span<const RibbonPoint> points, const Vector3& viewer, bool closed);
  bool Empty() const { return indices_.empty(); }

  // Adds `item` drawing what was built (nothing when it is empty), its vertices kept relative to
  // `anchor` so that the item sorts among the transparent ones by where it is.
  void Submit(RenderQueue& queue, DrawItem item, const Vector3& anchor);

 private:
  struct CameraMesh {
    Handle<const Camera> camera;
    std::uint64_t frame = 0;
    std::shared_ptr<Mesh> mesh;
  };

  Mesh& MeshFor(const Camera* camera);
  // Moves the mesh's vertices when only the positions differ, which allocates nothing.
  bool Store(Mesh& mesh);

  std::vector<MeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Vector3> positions_;
  std::vector<CameraMesh> meshes_;
};

}  // namespace platform
