/*
 * Keeps a material's properties in one map per kind, looked up by name. The setters go through
 * Store, which overwrites or inserts and tells whether the name was new; for colours and textures
 * that answer limits the warning about undrawn names to the first set. Each setter then advances
 * the version, which is how a drawing learns of the change.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <array>

#include "platform/core/Log.h"

namespace platform {

namespace {

// The figures paint their pieces in "_ShirtColor" and the last three.
constexpr std::array<std::string_view, 8> kDrawnColors = {"_Color",      "_NumColor",   "_ShirtColor",
                                                          "_NameColor",  "_DecalColor", "_ShortsColor",
                                                          "_SocksColor", "_NumberColor"};
constexpr std::array<std::string_view, 3> kDrawnTextures = {"_MainTex", "_ShirtTex", "_DecalTex"};

// True when the property is new to the map.
template <class Map, class Value>
bool Store(Map& map, std::string_view property, Value value) {
  // The maps compare with std::less<>, so this lookup takes the view as it is, and a string is
  // built only for a new name.
  if (auto found = map.find(property); found != map.end()) {
    found->second = std::move(value);
    return false;
  }
  map.emplace(std::string(property), std::move(value));
  return true;
}

// When the property is first set: a misspelt one is often set every frame.
void ReportUndrawn(std::string_view material, std::string_view property) {
  LogWarning("material " + std::string(material) + ": no drawing reads the property " +
             std::string(property));
}

}  // namespace

bool Material::IsDrawnColor(std::string_view property) {
  return std::find(kDrawnColors.begin(), kDrawnColors.end(), property) != kDrawnColors.end();
}

bool Material::IsDrawnTexture(std::string_view property) {
  return std::find(kDrawnTextures.begin(), kDrawnTextures.end(), property) != kDrawnTextures.end();
}

void Material::SetColor(std::string_view property, const Color& color) {
  // Store must come first in the condition: it does the storing, and the name is checked only when
  // it was new.
  if (Store(colors_, property, color) && !IsDrawnColor(property)) ReportUndrawn(name_, property);
  // Advances even when the same colour is set again, as the values are not compared.
  ++version_;
}

std::optional<Color> Material::GetColor(std::string_view property) const {
  const auto found = colors_.find(property);
  return found == colors_.end() ? std::nullopt : std::optional<Color>(found->second);
}

void Material::SetTexture(std::string_view property, std::shared_ptr<const Texture> texture) {
  // A null texture is stored like any other, so the name stays in the map and setting it again
  // later does not count as new.
  if (Store(textures_, property, std::move(texture)) && !IsDrawnTexture(property)) {
    ReportUndrawn(name_, property);
  }
  ++version_;
}

std::shared_ptr<const Texture> Material::GetTexture(std::string_view property) const {
  const auto found = textures_.find(property);
  return found == textures_.end() ? nullptr : found->second;
}

void Material::SetTextureOffset(std::string_view property, const Vector2& offset) {
  // Starts from the placement already held so that the scale survives: an offset of (0.5, 0) on an
  // unset property is stored with the scale (1, 1).
  TexturePlacement placement = GetTexturePlacement(property);
  placement.offset = offset;
  Store(placements_, property, placement);
  ++version_;
}

void Material::SetTextureScale(std::string_view property, const Vector2& scale) {
  TexturePlacement placement = GetTexturePlacement(property);
  placement.scale = scale;
  Store(placements_, property, placement);
  ++version_;
}

TexturePlacement Material::GetTexturePlacement(std::string_view property) const {
  const auto found = placements_.find(property);
  return found == placements_.end() ? TexturePlacement{} : found->second;
}

void Material::SetFloat(std::string_view property, float value) {
  // Store's answer is ignored: floats and placements are kept under any name without a warning.
  Store(floats_, property, value);
  ++version_;
}

std::optional<float> Material::GetFloat(std::string_view property) const {
  const auto found = floats_.find(property);
  return found == floats_.end() ? std::nullopt : std::optional<float>(found->second);
}

}  // namespace platform
