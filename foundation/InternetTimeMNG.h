#pragma once
// The network time on the managers object: a time the player cannot move by changing the device's
// clock, used to tell Sundays apart. A routine asks the time server every 11 s, and 1 s after a
// failed query; the query itself runs on a worker thread and answers through the main-thread
// queue, so no frame ever waits for the network.
//
// `ntpServer` is a setting: its default, replaced by the BRIVANTIX_NTP_SERVER variable when that is
// set and not empty ("none": no server), and by an installed TimeServerSetting above both (the
// test world installs an empty one). An empty server is simply not asked.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/StaticInstance.h"
#include "platform/services/SntpClient.h"

class InternetTimeMNG : public platform::Component {
 public:
  using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

  static constexpr const char* kDefaultServer = "pool.ntp.org";
  static constexpr const char* kServerVariable = "BRIVANTIX_NTP_SERVER";
  static constexpr float kWaitAfterSuccess = 10.0f;  // then kWaitBeforeNextQuery more
  static constexpr float kWaitBeforeNextQuery = 1.0f;
  static constexpr float kWaitAfterFailure = 1.0f;

  static InternetTimeMNG* Instance() { return platform::StaticInstance<InternetTimeMNG>::Get(); }

  std::string ntpServer = kDefaultServer;
  bool Debug_ForceDayOWeek = false;
  std::chrono::weekday Debug_Day = std::chrono::Monday;
  // How long a query waits for the name lookup, and then for the reply.
  std::chrono::milliseconds queryTimeout = platform::kSntpTimeout;

  // From the first good answer until a query fails; a query in flight leaves it as it was.
  bool connected() const { return connected_; }
  // The local time of the last good answer; not advanced between queries.
  LocalTime CurrentTime() const { return currentTime_; }
  void CurrentTime(LocalTime time) { currentTime_ = time; }

  // A forced Sunday; otherwise whether the network says it is Sunday (false while not connected).
  bool IsSunday() const;

  // Asks `ntpServer` once, off the main thread. The operation completes on the main thread,
  // succeeded when the answer was good (CurrentTime and connected then hold it); while a query is
  // in flight this returns that query's operation.
  platform::AsyncOp GetNetworkTime();
  bool QueryInFlight() const { return query_ != nullptr; }
  // Why the last query failed; SntpFailure::None after a good one.
  platform::SntpFailure LastFailure() const { return lastFailure_; }

  static std::uint32_t SwapEndianness(std::uint32_t value);

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  platform::Routine QueryLoop();
  void Answered(const platform::SntpReply& reply);

  bool connected_ = false;
  LocalTime currentTime_{};
  platform::SntpFailure lastFailure_ = platform::SntpFailure::None;
  platform::AsyncOp pending_;
  std::unique_ptr<platform::SntpQuery> query_;
};
