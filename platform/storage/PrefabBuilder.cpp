// Building prefab instances, and the checker built on it.

#include <algorithm>
#include <set>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/storage/Prefab.h"
#include "platform/storage/Resources.h"

namespace platform {

namespace {

bool IsRef(FieldKind kind) {
  return kind == FieldKind::Object || kind == FieldKind::Component || kind == FieldKind::ObjectList ||
         kind == FieldKind::ComponentList;
}

// An empty side adds no slash: Join("", "Label") is "Label" and Join("Panel", "") is "Panel".
std::string Join(std::string_view parent, std::string_view child) {
  if (parent.empty()) return std::string(child);
  if (child.empty()) return std::string(parent);
  return std::string(parent) + "/" + std::string(child);
}

// Prefabs nested deeper than this are refused, so no chain of files can exhaust the stack.
constexpr std::size_t kMaxNesting = 16;

// Appended piece by piece: GCC 12 takes "'" + text for an overlapping copy at -O3.
std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted += text::Printable(text);
  quoted += '\'';
  return quoted;
}

// The first component of exactly that type.
Component* FirstOfType(const GameObject& object, std::type_index type) {
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* component = object.ComponentAt(i);
    // typeid of the dereferenced pointer gives the object's dynamic type, so a class derived from
    // the wanted one does not match.
    if (component && std::type_index(typeid(*component)) == type) return component;
  }
  return nullptr;
}

// One prefab file being built: its refs are paths from its own root (or, for a scene, from its
// roots' names).
struct Scope {
  // Names the file in problem lines and supplies the registry for asset checks.
  const Prefab* prefab = nullptr;
  Handle<GameObject> root;
  std::vector<Handle<GameObject>> roots;

  GameObject* Find(std::string_view path) const {
    // A scene leaves `root` empty and fills `roots`, so its paths start with a root's name. In a
    // prefab the root's own name is not part of the path, and renaming an instance leaves the refs
    // inside it valid.
    if (!roots.empty() || !root) return FindAmongRoots(path);
    return path.empty() ? root.Get() : root->FindChild(path, true);
  }

  GameObject* FindAmongRoots(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // Roots may share a name. With two roots called "A", "A/B" goes on to the second if the first
    // has no "B", while plain "A" takes the first.
    for (const auto& handle : roots) {
      GameObject* object = handle.Get();
      if (!object || object->Name() != first) continue;
      if (slash == std::string_view::npos) return object;
      if (GameObject* found = object->FindChild(path.substr(slash + 1), true)) return found;
    }
    return nullptr;
  }
};

// Builds one instance in two passes. Build, BuildNested and Fill create the tree depth first, and
// Apply sets plain fields at once but queues refs. ResolveRefs then sets the queued refs in the
// order they were queued, because a ref may name an object created after the component that holds
// it. Each prefab file entered gets its own entry in scopes_, and the code passes scopes by index
// because the vector can reallocate while it grows.
class Builder {
 public:
  Builder(Resources& resources, PrefabInstance& out) : resources_(resources), out_(out) {}

  void Run(const Prefab& prefab, GameObject* parent, bool asRoots) {
    // Comes before the root check so that a file that did not parse to an object still reports its
    // problems to the caller.
    Include(prefab);
    if (!prefab.Root()) return;
    stack_.push_back(prefab.Name());
    scopes_.push_back({&prefab, {}, {}});
    if (asRoots) {
      BuildRoots(*prefab.Root());
    } else {
      out_.root = Build(*prefab.Root(), parent, 0);
      scopes_[0].root = out_.root;
    }
    ResolveRefs();
  }

 private:
  struct PendingRef {
    Handle<Component> component;
    // Points into the parsed prefab, which has to outlive ResolveRefs: the caller holds the
    // outermost one and keep_ the nested ones.
    const PrefabField* field;
    const ComponentInfo* type;
    std::size_t scope;  // where the ref was written
    std::string path;   // of the object it was written on, for messages
  };

