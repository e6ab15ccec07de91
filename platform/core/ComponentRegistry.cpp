/*
 * Keeps the registered component types and reaches their fields by name. While a type describes
 * itself, the helpers in fields build its field list; Insert then files the finished ComponentInfo
 * under both its name and its type. Set and Get go from a component's dynamic type to its info,
 * then to the named field and the function stored in it. Asset checks and colour names are
 * functions installed from outside and asked on demand.
 */
#include "platform/core/ComponentRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace platform {

namespace {

// One counter serves all registries, which is what keeps their revisions apart; counting in each
// registry would give two of them the same numbers. Being atomic, it also hands out distinct
// numbers across threads.
int NextRevision() {
  static std::atomic<int> counter{0};
  return ++counter;
}

}  // namespace

std::string_view DescribeKind(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int:
      return "a whole number";
    case FieldKind::Float:
      return "a number";
    case FieldKind::Bool:
      return "true or false";
    case FieldKind::String:
      return "a string";
    case FieldKind::Color:
      return "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or a colour name)";
    case FieldKind::Vector2:
      return "an array of 2 numbers";
    case FieldKind::Vector3:
      return "an array of 2 or 3 numbers";
    case FieldKind::Enum:
      return "a value name";
    case FieldKind::Object:
      return "an object ref {\"ref\": path}";
    case FieldKind::Component:
      return "a component ref {\"ref\": path}";
    case FieldKind::ObjectList:
      return "an array of object refs";
    case FieldKind::ComponentList:
      return "an array of component refs";
    case FieldKind::Asset:
      return "an asset name";
  }
  // Reached only by a value outside the enumeration, since each kind returns above.
  return "a value";
}

std::string_view AssetKindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Atlas:
      return "atlas";
    case AssetKind::Sprite:
      return "sprite";
    case AssetKind::Clip:
      return "audio clip";
    case AssetKind::TextKey:
      return "text key";
    case AssetKind::Prefab:
      return "prefab";
    case AssetKind::PhysicsMaterial:
      return "physics material";
  }
  return "asset";
}

std::string TypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // Falls back to the raw name when demangling fails. The text is copied into the string first
  // because the buffer comes from malloc and is freed on the next line; free accepts the null of a
  // failure.
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  const std::size_t colons = name.rfind("::");
  // Skips both colons: in "ui::Label" they are found at 2, and the name starts at 4.
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

const FieldInfo* ComponentInfo::Field(std::string_view fieldName) const {
  for (const auto& field : fields) {
    if (field.name == fieldName) return &field;
  }
  return nullptr;
}

namespace fields {

// The reference points into the vector, so finish with it before adding another field, which may
// move them all.
FieldInfo& Add(std::vector<FieldInfo>& fields, std::string name, FieldKind kind) {
  // A prefab's component entry names its type under "type".
  if (name == "type")
    LogError("component registry: no field may be called \"type\"; a prefab could not set it");
  auto same =
      std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& field) { return field.name == name; });
  FieldInfo& field = same != fields.end() ? *same : fields.emplace_back();
  // Clears everything an earlier field of this name carried, such as its setter, enum names or
  // asset kind, while its place in the list stays.
  field = FieldInfo{};
  field.name = std::move(name);
  field.kind = kind;
  return field;
}

void MarkAsset(std::vector<FieldInfo>& fields, AssetKind kind, std::string context) {
  if (fields.empty() || fields.back().kind != FieldKind::String) {
    LogError("component registry: only a string field can name an " + std::string(AssetKindName(kind)));
    return;
  }
  // The setter and getter made for the string stay, so the value still travels as a std::string. A
  // second mark on the same field is refused above, as its kind is no longer String.
  fields.back().kind = FieldKind::Asset;
  fields.back().asset = kind;
  fields.back().assetContext = std::move(context);
}

}  // namespace fields

ComponentRegistry::ComponentRegistry() : revision_(NextRevision()) {}

// Both checks come before any change, so a refused type leaves the maps and the revision as they
// were, and its info is freed on return.
void ComponentRegistry::Insert(std::unique_ptr<ComponentInfo> info) {
  if (byName_.count(info->name)) {
    LogError("component registry: the type name '" + info->name + "' is taken; the first one stays");
    return;
  }
  if (const ComponentInfo* same = For(info->type)) {
    LogError("component registry: '" + info->name + "' is already registered as '" + same->name + "'");
    return;
  }
  // The maps take the plain pointer before the move below empties info. Each ComponentInfo has its
  // own heap allocation, so these pointers hold when infos_ grows.
  byName_.emplace(info->name, info.get());
  byType_.emplace(info->type, info.get());
  infos_.push_back(std::move(info));
  revision_ = NextRevision();
}

const ComponentInfo* ComponentRegistry::Find(std::string_view name) const {
  const auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : found->second;
}

const ComponentInfo* ComponentRegistry::For(const Component& component) const {
  // typeid on a reference gives the dynamic type, so an unregistered derived type is not found
  // through its registered base.
  return For(std::type_index(typeid(component)));
}

const ComponentInfo* ComponentRegistry::For(std::type_index type) const {
  const auto found = byType_.find(type);
  return found == byType_.end() ? nullptr : found->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  names.reserve(byName_.size());
  // The map's key order is what sorts the result; infos_ would give the order of registration.
  for (const auto& entry : byName_) names.push_back(entry.first);
  return names;
}

bool ComponentRegistry::Set(Component& component, std::string_view field, const FieldValue& value) const {
  const ComponentInfo* info = For(component);
  const FieldInfo* found = info ? info->Field(field) : nullptr;
  // False covers an unregistered type, an unknown field, a value of the wrong type and a refusal
  // by the setter. The stored setter casts the component without a check, which holds because the
  // info was found by its exact type.
  return found && found->set(component, value);
}

std::optional<FieldValue> ComponentRegistry::Get(const Component& component, std::string_view field) const {
  const ComponentInfo* info = For(component);
  const FieldInfo* found = info ? info->Field(field) : nullptr;
  if (!found) return std::nullopt;
  return found->get(component);
}

void ComponentRegistry::AssetCheck(AssetKind kind, AssetCheckFunction check) {
  if (check) {
    assetChecks_.insert_or_assign(kind, std::move(check));
  } else {
    // An empty function removes the check instead of being stored, since calling it in AssetExists
    // would throw.
    assetChecks_.erase(kind);
  }
}

bool ComponentRegistry::AssetExists(AssetKind kind, std::string_view name, std::string_view context) const {
  const auto check = assetChecks_.find(kind);
  return check == assetChecks_.end() || check->second(name, context);
}

void ComponentRegistry::ColorNames(ColorNameFunction names) {
  colorNames_ = std::move(names);
  // The same colour text may now give another colour, so anything read with the old names counts
  // as stale.
  revision_ = NextRevision();
}

std::optional<Color> ComponentRegistry::NamedColor(std::string_view name) const {
  return colorNames_ ? colorNames_(name) : std::nullopt;
}

std::optional<Color> ComponentRegistry::ParseColor(std::string_view text) const {
  // Names go first, so a palette entry spelled like a literal would win over the literal.
  if (auto named = NamedColor(text)) return named;
  return text::ParseColorLiteral(text);
}

}  // namespace platform
