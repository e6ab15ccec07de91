/*
 * Converts between time points and the protocol's 64-bit timestamps, writes the client request and
 * judges a reply. The stamp that BuildSntpRequest puts in the transmit field is the one
 * ParseSntpReply expects back in the originate field, so the caller must keep it between the two.
 * Only when every check passes is the server's own transmit field turned into a time.
 */
#include "platform/services/SntpPacket.h"

namespace platform {

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr std::uint8_t kModeClient = 3;
constexpr std::uint8_t kModeServer = 4;
constexpr std::uint8_t kVersion = 3;
constexpr std::uint8_t kLeapUnsynchronised = 3;
constexpr std::size_t kOriginateOffset = 24;
constexpr std::size_t kTransmitOffset = 40;
constexpr std::int64_t kEraSeconds = std::int64_t{1} << 32;

// 1900-01-01 00:00:00 UTC, the start of era 0.
constexpr std::chrono::sys_days kEra0 = std::chrono::sys_days{std::chrono::year{1900} / 1 / 1};

// Most significant byte first: the shifts are 24, 16, 8 and 0, so 0x01020304 goes out as 01 02 03
// 04.
void WriteBigEndian32(SntpPacket& packet, std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) packet[offset + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

NtpTimestamp ReadTimestamp(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return {ReadBigEndian32(bytes, offset), ReadBigEndian32(bytes, offset + 4)};
}

SntpReply Fail(SntpFailure failure) { return {std::nullopt, failure}; }

}  // namespace

std::string_view SntpFailureText(SntpFailure failure) {
  switch (failure) {
    case SntpFailure::None:
      return "none";
    case SntpFailure::NoServer:
      return "no server";
    case SntpFailure::Resolve:
      return "the server's name does not resolve";
    case SntpFailure::Network:
      return "network error";
    case SntpFailure::Timeout:
      return "no reply in time";
    case SntpFailure::Stopped:
      return "stopped";
    case SntpFailure::Short:
      return "short reply";
    case SntpFailure::NotServer:
      return "reply not in server mode";
    case SntpFailure::BadStratum:
      return "bad stratum (kiss-of-death)";
    case SntpFailure::Unsynchronised:
      return "server clock not synchronised";
    case SntpFailure::WrongOrigin:
      return "reply to another request";
    case SntpFailure::NoTransmitTime:
      return "reply without a transmit time";
  }
  // Reached only by a value outside the enum; with no default case, a compiler can point out an
  // enumerator that lacks its text.
  return "unknown";
}

// The caller must make sure that offset + 4 bytes exist, as nothing is checked here;
// ParseSntpReply does so by testing the size first.
std::uint32_t ReadBigEndian32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | bytes[offset + i];
  return value;
}

TimePoint FromNtpTimestamp(NtpTimestamp timestamp) {
  std::int64_t whole = timestamp.seconds;
  if ((timestamp.seconds & 0x80000000u) == 0) whole += kEraSeconds;
  // Widened to 64 bits before multiplying. A fraction of 0x40000000 is a quarter of 2^32 and gives
  // 250 ms.
  const std::int64_t ms = whole * 1000 + (static_cast<std::int64_t>(timestamp.fraction) * 1000 >> 32);
  return TimePoint{kEra0} + milliseconds{ms};
}

NtpTimestamp ToNtpTimestamp(TimePoint time) {
  const std::int64_t ms = (time - TimePoint{kEra0}).count();
  // Division rounds towards zero, so times before 1900 are shifted to round down: -1 ms gives
  // whole -1 and rest 999, never a negative rest.
  const std::int64_t whole = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
  const std::int64_t rest = ms - whole * 1000;
  // Rounded up, so that reading it back gives the same millisecond.
  return {static_cast<std::uint32_t>(whole), static_cast<std::uint32_t>(((rest << 32) + 999) / 1000)};
}

SntpPacket BuildSntpRequest(NtpTimestamp transmit) {
  SntpPacket packet{};
  packet[0] = static_cast<std::uint8_t>(kVersion << 3 | kModeClient);  // 0x1B
  WriteBigEndian32(packet, kTransmitOffset, transmit.seconds);
  WriteBigEndian32(packet, kTransmitOffset + 4, transmit.fraction);
  return packet;
}

SntpReply ParseSntpReply(std::span<const std::uint8_t> reply, NtpTimestamp sent) {
  if (reply.size() < kSntpPacketSize) return Fail(SntpFailure::Short);
  // The first byte holds the leap indicator in its top two bits, the version in the next three and
  // the mode in the low three; the version is not checked.
  const std::uint8_t leap = reply[0] >> 6;
  const std::uint8_t mode = reply[0] & 0x07;
  const std::uint8_t stratum = reply[1];
  if (mode != kModeServer) return Fail(SntpFailure::NotServer);
  if (stratum == 0 || stratum > 15) return Fail(SntpFailure::BadStratum);
  if (leap == kLeapUnsynchronised) return Fail(SntpFailure::Unsynchronised);
  if (ReadTimestamp(reply, kOriginateOffset) != sent) return Fail(SntpFailure::WrongOrigin);
  const NtpTimestamp transmit = ReadTimestamp(reply, kTransmitOffset);
  // An all-zero stamp has its top bit clear, so it would otherwise be read as the start of era 1
  // in 2036.
  if (transmit == NtpTimestamp{}) return Fail(SntpFailure::NoTransmitTime);
  return {FromNtpTimestamp(transmit), SntpFailure::None};
}

}  // namespace platform
