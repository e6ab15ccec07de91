#include "match/JugadaPrefabAnimations.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UISprite.h"

float JugadaPrefabAnimations::AlphaEn(double seconds) {
  const double r = std::fmod(seconds * kFrecuencia, 2.0);
  return static_cast<float>(1.0 - std::abs((r < 0.0 ? r + 2.0 : r) - 1.0));
}

void JugadaPrefabAnimations::OnUpdate() {
  // A routine a frame while the flag holds, each setting the alpha of its own moment; the first
  // to finish clears the flag, the rest only restore the opacity.
  if (bGolAnimation) StartRoutine(GolAnim());
}

platform::Routine JugadaPrefabAnimations::GolAnim() {
  auto* sprite = GetGameObject().GetComponent<platform::UISprite>();
  if (sprite) sprite->Alpha(AlphaEn(platform::Time::Elapsed()));
  co_await platform::WaitForSeconds{kDuracion};
  if (sprite) sprite->Alpha(1.0f);
  bGolAnimation = false;
}

void JugadaPrefabAnimations::Describe(platform::ComponentType<JugadaPrefabAnimations>& type) {
  type.Field("bGolAnimation", &JugadaPrefabAnimations::bGolAnimation);
}
