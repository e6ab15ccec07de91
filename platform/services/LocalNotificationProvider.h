#pragma once
// Local notifications on this machine, which has no tray: what the game asks is kept in the file
// "Notificaciones.txt" of the data folder, rewritten atomically after every ask, so a person or a
// test reads what a phone would deliver. The file, one notification a line, soonest first:
//   brivantix-notifications 1 next <id>
//   <id><TAB><UTC moment, ISO><TAB><title><TAB><text><TAB><icon>
// Texts escape '\\', tab, newline and carriage return (\\ \t \n \r). A line that does not read is
// dropped; the next id only grows, also across runs.

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/NotificationProvider.h"
#include "platform/storage/DataFolder.h"

namespace platform {

class LocalNotificationProvider final : public NotificationProvider {
 public:
  static constexpr const char* kFileName = "Notificaciones.txt";

  struct Scheduled {
    NotificationId id = 0;
    TimePoint when{};
    std::string title, text, icon;
    bool operator==(const Scheduled&) const = default;
  };

  // Reads what an earlier run left scheduled.
  explicit LocalNotificationProvider(DataFolder& folder);

  NotificationId ScheduleLocalNotification(std::string_view text, std::string_view title,
                                           std::string_view icon, TimePoint when) override;
  void CancelLocalNotification(NotificationId id) override;
  void CancelAllLocalNotifications() override;
  // Drops those whose moment has passed by the engine's clock: they would have been shown.
  void ClearAllLocalNotifications() override;

  const std::vector<Scheduled>& Pending() const { return pending_; }

  // The file's text for these notifications, and back (dropping the lines that do not read).
  static std::string Format(const std::vector<Scheduled>& pending, NotificationId nextId);
  static std::vector<Scheduled> Parse(std::string_view content, NotificationId& nextId);

 private:
  void Save();

  DataFolder& folder_;
  std::vector<Scheduled> pending_;
  NotificationId nextId_ = 1;
};

}  // namespace platform
