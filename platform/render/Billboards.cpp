/*
 * Builds quads and ribbons in world space, then stores them in a mesh kept for the camera being
 * drawn. The facing functions turn a camera or viewer position into a quad's axes; AddQuad and
 * AddRibbon append to shared vertex and index lists; Submit makes the vertices relative to the
 * anchor, picks the mesh, fills it and queues the item. Begin must come before each new build,
 * because Submit leaves the lists filled and already shifted.
 */
#include "platform/render/Billboards.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace platform {

namespace {

// Compared with squared lengths, so it stands for a length of about 1e-6.
constexpr float kTiny = 1e-12f;

// Half extents across `normal` (towards the viewer) with `up` as near to upwards as it allows.
// In a left-handed frame normal x up points to the viewer's right.
QuadAxes Across(const Vector3& normal, const Vector3& up, const Vector3& fallbackRight, float width,
                float height) {
  // The product vanishes when normal and up are parallel, as for an object straight above the
  // camera; normalizing it would then give no usable direction, so the camera's right steps in.
  Vector3 right = Vector3::Cross(normal, up);
  right = right.SqrMagnitude() > kTiny ? right.Normalized() : fallbackRight;
  const Vector3 upward = Vector3::Cross(right, normal).Normalized();
  return {right * (width * 0.5f), upward * (height * 0.5f)};
}

}  // namespace

namespace facing {

QuadAxes ViewPlane(const Camera& camera) {
  const Quaternion turn = camera.GetTransform().Rotation();
  return {turn * Vector3::Right(), turn * Vector3::Up()};
}

// Turns the axes within their own plane before scaling. At 90 degrees the up axis becomes
// unit.right and the right axis becomes -unit.up, which is a quarter turn clockwise.
QuadAxes Sized(const QuadAxes& unit, float width, float height, float degrees) {
  if (degrees == 0.0f) return {unit.right * (width * 0.5f), unit.up * (height * 0.5f)};
  const float radians = degrees * (3.14159265358979f / 180.0f);
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {(unit.right * c - unit.up * s) * (width * 0.5f), (unit.up * c + unit.right * s) * (height * 0.5f)};
}

QuadAxes Toward(const Vector3& centre, const Vector3& viewer, const Camera& camera, float width, float height,
                bool upright) {
  const Transform& view = camera.GetTransform();
  Vector3 normal = viewer - centre;
  Vector3 behind = -view.Forward();
  if (upright) {
    normal.y = 0.0f;
    behind.y = 0.0f;
  }
  // Right on top of the viewer, or looked at from straight above while upright.
  if (normal.SqrMagnitude() <= kTiny) normal = behind;
  // An upright quad under a camera looking straight down has no level part in either direction, so
  // a fixed one keeps the normalizing below off a zero vector.
  if (normal.SqrMagnitude() <= kTiny) normal = Vector3::Back();
  normal = normal.Normalized();
  // With y cleared the normal is level, so world up keeps an upright quad vertical; otherwise the
  // camera's up makes the quad roll with the view.
  return Across(normal, upright ? Vector3::Up() : view.Up(), view.Right(), width, height);
}

}  // namespace facing

void FacingMesh::Begin() {
  vertices_.clear();
  indices_.clear();
}

void FacingMesh::AddQuad(const Vector3& centre, const QuadAxes& axes, const Color& color) {
  // Indices count from the vertices already present: a second quad starts at 4 and gets 4, 5, 6,
  // 4, 6, 7.
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  const Vector3 corners[4] = {centre - axes.right - axes.up, centre - axes.right + axes.up,
                              centre + axes.right + axes.up, centre + axes.right - axes.up};
  const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], Vector3::Zero(), uvs[i], color});
  // Clockwise seen from the viewer.
  for (std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + index);
}

