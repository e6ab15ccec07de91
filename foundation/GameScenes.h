#pragma once
// Registers every scene of the game with the engine.

#include "platform/core/Scene.h"

namespace brivantix {

inline constexpr const char* kFirstScene = "IntroLoader";

void RegisterGameScenes(platform::SceneRegistry& registry);

}  // namespace brivantix
