#pragma once
// Meshes shipped as files, "Meshes/<name>.json": {"vertices": [[x, y, z], ...], "triangles":
// [0, 1, 2, ...]} with three vertex indices a triangle, clockwise seen from the front. The goal
// net's collision shape is one; a renderer can draw one too.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Mesh;
class Resources;

struct MeshFile {
  std::vector<Vector3> positions;
  std::vector<std::uint32_t> triangles;
};

// nullopt when the text is not such a mesh (the indices are not checked here).
std::optional<MeshFile> ParseMeshFile(std::string_view json);
// The shipped file; nullopt, without a log line, when it is missing or does not read.
std::optional<MeshFile> ReadMeshFile(Resources& resources, std::string_view name);
// A drawable mesh of it, its normals worked out; nullptr when its indices do not fit.
std::shared_ptr<Mesh> MeshFromFile(std::string name, const MeshFile& file);

}  // namespace platform
