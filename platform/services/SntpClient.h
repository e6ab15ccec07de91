#pragma once
// Asking a network time server for the time (SNTP, RFC 4330) without holding up the game: the
// query runs on its own thread and its answer comes back through the engine's main-thread queue.
// A server is "host", "host:port" or "[IPv6]:port" (port 123 unless given); a name is looked up by
// the system and its IPv4 addresses are tried before its IPv6 ones.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

#include "platform/core/MainThreadQueue.h"
#include "platform/core/Object.h"
#include "platform/services/SntpPacket.h"

namespace platform {

inline constexpr std::uint16_t kSntpPort = 123;
inline constexpr std::chrono::milliseconds kSntpTimeout{3000};

struct SntpServerAddress {
  std::string host;
  std::uint16_t port = kSntpPort;
  friend bool operator==(const SntpServerAddress&, const SntpServerAddress&) = default;
};

// nullopt for an empty text, an empty host or a port that is not 1-65535.
std::optional<SntpServerAddress> ParseSntpServer(std::string_view text);

// One query on the calling thread: the name lookup and then the reply may each take up to
// `timeout`. `stop` ends either wait at once with SntpFailure::Stopped.
SntpReply QuerySntpServer(std::string_view server, std::chrono::milliseconds timeout, std::stop_token stop);

// One query on a worker thread. `done` runs on the main thread, at the start of the frame after
// the answer came, unless `owner` is destroyed first. Destroying the query stops the worker and
// waits for it, which is quick: the waits watch the stop request, and a name lookup still in the
// system's hands is left to finish on its own thread.
class SntpQuery {
 public:
  using Done = std::function<void(const SntpReply&)>;

  SntpQuery(std::shared_ptr<MainThreadQueue> queue, Handle<Object> owner, std::string server,
            std::chrono::milliseconds timeout, Done done);

 private:
  std::jthread worker_;
};

}  // namespace platform
