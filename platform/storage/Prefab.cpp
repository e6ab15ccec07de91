/*
 * Parses one prefab's JSON into a tree of objects, components and field values, checked against
 * the component registry. Prefab::Parse sets up the result and lets PrefabParser walk the document
 * recursively from the root. The small readers return nullopt for a value of the wrong shape, and
 * the parser turns that into a problem naming the object and field. A fault costs only the part it
 * spoils, so a prefab can come back with both a tree and problems. References are kept as paths
 * and are not resolved here.
 */
#include "platform/storage/Prefab.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/storage/JsonTree.h"

namespace platform {

// Objects keep their keys in file order, so fields are set in the order they are written.
using Json = JsonTree::Value;

// Gives "a.json, object 'Body/Arm', layer: ..." for a nested object and "a.json, root object,
// layer: ..." when the path is empty. With path and field both empty the fault concerns the whole
// file, and only its name is shown.
std::string PrefabProblem::Line() const {
  std::string line = file;
  if (!path.empty() || !field.empty()) line += path.empty() ? ", root object" : ", object '" + path + "'";
  if (!field.empty()) line += ", " + field;
  return line + ": " + what;
}

namespace {

// Deeper trees are refused rather than walked, so no file can exhaust the stack.
constexpr int kMaxDepth = 64;

// Dump's default limit keeps a large faulty value from filling the message.
std::string Shown(const Json& value) { return text::Printable(value.Dump()); }

std::string Wants(std::string_view wanted, const Json& value) {
  return "wants " + std::string(wanted) + ", got " + Shown(value);
}

// Either side may be empty: the root's path is "", and an empty child stands for the parent
// itself.
std::string Join(std::string_view parent, std::string_view child) {
  if (parent.empty()) return std::string(child);
  if (child.empty()) return std::string(parent);
  return std::string(parent) + "/" + std::string(child);
}

// Takes 3 and 3.0 but not 2.5. The range is tested before the cast, because converting a double
// that does not fit an int is undefined.
std::optional<int> WholeNumber(const Json& value) {
  if (!value.IsNumber()) return std::nullopt;
  const double number = value.Number();
  if (std::floor(number) != number) return std::nullopt;
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(number);
}

std::optional<float> FloatNumber(const Json& value) {
  // Written as a negated `<=` so that NaN would fail too. 1e39 is refused because it exceeds the
  // largest float.
  if (!value.IsNumber() || !(std::fabs(value.Number()) <= std::numeric_limits<float>::max()))
    return std::nullopt;
  return static_cast<float>(value.Number());
}

// An array of `least` to `most` numbers; a missing z reads as `z`.
std::optional<Vector3> ReadVector(const Json& value, std::size_t least, std::size_t most, float z) {
  // The size test also guards `parts`, which has three slots, so `most` must not exceed 3.
  if (!value.IsArray() || value.Size() < least || value.Size() > most) return std::nullopt;
  float parts[3] = {0.0f, 0.0f, z};
  std::size_t i = 0;
  for (Json element : value) {
    const std::optional<float> part = FloatNumber(element);
    // One bad element spoils the whole vector.
    if (!part) return std::nullopt;
    parts[i++] = *part;
  }
  return Vector3{parts[0], parts[1], parts[2]};
}

bool IsRef(FieldKind kind) {
  return kind == FieldKind::Object || kind == FieldKind::Component || kind == FieldKind::ObjectList ||
         kind == FieldKind::ComponentList;
}

bool IsList(FieldKind kind) { return kind == FieldKind::ObjectList || kind == FieldKind::ComponentList; }

// {"ref": "path"}.
std::optional<std::string> RefPath(const Json& value) {
  // Exactly one member is allowed, so a reference with an extra key is refused rather than half
  // read.
  if (!value.IsObject() || value.Size() != 1) return std::nullopt;
  const std::optional<Json> path = value.Find("ref");
  if (!path || !path->IsString()) return std::nullopt;
  return std::string(path->String());
}

// nullopt means malformed, an empty vector means a deliberate "nothing": null for a single
// reference, [] for a list. Null is not accepted for a list or inside one, and one bad entry
// refuses the whole list.
std::optional<std::vector<std::string>> RefPaths(const FieldInfo& field, const Json& value) {
  std::vector<std::string> paths;
  if (!IsList(field.kind)) {
    if (value.IsNull()) return paths;
    auto path = RefPath(value);
    if (!path) return std::nullopt;
    paths.push_back(std::move(*path));
    return paths;
  }
  if (!value.IsArray()) return std::nullopt;
  for (Json entry : value) {
    auto path = RefPath(entry);
    if (!path) return std::nullopt;
    paths.push_back(std::move(*path));
  }
  return paths;
}

// Converts a value for the kinds that are not references. A mismatch breaks out to the nullopt at
// the end, which the caller reports.
std::optional<FieldValue> PlainValue(const FieldInfo& field, const Json& value,
                                     const ComponentRegistry& registry) {
  switch (field.kind) {
    case FieldKind::Int:
      if (auto number = WholeNumber(value)) return FieldValue(*number);
      break;
    case FieldKind::Float:
      if (auto number = FloatNumber(value)) return FieldValue(*number);
      break;
    case FieldKind::Bool:
      if (value.IsBool()) return FieldValue(value.Bool());
      break;
    case FieldKind::String:
    case FieldKind::Asset:
      // Copied out of the document, which is gone once Run returns. An asset's name is taken as
      // written, without testing here that the asset exists.
      if (value.IsString()) return FieldValue(std::string(value.String()));
      break;
    case FieldKind::Color:
      if (!value.IsString()) break;
      if (auto color = registry.ParseColor(value.String())) return FieldValue(*color);
      break;
    case FieldKind::Vector2:
      if (auto vector = ReadVector(value, 2, 2, 0.0f)) return FieldValue(Vector2{vector->x, vector->y});
      break;
    case FieldKind::Vector3:
      // [1, 2] is accepted and reads as (1, 2, 0), whereas a Vector2 takes exactly two numbers.
      if (auto vector = ReadVector(value, 2, 3, 0.0f)) return FieldValue(*vector);
      break;
    case FieldKind::Enum:
      if (!value.IsString()) break;
      // Names must match exactly, including case.
      for (const std::string& name : field.enumNames) {
        if (name == value.String()) return FieldValue(name);
      }
      break;
    default:
      break;
  }
  return std::nullopt;
}

std::string Wanted(const FieldInfo& field) {
  if (field.kind != FieldKind::Enum) return std::string(DescribeKind(field.kind));
  std::string names = "one of";
  // "one of" has 6 characters, so the first name follows a space and later ones a comma: "one of
  // Left, Right".
  for (const auto& name : field.enumNames) names += (names.size() > 6 ? ", " : " ") + name;
  return names;
}

}  // namespace

// Reads the tree of one file into its Prefab, noting each fault and leaving out what it spoils.
class PrefabParser {
 public:
  PrefabParser(Prefab& prefab, const ComponentRegistry& registry) : prefab_(prefab), registry_(registry) {}

