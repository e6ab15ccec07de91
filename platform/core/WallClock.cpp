/*
 * Reads the system clock cut to whole milliseconds and asks the C library for the zone offset at a
 * given moment, answering zero when that conversion fails.
 */
#include "platform/core/WallClock.h"

#include <ctime>

namespace platform {

TimePoint SystemWallClock::UtcNow() const {
  return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

std::chrono::minutes SystemWallClock::UtcOffset(TimePoint at) const {
  std::time_t seconds = std::chrono::system_clock::to_time_t(at);
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return {};
  return std::chrono::duration_cast<std::chrono::minutes>(std::chrono::seconds(local.tm_gmtoff));
}

}  // namespace platform
