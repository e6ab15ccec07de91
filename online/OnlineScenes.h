#pragma once
// What online/ puts into the game's scenes.

#include "foundation/SceneContributions.h"

namespace brivantix {

void AddOnlineScenes(SceneContributions& contributions);

}  // namespace brivantix
