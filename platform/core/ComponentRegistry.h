#pragma once
// Component types by registered name, each with the fields a data file may set, so a prefab can
// create a component by its type name and set and read its fields by name. Each component
// describes its own fields in `static void Describe(ComponentType<T>&)` beside its class; explicit
// registration lists (no static registrars, which a static library would drop) add them here.
// Whoever owns the world owns the registry and installs it.
//
// Every type has an "enabled" field; no field may be called "type", which names the component in
// a prefab. A derived type describes itself too (type.Inherit<Base>() brings in the base's
// fields): a Describe found only on a base is not used. Field values travel as FieldValue;
// enumerations and asset names travel as their names, and a reference to a component is checked
// against the field's type when it is set.

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Installed.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

enum class FieldKind {
  Int,
  Float,
  Bool,
  String,
  Color,
  Vector2,
  Vector3,
  Enum,
  Object,
  Component,
  ObjectList,
  ComponentList,
  Asset
};
// Names checked against what is loaded, through the checks their owners install.
enum class AssetKind { Atlas, Sprite, Clip, TextKey, Prefab, PhysicsMaterial };

// "a whole number", "a colour", ... for messages.
std::string_view DescribeKind(FieldKind kind);
std::string_view AssetKindName(AssetKind kind);

using FieldValue =
    std::variant<int, float, bool, std::string, Color, Vector2, Vector3, Handle<GameObject>,
                 Handle<Component>, std::vector<Handle<GameObject>>, std::vector<Handle<Component>>>;

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Int;
  std::optional<AssetKind> asset;
  std::string assetContext;  // for sprites: the sibling field naming the atlas
  std::vector<std::string> enumNames;
  // Component references: the type's name (for messages) and how to find one on an object.
  std::string targetType;
  std::function<Component*(const GameObject&)> findTarget;
  // False when the value has the wrong type (a reference to a component of another type) or the
  // component refused it.
  std::function<bool(Component&, const FieldValue&)> set;
  std::function<FieldValue(const Component&)> get;
};

struct ComponentInfo {
  ComponentInfo(std::string typeName, std::type_index typeIndex)
      : name(std::move(typeName)), type(typeIndex) {}

  std::string name;
  std::type_index type;
  std::function<Component&(GameObject&)> add;
  std::vector<FieldInfo> fields;

  const FieldInfo* Field(std::string_view fieldName) const;
};

// The short name of a type, for messages ("UILabel").
std::string TypeName(const std::type_info& type);

