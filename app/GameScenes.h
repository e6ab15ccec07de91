#pragma once
// The composition root: every subsystem's scene contributions, registered with the engine.

#include "foundation/FoundationScenes.h"
#include "foundation/SceneContributions.h"
#include "platform/core/Scene.h"

namespace brivantix {

SceneContributions GameSceneContributions();

void RegisterGameScenes(platform::SceneRegistry& registry);

}  // namespace brivantix
