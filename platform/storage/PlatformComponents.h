#pragma once
// The platform's components in a registry, with the checks of every asset kind they name: what the
// game and the test world both install before a prefab is read.

namespace platform {

class AudioClips;
class ComponentRegistry;
class Localization;
class PhysicsWorld;
class Resources;
class UISystem;

// Colours may be named by the interface's palette. The registry keeps references to the asset
// owners, which must outlive its use.
void RegisterPlatformComponents(ComponentRegistry& registry, UISystem& ui, const Localization& texts,
                                const AudioClips& clips, const Resources& resources,
                                const PhysicsWorld& physics);

}  // namespace platform
