#pragma once
// The network time on the managers object, used to tell Sundays apart. The query to the time
// server is not built yet, so the time is known only once something sets it; until then no day
// is a Sunday unless the debug override forces it.

#include <chrono>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/StaticInstance.h"

class InternetTimeMNG : public platform::Component {
 public:
  using LocalTime = std::chrono::local_time<std::chrono::seconds>;

  static InternetTimeMNG* Instance() { return platform::StaticInstance<InternetTimeMNG>::Get(); }

  bool Debug_ForceDayOWeek = false;
  std::chrono::weekday Debug_Day = std::chrono::Monday;

  bool connected() const { return currentTime_.has_value(); }
  // The time of the last good query, in local time.
  LocalTime CurrentTime() const { return currentTime_.value_or(LocalTime{}); }
  void CurrentTime(LocalTime time) { currentTime_ = time; }

  bool IsSunday() const {
    if (Debug_ForceDayOWeek && Debug_Day == std::chrono::Sunday) return true;
    if (!currentTime_) return false;
    return std::chrono::weekday(std::chrono::floor<std::chrono::days>(*currentTime_)) == std::chrono::Sunday;
  }

 protected:
  void OnWake() override { platform::StaticInstance<InternetTimeMNG>::Publish(*this); }

 private:
  std::optional<LocalTime> currentTime_;
};
