#pragma once
// What foundation puts into the game's scenes.

#include "foundation/SceneContributions.h"

namespace platform {
class ComponentRegistry;
}

namespace brivantix {

inline constexpr const char* kFirstScene = "IntroLoader";

// "IntroLoader", "NameGen", the skeleton of "Menu" and foundation's managers on it.
void AddFoundationScenes(SceneContributions& contributions);
// Foundation's components that prefabs name.
void RegisterFoundationComponents(platform::ComponentRegistry& registry);

}  // namespace brivantix
