#pragma once
// Scenes: named sets of root objects made by registered builder functions. The same scene can be
// loaded more than once; each load is its own scene with its own objects.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace platform {

class Scene {
 public:
  Scene(std::string name, std::uint64_t id) : name_(std::move(name)), id_(id) {}

  const std::string& Name() const { return name_; }
  std::uint64_t Id() const { return id_; }
  bool IsLoaded() const { return !unloading_; }
  std::vector<GameObject*> RootObjects() const;
  std::size_t RootCount() const { return roots_.size(); }

 private:
  friend class Engine;
  friend class GameObject;

  std::string name_;
  std::uint64_t id_;
  bool unloading_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

// Builds the content of a scene: its root objects, their children, components and field values.
using SceneBuilder = std::function<void(Scene&)>;

class SceneRegistry {
 public:
  void Register(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }
  const SceneBuilder* Find(std::string_view name) const {
    auto found = builders_.find(name);
    return found == builders_.end() ? nullptr : &found->second;
  }

 private:
  std::map<std::string, SceneBuilder, std::less<>> builders_;
};

}  // namespace platform
