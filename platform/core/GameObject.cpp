/*
 * Maintains the tree of game objects: it creates, finds, moves, reorders and activates them, and
 * gathers a scene's roots. An object is owned by a unique_ptr in its parent's child list or,
 * without a parent, in its scene's root list, so a move hands that pointer from one list to the
 * other. Changes of activity or parent end in the engine's RefreshActive, and a new component is
 * handed to ComponentAttached. The static functions go through the current engine, while the
 * members use the one the object was built with.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {

namespace {

// Splits "Door/Handle/Knob" into "Door" and a rest of "Handle/Knob". Without a slash the rest is
// empty, which tells FindChild it has reached the last name. Both views point into the caller's
// path.
std::string_view FirstSegment(std::string_view path, std::string_view& rest) {
  auto slash = path.find('/');
  if (slash == std::string_view::npos) {
    rest = {};
    return path;
  }
  rest = path.substr(slash + 1);
  return path.substr(0, slash);
}

}  // namespace

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, GameObject* parent) {
  return Engine::Current().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view nameOrPath) { return Engine::Current().Find(nameOrPath); }

GameObject* GameObject::FindWithTag(std::string_view tag) { return Engine::Current().FindWithTag(tag); }

std::vector<GameObject*> GameObject::FindAllWithTag(std::string_view tag) {
  return Engine::Current().FindAllWithTag(tag);
}

void GameObject::Layer(int layer) {
  if (layer < 0 || layer > 31) {
    LogWarning("layer " + std::to_string(layer) + " is outside 0-31; '" + name_ + "' keeps layer " +
               std::to_string(layer_));
    return;
  }
  layer_ = layer;
}

// Sets only the object's own flag. Under an inactive parent the object stays inactive in the tree
// even after SetActive(true).
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  engine_.RefreshActive(*this);
}

GameObject* GameObject::Child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

// Returns a snapshot of non-owning pointers, so a caller can reparent children while looping over
// it.
std::vector<GameObject*> GameObject::Children() const {
  std::vector<GameObject*> result;
  result.reserve(children_.size());
  for (const auto& child : children_) result.push_back(child.get());
  return result;
}

// Looks at any depth above the object but not at the object itself, which is why SetParent tests
// for that case separately.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* object = parent_; object; object = object->parent_) {
    if (object == &ancestor) return true;
  }
  return false;
}

GameObject& GameObject::Root() {
  GameObject* object = this;
  while (object->parent_) object = object->parent_;
  return *object;
}

Scene& GameObject::GetScene() const { return *scene_; }

GameObject& GameObject::CreateChild(std::string name) { return engine_.CreateObject(std::move(name), this); }

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
  if (parent == this || (parent && parent->IsChildOf(*this))) {
    LogWarning("'" + name_ + "' cannot become a child of itself or of its own descendant");
    return;
  }
  if (parent == parent_) return;
  // Read before the move, because afterwards the world pose would follow from the new parent.
  const Vector3 worldPosition = transform_.Position();
  const Quaternion worldRotation = transform_.Rotation();
  const Vector3 worldScale = transform_.LossyScale();

  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto found =
      std::find_if(from.begin(), from.end(), [this](const auto& entry) { return entry.get() == this; });
  // Holding the pointer here keeps the object alive while its emptied slot is erased. The search
  // relies on the object being in the list of its parent or scene.
  std::unique_ptr<GameObject> self = std::move(*found);
  from.erase(found);

  auto& to = parent ? parent->children_ : scene_->roots_;
  to.push_back(std::move(self));
  parent_ = parent;
  ++engine_.hierarchyRevision_;
  // An object that loses its parent becomes a root of the scene it is already in.
  Scene* scene = parent ? parent->scene_ : scene_;
  if (scene != scene_) {
    VisitTreeForScene(*this, scene);
  }

  if (keepWorldPose) {
    transform_.Position(worldPosition);
    transform_.Rotation(worldRotation);
    const Vector3 parentScale = parent ? parent->transform_.LossyScale() : Vector3::One();
    // The local scale is the world scale divided by the parent's, axis by axis: 6 under a parent
    // of 2 gives 3. An axis where the parent's scale is 0 keeps the world value instead of
    // dividing by zero.
    auto divide = [](float value, float by) { return by != 0.0f ? value / by : value; };
    transform_.LocalScale(Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                                  divide(worldScale.z, parentScale.z)));
  }
  // The new parent may differ in activity. Refreshing last means that whatever reacts sees the
  // final parent, scene and pose.
  engine_.RefreshActive(*this);
}

// Each object stores its own scene pointer, so the whole subtree has to be updated.
void GameObject::VisitTreeForScene(GameObject& object, Scene* scene) {
  object.scene_ = scene;
  for (auto& child : object.children_) VisitTreeForScene(*child, scene);
}

std::size_t GameObject::SiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return i;
  }
  return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  const std::size_t current = SiblingIndex();
  // The list holds at least this object, so size() - 1 cannot wrap around. The index is the final
  // position, counted after removal: moving A to 2 in A, B, C, D gives B, C, A, D, and an index of
  // 9 puts it last.
  index = std::min(index, siblings.size() - 1);
  auto self = std::move(siblings[current]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(current));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

GameObject* GameObject::FindChild(std::string_view path, bool includeInactive) const {
  if (path.empty()) return nullptr;
  std::string_view rest;
  const std::string_view first = FirstSegment(path, rest);
  for (const auto& child : children_) {
    // Skipping an inactive child also skips everything below it.
    if (child->name_ != first || (!includeInactive && !child->activeInHierarchy_)) continue;
    if (rest.empty()) return child.get();
    // Siblings may share a name; the path decides which one is meant.
    if (GameObject* found = child->FindChild(rest, includeInactive)) return found;
  }
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // The reference is taken first because the pointer is empty after the move, and the owner is set
  // before the engine hears of the component.
  Component& attached = *component;
  attached.owner_ = this;
  components_.push_back(std::move(component));
  engine_.ComponentAttached(attached);
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> result;
  result.reserve(roots_.size());
  for (const auto& root : roots_) result.push_back(root.get());
  return result;
}

}  // namespace platform
