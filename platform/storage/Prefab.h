#pragma once
// Prefab files: object trees with their components' fields, read from data/Prefabs/<name>.json. A
// file is parsed once against the component registry (types, fields and values checked, refs kept
// as paths) and instantiated any number of times. An instance is built in one batch, nested
// prefabs included; its refs are resolved once the whole tree exists, before any component wakes.
//
// The format, every key but "name" optional (the runtime's defaults stand for the rest):
//   { "name": "Splash", "tag": "", "layer": 5, "active": true,
//     "position": [0, 0, 0], "rotation": [0, 0, 0] (Euler degrees), "scale": [1, 1, 1],
//     "components": [ { "type": "UISprite", "atlas": "Common", "sprite": "Blanco", "tint": "#0D5230" },
//                     { "type": "HomeGUI", "Label_Energia": { "ref": "Panel/Label_Energia" } } ],
//     "children": [ { "name": "Panel", ... },
//                   { "prefab": "Widgets/Button", "name": "Boton_OK", "position": [0, -200, 0],
//                     "overrides": { "Label": { "UILabel": { "text": "OK" } } } } ] }
// Values: numbers, true/false, strings; colours "#RRGGBB", "#RRGGBBAA" or a palette name; vectors as
// 2 or 3 numbers; enumerations by value name; refs {"ref": path} from the root of the file they
// are written in ("" is the root; for a component field, the object's component of that type) and
// lists of refs. A nested instance may set its name, transform, tag, layer and active flag, add
// components and children, and override fields: object path inside it -> component type (the
// first of that type there) -> field values.
//
// A bad file never stops the rest from loading. Each fault (malformed JSON, an unknown type, field
// or key, a value of the wrong kind, a ref that finds nothing, a missing or cyclic nested prefab, a
// missing asset) is one PrefabProblem, logged as one line naming the file, the object and the
// field, and only the bad field, component or nested prefab is left out. Faults of the text are
// logged when it is parsed; faults of building (refs, nesting, assets) each time it is built.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace platform {

class GameObject;
class Resources;

struct PrefabProblem {
  std::string file;   // "Prefabs/Screens/Splash.json"
  std::string path;   // the object inside the file, "" for its root
  std::string field;  // "UILabel.text", "position", "prefab"; empty with an empty path: the whole file
  std::string what;

  // The log line: file, object, field and what is wrong.
  std::string Line() const;
};

// One field as read: its value, or for a ref (or a list of refs) the paths inside the prefab.
struct PrefabField {
  const FieldInfo* info = nullptr;
  FieldValue value;
  std::vector<std::string> refs;
};

struct PrefabComponent {
  const ComponentInfo* info = nullptr;
  std::vector<PrefabField> fields;
};

// Field values for the first component of each type on one object of a nested prefab.
struct PrefabOverride {
  std::string path;  // inside the nested prefab; empty for its root
  std::vector<PrefabComponent> components;
};

struct PrefabObject {
  std::string name;    // empty on a nested instance that keeps its prefab's name
  std::string path;    // inside the file
  std::string prefab;  // set on a nested instance of that prefab
  std::optional<std::string> tag;
  std::optional<int> layer;
  std::optional<bool> active;
  std::optional<Vector3> position;
  std::optional<Quaternion> rotation;
  std::optional<Vector3> scale;
  std::vector<PrefabComponent> components;  // on a nested instance: added to its root
  std::vector<PrefabObject> children;       // on a nested instance: added under its root
  std::vector<PrefabOverride> overrides;
};

class Prefab {
 public:
  // Never fails: what cannot be read is left out, logged and kept in Problems().
  static Prefab Parse(std::string name, std::string_view text, const ComponentRegistry& registry);

  static std::string FileOf(std::string_view name) { return "Prefabs/" + std::string(name) + ".json"; }

  const std::string& Name() const { return name_; }
  std::string File() const { return FileOf(name_); }
  // nullptr when the text is not a JSON object.
  const PrefabObject* Root() const { return root_ ? &*root_ : nullptr; }
  const std::vector<PrefabProblem>& Problems() const { return problems_; }
  const ComponentRegistry& Registry() const { return *registry_; }
  int RegistryRevision() const { return revision_; }

 private:
  friend class PrefabParser;

  std::string name_;
  std::optional<PrefabObject> root_;
  std::vector<PrefabProblem> problems_;
  const ComponentRegistry* registry_ = nullptr;
  int revision_ = 0;
};

struct PrefabInstance {
  GameObject* root = nullptr;
  // InstantiateScene: the prefab root's children, built as roots of the scene.
  std::vector<GameObject*> roots;
  // Of this instance: the parse problems of every prefab it used, then those of building it.
  std::vector<PrefabProblem> problems;
};

// Builds `prefab` under `parent` (nullptr: a root of the scene being built, else the active one),
// nested prefabs taken from `resources`. With asRoots the root's children become roots of the
// scene instead, and the root's own settings and components are not used.
PrefabInstance BuildPrefab(const Prefab& prefab, Resources& resources, GameObject* parent,
                           bool asRoots = false);

// Every problem of the prefab: it is built under an inactive holder, so refs and assets are
// checked without waking anything, and the holder is destroyed at the end of the frame. Needs a
// running engine and no game code beyond the registered components, so a tool can run it over
// every shipped prefab.
std::vector<PrefabProblem> CheckPrefab(Resources& resources, std::string_view name);
std::vector<PrefabProblem> CheckAllPrefabs(Resources& resources);

}  // namespace platform
