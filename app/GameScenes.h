#pragma once
// The composition root: every subsystem's scene contributions and the components their prefabs
// name, registered with the engine.

#include "foundation/FoundationScenes.h"
#include "foundation/SceneContributions.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"

namespace brivantix {

SceneContributions GameSceneContributions();

void RegisterGame(platform::SceneRegistry& scenes, platform::ComponentRegistry& components);

}  // namespace brivantix
