#pragma once
// What season/ puts into the game's scenes.

#include "foundation/SceneContributions.h"

namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace brivantix {

void RegisterSeasonComponents(platform::ComponentRegistry& registry);
void AddSeasonScenes(SceneContributions& contributions);

}  // namespace brivantix