void FacingMesh::AddRibbon(std::span<const RibbonPoint> points, const Vector3& viewer, bool closed) {
  const std::size_t count = points.size();
  if (count < 2) return;
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  Vector3 side = Vector3::Up();
  for (std::size_t i = 0; i < count; ++i) {
    const RibbonPoint& point = points[i];
    std::size_t before = i == 0 ? 0 : i - 1;
    std::size_t after = i + 1 == count ? i : i + 1;
    // The ends of a closed ribbon share a position, so both take their direction from the
    // neighbours around the seam. With five points, 0 and 4 both measure from point 3 to point 1.
    if (closed && count > 2 && (i == 0 || i + 1 == count)) {
      before = count - 2;
      after = 1;
    }
    const Vector3 along = points[after].position - points[before].position;
    const Vector3 across = Vector3::Cross(along, viewer - point.position);
    // A point on top of its neighbour, or a stretch seen end on, keeps the last good side.
    if (across.SqrMagnitude() > kTiny) side = across.Normalized();
    const Vector3 half = side * (point.width * 0.5f);
    vertices_.push_back({point.position - half, Vector3::Zero(), {point.u, 0.0f}, point.color});
    vertices_.push_back({point.position + half, Vector3::Zero(), {point.u, 1.0f}, point.color});
  }
  // Each point left two vertices, and each neighbouring pair of points becomes two triangles:
  // three points give 6 vertices and 12 indices.
  for (std::uint32_t i = 0; i + 1 < count; ++i) {
    const std::uint32_t a = base + 2 * i;
    for (std::uint32_t index : {a, a + 1, a + 3, a, a + 3, a + 2}) indices_.push_back(index);
  }
}

void FacingMesh::Submit(RenderQueue& queue, DrawItem item, const Vector3& anchor) {
  if (Empty()) return;
  // Shifts the vertices in place; the world matrix built below adds the anchor back.
  for (MeshVertex& vertex : vertices_) vertex.position -= anchor;
  Mesh& mesh = MeshFor(queue.Pass().camera);
  if (!Store(mesh)) return;
  item.mesh = &mesh;
  item.world = Matrix4x4::TRS(anchor, Quaternion::Identity(), Vector3::One());
  queue.Add(item);
}

Mesh& FacingMesh::MeshFor(const Camera* camera) {
  const std::uint64_t frame = Engine::Current().Time().frameCount;
  CameraMesh* chosen = nullptr;
  for (CameraMesh& entry : meshes_) {
    if (entry.camera.Get() == camera) {
      chosen = &entry;
      break;
    }
  }
  // A camera that is new, or back after a while, takes a mesh no camera drew this frame.
  for (std::size_t i = 0; !chosen && i < meshes_.size(); ++i) {
    // The frame stamp keeps a mesh already handed out this frame from going to another camera,
    // whose vertices would overwrite it.
    if (meshes_[i].frame != frame) chosen = &meshes_[i];
  }
  // The list may move its entries as it grows, but each mesh lives behind its own pointer, so mesh
  // addresses already put in queued items stay good.
  if (!chosen) chosen = &meshes_.emplace_back(CameraMesh{{}, 0, std::make_shared<Mesh>("Facing")});
  chosen->camera = Handle<const Camera>(camera);
  chosen->frame = frame;
  return *chosen->mesh;
}

bool FacingMesh::Store(Mesh& mesh) {
  const std::vector<MeshVertex>& held = mesh.Vertices();
  // Counts, indices, uvs and colours must all match exactly for the short path; a changed colour
  // alone leads to a full Set.
  bool samePattern = held.size() == vertices_.size() && mesh.Indices() == indices_;
  for (std::size_t i = 0; samePattern && i < held.size(); ++i) {
    samePattern = held[i].uv.x == vertices_[i].uv.x && held[i].uv.y == vertices_[i].uv.y &&
                  held[i].color == vertices_[i].color;
  }
  if (samePattern) {
    positions_.clear();
    for (const MeshVertex& vertex : vertices_) positions_.push_back(vertex.position);
    return mesh.SetPositions(positions_, true);
  }
  if (!mesh.Set(vertices_, indices_)) return false;
  mesh.RecalculateNormals();
  return true;
}

}  // namespace platform
