#pragma once
// `brivantix --prefab NAME`: one prefab alone over a plain dark backdrop, for looking at a screen
// without playing up to it. The viewer is a scene of its own, so none of the game's managers start;
// a screen goes under "UI Root/Camera/Anchor", where the game's screens sit, and a 3D prefab (one
// with a camera) stands in the world as it is.

#include <memory>
#include <string>

#include "platform/core/Scene.h"

namespace brivantix {

class PrefabViewer {
 public:
  static constexpr const char* kScene = "PrefabViewer";

  // Registers the viewer's scene, which shows `prefab` once loaded.
  PrefabViewer(platform::SceneRegistry& registry, std::string prefab);

  const std::string& Prefab() const { return prefab_; }
  // The scene has loaded and found no prefab of that name.
  bool Missing() const { return *missing_; }

 private:
  std::string prefab_;
  // Shared with the scene's builder, which the registry keeps.
  std::shared_ptr<bool> missing_ = std::make_shared<bool>(false);
};

}  // namespace brivantix
