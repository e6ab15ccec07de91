#pragma once
// What menus/ puts into the game's scenes.

#include "foundation/SceneContributions.h"

namespace platform {
class ComponentRegistry;
}

namespace brivantix {

void AddMenusScenes(SceneContributions& contributions);
// The screens' components that prefabs name.
void RegisterMenusComponents(platform::ComponentRegistry& registry);

}  // namespace brivantix
