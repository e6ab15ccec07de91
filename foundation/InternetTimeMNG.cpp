/*
 * Keeps a network time by running one SNTP query after another. OnStart launches QueryLoop, which
 * calls GetNetworkTime and awaits its operation; Answered stores the outcome and completes that
 * operation, and the loop then picks its next wait. query_ and pending_ are set together when a
 * query begins and cleared together in Answered.
 */
#include "foundation/InternetTimeMNG.h"

#include <cstdlib>
#include <string_view>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/core/ClockText.h"
#include "platform/core/Engine.h"
#include "platform/services/TimeServerSetting.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

bool InternetTimeMNG::IsSunday() const {
  // Forcing takes effect only when Debug_Day is Sunday; with another day the network's answer
  // still decides.
  if (Debug_ForceDayOWeek && Debug_Day == std::chrono::Sunday) return true;
  if (!connected_) return false;
  // Flooring drops the time of day, so Saturday 23:59 still counts as Saturday.
  return std::chrono::weekday(std::chrono::floor<std::chrono::days>(currentTime_)) == std::chrono::Sunday;
}

platform::AsyncOp InternetTimeMNG::GetNetworkTime() {
  if (query_) return pending_;
  pending_ = std::make_shared<platform::AsyncOperation>();
  query_ = std::make_unique<platform::SntpQuery>(
      GetEngine().MainThread(), platform::Handle<platform::Object>(this), ntpServer, queryTimeout,
      [this](const platform::SntpReply& reply) { Answered(reply); });
  return pending_;
}

std::uint32_t InternetTimeMNG::SwapEndianness(std::uint32_t value) {
  // Reverses the four bytes: 0x11223344 becomes 0x44332211.
  return (value & 0x000000FFu) << 24 | (value & 0x0000FF00u) << 8 | (value & 0x00FF0000u) >> 8 |
         (value & 0xFF000000u) >> 24;
}

void InternetTimeMNG::OnWake() {
  platform::StaticInstance<InternetTimeMNG>::Publish(*this);
  if (const char* server = std::getenv(kServerVariable); server && *server) {
    ntpServer = std::string_view(server) == "none" ? "" : server;
  }
  if (platform::TimeServerSetting::IsInstalled()) ntpServer = platform::TimeServerSetting::Current().server;
}

void InternetTimeMNG::OnStart() { StartRoutine(QueryLoop()); }

platform::Routine InternetTimeMNG::QueryLoop() {
  using platform::WaitForRealSeconds;
  for (;;) {
    // Looks again every second, so a server set later is picked up without restarting the routine.
    if (ntpServer.empty()) {
      co_await WaitForRealSeconds{kWaitAfterFailure};
      continue;
    }
    // The local copy keeps the operation readable after Answered has moved pending_ away.
    const platform::AsyncOp query = GetNetworkTime();
    co_await query;
    if (query->Succeeded()) {
      co_await WaitForRealSeconds{kWaitAfterSuccess};
      co_await WaitForRealSeconds{kWaitBeforeNextQuery};
    } else {
      co_await WaitForRealSeconds{kWaitAfterFailure};
    }
  }
}

void InternetTimeMNG::Answered(const platform::SntpReply& reply) {
  // The worker has posted its last word; joining it is immediate.
  query_.reset();
  const platform::AsyncOp done = std::move(pending_);
  lastFailure_ = reply.failure;
  if (reply.time) {
    // The UTC offset is asked for the instant the server reported, not for the device's current
    // time.
    const platform::TimePoint local = *reply.time + GetEngine().Clock().UtcOffset(*reply.time);
    currentTime_ = LocalTime{local.time_since_epoch()};
    connected_ = true;
    Debugger::Log(DebugTags::TMP,
                  "CURRENT TIME: " + platform::clocktext::FormatPattern(local, "yyyy-MM-dd HH:mm:ss.fff"));
  } else {
    // currentTime_ keeps the last good answer, so check connected() before relying on it.
    connected_ = false;
    Debugger::LogWarning(DebugTags::TMP,
                         "no network time: " + std::string(platform::SntpFailureText(reply.failure)));
  }
  // Completed last, so whoever awaits it finds the new state stored and can start another query.
  done->Complete(reply.time.has_value());
}
