#pragma once
// The local notifications planned when the game goes to the background or quits, on "Managers":
// energy full, the free reward box ready, the next match, and reminders one, two and three days
// later, each titled with the game's name, only while the player allows notifications. Each one
// goes to the device's notification provider at once; coming back to the foreground, and every
// new plan, first withdraws everything planned before, so no pause leaves a second set behind.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/WallClock.h"
#include "platform/services/NotificationProvider.h"

class Calendario;
class Data;

namespace platform {
class LocalNotificationProvider;
}  // namespace platform

namespace Quarnel::Notifications {

using NotificationProvider = platform::NotificationProvider;

// One planned notification. `When` is the UTC moment of delivery; `Id` is the provider's.
struct QuarnelNotificationData {
  QuarnelNotificationData() = default;
  QuarnelNotificationData(std::string text, std::string title, std::string icon, platform::TimePoint when)
      : Text(std::move(text)), Title(std::move(title)), Icon(std::move(icon)), When(when) {}

  std::string Text;
  std::string Title;
  std::string Icon;
  platform::TimePoint When{};
  platform::NotificationId Id = 0;
};

class NotificationMNG : public platform::Component {
 public:
  // The player's consent, written by the settings screen.
  static constexpr const char* kAllowedKey = "Notificaciones";
  static constexpr const char* kAllowedValue = "si";
  static constexpr const char* kTitleKey = "Notificacion_Titulo";
  static constexpr const char* kEnergyKey = "Notificacion_RecargaEnergia";
  static constexpr const char* kRewardKey = "Notificacion_Recompensa";
  static constexpr const char* kReminderKeys[3] = {
      "Notificacion_Recordatorio01", "Notificacion_Recordatorio02", "Notificacion_Recordatorio03"};
  static constexpr int kNextMatchMinutes = 60;
  static constexpr int kReminderMinutes[3] = {1440, 2880, 4320};

  std::vector<QuarnelNotificationData> m_notifications;
  bool allNotifsAt5Seconds = false;  // a scene setting nothing reads
  platform::Handle<Data> oInfoData;
  platform::Handle<Calendario> oCalendario;

  NotificationMNG();
  ~NotificationMNG() override;

  static NotificationMNG* Instance();

  virtual void Init();
  // Withdraws what was planned, then plans anew.
  virtual void ScheduleNotifications();
  // Withdraws every planned notification and empties the list.
  virtual void ClearNotifications();

  // Plans one: appends it and hands it to the provider, keeping the provider's id.
  void ScheduleNotification(std::string text, std::string title, std::string icon, platform::TimePoint when);
  // "Home vs Away\nNext match - <stage>" for the current fixture, with the teams the slots show.
  std::string GetProximoPartido() const;
  // A next fixture to play: the cursor on an unplayed one and the campaign not over.
  bool HasNextMatch() const;
  void IOSPermission() {}

  // The installed provider (a phone's), else this machine's, which records in the data folder.
  NotificationProvider& Provider();

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnPause(bool paused) override;
  void OnQuit() override;

 private:
  void SetNotifications();
  void PlanAfter(std::string text, platform::TimePoint now, std::chrono::seconds delay);
  std::string ShownName(const std::string& idEquipo) const;

  std::unique_ptr<platform::LocalNotificationProvider> local_;
};

}  // namespace Quarnel::Notifications
