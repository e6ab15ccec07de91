/*
 * Checks the building of requests, the reading of replies and the splitting of server texts on
 * byte arrays in memory, without a socket or a clock. The reply test builds a request carrying
 * kSent, lets ServerReply answer it, damages the answer with Spoil and hands it to ParseSntpReply
 * with the same kSent, which the reply has to echo.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/ClockText.h"
#include "platform/services/SntpClient.h"
#include "platform/services/SntpPacket.h"
#include "platform/services/tests/SntpResponder.h"

namespace platform::testing {
namespace {

using namespace std::chrono;

constexpr NtpTimestamp kSent{0xE9000001u, 0x12345678u};
// 2024-01-01 00:00:00 UTC counted from 1900.
constexpr std::uint32_t k2024 = 3913056000u;

std::string Utc(TimePoint time) { return clocktext::FormatUtcIso(time); }

TEST(SntpPacket, TheRequestIsAVersion3ClientPacketCarryingOurTransmitTime) {
  const SntpPacket request = BuildSntpRequest(kSent);
  // In bits 0x1B is 00 011 011: leap 0, version 3, mode 3 (client).
  EXPECT_EQ(request[0], 0x1B);
  for (std::size_t i = 1; i < 40; ++i) EXPECT_EQ(request[i], 0) << "byte " << i;
  EXPECT_EQ(ReadBigEndian32(request, 40), kSent.seconds);
  EXPECT_EQ(ReadBigEndian32(request, 44), kSent.fraction);
}

TEST(SntpPacket, TimestampsReadWithTheEraRuleAndTheFractionInMilliseconds) {
  struct Case {
    NtpTimestamp stamp;
    const char* utc;
  };
  // The fraction counts units of 1/2^32 second: 0x80000000 is exactly half, and 0xFFFFFFFF must be
  // cut to 999 ms, since rounding would carry into the next second.
  const Case cases[] = {
      {{k2024, 0x80000000u}, "2024-01-01T00:00:00.500Z"},
      {{k2024, 0xFFFFFFFFu}, "2024-01-01T00:00:00.999Z"},
      {{0xFFFFFFFFu, 0}, "2036-02-07T06:28:15.000Z"},
      // Top bit clear: era 1, from 2036-02-07 06:28:16 on.
      {{0u, 0}, "2036-02-07T06:28:16.000Z"},
      {{123010304u, 0}, "2040-01-01T00:00:00.000Z"},  // era 0 would say 1903
  };
  for (const Case& c : cases) EXPECT_EQ(Utc(FromNtpTimestamp(c.stamp)), c.utc) << c.stamp.seconds;

  // 7 ms is 30064771.07 fraction units. Reading cuts, so writing has to round up to 30064772, or 6
  // ms would come back.
  const TimePoint time = sys_days{year{2041} / March / 3} + hours{4} + milliseconds{7};
  EXPECT_EQ(FromNtpTimestamp(ToNtpTimestamp(time)), time) << "written and read back";
}

TEST(SntpPacket, AReplyIsBelievedOnlyWhenItAnswersOurRequestFromASynchronisedServer) {
  const SntpPacket request = BuildSntpRequest(kSent);
  const NtpTimestamp transmit{k2024, 0x80000000u};
  for (const SpoiledReply& c : kSpoiledReplies) {
    std::size_t bytes = 0;
    // Spoil sets bytes, 44 for Short, so that the parser gets a span ending halfway through the
    // transmit time.
    const SntpPacket reply = Spoil(ServerReply(request, transmit), c.answer, bytes);
    const SntpReply parsed = ParseSntpReply(std::span(reply.data(), bytes), kSent);
    EXPECT_EQ(parsed.failure, c.failure) << static_cast<int>(c.answer);
    EXPECT_EQ(parsed.time.has_value(), c.failure == SntpFailure::None) << static_cast<int>(c.answer);
  }

  SntpPacket good = ServerReply(request, transmit);
  ASSERT_EQ(Utc(*ParseSntpReply(good, kSent).time), "2024-01-01T00:00:00.500Z");
  good[1] = 16;
  EXPECT_EQ(ParseSntpReply(good, kSent).failure, SntpFailure::BadStratum) << "stratum 16 is unsynchronised";
  good[1] = 15;
  good[0] = 0x64;  // leap second pending, version 4
  EXPECT_EQ(ParseSntpReply(good, kSent).failure, SntpFailure::None);
  std::vector<std::uint8_t> longer(good.begin(), good.end());
  longer.resize(68, 0xAA);
  EXPECT_EQ(ParseSntpReply(longer, kSent).failure, SntpFailure::None) << "appended fields are ignored";
}

TEST(SntpPacket, ServerTextsGiveHostAndPort) {
  struct Case {
    const char* text;
    std::optional<SntpServerAddress> address;
  };
  // Unbracketed text with several colons is wholly a host, as in fe80::1. Port 65536 is one past
  // the 16-bit limit.
  const Case cases[] = {
      {"time.example.org", SntpServerAddress{"time.example.org", 123}},
      {"127.0.0.1:40123", SntpServerAddress{"127.0.0.1", 40123}},
      {"[::1]:40123", SntpServerAddress{"::1", 40123}},
      {"[::1]", SntpServerAddress{"::1", 123}},
      {"fe80::1", SntpServerAddress{"fe80::1", 123}},
      {"", std::nullopt},
      {":123", std::nullopt},
      {"host:", std::nullopt},
      {"host:0", std::nullopt},
      {"host:65536", std::nullopt},
      {"host:12x", std::nullopt},
      {"[::1", std::nullopt},
      {"[::1]x", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseSntpServer(c.text), c.address) << c.text;
}

}  // namespace
}  // namespace platform::testing
