#pragma once
// What each subsystem puts into a scene. Every subsystem adds its part under the scene's name;
// the scene's builder runs the parts by order (then by the order they were added), so a later
// subsystem slots its objects in without touching the others.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace brivantix {

class SceneContributions {
 public:
  using Contribution = std::function<void(platform::Scene&)>;

  void Add(std::string scene, int order, Contribution contribution);
  // Registers one builder per scene that has contributions.
  void RegisterAll(platform::SceneRegistry& registry) const;
  void Build(std::string_view scene, platform::Scene& target) const;

  // A root object of the scene being built, or nullptr.
  static platform::GameObject* Root(const platform::Scene& scene, std::string_view name);
  // An object of the scene being built by path from its roots ("UI Root/Camera/Anchor").
  static platform::GameObject* Path(const platform::Scene& scene, std::string_view path);

 private:
  struct Entry {
    int order;
    Contribution contribution;
  };
  std::map<std::string, std::vector<Entry>, std::less<>> scenes_;
};

}  // namespace brivantix
