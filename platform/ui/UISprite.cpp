#include "platform/ui/UISprite.h"

#include "platform/ui/SpriteAtlas.h"

namespace platform {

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
  if (const SpriteRecipe* recipe = Recipe()) {
    Size(static_cast<float>(recipe->width), static_cast<float>(recipe->height));
  }
}

}  // namespace platform