  void Run(std::string_view text) {
    std::string error;
    // The Json values passed down from here point into this document, so it must stay alive until
    // ReadObject returns.
    const std::optional<JsonTree> document = JsonTree::Parse(text, error);
    if (!document) return Problem("", "", "not JSON: " + error);
    const Json root = document->Root();
    if (!root.IsObject()) return Problem("", "", Wants("an object", root));
    // The root exists only once the document is known to be an object; a file that fails earlier
    // leaves it empty.
    prefab_.root_.emplace();
    ReadObject(root, "", 0, *prefab_.root_);
  }

 private:
  // Logs the fault and also keeps it in the prefab. Parsing goes on unless the caller returns.
  void Problem(std::string path, std::string field, std::string what) {
    PrefabProblem problem{prefab_.File(), std::move(path), std::move(field), std::move(what)};
    LogError(problem.Line());
    prefab_.problems_.push_back(std::move(problem));
  }

  // Reads one object and, through ReadChildren, everything below it. The prefab comes first
  // because ReadName depends on it, and the name second because it settles out.path, which later
  // problems and the children's paths use. The remaining keys may then stand in any order in the
  // file.
  void ReadObject(const Json& node, const std::string& parentPath, int depth, PrefabObject& out) {
    if (const std::optional<Json> prefab = node.Find("prefab")) {
      if (prefab->IsString()) {
        out.prefab = prefab->String();
      } else {
        // The object has no path of its own yet, so the fault is reported against its parent.
        Problem(parentPath, "prefab", Wants("a prefab name", *prefab));
      }
    }
    ReadName(node, parentPath, depth == 0, out);
    for (Json member : node) {
      const std::string_view key = member.Key();
      // Both were handled above and would otherwise be reported as unknown keys.
      if (key == "name" || key == "prefab") continue;
      if (key == "children") {
        ReadChildren(member, depth, out);
      } else {
        ReadKey(key, member, out);
      }
    }
  }