  void BuildRoots(const PrefabObject& root) {
    if (!root.prefab.empty()) Problem(0, "", "prefab", "a scene's root cannot be a nested prefab");
    if (!root.components.empty()) Problem(0, "", "components", "a scene's root takes no components");
    for (const PrefabObject& child : root.children) {
      // Null means a nested prefab could not be built. It has reported why, and its siblings are
      // still built.
      if (GameObject* built = Build(child, nullptr, 0)) {
        scopes_[0].roots.emplace_back(built);
        out_.roots.push_back(built);
      }
    }
  }

  GameObject* Build(const PrefabObject& object, GameObject* parent, std::size_t scope) {
    if (!object.prefab.empty()) return BuildNested(object, parent, scope);
    Engine& engine = parent ? parent->GetEngine() : Engine::Current();
    GameObject& built = engine.CreateObject(object.name, parent);
    Settle(built, object);
    Fill(built, object, scope);
    return &built;
  }

  GameObject* BuildNested(const PrefabObject& object, GameObject* parent, std::size_t scope) {
    // Only the chain now being built counts, so siblings may use the same prefab. If A nests B and
    // B nests A, the stack holds A and B when A comes up again, and the message reads "nests
    // itself: A -> B -> A".
    if (std::find(stack_.begin(), stack_.end(), object.prefab) != stack_.end()) {
      std::string cycle;
      for (const auto& name : stack_) cycle += name + " -> ";
      Problem(scope, object.path, "prefab", "nests itself: " + cycle + object.prefab);
      return nullptr;
    }
    // The stack includes the outermost prefab, so sixteen levels are built and a seventeenth is
    // refused.
    if (stack_.size() >= kMaxNesting) {
      Problem(scope, object.path, "prefab",
              "nested more than " + std::to_string(kMaxNesting) + " prefabs deep");
      return nullptr;
    }
    std::shared_ptr<const Prefab> nested =
        resources_.HasPrefab(object.prefab) ? resources_.LoadPrefab(object.prefab) : nullptr;
    if (!nested) {
      Problem(scope, object.path, "prefab", "no prefab " + Quoted(object.prefab));
      return nullptr;
    }
    keep_.push_back(nested);
    Include(*nested);
    if (!nested->Root()) return nullptr;  // its parse said why
    stack_.push_back(object.prefab);
    const std::size_t inner = scopes_.size();
    // Objects of the nested file are built under this new scope, so their refs start at the nested
    // root and not at the root of the file that nests it.
    scopes_.push_back({nested.get(), {}, {}});
    GameObject* root = Build(*nested->Root(), parent, inner);
    // Popped before the null check, so a failed build leaves the stack as it was for the next
    // sibling.
    stack_.pop_back();
    if (!root) return nullptr;
    scopes_[inner].root = root;
    // By now the nested file's own settings are in place, so what the instance sets replaces them.
    // Overrides run before Fill and therefore reach the prefab's own components, not those this
    // instance adds. Both get the outer `scope`, since their refs are written in the outer file.
    if (!object.name.empty()) root->Name(object.name);
    Settle(*root, object);
    Override(*root, object, scope);
    Fill(*root, object, scope);
    return root;
  }

  // Tag, layer, transform and active flag, each only where the file sets it.
  static void Settle(GameObject& built, const PrefabObject& object) {
    if (object.tag) built.Tag(*object.tag);
    if (object.layer) built.Layer(*object.layer);
    Transform& transform = built.GetTransform();
    if (object.position) transform.LocalPosition(*object.position);
    if (object.rotation) transform.LocalRotation(*object.rotation);
    if (object.scale) transform.LocalScale(*object.scale);
    if (object.active) built.SetActive(*object.active);
  }

  void Fill(GameObject& built, const PrefabObject& object, std::size_t scope) {
    for (const PrefabComponent& component : object.components) {
      Apply(component.info->add(built), component, scope, object.path);
    }
    // The result is not needed: a nested child that cannot be built is simply left out.
    for (const PrefabObject& child : object.children) Build(child, &built, scope);
  }

