/*
 * Puts the rigid body, the four collider shapes and cloth into a registry under their data names,
 * and has physics material names looked up in the settings.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

void RegisterPhysicsComponents(ComponentRegistry& registry, const PhysicsSettings& settings) {
  registry.Add<Rigidbody>("Rigidbody");
  registry.Add<SphereCollider>("SphereCollider");
  registry.Add<BoxCollider>("BoxCollider");
  registry.Add<CapsuleCollider>("CapsuleCollider");
  registry.Add<MeshCollider>("MeshCollider");
  registry.Add<Cloth>("Cloth");
  // Looked up when the check runs, so materials added to the settings later count too.
  registry.AssetCheck(AssetKind::PhysicsMaterial, [&settings](std::string_view name, std::string_view) {
    return settings.HasMaterial(name);
  });
}

}  // namespace platform
