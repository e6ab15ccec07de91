// A prefab file as the game reads it: parsed against the platform's components, then built under
// an inactive holder, as the checker builds it, so its refs, overrides and nested prefabs resolve
// and nothing wakes. A prefab without a root must have said why.

#include "platform/storage/Prefab.h"

#include "fuzz/FuzzWorld.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input;
  const platform::Prefab prefab =
      platform::Prefab::Parse("Fuzz/Screen", fuzz::Text(data, size), platform::ComponentRegistry::Current());
  fuzz::Require(prefab.Root() || !prefab.Problems().empty(), "a prefab without a root says why");
  platform::Engine& engine = platform::Engine::Current();
  platform::GameObject& holder = engine.CreateObject("Holder");
  holder.SetActive(false);
  const platform::PrefabInstance instance =
      platform::BuildPrefab(prefab, platform::Resources::Current(), &holder);
  fuzz::Require(!prefab.Root() || instance.root, "a prefab with a root builds one");
  engine.Destroy(holder);
  engine.Tick(1.0 / 60.0);
  return 0;
}
