#pragma once
// The physics components in a registry, so that scenes and play templates describe bodies,
// colliders and cloths as data, and the check that a material a prefab names exists.

namespace platform {

class ComponentRegistry;
class PhysicsSettings;

// The settings must outlive the registry's use.
void RegisterPhysicsComponents(ComponentRegistry& registry, const PhysicsSettings& settings);

}  // namespace platform