  void Override(GameObject& root, const PrefabObject& object, std::size_t scope) {
    for (const PrefabOverride& change : object.overrides) {
      // For messages only: an override of "Label" on the instance "Boton_OK" is reported at
      // "Boton_OK/Label". The lookup below uses change.path alone, from the instance's root.
      const std::string path = Join(object.path, change.path);
      GameObject* target = change.path.empty() ? &root : root.FindChild(change.path, true);
      if (!target) {
        Problem(scope, path, "overrides",
                "no object " + Quoted(change.path) + " in prefab " + Quoted(object.prefab));
        continue;
      }
      for (const PrefabComponent& component : change.components) {
        if (Component* found = FirstOfType(*target, component.info->type)) {
          Apply(*found, component, scope, path);
        } else {
          Problem(scope, path, component.info->name, "no such component to override");
        }
      }
    }
  }

  void Apply(Component& target, const PrefabComponent& component, std::size_t scope,
             const std::string& path) {
    for (const PrefabField& field : component.fields) {
      const FieldInfo& info = *field.info;
      if (IsRef(info.kind)) {
        // An override's ref is queued after the nested file's ref for the same field, so it is set
        // later and wins. If it finds nothing, the earlier ref's value stays.
        refs_.push_back({Handle<Component>(&target), &field, component.info, scope, path});
        continue;
      }
      // An asset that is not found leaves the field at the value the component already has.
      if (info.asset && !AssetFound(target, component, field, scope, path)) continue;
      if (!info.set(target, field.value))
        Problem(scope, path, component.info->name + "." + info.name, "refused");
    }
  }

  bool AssetFound(const Component& target, const PrefabComponent& component, const PrefabField& field,
                  std::size_t scope, const std::string& path) {
    const FieldInfo& info = *field.info;
    const auto* name = std::get_if<std::string>(&field.value);
    // An empty name counts as no asset and is set without a lookup.
    if (!name || name->empty()) return true;
    const std::string context = AssetContext(target, component, info.assetContext);
    const ComponentRegistry& registry = scopes_[scope].prefab->Registry();
    if (registry.AssetExists(*info.asset, *name, context)) return true;
    std::string what = "no " + std::string(AssetKindName(*info.asset)) + " " + Quoted(*name);
    if (!context.empty()) what += " in " + Quoted(context);
    Problem(scope, path, component.info->name + "." + info.name, what);
    return false;
  }

  // The sibling field the asset is looked up in: as this entry sets it, else as the component has it.
  static std::string AssetContext(const Component& target, const PrefabComponent& component,
                                  const std::string& contextField) {
    if (contextField.empty()) return {};
    // The entry is searched first because its fields are applied in order: with "sprite" listed
    // before "atlas", the component would still hold the old atlas. An override that sets only
    // "sprite" falls through to the atlas the component has now.
    for (const PrefabField& field : component.fields) {
      if (field.info->name != contextField) continue;
      if (const auto* value = std::get_if<std::string>(&field.value)) return *value;
    }
    const FieldInfo* info = component.info->Field(contextField);
    if (!info) return {};
    const FieldValue current = info->get(target);
    const auto* value = std::get_if<std::string>(&current);
    return value ? *value : std::string();
  }

  void ResolveRefs() {
    for (const PendingRef& ref : refs_) {
      Component* target = ref.component.Get();
      // A component that no longer exists is skipped without a problem.
      if (!target) continue;
      const FieldInfo& info = *ref.field->info;
      std::vector<std::string> missing;
      const FieldValue value = Resolve(ref, missing);
      const std::string field = ref.type->name + "." + info.name;
      // One path that finds nothing leaves the whole field unset: a list of three refs with one
      // bad path is not shortened to two.
      if (!missing.empty()) {
        std::string what = "the ref finds ";
        for (const auto& miss : missing) what += (&miss == &missing.front() ? "" : ", ") + miss;
        Problem(ref.scope, ref.path, field, what);
      } else if (!info.set(*target, value)) {
        Problem(ref.scope, ref.path, field, "refused");
      }
    }
  }

