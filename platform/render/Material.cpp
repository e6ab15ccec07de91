#include "platform/render/Material.h"

namespace platform {

namespace {

template <class Map, class Value>
void Store(Map& map, std::string_view property, Value value) {
  if (auto found = map.find(property); found != map.end()) {
    found->second = std::move(value);
  } else {
    map.emplace(std::string(property), std::move(value));
  }
}

}  // namespace

void Material::SetColor(std::string_view property, const Color& color) {
  Store(colors_, property, color);
  ++version_;
}

std::optional<Color> Material::GetColor(std::string_view property) const {
  const auto found = colors_.find(property);
  return found == colors_.end() ? std::nullopt : std::optional<Color>(found->second);
}

void Material::SetTexture(std::string_view property, std::shared_ptr<const Texture> texture) {
  Store(textures_, property, std::move(texture));
  ++version_;
}

std::shared_ptr<const Texture> Material::GetTexture(std::string_view property) const {
  const auto found = textures_.find(property);
  return found == textures_.end() ? nullptr : found->second;
}

void Material::SetFloat(std::string_view property, float value) {
  Store(floats_, property, value);
  ++version_;
}

std::optional<float> Material::GetFloat(std::string_view property) const {
  const auto found = floats_.find(property);
  return found == floats_.end() ? std::nullopt : std::optional<float>(found->second);
}

}  // namespace platform
