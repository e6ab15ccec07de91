#pragma once
// The match's part of the game's scenes.

#include "foundation/SceneContributions.h"

namespace brivantix {

void AddMatchScenes(SceneContributions& contributions);

}  // namespace brivantix
