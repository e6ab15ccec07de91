#pragma once
// A widget drawn from a sprite of an atlas: the atlas holds, for each sprite name, a recipe the
// renderer draws without image files. Sprites can be tinted, flipped, nine-sliced, tiled or
// filled (progress bars, radial timers).

#include <string>
#include <string_view>

#include "platform/ui/UIWidget.h"

namespace platform {

template <class>
class ComponentType;

struct SpriteRecipe;

class UISprite : public UIWidget {
 public:
  // The fields a prefab may set.
  static void Describe(ComponentType<UISprite>& type);

  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  enum class Flip { Nothing, Horizontally, Vertically, Both };

  const std::string& AtlasName() const { return atlas_; }
  void AtlasName(std::string atlas) { atlas_ = std::move(atlas); }
  const std::string& SpriteName() const { return sprite_; }
  void SpriteName(std::string sprite) { sprite_ = std::move(sprite); }

  Type SpriteType() const { return type_; }
  void SpriteType(Type type) { type_ = type; }
  FillDirection Fill() const { return fillDirection_; }
  void Fill(FillDirection direction) { fillDirection_ = direction; }
  // 0 to 1; what part of a filled sprite shows.
  float FillAmount() const { return fillAmount_; }
  void FillAmount(float amount) { fillAmount_ = math::Clamp01(amount); }
  bool InvertFill() const { return invertFill_; }
  void InvertFill(bool invert) { invertFill_ = invert; }
  Flip Flipped() const { return flip_; }
  void Flipped(Flip flip) { flip_ = flip; }

  // Whether the sprite's atlas has a sprite of that name.
  bool HasSprite(std::string_view name) const;
  // The recipe to draw, or nullptr (drawn as nothing) when the atlas or the sprite is missing,
  // which logs one error per atlas and sprite name, or when no sprite name is set, which does not.
  const SpriteRecipe* Recipe() const;
  // Takes the recipe's size in pixels.
  void MakePixelPerfect();

 private:
  std::string atlas_;
  std::string sprite_;
  Type type_ = Type::Simple;
  FillDirection fillDirection_ = FillDirection::Horizontal;
  float fillAmount_ = 1.0f;
  bool invertFill_ = false;
  Flip flip_ = Flip::Nothing;
};

}  // namespace platform
