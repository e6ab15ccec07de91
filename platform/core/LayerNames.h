#pragma once
// The names of the 32 object layers: a project setting (read with the physics settings) through
// which prefabs and layer masks name layers. Each world owns its table.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class LayerNames {
 public:
  static constexpr int kCount = 32;

  // The built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
  LayerNames();

  // -1 for an empty or unknown name.
  int NameToLayer(std::string_view name) const;
  // Empty for an unnamed layer or one out of range.
  const std::string& LayerToName(int layer) const;
  // False, changing nothing, for a layer out of range or a name another layer has.
  bool Name(int layer, std::string name);
  // The mask with the bits of the named layers; nullopt when one of them is unknown.
  std::optional<std::uint32_t> Mask(std::initializer_list<std::string_view> names) const;

 private:
  std::array<std::string, kCount> names_;
};

}  // namespace platform
