/*
 * Keeps a list of build steps for each scene and runs them in order on the scene being built. Add
 * fills the lists, and RegisterAll then gives each scene's list to the registry, so it belongs
 * after the last Add: later additions do not reach builders already registered.
 */
#include "foundation/SceneContributions.h"

#include <algorithm>

namespace brivantix {

void SceneContributions::Add(std::string scene, int order, Contribution contribution) {
  auto& entries = scenes_[std::move(scene)];
  entries.push_back({order, std::move(contribution)});
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.order < b.order; });
}

void SceneContributions::RegisterAll(platform::SceneRegistry& registry) const {
  for (const auto& [name, entries] : scenes_) {
    // The builder keeps its own copy and does not need this object afterwards.
    auto copy = entries;
    registry.Register(name, [copy](platform::Scene& scene) {
      for (const auto& entry : copy) entry.contribution(scene);
    });
  }
}

void SceneContributions::Build(std::string_view scene, platform::Scene& target) const {
  const auto found = scenes_.find(scene);
  if (found == scenes_.end()) return;
  for (const auto& entry : found->second) entry.contribution(target);
}

platform::GameObject* SceneContributions::Root(const platform::Scene& scene, std::string_view name) {
  for (platform::GameObject* root : scene.RootObjects()) {
    if (root->Name() == name) return root;
  }
  return nullptr;
}

platform::GameObject* SceneContributions::Path(const platform::Scene& scene, std::string_view path) {
  const auto slash = path.find('/');
  // Without a slash the whole path is the root's name; "UI Root/Camera" looks up "UI Root", then
  // "Camera" below it.
  platform::GameObject* root = Root(scene, path.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  return root->FindChild(path.substr(slash + 1), true);
}

}  // namespace brivantix
