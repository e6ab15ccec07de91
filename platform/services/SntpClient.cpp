/*
 * Turns a server text into a time through a name lookup and then one UDP request and reply, with
 * both waits bounded and open to a stop request. QuerySntpServer parses the text, resolves it and
 * runs Exchange on the addresses in turn, moving on only after a network failure. The lookup hands
 * its result over from a detached thread under a mutex, while the socket wait is woken by an
 * eventfd that the stop request writes to. SntpQuery runs all this on a worker and posts the reply
 * to the main-thread queue unless it was stopped.
 */
#include "platform/services/SntpClient.h"

#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <mutex>
#include <random>
#include <utility>
#include <vector>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct ResolvedAddress {
  sockaddr_storage storage{};
  socklen_t length = 0;
  int family = AF_UNSPEC;
};

// Closes its descriptor on leaving scope, so the early returns in Exchange release both the socket
// and the eventfd. A negative value from a failed call is held but not closed.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

SntpReply Fail(SntpFailure failure) { return {std::nullopt, failure}; }

// The whole text must be digits: "123x" stops before the end and "" is an error. 0 and 65536 read
// as numbers but fall outside the range.
std::optional<std::uint16_t> ParsePort(std::string_view text) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value == 0 || value > 65535)
    return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

// IPv4 first: a host whose first address is IPv6 must still work on an IPv4-only network.
std::vector<ResolvedAddress> LookUp(const SntpServerAddress& server, int flags) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Asking for datagram sockets keeps the resolver from listing the same address again for other
  // socket types.
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_flags = flags | AI_NUMERICSERV;
  addrinfo* list = nullptr;
  const std::string port = std::to_string(server.port);
  std::vector<ResolvedAddress> found;
  if (::getaddrinfo(server.host.c_str(), port.c_str(), &hints, &list) != 0) return found;
  for (const addrinfo* entry = list; entry; entry = entry->ai_next) {
    if (entry->ai_family != AF_INET && entry->ai_family != AF_INET6) continue;
    if (entry->ai_addrlen > sizeof(sockaddr_storage)) continue;
    ResolvedAddress address;
    // The entry is copied because freeaddrinfo releases the whole list before the caller uses the
    // addresses.
    std::copy_n(reinterpret_cast<const std::byte*>(entry->ai_addr), entry->ai_addrlen,
                reinterpret_cast<std::byte*>(&address.storage));
    address.length = entry->ai_addrlen;
    address.family = entry->ai_family;
    found.push_back(address);
  }
  ::freeaddrinfo(list);
  // Stable, so within each family the resolver's own order of preference is kept.
  std::stable_partition(found.begin(), found.end(),
                        [](const ResolvedAddress& a) { return a.family == AF_INET; });
  return found;
}

// The system's name lookup cannot be interrupted, so it runs on a thread of its own that owns its
// share of the result; a query that gives up on it simply stops waiting.
struct PendingLookup {
  std::mutex mutex;
  std::condition_variable_any ready;
  // Tells a lookup that ended with no address from one still running; like `found`, it is touched
  // only under the mutex.
  bool done = false;
  std::vector<ResolvedAddress> found;
};

std::vector<ResolvedAddress> Resolve(const SntpServerAddress& server, milliseconds timeout,
                                     const std::stop_token& stop) {
  // A literal address is read without any name query, so it needs no thread and no wait.
  if (auto numeric = LookUp(server, AI_NUMERICHOST); !numeric.empty()) return numeric;
  auto lookup = std::make_shared<PendingLookup>();
  // The thread captures the shared state and the server by value, since Resolve may return and its
  // caller's data be gone before the system answers.
  std::thread([lookup, server] {
    auto found = LookUp(server, 0);
    std::lock_guard lock(lookup->mutex);
    lookup->found = std::move(found);
    lookup->done = true;
    lookup->ready.notify_all();
  }).detach();
  std::unique_lock lock(lookup->mutex);
  // Ends on the result, the deadline or a stop. The return value is not needed, because `done` is
  // read again under the same lock.
  lookup->ready.wait_until(lock, stop, Clock::now() + timeout, [&] { return lookup->done; });
  return lookup->done ? std::move(lookup->found) : std::vector<ResolvedAddress>{};
}

// Our transmit time, which the server must echo; the low bits are random so that a reply cannot be
// forged without seeing the request.
NtpTimestamp RequestStamp() {
  NtpTimestamp stamp =
      ToNtpTimestamp(std::chrono::time_point_cast<milliseconds>(std::chrono::system_clock::now()));
  // Changes only the low 16 bits of the fraction, which shifts the stamp by less than 2^-16 s,
  // about 15 microseconds.
  stamp.fraction ^= std::random_device{}() & 0xFFFFu;
  return stamp;
}

// Waits until the socket has something, the stop is requested or the time is up.
enum class Wait { Readable, Stopped, TimedOut, Failed };

