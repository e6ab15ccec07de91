#pragma once
// The guided tutorial on the main interface anchor. So far two steps of the match exist: the bench
// panel shown when an exhausted player first leaves the pitch, and the effort slider of the second
// matchday, which goes on with the match once it is pushed to the top.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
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
  platform::Handle<platform::GameObject> PanelEsfuerzo;  // the match screen's effort tutorial

  // The bench panel's close button: the panel fades out and the match clock runs again.
  void PasoBanquillo_OnClick();
  // The effort tutorial's slider: its value becomes the match's effort; at the top the panel
  // closes and the match goes on.
  void PasoEsfuerzo_OnClick();

 protected:
  // The match unless the scene handed one.
  void OnWake() override;

 private:
  platform::Routine FadeOutBanquillo();
};
