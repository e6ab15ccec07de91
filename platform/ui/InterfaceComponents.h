#pragma once
// The interface toolkit's components, registered by name for prefabs (the widgets, the camera and
// root, the layout helpers and the component tweens), and the checks of the assets they name.

namespace platform {

class ComponentRegistry;
class Localization;
class SpriteAtlases;

void RegisterInterfaceComponents(ComponentRegistry& registry);
// Atlases, sprites (in the atlas their field names) and text keys, checked against what is loaded.
// The registry keeps the references: both must outlive it, or have their checks replaced.
void AddInterfaceAssetChecks(ComponentRegistry& registry, SpriteAtlases& atlases, const Localization& texts);

}  // namespace platform
