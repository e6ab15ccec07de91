/*
 * Keeps the table of 32 layer names, searched from index 0 up, in which a non-empty name belongs
 * to at most one layer and so leads back to a single index.
 */
#include "platform/core/LayerNames.h"

namespace platform {

LayerNames::LayerNames() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

int LayerNames::NameToLayer(std::string_view name) const {
  if (name.empty()) return -1;
  for (int layer = 0; layer < kCount; ++layer) {
    if (names_[layer] == name) return layer;
  }
  return -1;
}

const std::string& LayerNames::LayerToName(int layer) const {
  static const std::string none;
  return layer >= 0 && layer < kCount ? names_[layer] : none;
}

bool LayerNames::Name(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) return false;
  // An empty name has no holder, so clearing a layer passes; so does giving a layer the name it
  // already has.
  const int holder = NameToLayer(name);
  if (holder >= 0 && holder != layer) return false;
  names_[layer] = std::move(name);
  return true;
}

std::optional<std::uint32_t> LayerNames::Mask(std::initializer_list<std::string_view> names) const {
  std::uint32_t mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0) return std::nullopt;
    // Layers 0 and 5 give 0x21.
    mask |= 1u << layer;
  }
  return mask;
}

}  // namespace platform
