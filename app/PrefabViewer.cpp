#include "app/PrefabViewer.h"

#include "platform/render/Camera.h"
#include "platform/storage/Resources.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

namespace brivantix {

namespace {

// A grey without hue, darker than any screen's panels, so the prefab's own edges show.
constexpr platform::Color kBackdrop(0.11f, 0.11f, 0.11f);

// On a root of its own under a lower camera, so it draws below whatever depths the prefab uses.
void BuildBackdrop() {
  platform::GameObject& anchor = platform::UIRoot::Create("Backdrop", -1);
  auto& backdrop = anchor.CreateChild("Fondo").AddComponent<platform::UISprite>();
  backdrop.AtlasName("Common");
  backdrop.SpriteName("Blanco");
  backdrop.Size(platform::UIRoot::kCanvasWidth, platform::UIRoot::kCanvasHeight);
  backdrop.Tint(kBackdrop);
}

}  // namespace

PrefabViewer::PrefabViewer(platform::SceneRegistry& registry, std::string prefab)
    : prefab_(std::move(prefab)) {
  registry.Register(kScene, [prefab = prefab_, missing = missing_](platform::Scene&) {
    platform::GameObject* shown = platform::Resources::Current().Instantiate(prefab);
    *missing = shown == nullptr;
    // A 3D prefab brings its own camera and sky; anything else is a screen, shown where screens sit.
    if (!shown || shown->GetComponentInChildren<platform::Camera>(true)) return;
    BuildBackdrop();
    shown->SetParent(&platform::UIRoot::Create("UI Root"), false);
  });
}

}  // namespace brivantix