namespace fields {

// How a value type of a field travels as a FieldValue. Only the types below are fields.
template <class V>
struct Traits;

template <class V, FieldKind K>
struct Plain {
  static constexpr FieldKind kind = K;
  static std::optional<V> From(const FieldValue& value) {
    if (const V* held = std::get_if<V>(&value)) return *held;
    return std::nullopt;
  }
  static FieldValue To(const V& value) { return value; }
  static void Describe(FieldInfo&) {}
};

template <>
struct Traits<int> : Plain<int, FieldKind::Int> {};
template <>
struct Traits<bool> : Plain<bool, FieldKind::Bool> {};
template <>
struct Traits<std::string> : Plain<std::string, FieldKind::String> {};
template <>
struct Traits<Color> : Plain<Color, FieldKind::Color> {};
template <>
struct Traits<Vector2> : Plain<Vector2, FieldKind::Vector2> {};
template <>
struct Traits<Vector3> : Plain<Vector3, FieldKind::Vector3> {};
template <>
struct Traits<Handle<GameObject>> : Plain<Handle<GameObject>, FieldKind::Object> {};
template <>
struct Traits<std::vector<Handle<GameObject>>>
    : Plain<std::vector<Handle<GameObject>>, FieldKind::ObjectList> {};

// A whole number set from code is as good as a float.
template <>
struct Traits<float> : Plain<float, FieldKind::Float> {
  static std::optional<float> From(const FieldValue& value) {
    if (const int* whole = std::get_if<int>(&value)) return static_cast<float>(*whole);
    return Plain::From(value);
  }
};

template <class X>
void DescribeTarget(FieldInfo& field) {
  field.targetType = TypeName(typeid(X));
  field.findTarget = [](const GameObject& object) -> Component* { return object.GetComponent<X>(); };
}

// An empty handle, or one whose target is an X; nullopt for a target of another type.
template <class X>
std::optional<Handle<X>> Narrow(const Handle<Component>& handle) {
  Component* target = handle.Get();
  if (!target) return Handle<X>();
  X* typed = dynamic_cast<X*>(target);
  if (!typed) return std::nullopt;
  return Handle<X>(typed);
}

template <class X>
requires std::derived_from<X, Component>
struct Traits<Handle<X>> {
  static constexpr FieldKind kind = FieldKind::Component;
  static std::optional<Handle<X>> From(const FieldValue& value) {
    const auto* held = std::get_if<Handle<Component>>(&value);
    return held ? Narrow<X>(*held) : std::nullopt;
  }
  static FieldValue To(const Handle<X>& value) { return Handle<Component>(value.Get()); }
  static void Describe(FieldInfo& field) { DescribeTarget<X>(field); }
};

template <class X>
requires std::derived_from<X, Component>
struct Traits<std::vector<Handle<X>>> {
  static constexpr FieldKind kind = FieldKind::ComponentList;
  static std::optional<std::vector<Handle<X>>> From(const FieldValue& value) {
    const auto* held = std::get_if<std::vector<Handle<Component>>>(&value);
    if (!held) return std::nullopt;
    std::vector<Handle<X>> typed;
    typed.reserve(held->size());
    for (const auto& handle : *held) {
      auto narrowed = Narrow<X>(handle);
      if (!narrowed) return std::nullopt;
      typed.push_back(std::move(*narrowed));
    }
    return typed;
  }
  static FieldValue To(const std::vector<Handle<X>>& value) {
    std::vector<Handle<Component>> handles;
    handles.reserve(value.size());
    for (const auto& handle : value) handles.emplace_back(handle.Get());
    return handles;
  }
  static void Describe(FieldInfo& field) { DescribeTarget<X>(field); }
};

template <class V>
concept Type = requires {
  Traits<V>::kind;
};

// A new field at the end, or the one of that name reset in its place.
FieldInfo& Add(std::vector<FieldInfo>& fields, std::string name, FieldKind kind);
// The last field becomes an asset name; logs when it is not a string.
void MarkAsset(std::vector<FieldInfo>& fields, AssetKind kind, std::string context);

// A setter may return bool to refuse a value.
template <class Set, class T, class V>
bool CallSetter(const Set& set, T& target, V value) {
  if constexpr (std::is_same_v<std::invoke_result_t<const Set&, T&, V>, bool>) {
    return set(target, std::move(value));
  } else {
    set(target, std::move(value));
    return true;
  }
}

}  // namespace fields

template <class T>
class ComponentType;

template <class T>
concept Describable = requires(ComponentType<T>& type) {
  T::Describe(type);
};

// The describing side, handed to T::Describe. A later field of the same name replaces an earlier
// one, so a type may change what it inherited.
template <class T>
class ComponentType {
 public:
  explicit ComponentType(std::vector<FieldInfo>& fields) : fields_(fields) {}

  // The fields a base class describes.
  template <Describable B>
  requires std::derived_from<T, B> ComponentType& Inherit() {
    ComponentType<B> base(fields_);
    B::Describe(base);
    return *this;
  }

  // A public member, e.g. Handle<UILabel> Label_Coins.
  template <fields::Type V, class C>
  requires std::derived_from<T, C> ComponentType& Field(std::string name, V C::*member) {
    return Property<V>(
        std::move(name), [member](const T& target) -> const V& { return target.*member; },
        [member](T& target, V value) { target.*member = std::move(value); });
  }

  // get: (const T&) -> something V is made from; set: (T&, V), returning void or bool.
  template <fields::Type V, class Get, class Set>
  ComponentType& Property(std::string name, Get get, Set set) {
    FieldInfo& field = Add(std::move(name), fields::Traits<V>::kind);
    fields::Traits<V>::Describe(field);
    field.set = [set](Component& component, const FieldValue& value) {
      std::optional<V> typed = fields::Traits<V>::From(value);
      return typed && fields::CallSetter(set, static_cast<T&>(component), std::move(*typed));
    };
    field.get = [get](const Component& component) {
      return fields::Traits<V>::To(V(get(static_cast<const T&>(component))));
    };
    return *this;
  }

