#pragma once
// Materials as the game's drawings read them: named colour, texture, texture-placement and float
// properties. One lit shader draws them all, and it reads the union of what the game sets:
//   "_Color"       the colour (white when unset), times the mesh's own colours;
//   "_MainTex"     a picture over that colour, placed by its offset and scale (a scrolling banner);
//   "_ShirtTex"    a kit pattern: where it is opaque, "_ShirtColor" shows over "_NumColor", the
//                  shirt's own colour ("_NameColor" is the shorts'; the figures paint their
//                  pieces in "_ShirtColor", "_ShortsColor", "_SocksColor" and "_NumberColor");
//   "_DecalTex"    a decal over everything (the name on a shirt's back), its colour pulled towards
//                  "_DecalColor" by that colour's alpha.
// A colour or texture property outside that list is kept but drawn by nothing, so setting one is
// logged once: it is a misspelt name.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace platform {

// Where a texture lies on the mesh's texture coordinates: uv * scale + offset.
struct TexturePlacement {
  Vector2 offset;
  Vector2 scale = Vector2(1.0f, 1.0f);
};

class Material {
 public:
  explicit Material(std::string name) : name_(std::move(name)) {}

  static bool IsDrawnColor(std::string_view property);
  static bool IsDrawnTexture(std::string_view property);

  const std::string& Name() const { return name_; }

  void SetColor(std::string_view property, const Color& color);
  // nullopt while the property was never set.
  std::optional<Color> GetColor(std::string_view property) const;
  // nullptr clears the property.
  void SetTexture(std::string_view property, std::shared_ptr<const Texture> texture);
  // nullptr while unset or cleared.
  std::shared_ptr<const Texture> GetTexture(std::string_view property) const;
  void SetTextureOffset(std::string_view property, const Vector2& offset);
  void SetTextureScale(std::string_view property, const Vector2& scale);
  // No offset and a scale of one while never set.
  TexturePlacement GetTexturePlacement(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  std::optional<float> GetFloat(std::string_view property) const;

  // Counts the changes, so a drawing redraws only when a property changed.
  std::uint64_t Version() const { return version_; }

 private:
  std::string name_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures_;
  std::map<std::string, TexturePlacement, std::less<>> placements_;
  std::map<std::string, float, std::less<>> floats_;
  std::uint64_t version_ = 0;
};

}  // namespace platform
