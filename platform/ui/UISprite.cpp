/*
 * Finds the recipe for a sprite widget by atlas and sprite name, sizes the widget from it, and
 * declares the fields a prefab may set. Nothing found is kept here, so a changed name takes effect
 * at the next lookup.
 */
#include "platform/ui/UISprite.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/SpriteAtlas.h"

namespace platform {

// Tests any name against this widget's atlas, whatever sprite is set; with no atlases installed,
// or no such atlas, the answer is false.
bool UISprite::HasSprite(std::string_view name) const {
  if (!SpriteAtlases::IsInstalled()) return false;
  const SpriteAtlas* atlas = SpriteAtlases::Current().Get(atlas_);
  return atlas && atlas->Has(name);
}

const SpriteRecipe* UISprite::Recipe() const {
  // A sprite whose name is not set yet draws nothing, which is no fault.
  if (sprite_.empty() || !SpriteAtlases::IsInstalled()) return nullptr;
  return SpriteAtlases::Current().Find(atlas_, sprite_);
}

void UISprite::MakePixelPerfect() {
  // Without a recipe the widget keeps the size it had.
  if (const SpriteRecipe* recipe = Recipe()) {
    Size(static_cast<float>(recipe->width), static_cast<float>(recipe->height));
  }
}

void UISprite::Describe(ComponentType<UISprite>& type) {
  // The fill amount goes through its setter, so prefab values are clamped to 0 to 1 as they are in
  // code, while the other fields are bound directly.
  type.Inherit<UIWidget>()
      .Field("atlas", &UISprite::atlas_)
      .Asset(AssetKind::Atlas)
      .Field("sprite", &UISprite::sprite_)
      .Asset(AssetKind::Sprite, "atlas")
      .Enum("spriteType", &UISprite::type_,
            {{"Simple", Type::Simple},
             {"Sliced", Type::Sliced},
             {"Tiled", Type::Tiled},
             {"Filled", Type::Filled}})
      .Enum("fillDirection", &UISprite::fillDirection_,
            {{"Horizontal", FillDirection::Horizontal},
             {"Vertical", FillDirection::Vertical},
             {"Radial90", FillDirection::Radial90},
             {"Radial180", FillDirection::Radial180},
             {"Radial360", FillDirection::Radial360}})
      .Property<float>(
          "fillAmount", [](const UISprite& sprite) { return sprite.FillAmount(); },
          [](UISprite& sprite, float amount) { sprite.FillAmount(amount); })
      .Field("invertFill", &UISprite::invertFill_)
      .Enum("flip", &UISprite::flip_,
            {{"Nothing", Flip::Nothing},
             {"Horizontally", Flip::Horizontally},
             {"Vertically", Flip::Vertically},
             {"Both", Flip::Both}});
}

}  // namespace platform
