/*
 * Queues a ground shadow and the body parts of the figure found on the same object. Submit picks
 * one level of detail for the whole figure from its distance to the pass's position, then takes a
 * mesh for each active part from Solid, which builds it on first use and keeps it.
 */
#include "platform/render/FigureRenderer.h"

#include "platform/anim/HumanoidFigure.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/render/RenderSystem.h"

namespace platform {

std::shared_ptr<Mesh> FigureRenderer::Solid(int shape, const Vector3& size, bool coarse) {
  // The key holds the whole size even where a shape reads less of it: two spheres that differ in y
  // alone get a mesh each.
  const auto key = std::make_tuple(shape, size.x, size.y, size.z, coarse);
  auto found = solids_.find(key);
  if (found != solids_.end()) return found->second;
  std::shared_ptr<Mesh> mesh;
  switch (static_cast<BodyShape>(shape)) {
    case BodyShape::Capsule:
      mesh = meshes::Capsule(size.x, size.y, coarse ? 6 : 12);
      break;
    case BodyShape::Sphere:
      mesh = meshes::Sphere(size.x, coarse ? 7 : 14);
      break;
    case BodyShape::Box:
      mesh = meshes::Box(size);
      break;
  }
  // The map's share keeps the mesh alive after Submit's local pointer is gone, since a draw item
  // holds a plain pointer. A shape no case handles is stored as null, which Submit skips.
  solids_.emplace(key, mesh);
  return mesh;
}

void FigureRenderer::Submit(RenderQueue& queue) {
  const HumanoidFigure* figure = GetComponent<HumanoidFigure>();
  if (!figure) return;
  // A soft dark disc on the grass under the hips grounds the figure without a shadow map.
  if (!shadow_) shadow_ = meshes::Cylinder(kShadowRadius, 0.02f, 20);
  if (const GameObject* hips = figure->Bone(HumanBone::Hips)) {
    Vector3 under = hips->GetTransform().Position();
    // The height comes from the figure's own object, not the hips, so the disc stays down when
    // they rise: with the object at y 0 and the hips at 1, it lies at 0.04.
    under.y = GetTransform().Position().y + 0.04f;
    DrawItem shade;
    shade.mesh = shadow_.get();
    shade.world = Matrix4x4::TRS(under, Quaternion::Identity(), Vector3::One());
    shade.tint = Color(0.0f, 0.0f, 0.0f, 0.35f);
    shade.transparent = true;
    shade.batched = true;
    queue.Add(shade);
  }
  const bool coarse = Vector3::Distance(GetTransform().Position(), queue.Pass().position) > kCoarseDistance;
  for (BodyPart* part : figure->Parts()) {
    if (!part->GetGameObject().ActiveInHierarchy()) continue;
    std::shared_ptr<Mesh> mesh = Solid(static_cast<int>(part->shape), part->size, coarse);
    if (!mesh || mesh->Empty()) continue;
    DrawItem item;
    item.mesh = mesh.get();
    item.material = DrawnMaterial();
    item.world = part->GetTransform().LocalToWorldMatrix();
    item.tint = figure->SlotColor(part->slot);
    item.batched = true;
    queue.Add(item);
  }
}

void FigureRenderer::Describe(ComponentType<FigureRenderer>& type) { type.Inherit<Renderer>(); }

}  // namespace platform
