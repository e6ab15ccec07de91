#pragma once
// What shop/ puts into the game's scenes.

#include "foundation/SceneContributions.h"

namespace brivantix {

void AddShopScenes(SceneContributions& contributions);

}  // namespace brivantix
