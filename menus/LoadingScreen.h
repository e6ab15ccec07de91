#pragma once
// The global loading overlay, driven through static operations so that any screen or service can
// cover the interface while it waits. A show with a timeout hides the overlay by itself when the
// answer never comes. Any later show or hide cancels that pending hide, so a stale timer never
// takes away an overlay that a newer operation put up.

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/UILabel.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class LoadingScreen : public platform::Component {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<LoadingScreen>& type);

  static constexpr const char* kDefaultKey = "Cargando";

  platform::Handle<platform::GameObject> panel;      // "Panel_Loading"
  platform::Handle<platform::UILabel> loadingLabel;  // "Panel_Loading/Base/Label_Loading"

  // timeout in seconds; 0 waits for HideLS.
  static void ShowLS(float timeout);
  static void ShowCustomLS(std::string_view messageKey, float timeout);
  static void HideLS();
  static bool LoadingActive();

  static LoadingScreen* Instance();

 protected:
  void OnWake() override;

 private:
  void Show(std::string_view messageKey, float timeout);
  void Hide();
  platform::Routine HideAfter(float seconds);
};
