#pragma once
// A small time server on 127.0.0.1 (a free UDP port) for the tests: it answers each request the way
// it is told to, well or in one of the ways a reply can be wrong, late or not at all.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/SntpPacket.h"

namespace platform::testing {

enum class Answer {
  Good,
  Short,
  ClientMode,
  KissOfDeath,
  Unsynchronised,
  WrongOrigin,
  NoTransmitTime,
  Late,
  Silent
};

// What the client makes of each spoiled reply a server can send (Late and Silent need a clock).
struct SpoiledReply {
  Answer answer;
  SntpFailure failure;
};
inline constexpr SpoiledReply kSpoiledReplies[] = {
    {Answer::Good, SntpFailure::None},
    {Answer::Short, SntpFailure::Short},
    {Answer::ClientMode, SntpFailure::NotServer},
    {Answer::KissOfDeath, SntpFailure::BadStratum},
    {Answer::Unsynchronised, SntpFailure::Unsynchronised},
    {Answer::WrongOrigin, SntpFailure::WrongOrigin},
    {Answer::NoTransmitTime, SntpFailure::NoTransmitTime},
};

// The reply a server gives to `request`: leap 0, version 3, mode 4, stratum 2, our transmit time
// echoed as the originate time, and `transmit`.
inline SntpPacket ServerReply(const SntpPacket& request, NtpTimestamp transmit) {
  SntpPacket reply{};
  reply[0] = 0x1C;
  reply[1] = 2;
  for (std::size_t i = 0; i < 8; ++i) reply[24 + i] = request[40 + i];
  for (std::size_t i = 0; i < 4; ++i) {
    reply[40 + i] = static_cast<std::uint8_t>(transmit.seconds >> (24 - 8 * i));
    reply[44 + i] = static_cast<std::uint8_t>(transmit.fraction >> (24 - 8 * i));
  }
  return reply;
}

// The reply of that kind to `request`; `bytes` is how much of it to send.
inline SntpPacket Spoil(SntpPacket reply, Answer answer, std::size_t& bytes) {
  bytes = reply.size();
  switch (answer) {
    case Answer::Short:
      bytes = 44;
      break;
    case Answer::ClientMode:
      reply[0] = 0x1B;
      break;
    case Answer::KissOfDeath:
      reply = SntpPacket{};
      reply[0] = 0x24 | 0xC0;
      std::copy_n("RATE", 4, reply.begin() + 12);
      break;
    case Answer::Unsynchronised:
      reply[0] |= 0xC0;
      break;
    case Answer::WrongOrigin:
      reply[31] ^= 0x01;
      break;
    case Answer::NoTransmitTime:
      std::fill(reply.begin() + 40, reply.end(), std::uint8_t{0});
      break;
    default:
      break;
  }
  return reply;
}

class SntpResponder {
 public:
  explicit SntpResponder(Answer answer, NtpTimestamp transmit = {0xE93C0000u, 0},
                         std::chrono::milliseconds lateBy = std::chrono::milliseconds{400})
      : answer_(answer), transmit_(transmit), lateBy_(lateBy) {
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::jthread([this](std::stop_token stop) { Serve(stop); });
  }
  ~SntpResponder() {
    thread_.request_stop();
    thread_.join();
    ::close(fd_);
  }
  SntpResponder(const SntpResponder&) = delete;
  SntpResponder& operator=(const SntpResponder&) = delete;

  std::string Server() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string NamedServer() const { return "localhost:" + std::to_string(port_); }
  std::uint16_t Port() const { return port_; }
  int Requests() const { return requests_; }
  void Reply(Answer answer) { answer_ = answer; }
  std::vector<std::uint8_t> LastRequest() const {
    std::lock_guard lock(mutex_);
    return lastRequest_;
  }

 private:
  void Serve(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      pollfd readable{fd_, POLLIN, 0};
      if (::poll(&readable, 1, 10) <= 0) continue;
      SntpPacket request{};
      sockaddr_in from{};
      socklen_t fromLength = sizeof from;
      const ssize_t got =
          ::recvfrom(fd_, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
      if (got <= 0) continue;
      {
        std::lock_guard lock(mutex_);
        lastRequest_.assign(request.begin(), request.begin() + got);
      }
      ++requests_;
      const Answer answer = answer_;
      if (answer == Answer::Silent) continue;
      if (answer == Answer::Late) std::this_thread::sleep_for(lateBy_);
      std::size_t bytes = 0;
      const SntpPacket reply = Spoil(ServerReply(request, transmit_), answer, bytes);
      ::sendto(fd_, reply.data(), bytes, 0, reinterpret_cast<sockaddr*>(&from), fromLength);
    }
  }

  std::atomic<Answer> answer_;
  NtpTimestamp transmit_;
  std::chrono::milliseconds lateBy_;
  int fd_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<int> requests_{0};
  mutable std::mutex mutex_;
  std::vector<std::uint8_t> lastRequest_;
  std::jthread thread_;
};

}  // namespace platform::testing
