#pragma once
// On the managers object: the device's back key opens the quit dialog while the career menu is in
// front (no 3D play or casino game running, no loading overlay), and the dialog's buttons save the
// reward boxes and quit, or close it. Also composes a one-line text of the next match.

#include <string>

#include "foundation/Data.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "season/Calendario.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class NotificacionesPushLocales : public platform::Component {
 public:
  // Where the menu scene keeps the dialog and its buttons, below the pop-up anchor.
  static constexpr const char* kPanelPath = "PopUps/PanelSalir";
  static constexpr const char* kYesPath = "Container/Button_Si";
  static constexpr const char* kNoPath = "Container/Button_No";
  // While an object of this name exists a 3D play or a casino game has the screen.
  static constexpr const char* kGameRoot = "3DGame";

  platform::Handle<platform::GameObject> PanelSalir;
  platform::Handle<Data> oInfoData;
  platform::Handle<Calendario> oCalendario;
  int _testNotificationId = 0, _recompensaNotificationId = 0, _recordatoriaNotificationId = 0,
      _recordatoria24NotificationId = 0, _recordatoria48NotificationId = 0, _recordatoria72NotificationId = 0;

  void OnButtonQuitYes();
  void OnButtonQuitNo();
  std::string GetProximoPartido() const;
  void PrimeraNotificacion() {}

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  std::string ShownName(const std::string& idEquipo) const;
};
