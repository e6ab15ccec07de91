/*
 * Runs real queries against a local responder while a test world ticks frames. Asker owns a query
 * and keeps its reply, RunUntilAnswered drives the frames that deliver it, and Ask wraps both for
 * a single question. The tests cover good and spoiled replies, the bytes of the request, failures
 * without any reply, and the teardown of queries still waiting. Timing is measured on the steady
 * clock, not on the world's.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/services/SntpClient.h"
#include "platform/services/tests/SntpResponder.h"
#include "platform/testing/TestWorld.h"

namespace platform::testing {
namespace {

using namespace std::chrono;
using Clock = steady_clock;

// The top bit of the seconds is set, so this falls in era 0; the fraction is exactly 250 ms, so
// nothing is lost in the conversion.
constexpr NtpTimestamp kServerTime{0xEAD3A8F0u, 0x40000000u};

// Asks a server from a component and keeps ticking frames until the answer is there.
class Asker : public Component {
 public:
  std::optional<SntpReply> reply;
  // Held by the component, so destroying the component also stops the query and joins its worker.
  std::unique_ptr<SntpQuery> query;

  void Ask(const std::string& server, milliseconds timeout) {
    // The callback may capture `this` because the handle names this component as owner, and the
    // answer is dropped once the owner is gone. It runs on the main thread, so `reply` needs no
    // lock.
    query = std::make_unique<SntpQuery>(GetEngine().MainThread(), Handle<Object>(this), server, timeout,
                                        [this](const SntpReply& answer) { reply = answer; });
  }
};

struct Outcome {
  std::optional<SntpReply> reply;
  int framesWaiting = 0;
  Clock::duration longestFrame{};
};

// Returns with an empty reply if the patience runs out, so a lost answer fails the test instead of
// hanging it.
Outcome RunUntilAnswered(TestWorld& world, Asker& asker, milliseconds patience) {
  Outcome outcome;
  const auto deadline = Clock::now() + patience;
  while (!asker.reply && Clock::now() < deadline) {
    const auto before = Clock::now();
    world.Frame();
    // Measured before the sleep, so it holds only the time spent in the frame itself.
    outcome.longestFrame = std::max(outcome.longestFrame, Clock::now() - before);
    ++outcome.framesWaiting;
    std::this_thread::sleep_for(milliseconds{2});
  }
  outcome.reply = asker.reply;
  return outcome;
}

Outcome Ask(const std::string& server, milliseconds timeout) {
  TestWorld world;
  auto& asker = world.GetEngine().CreateObject("asker").AddComponent<Asker>();
  asker.Ask(server, timeout);
  // Room for the lookup and the reply, each up to the timeout, and some to spare: 150 ms gives
  // 2450 ms of patience.
  return RunUntilAnswered(world, asker, timeout * 3 + seconds{2});
}

TEST(SntpClient, AnswersThroughTheMainThreadWithoutHoldingUpAFrame) {
  std::vector<SpoiledReply> cases(std::begin(kSpoiledReplies), std::end(kSpoiledReplies));
  cases.push_back({Answer::Silent, SntpFailure::Timeout});
  // After the timeout the answer no longer counts.
  cases.push_back({Answer::Late, SntpFailure::Timeout});
  for (const SpoiledReply& c : cases) {
    SntpResponder responder(c.answer, kServerTime);
    // Short only where the timeout is meant to run out; the other cases get 2000 ms, so a slow
    // machine does not turn them into timeouts.
    const milliseconds timeout{c.answer == Answer::Late || c.answer == Answer::Silent ? 150 : 2000};
    const Outcome outcome = Ask(responder.Server(), timeout);
    ASSERT_TRUE(outcome.reply) << static_cast<int>(c.answer);
    EXPECT_EQ(outcome.reply->failure, c.failure) << static_cast<int>(c.answer);
    // One datagram a query: a spoiled or missing reply is not asked for again.
    EXPECT_EQ(responder.Requests(), 1) << static_cast<int>(c.answer);
    if (c.failure == SntpFailure::None) {
      EXPECT_EQ(outcome.reply->time, FromNtpTimestamp(kServerTime));
    }
    if (c.failure == SntpFailure::Timeout) {
      // With a 2 ms sleep after each frame, 150 ms leaves room for up to about 75 frames, so more
      // than 10 is a loose bound.
      EXPECT_GT(outcome.framesWaiting, 10) << "frames went on while the server kept silent";
      EXPECT_LT(outcome.longestFrame, timeout / 2) << "no frame waited for the network";
    }
  }
}

TEST(SntpClient, SendsTheClientRequestAndResolvesNames) {
  SntpResponder responder(Answer::Good, kServerTime);
  // A name instead of a literal address takes the path through the detached lookup thread.
  const Outcome named = Ask(responder.NamedServer(), milliseconds{2000});
  ASSERT_TRUE(named.reply);
  EXPECT_EQ(named.reply->failure, SntpFailure::None) << "localhost resolves; its IPv4 address is tried first";
  const std::vector<std::uint8_t> request = responder.LastRequest();
  ASSERT_EQ(request.size(), kSntpPacketSize);
  EXPECT_EQ(request[0], 0x1B);
  EXPECT_NE(ReadBigEndian32(request, 40), 0u) << "our transmit time goes out for the echo";
}

TEST(SntpClient, FailsWithoutAServerThatListensOrAnAddressThatReads) {
  std::uint16_t closedPort = 0;
  {
    // Borrows a port from a responder that is destroyed at the end of the block, so that nothing
    // listens there when the query is sent.
    SntpResponder gone(Answer::Silent);
    closedPort = gone.Port();
  }
  EXPECT_EQ(Ask("127.0.0.1:" + std::to_string(closedPort), milliseconds{2000}).reply->failure,
            SntpFailure::Network);
  EXPECT_EQ(Ask("", milliseconds{2000}).reply->failure, SntpFailure::NoServer);
  // Port 0 is turned down while the text is parsed, so the name "host" is never looked up.
  EXPECT_EQ(Ask("host:0", milliseconds{2000}).reply->failure, SntpFailure::NoServer);
}

TEST(SntpClient, AQueryWhoseOwnerIsDestroyedIsDroppedAndStopsAtOnce) {
  SntpResponder silent(Answer::Silent);
  SntpResponder late(Answer::Late, kServerTime, milliseconds{300});
  TestWorld world;
  auto& asker = world.GetEngine().CreateObject("asker").AddComponent<Asker>();
  asker.Ask(silent.Server(), seconds{3});
  bool answered = false;
  // This query is held by the test but owned, for delivery, by the asker. It therefore outlives
  // the asker and can still post an answer for it.
  auto other =
      std::make_unique<SntpQuery>(world.GetEngine().MainThread(), Handle<Object>(&asker), late.Server(),
                                  milliseconds{2000}, [&answered](const SntpReply&) { answered = true; });
  world.Frame();
  world.GetEngine().Destroy(asker.GetGameObject());
  const auto before = Clock::now();
  world.Frame();
  EXPECT_LT(Clock::now() - before, seconds{1}) << "the destroyed owner's query stopped without its timeout";
  // The other query is answered, but for an owner that is gone.
  while (late.Requests() < 1) std::this_thread::sleep_for(milliseconds{1});
  // Longer than the 300 ms given to the late responder, so its answer is in before the reset.
  // Resetting earlier would stop the worker, and the test would no longer show that a posted
  // answer is dropped.
  std::this_thread::sleep_for(milliseconds{500});
  other.reset();
  // Gives the queue frames in which it would have delivered the answer.
  world.Frames(3);
  EXPECT_FALSE(answered);
}

TEST(SntpClient, AWorldThatEndsWithAQueryInFlightDoesNotWaitForItsTimeout) {
  SntpResponder responder(Answer::Silent);
  const auto before = Clock::now();
  {
    // The inner block ends the world with the query still waiting and without destroying the asker
    // first. Under one second against a timeout of three shows that the join did not sit out the
    // wait.
    TestWorld world;
    world.GetEngine().CreateObject("asker").AddComponent<Asker>().Ask(responder.Server(), seconds{3});
    world.Frames(5);
  }
  EXPECT_LT(Clock::now() - before, seconds{1});
}

}  // namespace
}  // namespace platform::testing
