#pragma once
// A named object in the scene tree: tag, layer, own and in-tree active flags, ordered children,
// a transform and components. Objects are created and destroyed through the engine; destruction
// is deferred to the end of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class Engine;
class Scene;

class GameObject final : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  // Creates an object in the running engine: a root of the scene being built (or the active
  // scene), or a child of `parent`.
  static GameObject& Create(std::string name, GameObject* parent = nullptr);
  // Lookups in every loaded scene; they skip inactive objects. A path starting with "/" begins at
  // a root object ("/Managers/Audio"); any other path begins at any object with the first name.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindAllWithTag(std::string_view tag);

  const std::string& Name() const { return name_; }
  void Name(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void Tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  // Layers are 0 to 31; another value is refused with a log line.
  void Layer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsBeingDestroyed() const { return destroying_; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  GameObject* Parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  GameObject* Child(std::size_t index) const;
  std::vector<GameObject*> Children() const;
  // Moves the object under `parent` (nullptr: a root of its scene), at the end of its children.
  // With keepWorldPose the world position, rotation and scale stay; otherwise the local ones do.
  void SetParent(GameObject* parent, bool keepWorldPose = true);
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  bool IsChildOf(const GameObject& ancestor) const;
  GameObject& Root();
  Scene& GetScene() const;
  Engine& GetEngine() const { return engine_; }

  GameObject& CreateChild(std::string name);
  // A descendant by relative path ("Panel/Child/Label").
  GameObject* FindChild(std::string_view path, bool includeInactive = false) const;
  // The component of that type on the descendant at `path`, shown or hidden; nullptr when either is
  // missing. Screens fill their templates' parts this way.
  template <class T>
  T* ChildComponent(std::string_view path) const {
    const GameObject* child = FindChild(path, true);
    return child ? child->GetComponent<T>() : nullptr;
  }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (component->released_) continue;
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    CollectComponents(found);
    return found;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const auto& child : children_) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* object = this; object; object = object->parent_) {
      if (!includeInactive && !object->activeInHierarchy_) continue;
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  std::size_t ComponentCount() const { return components_.size(); }
  // The component at `index` in the order they were added; nullptr when it is out of range or
  // already destroyed.
  Component* ComponentAt(std::size_t index) const {
    return index < components_.size() && !components_[index]->released_ ? components_[index].get() : nullptr;
  }

 private:
  friend class Engine;
  friend class Scene;

  void Attach(std::unique_ptr<Component> component);
  static void VisitTreeForScene(GameObject& object, Scene* scene);
  template <class T>
  void CollectComponents(std::vector<T*>& found) const {
    for (const auto& component : components_) {
      if (component->released_) continue;
      if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    CollectComponents(found);
    for (const auto& child : children_) child->CollectInChildren(found, includeInactive);
  }

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  Transform transform_{*this};
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // kept on every object of the tree
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace platform
