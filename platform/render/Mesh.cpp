/*
 * Holds triangle data, checks what comes in and keeps the bounds and version in step with it. Set
 * and Swap replace everything and end in the same check, so the indices held are in range for the
 * vertices. SetPositions and RecalculateNormals rely on that and change vertices in place.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Log.h"

namespace platform {

Mesh::Mesh(std::string name) : name_(std::move(name)) {
  // Shared by all meshes and atomic, so meshes made on different threads still get different
  // serials; the first is 1.
  static std::atomic<std::uint64_t> serials{0};
  serial_ = ++serials;
}

bool Mesh::Set(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
  // The old buffers end up in this call's own parameters and are freed on return.
  return Swap(vertices, indices);
}

bool Mesh::Swap(std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices) {
  bool valid = indices.size() % 3 == 0;
  const std::size_t count = vertices.size();
  for (std::uint32_t index : indices) valid = valid && index < count;
  for (const MeshVertex& vertex : vertices)
    valid = valid && vertex.position.IsFinite() && vertex.normal.IsFinite();
  // Advances for refused data too, because the mesh changes to empty then.
  ++version_;
  // Swapped before the verdict is acted on, so the caller gets the old buffers back on failure as
  // well.
  vertices_.swap(vertices);
  indices_.swap(indices);
  if (!valid) {
    LogError("mesh " + name_ +
             ": an index out of range, a broken triangle or a vertex not finite; it draws nothing");
    vertices_.clear();
    indices_.clear();
    bounds_ = {};
    return false;
  }
  RecalculateBounds();
  return true;
}

bool Mesh::SetPositions(const std::vector<Vector3>& positions, bool recalculateNormals) {
  if (positions.size() != vertices_.size()) return false;
  if (!std::all_of(positions.begin(), positions.end(), [](const Vector3& p) { return p.IsFinite(); }))
    return false;
  for (std::size_t i = 0; i < positions.size(); ++i) vertices_[i].position = positions[i];
  if (recalculateNormals) RecalculateNormals();
  RecalculateBounds();
  // With normals recalculated the version has already gone up once, so one call can add two:
  // compare versions for a difference, not to count calls.
  ++version_;
  return true;
}

void Mesh::RecalculateNormals() {
  for (MeshVertex& vertex : vertices_) vertex.normal = Vector3::Zero();
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    MeshVertex& a = vertices_[indices_[i]];
    MeshVertex& b = vertices_[indices_[i + 1]];
    MeshVertex& c = vertices_[indices_[i + 2]];
    // Clockwise in a left-handed frame: this cross product points out of the front face.
    const Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
    // The cross product is left at its full length, twice the triangle's area, so larger triangles
    // weigh more: one of area 2 pulls a shared normal twice as hard as one of area 1.
    a.normal += face;
    b.normal += face;
    c.normal += face;
  }
  for (MeshVertex& vertex : vertices_) {
    const Vector3 normal = vertex.normal.Normalized();
    // A vertex in no triangle, or only in flat ones, has a zero sum and gets up as its normal.
    vertex.normal = normal.SqrMagnitude() > 0.0f ? normal : Vector3::Up();
  }
  ++version_;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Starts from a real vertex, as starting from zero would pull the origin in: x values of 5 and 8
  // must give 5 to 8, not 0 to 8.
  bounds_ = {vertices_.front().position, vertices_.front().position};
  for (const MeshVertex& vertex : vertices_) {
    bounds_.min = Vector3::Min(bounds_.min, vertex.position);
    bounds_.max = Vector3::Max(bounds_.max, vertex.position);
  }
}

}  // namespace platform
