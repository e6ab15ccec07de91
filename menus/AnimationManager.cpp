#include "menus/AnimationManager.h"

#include "career/SuperManager.h"
#include "platform/core/Transform.h"
#include "platform/ui/TweenKinds.h"

namespace {

using SpriteHandle = platform::Handle<platform::UISprite>;

void Show(const SpriteHandle& sprite, bool shown) {
  if (sprite) sprite->GetGameObject().SetActive(shown);
}

void Show(const platform::Handle<platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void AnimationManager::OnWake() { superManager_ = GetGameObject().GetComponent<SuperManager>(); }

void AnimationManager::UpdateWidgets() {
  // During a match the tab bar is hidden and the highlights and badges keep their last state.
  const bool menuShown = PanelMenu && PanelMenu->ActiveInHierarchy();
  if (menuShown) {
    for (const SpriteHandle* sprite :
         {&spriteLata1, &spriteLata2, &spriteLata3, &spriteBotas, &spriteEspi, &spriteGym}) {
      if (*sprite) (*sprite)->GetTransform().LocalScale(platform::Vector3::One());
    }
    for (const SpriteHandle* sprite :
         {&spriteLata1_highlight, &spriteLata2_highlight, &spriteLata3_highlight}) {
      if (*sprite) (*sprite)->Alpha(0.0f);
    }
    Show(MenuEntreNotification, false);
    Show(MenuRelNotification, false);
  }

  for (const SpriteHandle* sprite : {&spriteLata1, &spriteLata2, &spriteLata3, &spriteBotas, &spriteEspi,
                                     &spriteGym, &spriteLata1Inv, &spriteLata2Inv, &spriteLata3Inv}) {
    if (!*sprite) continue;
    if (auto* pulse = (*sprite)->GetGameObject().GetComponent<platform::TweenScale>())
      pulse->Enabled((*sprite)->SpriteName() == kShopCueSprite);
  }

  if (!menuShown) return;
  // The skills about to decay get their highlights once the personal trainer exists: a hired one
  // brings the warning a matchday earlier.
  if (SuperManager* career = superManager_.Get()) {
    const bool entrenador = career->Entrenador < kRelacionBaja;
    const bool equipo = career->Equipo < kRelacionBaja;
    const bool fans = career->Fans < kRelacionBaja;
    Show(spriteEntrenador_highlight, entrenador);
    Show(spriteEquipo_highlight, equipo);
    Show(spriteFans_highlight, fans);
    Show(MenuRelNotification, entrenador || equipo || fans);
  }
}