  // Settles the object's name and path. A nested prefab may go unnamed; any other object without a
  // usable name is reported and still gets a substitute, so its contents can be read.
  void ReadName(const Json& node, const std::string& parentPath, bool isRoot, PrefabObject& out) {
    const std::optional<Json> name = node.Find("name");
    if (name && name->IsString() && !name->String().empty()) {
      out.name = name->String();
    } else if (name) {
      Problem(parentPath, "name", Wants("a name", *name));
    } else if (out.prefab.empty()) {
      Problem(parentPath, "name", "missing");
    }
    if (out.name.empty() && out.prefab.empty()) {
      const std::size_t slash = prefab_.Name().rfind('/');
      // The root of "enemies/Bat" becomes "Bat"; a child becomes "Object".
      out.name = isRoot ? prefab_.Name().substr(slash == std::string::npos ? 0 : slash + 1) : "Object";
    }
    // An unnamed nested prefab appears in paths by its prefab's name in brackets, such as
    // "Boss/(enemies/Bat)", while out.name stays empty.
    const std::string shownName = out.name.empty() ? "(" + out.prefab + ")" : out.name;
    out.path = isRoot ? "" : Join(parentPath, shownName);
  }

  void ReadKey(std::string_view key, const Json& value, PrefabObject& out) {
    const std::string field(key);
    if (key == "tag") {
      // The cast to void lets the assignment and the return share one statement, here and below.
      if (value.IsString()) return void(out.tag = std::string(value.String()));
      return Problem(out.path, field, Wants("a string", value));
    }
    if (key == "layer") {
      // Empty for a string, so a layer's name that cannot be resolved, or has no running engine to
      // resolve it, ends in the problem below.
      std::optional<int> layer = WholeNumber(value);
      // A named layer is looked up in the running world's names.
      if (value.IsString() && Engine::HasCurrent()) {
        const int named = Engine::Current().Layers().NameToLayer(value.String());
        if (named >= 0) layer = named;
      }
      if (layer && *layer >= 0 && *layer <= 31) return void(out.layer = *layer);
      return Problem(out.path, field, Wants("a whole number from 0 to 31 or a layer's name", value));
    }
    if (key == "active") {
      if (value.IsBool()) return void(out.active = value.Bool());
      return Problem(out.path, field, Wants("true or false", value));
    }
    if (key == "position" || key == "scale") {
      // A missing z must not flatten the object: scale [2, 2] reads as (2, 2, 1), position [2, 2]
      // as (2, 2, 0).
      const std::optional<Vector3> vector = ReadVector(value, 2, 3, key == "scale" ? 1.0f : 0.0f);
      if (!vector) return Problem(out.path, field, Wants("an array of 2 or 3 numbers", value));
      return void((key == "scale" ? out.scale : out.position) = *vector);
    }
    if (key == "rotation") {
      const std::optional<Vector3> euler = ReadVector(value, 3, 3, 0.0f);
      if (euler) return void(out.rotation = Quaternion::Euler(*euler));
      return Problem(out.path, field, Wants("an array of 3 angles in degrees", value));
    }
    if (key == "components") return ReadComponents(value, out);
    if (key == "overrides") return ReadOverrides(value, out);
    Problem(out.path, field, "unknown key");
  }

  void ReadComponents(const Json& list, PrefabObject& out) {
    if (!list.IsArray()) return Problem(out.path, "components", Wants("an array", list));
    for (Json entry : list) {
      // Find gives nullopt for an entry that is no object, so this one test covers both faults.
      const std::optional<Json> typeName = entry.Find("type");
      if (!typeName || !typeName->IsString()) {
        Problem(out.path, "components", Wants("an object with a \"type\"", entry));
        continue;
      }
      const ComponentInfo* info = registry_.Find(typeName->String());
      if (!info) {
        Problem(out.path, std::string(typeName->String()), "unknown component type");
        continue;
      }
      // The component is added only once its type is known, so each one in the list has its info.
      ReadFields(*info, entry, out.path, out.components.emplace_back());
    }
  }

