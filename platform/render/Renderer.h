#pragma once
// What draws in the 3D world: a renderer hands its draw items to each camera whose culling mask
// holds its object's layer. MeshRenderer draws a mesh with a material; the other kinds (lines,
// trails, particles, text, figures) build their meshes and hand them over the same way.
//
// A material is shared (the asset, which changes every renderer that holds it) until the renderer
// asks for its own copy with Material(); from then on changes stay with this renderer.

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

template <class T>
class ComponentType;
class Material;
class Mesh;
class RenderQueue;

class Renderer : public Component {
 public:
  const std::shared_ptr<Material>& SharedMaterial() const { return shared_; }
  void SharedMaterial(std::shared_ptr<Material> material);
  // A material the game has made or ships (Resources::FindMaterial). An unknown name is logged
  // and the renderer draws nothing until it is given a material.
  bool MaterialName(std::string_view name);
  std::string MaterialName() const;
  bool Drawable() const { return !materialMissing_; }
  // This renderer's own copy of its material, made the first time it is asked for.
  Material& OwnMaterial();

  virtual void Submit(RenderQueue& queue) = 0;

  static void Describe(ComponentType<Renderer>& type);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  const Material* DrawnMaterial() const { return own_ ? own_.get() : shared_.get(); }

 private:
  std::shared_ptr<Material> shared_;
  std::shared_ptr<Material> own_;
  bool materialMissing_ = false;
};

class MeshRenderer final : public Renderer {
 public:
  const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  // A built-in mesh by name ("Pitch", "Ball", ...) or a shipped mesh file (MeshFiles.h); false,
  // keeping the mesh, for an unknown name.
  bool MeshName(std::string_view name);
  std::string MeshName() const;
  const Color& Tint() const { return tint_; }
  void Tint(const Color& tint) { tint_ = tint; }
  bool TwoSided() const { return twoSided_; }
  void TwoSided(bool twoSided) { twoSided_ = twoSided; }

  void Submit(RenderQueue& queue) override;

  static void Describe(ComponentType<MeshRenderer>& type);

 private:
  std::shared_ptr<Mesh> mesh_;
  Color tint_ = Color::White();
  bool twoSided_ = false;
};

// The sun of a scene: its object's forward is the way the light travels.
class DirectionalLight final : public Component {
 public:
  Color color = Color(1.0f, 0.97f, 0.9f);
  float intensity = 1.0f;

  static void Describe(ComponentType<DirectionalLight>& type);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace platform
