#pragma once
// What career/ puts into the game's scenes.

#include "foundation/SceneContributions.h"

namespace brivantix {

void AddCareerScenes(SceneContributions& contributions);

}  // namespace brivantix
