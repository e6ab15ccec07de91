#pragma once
// Materials as the game's drawings read them: named colour, texture and float properties, the way
// a kit shader exposes its shirt colours and name decal. Textures are shared: whatever is drawn
// into one later (a name rendered onto a shirt) is seen through every material that holds it.
// Until the renderer draws into textures, a texture rendered from a label keeps that label's
// text, which is what the interface's drawings of it print.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace platform {

struct Texture {
  std::string name;
  std::string text;  // what was last rendered into it from a label; empty for a plain image
};

class Material {
 public:
  explicit Material(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }

  void SetColor(std::string_view property, const Color& color);
  // nullopt while the property was never set.
  std::optional<Color> GetColor(std::string_view property) const;
  // nullptr clears the property.
  void SetTexture(std::string_view property, std::shared_ptr<const Texture> texture);
  // nullptr while unset or cleared.
  std::shared_ptr<const Texture> GetTexture(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  std::optional<float> GetFloat(std::string_view property) const;

  // Counts the changes, so a drawing redraws only when a property changed.
  std::uint64_t Version() const { return version_; }

 private:
  std::string name_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures_;
  std::map<std::string, float, std::less<>> floats_;
  std::uint64_t version_ = 0;
};

}  // namespace platform
