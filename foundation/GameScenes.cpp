#include "foundation/GameScenes.h"

namespace brivantix {

void RegisterGameScenes(platform::SceneRegistry& registry) {
  // The start-up loader fills this scene in; until then it is empty.
  registry.Register(kFirstScene, [](platform::Scene&) {});
}

}  // namespace brivantix
