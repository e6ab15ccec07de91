// The engine's bookkeeping checked against itself: the hook lists, the pending starts, the
// routines and the destroy queues must agree with the object trees and the components' flags.
// Each check names the invariant it guards, so a broken one points at the code that broke it.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

namespace platform {

// Run walks the object trees once to fill live_, markedObjects_ and markedComponents_; the later
// checks compare the engine's lists and flags with those, so the walk has to come first. A check
// that finds a mismatch records a line and carries on, so one run can report several. An instance
// serves one run, since the collected lists are not cleared.
class Engine::Validation {
 public:
  explicit Validation(const Engine& engine) : engine_(engine) {}

  std::vector<std::string> Run() {
    CheckScenes();
    for (const auto& scene : engine_.scenes_) {
      for (const auto& root : scene->roots_) CheckTree(*root, nullptr, *scene);
    }
    // Sorted by address because IsLive and CheckRoutines search live_ by halving. Both give wrong
    // answers before this point.
    std::sort(live_.begin(), live_.end());
    for (const Component* component : live_) CheckComponent(*component);
    CheckHookList(engine_.updateList_, Component::kUpdateHook, "update list");
    CheckHookList(engine_.lateUpdateList_, Component::kLateUpdateHook, "late update list");
    CheckHookList(engine_.physicsList_, Component::kPhysicsStepHook, "physics step list");
    CheckPendingStarts();
    CheckRoutines();
    CheckDestroyQueues();
    // broken_ is a member, so a plain return would copy it; the move leaves the instance spent.
    return std::move(broken_);
  }

 private:
  // Reads the object's name, so pass an object only when it is known to be alive. With one, a line
  // ends like "a start is pending once ('Door')".
  void Broken(std::string_view invariant, const GameObject* object = nullptr) {
    std::string line = "engine bookkeeping: ";
    line += invariant;
    if (object) line += " ('" + object->name_ + "')";
    broken_.push_back(std::move(line));
  }

  // Compares addresses without following the pointer, so it can be asked about a component that
  // may already be freed.
  bool IsLive(const Component* component) const {
    return std::binary_search(live_.begin(), live_.end(), component);
  }

  // Takes a copy, so the engine's own lists keep their order. Sorting also puts duplicates next to
  // each other.
  template <class T>
  static std::vector<T> Sorted(std::vector<T> entries) {
    std::sort(entries.begin(), entries.end());
    return entries;
  }

  // The targets that still live, sorted; an emptied handle is a target freed since it was queued.
  template <class T>
  static std::vector<const T*> SortedTargets(const std::vector<Handle<T>>& handles) {
    std::vector<const T*> targets;
    for (const auto& handle : handles) {
      if (const T* target = handle.Get()) targets.push_back(target);
    }
    // Duplicates are kept, which is how a target queued twice comes to light.
    return Sorted(std::move(targets));
  }

  void CheckScenes() {
    if (engine_.buildingScene_) Broken("no scene is being built between frames");
    // While a batch is open, waiting components are legal, so the list must be empty only at depth
    // 0.
    if (engine_.batchDepth_ == 0 && !engine_.batchComponents_.empty()) {
      Broken("components wait for a batch only while one is open");
    }
    // Having no active scene is valid and counts as found.
    bool activeFound = engine_.activeScene_ == nullptr;
    for (const auto& scene : engine_.scenes_) {
      if (scene->unloading_) Broken("an unloaded scene is gone by the end of the frame");
      activeFound = activeFound || scene.get() == engine_.activeScene_;
    }
    if (!activeFound) Broken("the active scene is a loaded scene");
  }

  // The caller passes down the parent and scene it came through, null for the parent of a root,
  // and the object's own pointers must match them.
  void CheckTree(const GameObject& object, const GameObject* parent, const Scene& scene) {
    if (object.parent_ != parent) Broken("an object's parent holds it among its children", &object);
    if (object.scene_ != &scene) Broken("an object's scene is the scene of its root", &object);
    // Worked out from the parent's stored flag, not from the whole chain. If a parent wrongly says
    // it is active, the parent is reported, while a child that agrees with it is not reported
    // again.
    const bool active = object.activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (object.activeInHierarchy_ != active) {
      Broken("active in the tree means active itself and under an active parent", &object);
    }
    if (object.destroying_) markedObjects_.push_back(&object);
    for (const auto& component : object.components_) {
      if (component->owner_ != &object) Broken("a component's owner holds it", &object);
      live_.push_back(component.get());
      if (component->destroying_) markedComponents_.push_back(component.get());
    }
    for (const auto& child : object.children_) CheckTree(*child, &object, scene);
  }

  void CheckComponent(const Component& component) {
    const GameObject* object = component.owner_;
    const bool active = object->activeInHierarchy_;
    if (component.released_) Broken("a destroyed component is freed by the end of the frame", object);
    if (component.started_ && !component.awoken_) Broken("a started component is awake", object);
    if (component.startQueued_ && component.started_) {
      Broken("a started component has no start pending", object);
    }
    // An open batch holds wakes back, so a component that is not awake is wrong here only at depth
    // 0.
    if (!component.awoken_ && active && engine_.batchDepth_ == 0) {
      Broken("every component of an active object is awake once no batch is open", object);
    }
    // Tested both ways: an awake, enabled component on an active object must have the flag set,
    // and disabling it or deactivating the object must have cleared it.
    if (component.enableDelivered_ != (component.awoken_ && component.enabled_ && active)) {
      Broken("OnEnabled has run exactly for the awake, enabled components of active objects", object);
    }
    // A component already marked for destruction is exempt, as it need not start any more.
    if (component.awoken_ && component.enabled_ && active && !component.started_ && !component.destroying_ &&
        !component.startQueued_) {
      Broken("an enabled, awake component of an active object has started or waits to start", object);
    }
  }

