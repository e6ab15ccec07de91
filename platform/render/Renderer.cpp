/*
 * Keeps a renderer's material and its place in the render system. Enabling registers it with the
 * current RenderSystem, which then calls Submit for each pass that sees it; disabling takes it out
 * again. A private material copy, once made, is drawn in place of the shared one. DirectionalLight
 * registers in the same way but submits nothing.
 */
#include "platform/render/Renderer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFiles.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/Resources.h"

namespace platform {

// Drops the private copy too, so changes made through OwnMaterial are lost when a new material is
// set.
void Renderer::SharedMaterial(std::shared_ptr<Material> material) {
  shared_ = std::move(material);
  own_.reset();
  materialMissing_ = false;
}

bool Renderer::MaterialName(std::string_view name) {
  std::shared_ptr<Material> material = Resources::Current().FindMaterial(name);
  if (!material) {
    LogError(GetGameObject().Name() + ": no material \"" + text::Printable(name) + "\"; it is not drawn");
    SharedMaterial(nullptr);
    // Set after SharedMaterial, which clears the flag. A renderer given a null material directly
    // stays drawable; one given an unknown name does not.
    materialMissing_ = true;
    return false;
  }
  SharedMaterial(std::move(material));
  return true;
}

std::string Renderer::MaterialName() const { return shared_ ? shared_->Name() : std::string(); }

// The copy starts from the shared material as it is now, or from an unnamed one if there is none.
Material& Renderer::OwnMaterial() {
  if (!own_)
    own_ = shared_ ? std::make_shared<Material>(*shared_) : std::make_shared<Material>(std::string());
  return *own_;
}

void Renderer::OnEnabled() { RenderSystem::Current().Add(*this); }

void Renderer::OnDisabled() { RenderSystem::Current().Remove(*this); }

void Renderer::Describe(ComponentType<Renderer>& type) {
  type.Property<std::string>(
      "material", [](const Renderer& r) { return r.MaterialName(); },
      [](Renderer& r, std::string name) { return r.MaterialName(name); });
}

// Built-in meshes are tried first, so a mesh file with the same name is not reached.
bool MeshRenderer::MeshName(std::string_view name) {
  std::shared_ptr<Mesh> mesh = meshes::Named(name);
  if (!mesh) {
    if (const std::optional<MeshFile> file = ReadMeshFile(Resources::Current(), name)) {
      mesh = MeshFromFile(std::string(name), *file);
    }
  }
  if (!mesh) return false;
  mesh_ = std::move(mesh);
  return true;
}

std::string MeshRenderer::MeshName() const { return mesh_ ? mesh_->Name() : std::string(); }

void MeshRenderer::Submit(RenderQueue& queue) {
  if (!mesh_ || mesh_->Empty()) return;
  DrawItem item;
  item.mesh = mesh_.get();
  item.material = DrawnMaterial();
  item.world = GetTransform().LocalToWorldMatrix();
  item.tint = tint_;
  item.twoSided = twoSided_;
  // Only the tint's alpha decides this: 0.5 makes the item transparent, while the material's own
  // colour is not consulted.
  item.transparent = tint_.a < 1.0f;
  queue.Add(item);
}

void MeshRenderer::Describe(ComponentType<MeshRenderer>& type) {
  type.Inherit<Renderer>()
      .Property<std::string>(
          "mesh", [](const MeshRenderer& r) { return r.MeshName(); },
          [](MeshRenderer& r, std::string name) { return r.MeshName(name); })
      .Property<Color>(
          "tint", [](const MeshRenderer& r) { return r.Tint(); }, [](MeshRenderer& r, Color c) { r.Tint(c); })
      .Property<bool>(
          "twoSided", [](const MeshRenderer& r) { return r.TwoSided(); },
          [](MeshRenderer& r, bool v) { r.TwoSided(v); });
}

void DirectionalLight::OnEnabled() { RenderSystem::Current().Add(*this); }

void DirectionalLight::OnDisabled() { RenderSystem::Current().Remove(*this); }

void DirectionalLight::Describe(ComponentType<DirectionalLight>& type) {
  type.Field("color", &DirectionalLight::color).Field("intensity", &DirectionalLight::intensity);
}

}  // namespace platform
