#pragma once
// Triangle meshes the game builds in code (the pitch, the goal, the ball, the figures' pieces):
// vertices with a position, a normal, a texture coordinate and a colour, in the left-handed game
// frame (x right, y up, z forward), and indices three to a triangle, wound clockwise seen from the
// side the normal points to. A mesh is shared by whoever draws it; its version counts its changes,
// so that a drawing uploads it again only when it changed.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
  Color color = Color::White();
};

struct Bounds {
  Vector3 min;
  Vector3 max;

  Vector3 Center() const { return (min + max) * 0.5f; }
  Vector3 Size() const { return max - min; }
};

class Mesh {
 public:
  explicit Mesh(std::string name = {});
  // Shared, never copied: a drawing knows a mesh by its serial.
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::string& Name() const { return name_; }
  const std::vector<MeshVertex>& Vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }
  // Replaces the whole mesh; false, leaving it empty (one log line), when an index is out of range, the index
  // count is not a multiple of three, or a vertex is not finite.
  bool Set(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);
  // As Set, without copying: takes the buffers' contents and hands back its old ones, for the
  // caller to fill again next frame (merged batches, particles).
  bool Swap(std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices);
  // Moves the vertices, keeping the triangles (a cloth, a trail); false, changing nothing, for
  // another count or a position that is not finite. Normals are worked out again when asked.
  bool SetPositions(const std::vector<Vector3>& positions, bool recalculateNormals = true);
  void RecalculateNormals();

  bool Empty() const { return indices_.empty(); }
  const Bounds& GetBounds() const { return bounds_; }
  std::uint64_t Version() const { return version_; }
  // Unique to this mesh for the whole run.
  std::uint64_t Serial() const { return serial_; }

 private:
  void RecalculateBounds();

  std::string name_;
  std::vector<MeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  Bounds bounds_;
  std::uint64_t version_ = 0;
  std::uint64_t serial_;
};

}  // namespace platform
