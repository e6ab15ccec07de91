#pragma once
// What career/ puts into the game's scenes.

#include "foundation/SceneContributions.h"

namespace platform {
class ComponentRegistry;
}

namespace brivantix {

void AddCareerScenes(SceneContributions& contributions);
// The career's widgets that prefabs name.
void RegisterCareerComponents(platform::ComponentRegistry& registry);

}  // namespace brivantix
