#pragma once
// Registers every scene of the game with the engine.

#include "foundation/SceneContributions.h"
#include "platform/core/Scene.h"

namespace brivantix {

inline constexpr const char* kFirstScene = "IntroLoader";

// What foundation puts into its scenes: "IntroLoader", "NameGen" and the skeleton of "Menu".
void AddFoundationScenes(SceneContributions& contributions);

// Every subsystem's contributions, in one place.
SceneContributions GameSceneContributions();

void RegisterGameScenes(platform::SceneRegistry& registry);

}  // namespace brivantix
