#pragma once
// What menus/ puts into the game's scenes.

#include "foundation/SceneContributions.h"

namespace brivantix {

void AddMenusScenes(SceneContributions& contributions);

}  // namespace brivantix
