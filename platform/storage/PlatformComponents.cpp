/*
 * Fills a component registry with the platform's component types and connects its asset and colour
 * look-ups to the objects that own those assets.
 */
#include "platform/storage/PlatformComponents.h"

#include <string_view>

#include "platform/anim/AnimationComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderComponents.h"
#include "platform/storage/Resources.h"
#include "platform/ui/InterfaceComponents.h"
#include "platform/ui/StyleKit.h"
#include "platform/ui/UISystem.h"

namespace platform {

void RegisterPlatformComponents(ComponentRegistry& registry, UISystem& ui, const Localization& texts,
                                const AudioClips& clips, const Resources& resources,
                                const PhysicsWorld& physics) {
  RegisterInterfaceComponents(registry);
  RegisterAudioComponents(registry);
  RegisterPhysicsComponents(registry, physics.Settings());
  RegisterAnimationComponents(registry);
  RegisterRenderComponents(registry);
  AddInterfaceAssetChecks(registry, ui.Atlases(), texts);
  const StyleKit& style = ui.Style();
  // The lambda is called when a name needs resolving, so it answers from the palette as it is
  // then.
  registry.ColorNames([&style](std::string_view name) { return style.FindColor(name); });
  AddAudioAssetChecks(registry, clips);
  // A prefab name counts as known if the resources have either a template or a prefab under it;
  // the second argument plays no part.
  registry.AssetCheck(AssetKind::Prefab, [&resources](std::string_view name, std::string_view) {
    return resources.HasTemplate(name) || resources.HasPrefab(name);
  });
}

}  // namespace platform
