#pragma once
// The guided tutorial on the main interface anchor. So far only the bench step exists: the panel the
// match shows when an exhausted player first leaves the pitch.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class PartidoMNG;

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class TutorialGuiado : public platform::Component {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<TutorialGuiado>& type);

  static constexpr float kFundidoBanquillo = 0.2f;

  platform::Handle<PartidoMNG> oPartidoMNG;

  // The bench panel's close button: the panel fades out and the match clock runs again.
  void PasoBanquillo_OnClick();

 protected:
  // The match unless the scene handed one.
  void OnWake() override;

 private:
  platform::Routine FadeOutBanquillo();
};
