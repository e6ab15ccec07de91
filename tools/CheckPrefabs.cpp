// Checks every prefab the game ships against the game's own components, in a headless world: each
// fault (a type, field, value, ref, nested prefab or asset that does not hold) is one line on
// standard error, and any fault makes the exit status 1. The tests run it over data/Prefabs.

#include <cstdio>
#include <cstdlib>

#include "app/GameScenes.h"
#include "platform/storage/Prefab.h"
#include "platform/storage/Resources.h"
#include "platform/testing/TestWorld.h"

int main() {
  platform::testing::TestWorld world;
  brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components());
  platform::Resources& resources = platform::Resources::Current();
  const auto problems = platform::CheckAllPrefabs(resources);
  // The checker's holders are destroyed at the end of a frame.
  world.Frame();
  for (const platform::PrefabProblem& problem : problems) std::fprintf(stderr, "%s\n", problem.Line().c_str());
  std::printf("%zu prefabs checked, %zu problems.\n", resources.PrefabNames().size(), problems.size());
  return problems.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
