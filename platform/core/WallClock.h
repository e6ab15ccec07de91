#pragma once
// Calendar time for the game (energy regeneration, reward timers, offers). Injectable so tests can
// step it; the runtime's frame time is separate and never reads it.

#include <chrono>

namespace platform {

using TimePoint = std::chrono::sys_time<std::chrono::milliseconds>;

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual TimePoint UtcNow() const = 0;
  // Offset of local time from UTC at the given moment (it moves with daylight saving).
  virtual std::chrono::minutes UtcOffset(TimePoint at) const = 0;

  // Local time as a naive time point: the UTC clock shifted by the local offset.
  TimePoint LocalNow() const {
    TimePoint now = UtcNow();
    return now + UtcOffset(now);
  }
};

// The machine's clock and time zone.
class SystemWallClock final : public WallClock {
 public:
  TimePoint UtcNow() const override;
  std::chrono::minutes UtcOffset(TimePoint at) const override;
};

// A clock that moves only when told to.
class SteppedWallClock final : public WallClock {
 public:
  explicit SteppedWallClock(TimePoint start = TimePoint{}, std::chrono::minutes offset = {})
      : now_(start), offset_(offset) {}

  TimePoint UtcNow() const override { return now_; }
  std::chrono::minutes UtcOffset(TimePoint) const override { return offset_; }

  void Set(TimePoint now) { now_ = now; }
  void Advance(std::chrono::milliseconds by) { now_ += by; }
  void SetUtcOffset(std::chrono::minutes offset) { offset_ = offset; }

 private:
  TimePoint now_;
  std::chrono::minutes offset_;
};

}  // namespace platform