  // Checks both directions: the first loop tests what the list holds, the second looks for started
  // components with the hook bit that the list lacks.
  void CheckHookList(const std::vector<Component*>& list, std::uint8_t bit, std::string_view name) {
    const std::vector<Component*> sorted = Sorted(list);
    const std::string listed = " in the " + std::string(name);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      const Component* component = sorted[i];
      // Must come before the other tests, which follow the pointer. The list holds raw pointers,
      // so an entry that is not live may be dangling, and the report names no object.
      if (!IsLive(component)) {
        Broken("only live components stay" + listed);
        continue;
      }
      // Equal addresses are neighbours after sorting: A, A, B reports A once, at the second entry.
      if (i > 0 && sorted[i - 1] == component) {
        Broken("a component is listed once" + listed, component->owner_);
      }
      if (!component->started_) Broken("only started components are" + listed, component->owner_);
    }
    for (const Component* component : live_) {
      if (component->started_ && (component->hooks_ & bit) &&
          !std::binary_search(sorted.begin(), sorted.end(), component)) {
        Broken("a started component with the hook is" + listed, component->owner_);
      }
    }
  }

  // Pending starts are handles, so a component freed while waiting drops out instead of being
  // reported. The rest must match the startQueued_ flags in both directions.
  void CheckPendingStarts() {
    const std::vector<const Component*> pending = SortedTargets(engine_.pendingStarts_);
    for (std::size_t i = 0; i < pending.size(); ++i) {
      const Component* component = pending[i];
      if (i > 0 && pending[i - 1] == component) Broken("a start is pending once", component->owner_);
      if (!component->startQueued_) Broken("a pending start is flagged as queued", component->owner_);
    }
    for (const Component* component : live_) {
      if (component->startQueued_ && !std::binary_search(pending.begin(), pending.end(), component)) {
        Broken("a component flagged as queued has a pending start", component->owner_);
      }
    }
  }

  void CheckRoutines() {
    std::vector<const Component*> owners;
    for (const auto& state : engine_.routines_) {
      // Finished routines may still sit in the list; they are neither checked nor counted.
      if (state->Done()) continue;
      const Component* owner = state->owner;
      // The token shows whether the owner still lives, and IsLive confirms that a tree holds it.
      // Only after both may the code below follow the owner pointer.
      if (!state->ownerToken || state->ownerToken->target != owner || !IsLive(owner)) {
        Broken("a running routine's owner is alive");
        continue;
      }
      if (!state->frame) Broken("a running routine has its frame", owner->owner_);
      if (!owner->owner_->activeInHierarchy_) {
        Broken("routines run only on objects active in the tree", owner->owner_);
      }
      // One entry per running routine, so an owner with three routines appears three times.
      owners.push_back(owner);
    }
    std::sort(owners.begin(), owners.end());
    for (const Component* component : live_) {
      // The width of the equal range is the number of running routines: with owners A, A, C it is
      // 2 for A, 0 for B and 1 for C. A component without routines must therefore have a count of
      // 0.
      const auto [first, last] = std::equal_range(owners.begin(), owners.end(), component);
      if (last - first != component->routineCount_) {
        Broken("a component's routine count is the number of its running routines", component->owner_);
      }
    }
  }

  // Both sides are sorted, so queue order does not matter, but repeats do: A queued twice and
  // marked once is a mismatch. Targets already freed are left out, and a mark without a queue
  // entry fails just like an entry without a mark.
  void CheckDestroyQueues() {
    if (SortedTargets(engine_.destroyQueue_) != Sorted(markedObjects_)) {
      Broken("an object is queued for destruction exactly when it is marked as being destroyed");
    }
    if (SortedTargets(engine_.componentDestroyQueue_) != Sorted(markedComponents_)) {
      Broken("a component is queued for destruction exactly when it is marked as being destroyed");
    }
  }

  const Engine& engine_;
  std::vector<const Component*> live_;  // every component in the trees, sorted once they are walked
  std::vector<const GameObject*> markedObjects_;
  std::vector<const Component*> markedComponents_;
  std::vector<std::string> broken_;
};

// Builds a fresh Validation for each call, so results do not carry over from an earlier check.
std::vector<std::string> Engine::BrokenInvariants() const { return Validation(*this).Run(); }

void Engine::AbortOnBrokenInvariants() const {
  const std::vector<std::string> broken = BrokenInvariants();
  if (broken.empty()) return;
  // Straight to standard error: a log sink that a test installed would swallow the last words.
  for (const std::string& line : broken) std::fprintf(stderr, "%s\n", line.c_str());
  // Ends the process without running destructors, so the engine's state stays as the check found
  // it for a debugger or core dump.
  std::abort();
}

}  // namespace platform