  template <class E, class C>
  requires std::is_enum_v<E> && std::derived_from<T, C> ComponentType& Enum(
      std::string name, E C::*member, std::vector<std::pair<std::string, E>> names) {
    return EnumProperty<E>(
        std::move(name), [member](const T& target) { return target.*member; },
        [member](T& target, E value) { target.*member = value; }, std::move(names));
  }

  template <class E, class Get, class Set>
  requires std::is_enum_v<E> ComponentType& EnumProperty(std::string name, Get get, Set set,
                                                         std::vector<std::pair<std::string, E>> names) {
    FieldInfo& field = Add(std::move(name), FieldKind::Enum);
    for (const auto& entry : names) field.enumNames.push_back(entry.first);
    auto table = std::make_shared<const std::vector<std::pair<std::string, E>>>(std::move(names));
    field.set = [table, set](Component& component, const FieldValue& value) {
      const auto* text = std::get_if<std::string>(&value);
      if (!text) return false;
      for (const auto& [valueName, enumerator] : *table) {
        if (valueName == *text) return fields::CallSetter(set, static_cast<T&>(component), enumerator);
      }
      return false;
    };
    field.get = [table, get](const Component& component) -> FieldValue {
      const E current = get(static_cast<const T&>(component));
      for (const auto& [valueName, enumerator] : *table) {
        if (enumerator == current) return valueName;
      }
      return std::string();
    };
    return *this;
  }

  // Marks the last added field, a string, as the name of an asset of that kind.
  ComponentType& Asset(AssetKind kind, std::string context = {}) {
    fields::MarkAsset(fields_, kind, std::move(context));
    return *this;
  }

 private:
  FieldInfo& Add(std::string name, FieldKind kind) { return fields::Add(fields_, std::move(name), kind); }

  std::vector<FieldInfo>& fields_;
};

class ComponentRegistry : public Installed<ComponentRegistry> {
 public:
  using AssetCheckFunction = std::function<bool(std::string_view name, std::string_view context)>;
  using ColorNameFunction = std::function<std::optional<Color>(std::string_view)>;

  ComponentRegistry();
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;

  // Every type has "enabled"; T::Describe, when T has one, adds the rest. A second type under a
  // name already taken, or a type already registered, logs an error and the first one stays.
  template <class T>
  requires std::derived_from<T, Component> && std::default_initializable<T>
  void Add(std::string name) {
    auto info = std::make_unique<ComponentInfo>(std::move(name), std::type_index(typeid(T)));
    info->add = [](GameObject& object) -> Component& { return object.AddComponent<T>(); };
    ComponentType<T> type(info->fields);
    type.template Property<bool>(
        "enabled", [](const T& component) { return component.Enabled(); },
        [](T& component, bool enabled) { component.Enabled(enabled); });
    if constexpr (Describable<T>) T::Describe(type);
    Insert(std::move(info));
  }

  const ComponentInfo* Find(std::string_view name) const;
  // By the component's exact dynamic type.
  const ComponentInfo* For(const Component& component) const;
  const ComponentInfo* For(std::type_index type) const;
  // Sorted.
  std::vector<std::string> Names() const;
  // Changes with every change to the types or colour names, and differs between registries, so
  // what was read against one can tell it is stale.
  int Revision() const { return revision_; }

  bool Set(Component& component, std::string_view field, const FieldValue& value) const;
  std::optional<FieldValue> Get(const Component& component, std::string_view field) const;

  // Installed by whoever owns the assets (atlases, clips, texts); a kind without a check is not checked.
  void AssetCheck(AssetKind kind, AssetCheckFunction check);
  bool AssetExists(AssetKind kind, std::string_view name, std::string_view context) const;

  // A palette by name (installed by the style kit), tried before "#RRGGBB" and "#RRGGBBAA".
  void ColorNames(ColorNameFunction names);
  std::optional<Color> NamedColor(std::string_view name) const;
  // A colour name, "#RRGGBB" or "#RRGGBBAA".
  std::optional<Color> ParseColor(std::string_view text) const;

 private:
  void Insert(std::unique_ptr<ComponentInfo> info);

  std::vector<std::unique_ptr<ComponentInfo>> infos_;
  std::map<std::string, const ComponentInfo*, std::less<>> byName_;
  std::map<std::type_index, const ComponentInfo*> byType_;
  std::map<AssetKind, AssetCheckFunction> assetChecks_;
  ColorNameFunction colorNames_;
  int revision_;
};

}  // namespace platform
