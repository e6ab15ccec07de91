#pragma once
// The blink of a goal row of the match feed: for about a second after the row appears its
// background flashes, a triangle wave of the alpha, then it stays fully opaque.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class JugadaPrefabAnimations : public platform::Component {
 public:
  static void Describe(platform::ComponentType<JugadaPrefabAnimations>& type);

  static constexpr float kDuracion = 1.0f;
  static constexpr double kFrecuencia = 13.0;

  bool bGolAnimation = false;

  // The flash at a moment: 1 - |r - 1| with r the time x 13 brought into 0..2.
  static float AlphaEn(double seconds);

 protected:
  void OnUpdate() override;

 private:
  // One blink: the alpha of the moment, then after a second full opacity and the flag cleared.
  platform::Routine GolAnim();
};
