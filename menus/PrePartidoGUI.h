#pragma once
// The pre-match pop-up the play button opens: it asks the pre-match events for the step of the
// moment and, once none is left, starts the match screen. The events and their panels come with
// the pre-match screen; until then a press goes straight on to the match.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
template <class>
class ComponentType;
class GameObject;
}  // namespace platform

class MenuGUI;
class PartidoGUI;

class PrePartidoGUI : public platform::Component {
 public:
  static void Describe(platform::ComponentType<PrePartidoGUI>& type);

  platform::Handle<platform::GameObject> PanelPartidos;  // the match screen's panel
  platform::Handle<platform::GameObject> Play;           // the tab bar's play button

  void OnPlayClick();

 protected:
  void OnWake() override;

 private:
  platform::Handle<MenuGUI> menu_;
};
