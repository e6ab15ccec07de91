#pragma once
// The device's local notifications: scheduled for a moment with a body, a title and an icon,
// withdrawn one by one or all at once, and cleared from the tray once shown. A phone build
// implements it with the system's alarm and notification services and installs it;
// LocalNotificationProvider.h records the same asks on this machine.

#include <cstdint>
#include <string_view>

#include "platform/core/Installed.h"
#include "platform/core/WallClock.h"

namespace platform {

// The provider's id of one scheduled notification; 0 is never given.
using NotificationId = std::int64_t;

class NotificationProvider : public Installed<NotificationProvider> {
 public:
  virtual ~NotificationProvider() = default;

  // `when` is a UTC moment, so the delivery does not move with the time zone.
  virtual NotificationId ScheduleLocalNotification(std::string_view text, std::string_view title,
                                                   std::string_view icon, TimePoint when) = 0;
  // An id that is unknown or already delivered does nothing.
  virtual void CancelLocalNotification(NotificationId id) = 0;
  // Withdraws every notification still to come.
  virtual void CancelAllLocalNotifications() = 0;
  // Removes the notifications already shown.
  virtual void ClearAllLocalNotifications() = 0;
};

}  // namespace platform