Wait WaitReadable(int socket, int wake, Clock::time_point deadline) {
  for (;;) {
    // Rounded up, so a remainder of 0.4 ms still polls for 1 ms instead of counting as time up. It
    // is worked out anew on each pass, so interrupted polls do not lengthen the wait.
    const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now());
    if (left <= milliseconds{0}) return Wait::TimedOut;
    std::array<pollfd, 2> fds{pollfd{socket, POLLIN, 0}, pollfd{wake, POLLIN, 0}};
    const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return Wait::Failed;
    // The wake descriptor is looked at first, so a stop wins over a reply that arrived with it.
    // Any event on the socket, an error included, counts as readable and leaves recv to report it.
    if (fds[1].revents) return Wait::Stopped;
    if (fds[0].revents) return Wait::Readable;
  }
}

SntpReply Exchange(const ResolvedAddress& address, milliseconds timeout, const std::stop_token& stop) {
  FileDescriptor socket(::socket(address.family, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  FileDescriptor wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (socket.Get() < 0 || wake.Get() < 0) return Fail(SntpFailure::Network);
  // Declared after `wake`, so it is unregistered before that descriptor is closed. If the stop was
  // requested earlier, the callback runs right here and the first poll returns at once.
  const std::stop_callback onStop(stop, [fd = wake.Get()] { (void)::eventfd_write(fd, 1); });
  // Connecting a datagram socket sends nothing; it limits what is received to this peer and lets a
  // refused port show up as an error on the socket.
  if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address.storage), address.length) != 0)
    return Fail(SntpFailure::Network);
  const NtpTimestamp sent = RequestStamp();
  const SntpPacket request = BuildSntpRequest(sent);
  if (::send(socket.Get(), request.data(), request.size(), MSG_NOSIGNAL) !=
      static_cast<ssize_t>(request.size()))
    return Fail(SntpFailure::Network);
  // Set once, outside the loop, so passes that yield no datagram all share the same time limit.
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    switch (WaitReadable(socket.Get(), wake.Get(), deadline)) {
      case Wait::Readable:
        break;
      case Wait::Stopped:
        return Fail(SntpFailure::Stopped);
      case Wait::TimedOut:
        return Fail(SntpFailure::Timeout);
      case Wait::Failed:
        return Fail(SntpFailure::Network);
    }
    // Room for the optional fields some servers append; only the first 48 bytes are read.
    std::array<std::uint8_t, 128> reply{};
    const ssize_t got = ::recv(socket.Get(), reply.data(), reply.size(), MSG_DONTWAIT);
    if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    // Refused: nothing listens there.
    if (got < 0) return Fail(SntpFailure::Network);
    return ParseSntpReply(std::span(reply.data(), static_cast<std::size_t>(got)), sent);
  }
}

}  // namespace

std::optional<SntpServerAddress> ParseSntpServer(std::string_view text) {
  SntpServerAddress address;
  std::string_view host = text;
  std::optional<std::string_view> port;
  if (text.starts_with('[')) {
    const auto close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // "[::1]:123" has its bracket at 4, giving the host "::1" and the rest ":123".
    host = text.substr(1, close - 1);
    const std::string_view rest = text.substr(close + 1);
    if (!rest.empty()) {
      if (!rest.starts_with(':')) return std::nullopt;
      port = rest.substr(1);
    }
  } else if (const auto colon = text.find(':'); colon != std::string_view::npos && text.rfind(':') == colon) {
    // Reached with exactly one colon. An unbracketed IPv6 text such as "::1" has several and stays
    // whole as the host, with the default port.
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
  }
  if (host.empty()) return std::nullopt;
  address.host = std::string(host);
  if (port) {
    const auto number = ParsePort(*port);
    if (!number) return std::nullopt;
    address.port = *number;
  }
  return address;
}

SntpReply QuerySntpServer(std::string_view server, milliseconds timeout, std::stop_token stop) {
  const auto address = ParseSntpServer(server);
  if (!address) return Fail(SntpFailure::NoServer);
  const std::vector<ResolvedAddress> candidates = Resolve(*address, timeout, stop);
  // Checked before the empty list, because a stopped lookup returns no addresses either and would
  // pass for a name that does not resolve.
  if (stop.stop_requested()) return Fail(SntpFailure::Stopped);
  if (candidates.empty()) return Fail(SntpFailure::Resolve);
  SntpReply reply = Fail(SntpFailure::Network);
  // The next address only when this one could not be reached at all.
  for (const ResolvedAddress& candidate : candidates) {
    reply = Exchange(candidate, timeout, stop);
    if (reply.failure != SntpFailure::Network) break;
  }
  return reply;
}

// The worker owns all it uses, moved or copied into the closure, so nothing of the caller's needs
// to outlive the constructor. The jthread's destructor requests the stop and joins.
SntpQuery::SntpQuery(std::shared_ptr<MainThreadQueue> queue, Handle<Object> owner, std::string server,
                     milliseconds timeout, Done done)
    : worker_([queue = std::move(queue), owner = std::move(owner), server = std::move(server), timeout,
               done = std::move(done)](std::stop_token stop) mutable {
        const SntpReply reply = QuerySntpServer(server, timeout, stop);
        // Stopped: whoever asked is going away and waits for nothing.
        if (stop.stop_requested()) return;
        queue->Post(std::move(owner), [done = std::move(done), reply] { done(reply); });
      }) {}

}  // namespace platform
