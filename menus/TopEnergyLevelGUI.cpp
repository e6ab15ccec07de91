#include "menus/TopEnergyLevelGUI.h"

#include "foundation/PlayerMNG.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

void TopEnergyLevelGUI::AnimateEnergiaWidget() {
  PlayerMNG* player = PlayerMNG::Instance();
  if (!player || !Sprite_Energia || !IsActiveAndEnabled()) return;
  StopRoutine(glide_);
  const float to = static_cast<float>(player->getEnergy()) / static_cast<float>(player->getMaxEnergy());
  glide_ = StartRoutine(Glide(Sprite_Energia->FillAmount(), to));
}

platform::Routine TopEnergyLevelGUI::Glide(float from, float to) {
  float elapsed = 0.0f;
  while (elapsed < kGlideSeconds) {
    if (Sprite_Energia) Sprite_Energia->FillAmount(from + (to - from) * (elapsed / kGlideSeconds));
    co_await platform::NextFrame{};
    elapsed += platform::Time::Delta();
  }
  if (Sprite_Energia) Sprite_Energia->FillAmount(to);
}

void TopEnergyLevelGUI::Describe(platform::ComponentType<TopEnergyLevelGUI>& type) {
  type
      .Field("Sprite_Energia", &TopEnergyLevelGUI::Sprite_Energia);
}
