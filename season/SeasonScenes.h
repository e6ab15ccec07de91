#pragma once
// What season/ puts into the game's scenes.

#include "foundation/SceneContributions.h"

namespace brivantix {

void AddSeasonScenes(SceneContributions& contributions);

}  // namespace brivantix
