#include "platform/ui/UISprite.h"

#include "platform/ui/SpriteAtlas.h"

namespace platform {

bool UISprite::HasSprite(std::string_view name) const {
  if (!SpriteAtlases::IsInstalled()) return false;
  const SpriteAtlas* atlas = SpriteAtlases::Current().Get(atlas_);
  return atlas && atlas->Has(name);
}

const SpriteRecipe* UISprite::Recipe() const {
  return SpriteAtlases::IsInstalled() ? SpriteAtlases::Current().Find(atlas_, sprite_) : nullptr;
}

void UISprite::MakePixelPerfect() {
  if (const SpriteRecipe* recipe = Recipe()) {
    Size(static_cast<float>(recipe->width), static_cast<float>(recipe->height));
  }
}

}  // namespace platform
