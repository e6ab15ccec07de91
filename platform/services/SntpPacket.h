#pragma once
// The network time protocol's packet as a simple client needs it (SNTP, RFC 4330): the 48-byte
// request and the checks a reply must pass before its time is believed. Pure functions on bytes, so
// every kind of bad reply can be tried without a network.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/core/WallClock.h"

namespace platform {

inline constexpr std::size_t kSntpPacketSize = 48;
using SntpPacket = std::array<std::uint8_t, kSntpPacketSize>;

// Seconds since 1900-01-01 00:00:00 UTC modulo 2^32 (the era), and the fraction of a second in
// units of 2^-32 s.
struct NtpTimestamp {
  std::uint32_t seconds = 0;
  std::uint32_t fraction = 0;
  friend bool operator==(const NtpTimestamp&, const NtpTimestamp&) = default;
};

// Why a query gave no time.
enum class SntpFailure {
  None,
  NoServer,        // no server configured, or the address does not read
  Resolve,         // the name resolved to nothing usable
  Network,         // no socket, or send or receive failed (unreachable, refused)
  Timeout,         // no reply within the timeout
  Stopped,         // the owner went away before the reply
  Short,           // fewer than 48 bytes
  NotServer,       // mode other than 4
  BadStratum,      // 0 (kiss-of-death) or above 15
  Unsynchronised,  // leap indicator 3: the server's clock is not set
  WrongOrigin,     // not the answer to our request
  NoTransmitTime,  // transmit timestamp 0
};

std::string_view SntpFailureText(SntpFailure failure);

// A time point from a timestamp: seconds with the top bit clear fall in era 1, from 2036-02-07
// 06:28:16 UTC on; the fraction is cut to whole milliseconds.
TimePoint FromNtpTimestamp(NtpTimestamp timestamp);
NtpTimestamp ToNtpTimestamp(TimePoint time);

std::uint32_t ReadBigEndian32(std::span<const std::uint8_t> bytes, std::size_t offset);

// Leap indicator 0, version 3, mode 3 (client); `transmit` goes in the transmit field at 40 so the
// server echoes it back as the reply's originate timestamp at 24.
SntpPacket BuildSntpRequest(NtpTimestamp transmit);

struct SntpReply {
  std::optional<TimePoint> time;  // UTC, set exactly when failure is None
  SntpFailure failure = SntpFailure::None;
};

// Checks `reply` against the request that carried `sent` and reads its transmit timestamp.
SntpReply ParseSntpReply(std::span<const std::uint8_t> reply, NtpTimestamp sent);

}  // namespace platform
