/*
 * Fills a component registry in two separate steps: one binds the widget and tween types to the
 * names that prefabs use, the other installs lookups that tell whether a named atlas, sprite or
 * text key exists. The lookups run later, when the registry calls them, and ask the atlases and
 * texts as they are at that moment.
 */
#include "platform/ui/InterfaceComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/storage/Localization.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/TweenKinds.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIHitBox.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIParticles.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace platform {

// The strings are what prefabs refer to, so changing one breaks the prefabs that name it, and a
// new component needs its own line here.
void RegisterInterfaceComponents(ComponentRegistry& registry) {
  registry.Add<UIRoot>("UIRoot");
  registry.Add<UICamera>("UICamera");
  registry.Add<UIPanel>("UIPanel");
  registry.Add<UISprite>("UISprite");
  registry.Add<UILabel>("UILabel");
  registry.Add<UITexture>("UITexture");
  registry.Add<UIButton>("UIButton");
  registry.Add<UIHitBox>("UIHitBox");
  registry.Add<UIGrid>("UIGrid");
  registry.Add<UIScrollView>("UIScrollView");
  registry.Add<UIProgressBar>("UIProgressBar");
  registry.Add<UISlider>("UISlider");
  registry.Add<UIInput>("UIInput");
  registry.Add<UIParticles>("UIParticles");
  registry.Add<TweenPosition>("TweenPosition");
  registry.Add<TweenScale>("TweenScale");
  registry.Add<TweenRotation>("TweenRotation");
  registry.Add<TweenAlpha>("TweenAlpha");
  registry.Add<TweenColor>("TweenColor");
  registry.Add<TweenFill>("TweenFill");
  registry.Add<TweenVolume>("TweenVolume");
}

void AddInterfaceAssetChecks(ComponentRegistry& registry, SpriteAtlases& atlases, const Localization& texts) {
  // The second argument is left unnamed because an atlas is looked up by its own name alone.
  registry.AssetCheck(AssetKind::Atlas, [&atlases](std::string_view name, std::string_view) {
    return atlases.Get(name) != nullptr;
  });
  // A sprite in a missing atlas is the atlas's fault, told once there.
  registry.AssetCheck(AssetKind::Sprite, [&atlases](std::string_view name, std::string_view atlasName) {
    // Without an atlas name there is nowhere to look, so the check fails.
    if (atlasName.empty()) return false;
    const SpriteAtlas* atlas = atlases.Get(atlasName);
    return !atlas || atlas->Has(name);
  });
  registry.AssetCheck(AssetKind::TextKey,
                      [&texts](std::string_view key, std::string_view) { return texts.Has(key); });
}

}  // namespace platform