  // Looks up every path from the scope where the ref was written. A path fails if there is no
  // object, or if the field wants a component type that the object lacks; the failures go to
  // `missing`, and the caller then ignores the returned value.
  FieldValue Resolve(const PendingRef& ref, std::vector<std::string>& missing) const {
    const FieldInfo& info = *ref.field->info;
    const Scope& scope = scopes_[ref.scope];
    std::vector<Handle<GameObject>> objects;
    std::vector<Handle<Component>> components;
    for (const std::string& path : ref.field->refs) {
      GameObject* object = scope.Find(path);
      Component* component = object && info.findTarget ? info.findTarget(*object) : nullptr;
      if (!object || (info.findTarget && !component)) {
        missing.push_back((object ? "no " + info.targetType + " on " : std::string("no object ")) +
                          Quoted(path));
        continue;
      }
      objects.emplace_back(object);
      components.emplace_back(component);
    }
    switch (info.kind) {
      case FieldKind::Object:
        // A field with no paths gets an empty handle, which clears the ref.
        return objects.empty() ? Handle<GameObject>() : objects.front();
      case FieldKind::Component:
        return components.empty() ? Handle<Component>() : components.front();
      case FieldKind::ObjectList:
        return objects;
      // Apply queues only the four kinds IsRef accepts, so this is ComponentList.
      default:
        return components;
    }
  }

  void Include(const Prefab& prefab) {
    // A prefab used several times in one instance adds its parse problems once. They are copied
    // without logging, since parsing has logged them.
    if (!included_.insert(&prefab).second) return;
    out_.problems.insert(out_.problems.end(), prefab.Problems().begin(), prefab.Problems().end());
  }

  void Problem(std::size_t scope, std::string path, std::string field, std::string what) {
    PrefabProblem problem{scopes_[scope].prefab->File(), std::move(path), std::move(field), std::move(what)};
    LogError(problem.Line());
    out_.problems.push_back(std::move(problem));
  }

  Resources& resources_;
  PrefabInstance& out_;
  // Entry 0 is the outermost prefab. Entries stay until the end, so the index in a PendingRef is
  // still valid when refs are resolved.
  std::vector<Scope> scopes_;
  std::vector<PendingRef> refs_;
  std::vector<std::string> stack_;  // the prefabs being built, outermost first
  std::set<const Prefab*> included_;
  std::vector<std::shared_ptr<const Prefab>> keep_;  // nested prefabs the pending refs point into
};

}  // namespace

PrefabInstance BuildPrefab(const Prefab& prefab, Resources& resources, GameObject* parent, bool asRoots) {
  PrefabInstance instance;
  Engine& engine = parent ? parent->GetEngine() : Engine::Current();
  // Opened before the first object is created and closed when this function returns, so it covers
  // ResolveRefs too and components wake with their refs set.
  Engine::Batch batch(engine);
  Builder(resources, instance).Run(prefab, parent, asRoots);
  return instance;
}

std::vector<PrefabProblem> CheckPrefab(Resources& resources, std::string_view name) {
  Engine& engine = Engine::Current();
  GameObject& holder = engine.CreateObject("PrefabCheck");
  // Must come before the instance is built, or its components would wake under an active parent.
  holder.SetActive(false);
  PrefabInstance instance = resources.InstantiatePrefab(name, &holder);
  engine.Destroy(holder);
  return std::move(instance.problems);
}

std::vector<PrefabProblem> CheckAllPrefabs(Resources& resources) {
  std::vector<PrefabProblem> problems;
  for (const std::string& name : resources.PrefabNames()) {
    std::vector<PrefabProblem> found = CheckPrefab(resources, name);
    // A fault in a shared nested prefab appears once for each prefab that uses it, as each check
    // starts its own list.
    problems.insert(problems.end(), found.begin(), found.end());
  }
  return problems;
}

}  // namespace platform
