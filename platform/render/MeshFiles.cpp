/*
 * Turns a JSON text of vertices and triangle indices into a drawable mesh in separate steps:
 * reading the file, parsing it into plain arrays, and building a Mesh from those arrays. A caller
 * that needs only the geometry can stop at the arrays. Failure comes back as an empty optional or
 * a null pointer, so the caller decides whether to report it.
 */
#include "platform/render/MeshFiles.h"

#include <cmath>

#include "platform/render/Mesh.h"
#include "platform/storage/JsonTree.h"
#include "platform/storage/Resources.h"

namespace platform {

std::optional<MeshFile> ParseMeshFile(std::string_view json) {
  std::string error;
  const std::optional<JsonTree> tree = JsonTree::Parse(json, error);
  if (!tree || !tree->Root().IsObject()) return std::nullopt;
  const auto vertices = tree->Root().Find("vertices");
  const auto triangles = tree->Root().Find("triangles");
  if (!vertices || !triangles || !vertices->IsArray() || !triangles->IsArray()) return std::nullopt;
  MeshFile mesh;
  for (JsonTree::Value vertex : *vertices) {
    if (!vertex.IsArray() || vertex.Size() != 3) return std::nullopt;
    float parts[3];
    int i = 0;
    for (JsonTree::Value part : vertex) {
      if (!part.IsNumber()) return std::nullopt;
      parts[i++] = static_cast<float>(part.Number());
    }
    mesh.positions.emplace_back(parts[0], parts[1], parts[2]);
  }
  for (JsonTree::Value index : *triangles) {
    const double number = index.Number();
    // A NaN fails here too, since it never equals its own floor. The ceiling of 4e9 stays under
    // the largest 32-bit value, 4294967295, so the cast below cannot overflow.
    if (!index.IsNumber() || number != std::floor(number) || number < 0.0 || number > 4e9)
      return std::nullopt;
    mesh.triangles.push_back(static_cast<std::uint32_t>(number));
  }
  return mesh;
}

std::optional<MeshFile> ReadMeshFile(Resources& resources, std::string_view name) {
  // Looked for first, so that a missing mesh is the one problem its caller reports.
  const std::string file = "Meshes/" + std::string(name) + ".json";
  if (!resources.HasFile(file)) return std::nullopt;
  const std::optional<std::string> text = resources.ReadFile(file);
  return text ? ParseMeshFile(*text) : std::nullopt;
}

std::shared_ptr<Mesh> MeshFromFile(std::string name, const MeshFile& file) {
  std::vector<MeshVertex> vertices;
  vertices.reserve(file.positions.size());
  for (const Vector3& position : file.positions)
    vertices.push_back({position, Vector3::Up(), {}, Color::White()});
  auto mesh = std::make_shared<Mesh>(std::move(name));
  if (!mesh->Set(std::move(vertices), file.triangles)) return nullptr;
  // The Up normals given above only fill the field until this replaces them from the triangles.
  mesh->RecalculateNormals();
  return mesh;
}

}  // namespace platform
