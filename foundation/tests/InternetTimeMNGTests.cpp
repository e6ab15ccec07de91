/*
 * Drives InternetTimeMNG against an SNTP responder on the loopback and checks how often it asks,
 * when it counts as connected, which local day it reports and where its server name comes from. A
 * test builds the responder first and passes its address to a TimeWorld, whose frames then send
 * the queries and pick up the answers. Game time advances only by the step given to a frame, while
 * answers arrive in real time, so the helpers run frames of zero length until a query has ended.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "foundation/InternetTimeMNG.h"
#include "foundation/tests/GameLogCapture.h"
#include "foundation/tests/MenuWorld.h"
#include "platform/services/tests/SntpResponder.h"
#include "platform/testing/TestWorld.h"

namespace {

using namespace std::chrono;
using platform::testing::Answer;
using platform::testing::SntpResponder;
using platform::testing::TestWorld;

platform::TimePoint Utc(sys_days day, hours hour, minutes minute = {}) {
  return time_point_cast<milliseconds>(day + hour + minute);
}
// Two neighbouring days, so that a UTC offset can carry a time near midnight from one to the
// other.
constexpr sys_days kSunday = sys_days{year{2026} / January / 4};
constexpr sys_days kMonday = sys_days{year{2026} / January / 5};

// A manager alone on the managers object, asking `server`.
struct TimeWorld {
  explicit TimeWorld(const std::string& server) {
    // The server is set before the component is added, since the component already has its
    // ntpServer when AddComponent returns; serverOf further down reads it right there.
    world.TimeServer().server = server;
    manager = &world.GetEngine().CreateObject("Managers").AddComponent<InternetTimeMNG>();
  }

  // Frames of `step` for `seconds`; whenever a query is out, the frames stop advancing time until
  // its answer is in, so the cadence reads the same however long the loopback takes.
  void RunFor(double seconds, double step = 0.1) {
    // The margin absorbs the rounding of repeated addition: ten steps of 0.1 sum to slightly less
    // than 1.0, and a plain comparison would run an eleventh frame.
    for (double t = 0; t < seconds - 1e-9; t += step) {
      world.Frame(step);
      Settle();
    }
  }
  // Waits in real time for the query to end, by answer or by failure. The zero-length frames let
  // the manager notice the end without moving its cadence; with no query out it returns at once.
  void Settle() {
    while (manager->QueryInFlight()) {
      std::this_thread::sleep_for(milliseconds{1});
      world.Frame(0.0);
    }
  }

  TestWorld world;
  InternetTimeMNG* manager = nullptr;
};

// The real seconds at which each query reached the responder.
std::vector<double> QueryTimes(TimeWorld& time, const SntpResponder& responder, double seconds) {
  std::vector<double> at;
  for (double t = 0; t < seconds - 1e-9; t += 0.1) {
    time.world.Frame(0.1);
    // Read straight after the frame that sent the query and before Settle, which would wait until
    // the flag is down again.
    if (time.manager->QueryInFlight()) at.push_back(platform::Time::UnscaledElapsed());
    time.Settle();
  }
  // A query that began and ended within one frame would be missed by the flag, so the count is
  // compared with what the responder received.
  EXPECT_EQ(static_cast<int>(at.size()), responder.Requests());
  return at;
}

TEST(InternetTimeMNG, AsksEvery11SecondsWhileAnsweredAndEverySecondAfterAFailure) {
  struct Case {
    Answer answer;
    double seconds;
    double period;
  };
  for (const Case c : {Case{Answer::Good, 60.0, 11.0}, Case{Answer::ClientMode, 10.0, 1.0}}) {
    SntpResponder responder(c.answer);
    TimeWorld time(responder.Server());
    const std::vector<double> at = QueryTimes(time, responder, c.seconds);
    // Keeps the loop below from passing on an empty or nearly empty list.
    ASSERT_GE(at.size(), 5u);
    // Queries start on frame boundaries, so a gap can be off by one frame of 0.1 s; the extra 0.01
    // is for rounding.
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], c.period, 0.11) << i;
  }
}

TEST(InternetTimeMNG, StaysConnectedWhileAQueryIsOutAndDropsOnlyWhenOneFails) {
  // Sunday 23:30 UTC plus the 90 minute offset is Monday 01:00 local, so the expected time differs
  // in both day and hour.
  SntpResponder responder(Answer::Good, platform::ToNtpTimestamp(Utc(kSunday, hours{23}, minutes{30})));
  TimeWorld time(responder.Server());
  time.world.Clock().SetUtcOffset(minutes{90});
  time.manager->queryTimeout = milliseconds{300};
  EXPECT_FALSE(time.manager->connected());
  GameLogCapture log;
  time.RunFor(1.0);
  ASSERT_TRUE(time.manager->connected());
  const InternetTimeMNG::LocalTime local{Utc(kMonday, hours{1}).time_since_epoch()};
  EXPECT_EQ(time.manager->CurrentTime(), local) << "the UTC answer in the clock's local time";
  EXPECT_TRUE(log.Contains("[TMP] CURRENT TIME: 2026-01-05 01:00:00.000"));

  responder.Reply(Answer::Silent);
  // The world's own RunFor is used here because the one in TimeWorld would settle the query and
  // leave nothing in flight to look at.
  time.world.RunFor(11.0, 0.1);
  ASSERT_TRUE(time.manager->QueryInFlight());
  EXPECT_TRUE(time.manager->connected()) << "a query in flight is not a failure";
  // These frames add no game time, so the 300 ms timeout has to run out in real time.
  time.Settle();
  EXPECT_FALSE(time.manager->connected());
  EXPECT_EQ(time.manager->LastFailure(), platform::SntpFailure::Timeout);
  EXPECT_EQ(time.manager->CurrentTime(), local) << "the last good time stays";

  responder.Reply(Answer::Good);
  // After a failure the next query comes a second later, so 1.1 s is enough for one retry.
  time.RunFor(1.1);
  EXPECT_TRUE(time.manager->connected());
}

TEST(InternetTimeMNG, IsSundayIsTheForcedSundayOrElseTheNetworksLocalDay) {
  struct Case {
    bool force;
    std::chrono::weekday forcedDay;
    std::optional<platform::TimePoint> network;  // UTC; none: never connected
    minutes offset;
    bool sunday;
  };
  // Either source is enough for a Sunday: a forced Monday does not hide a network Sunday, and a
  // forced Sunday wins over a network Monday. The last two rows cross midnight: Sunday 23:30 plus
  // 60 minutes is Monday 00:30, and Monday 00:30 minus 60 minutes is Sunday 23:30.
  const Case cases[] = {
      {false, Monday, std::nullopt, {}, false},
      {true, Sunday, std::nullopt, {}, true},
      {true, Monday, std::nullopt, {}, false},
      {false, Monday, Utc(kSunday, hours{12}), {}, true},
      {true, Monday, Utc(kSunday, hours{12}), {}, true},
      {false, Monday, Utc(kMonday, hours{12}), {}, false},
      {true, Sunday, Utc(kMonday, hours{12}), {}, true},
      {false, Monday, Utc(kSunday, hours{23}, minutes{30}), minutes{60}, false},
      {false, Monday, Utc(kMonday, hours{0}, minutes{30}), minutes{-60}, true},
  };
  for (const Case& c : cases) {
    // Built for each row, but a row with no network time never passes the address on, so the
    // fallback timestamp is not asked for.
    SntpResponder responder(Answer::Good,
                            platform::ToNtpTimestamp(c.network.value_or(platform::TimePoint{})));
    TimeWorld time(c.network ? responder.Server() : "");
    time.world.Clock().SetUtcOffset(c.offset);
    time.manager->Debug_ForceDayOWeek = c.force;
    time.manager->Debug_Day = c.forcedDay;
    time.RunFor(0.2);
    EXPECT_EQ(time.manager->connected(), c.network.has_value());
    EXPECT_EQ(time.manager->IsSunday(), c.sunday) << &c - cases;
  }
}

TEST(InternetTimeMNG, TheServerComesFromTheVariableUnlessTheWorldSetsItAndNoTestAsksTheNetwork) {
  // Adds a new component on each call, so each reading reflects the setting and the variable as
  // they are at that moment.
  const auto serverOf = [](TestWorld& world) {
    return world.GetEngine().CreateObject("m").AddComponent<InternetTimeMNG>().ntpServer;
  };
  ::setenv("BRIVANTIX_NTP_SERVER", "time.example.org:4123", 1);
  {
    TestWorld world;
    EXPECT_EQ(serverOf(world), "") << "the test world's setting wins";
    // With the world's setting taken out, the environment variable decides.
    platform::TimeServerSetting::Install(nullptr);
    EXPECT_EQ(serverOf(world), "time.example.org:4123");
    ::setenv("BRIVANTIX_NTP_SERVER", "none", 1);
    EXPECT_EQ(serverOf(world), "");
    ::setenv("BRIVANTIX_NTP_SERVER", "", 1);
    EXPECT_EQ(serverOf(world), InternetTimeMNG::kDefaultServer) << "empty counts as unset";
    ::unsetenv("BRIVANTIX_NTP_SERVER");
    platform::TimeServerSetting::Install(&world.TimeServer());
  }

  MenuWorld menu;
  menu.LoadMenu();
  auto* manager = menu.world.Find<InternetTimeMNG>("/Managers");
  ASSERT_NE(manager, nullptr);
  // Three seconds of frames, longer than the one second retry, so a first query or a repeated one
  // would show up.
  for (int i = 0; i < 30; ++i) {
    menu.world.Frame(0.1);
    EXPECT_FALSE(manager->QueryInFlight());
  }
  EXPECT_FALSE(manager->connected());
}

TEST(InternetTimeMNG, SwapEndiannessReversesTheFourBytes) {
  EXPECT_EQ(InternetTimeMNG::SwapEndianness(0x11223344u), 0x44332211u);
  EXPECT_EQ(InternetTimeMNG::SwapEndianness(InternetTimeMNG::SwapEndianness(0xE93C0080u)), 0xE93C0080u);
}

}  // namespace