  void ReadChildren(const Json& list, int depth, PrefabObject& out) {
    if (!list.IsArray()) return Problem(out.path, "children", Wants("an array", list));
    // The root is at depth 0, so objects at depth 63 are still read and their children are
    // refused: 64 levels in all.
    if (depth + 1 >= kMaxDepth) return Problem(out.path, "children", "nested too deeply");
    for (Json entry : list) {
      if (!entry.IsObject()) {
        Problem(out.path, "children", Wants("an object", entry));
        continue;
      }
      // The new child is read completely before the next emplace_back may move the list, so the
      // reference holds.
      ReadObject(entry, out.path, depth + 1, out.children.emplace_back());
    }
  }

  // "overrides": {object path: {component type: {field: value}}}.
  void ReadOverrides(const Json& node, PrefabObject& out) {
    // Works even where "overrides" is written before "prefab", since ReadObject has read the
    // prefab already.
    if (out.prefab.empty()) return Problem(out.path, "overrides", "only a nested prefab takes overrides");
    if (!node.IsObject()) return Problem(out.path, "overrides", Wants("an object", node));
    for (Json types : node) {
      const std::string shownPath = Join(out.path, types.Key());
      if (!types.IsObject()) {
        Problem(shownPath, "overrides", Wants("an object of component types", types));
        continue;
      }
      PrefabOverride& change = out.overrides.emplace_back();
      // Stored relative to the nested prefab, unlike shownPath: under the object "Boss" the key
      // "Arm" is stored as "Arm" and reported as "Boss/Arm".
      change.path = types.Key();
      for (Json values : types) {
        const ComponentInfo* info = registry_.Find(values.Key());
        if (!info) {
          Problem(shownPath, std::string(values.Key()), "unknown component type");
        } else if (!values.IsObject()) {
          Problem(shownPath, info->name, Wants("an object of field values", values));
        } else {
          ReadFields(*info, values, shownPath, change.components.emplace_back());
        }
      }
    }
  }

  // Serves both components and overrides. The result points at the registry's type and field
  // descriptions instead of copying them, so those must stay in place while the prefab is in use.
  void ReadFields(const ComponentInfo& info, const Json& node, const std::string& path,
                  PrefabComponent& out) {
    out.info = &info;
    out.fields.reserve(node.Size());
    for (Json value : node) {
      const std::string_view key = value.Key();
      // Names the component in a "components" entry and is not one of its fields.
      if (key == "type") continue;
      const FieldInfo* field = info.Field(key);
      if (!field) {
        Problem(path, info.name + "." + std::string(key), "no such field");
        continue;
      }
      // Fields that fail are left out and the others kept, in file order.
      if (std::optional<PrefabField> read = ReadField(*field, value)) {
        out.fields.push_back(std::move(*read));
      } else {
        Problem(path, info.name + "." + field->name, Wants(Wanted(*field), value));
      }
    }
  }

  // Fills either `refs` or `value`, depending on the field's kind, and leaves the wording of a
  // failure to ReadFields.
  std::optional<PrefabField> ReadField(const FieldInfo& field, const Json& value) const {
    PrefabField read{&field, {}, {}};
    if (IsRef(field.kind)) {
      auto paths = RefPaths(field, value);
      if (!paths) return std::nullopt;
      read.refs = std::move(*paths);
      return read;
    }
    auto plain = PlainValue(field, value, registry_);
    if (!plain) return std::nullopt;
    read.value = std::move(*plain);
    return read;
  }

  Prefab& prefab_;
  const ComponentRegistry& registry_;
};

// Always returns a prefab, even for unreadable text; its problems and its possibly empty root tell
// how far the parse got. The registry's address is kept, along with its revision at the time of
// parsing.
Prefab Prefab::Parse(std::string name, std::string_view text, const ComponentRegistry& registry) {
  Prefab prefab;
  // Set before the parser runs, which falls back on it to name the root.
  prefab.name_ = std::move(name);
  prefab.registry_ = &registry;
  prefab.revision_ = registry.Revision();
  PrefabParser(prefab, registry).Run(text);
  return prefab;
}

}  // namespace platform
