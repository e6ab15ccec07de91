/*
 * Pins down the timing and lifetime rules of tweens and sequences started from code. Most tests
 * build tweens through the fixture, advance the test world by frames or seconds, then compare the
 * moved values, the order of notes in a shared log and the read and write counts. The last test
 * runs on a bare engine instead, to show what happens without a tween system.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/testing/TestWorld.h"
#include "platform/ui/Sequence.h"
#include "platform/ui/TweenSystem.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;

// Members are initialised in the order they are declared, so the world exists before the current
// tween system is fetched and the owner is created. The counters and the log are shared by the
// tweens of one test.
class SequenceTest : public ::testing::Test {
 protected:
  // A tween of `value` that counts its reads and writes.
  TweenRef Move(float& value, float to, float duration, const Object* by = nullptr) {
    // The value is captured by reference, so the caller's float must outlive the tween. Without an
    // explicit owner the fixture's object is used.
    return TweenSystem::To(
        by ? *by : static_cast<const Object&>(owner),
        [this, &value] {
          ++reads;
          return value;
        },
        [this, &value](float v) {
          ++writes;
          value = v;
        },
        to, duration);
  }
  std::function<void()> Note(std::string what) {
    // Captures the fixture, so the handler appends to the log of the running test.
    return [this, what = std::move(what)] { log.push_back(what); };
  }

  TestWorld world;
  TweenSystem& tweens = TweenSystem::Current();
  GameObject& owner = world.GetEngine().CreateObject("owner");
  std::vector<std::string> log;
  int reads = 0;
  int writes = 0;
};

TEST_F(SequenceTest, ACoinCounterCountsFromTheValueAtItsStartWithItsEaseAndCompletesOnce) {
  int coins = 100;
  std::string label;
  TweenRef count = TweenSystem::To(
      owner, [&] { return static_cast<float>(coins); },
      [&](float value) {
        // Rounding instead of truncating keeps 179.9999 from showing as 179.
        coins = static_cast<int>(std::lround(value));
        label = std::to_string(coins);
      },
      200.0f, 0.5f);
  count.SetEase(Ease::OutQuad).SetDelay(0.1f).OnComplete(Note("done"));
  coins = 120;  // changed before the delay is over: the count starts here
  // Uses up exactly the delay: the tween has read its start, 120 and not 100, and has written it
  // back once.
  world.RunFor(0.1);
  EXPECT_EQ(label, "120");
  // Half of the 0.5 s duration has passed. OutQuad(0.5) is 0.75, so the value is 120 + 80 * 0.75 =
  // 180.
  world.RunFor(0.25);
  EXPECT_EQ(label, "180") << "120 + 80 * OutQuad(0.5)";
  EXPECT_TRUE(count.IsActive());
  world.RunFor(0.25);
  EXPECT_EQ(label, "200");
  EXPECT_FALSE(count.IsActive());
  // Runs on past the end to show that the completion handler is not called again.
  world.RunFor(0.5);
  EXPECT_THAT(log, ElementsAre("done"));
  EXPECT_EQ(tweens.CodeTweenCount(), 0u);
}

TEST_F(SequenceTest, AtAnyFrameRateATweenCompletesOnTheFrameThatReachesItsDuration) {
  // Two loops of 0.5 s take one second, which is fps frames. Most of these frame times have no
  // exact binary form, so their sum can fall slightly short and must still count as reaching the
  // end. At 25 fps the turn at 0.5 s also falls in the middle of a frame.
  for (const int fps : {50, 60, 30, 25}) {
    float value = 0.0f;
    TweenRef tween = Move(value, 1.0f, 0.5f).SetLoops(2, LoopType::Yoyo);
    world.Frames(fps - 1, 1.0 / fps);
    EXPECT_TRUE(tween.IsActive()) << fps << " fps";
    world.Frame(1.0 / fps);
    EXPECT_FALSE(tween.IsActive()) << fps << " fps";
    EXPECT_EQ(value, 0.0f);
  }
}

TEST_F(SequenceTest, LoopsRestartOrYoyoAndAnEndlessOneNeverCompletes) {
  float restart = 0.0f;
  float yoyo = 0.0f;
  float endless = 0.0f;
  Move(restart, 1.0f, 0.5f).SetLoops(2, LoopType::Restart).OnComplete(Note("restart"));
  Move(yoyo, 1.0f, 0.5f).SetLoops(2, LoopType::Yoyo).OnComplete(Note("yoyo"));
  TweenRef forever = Move(endless, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
  struct Point {
    double at;
    float restart, yoyo;
  };
  double now = 0.0;
  // Times are absolute and the loop runs the difference. The two kinds agree through 0.75 s, where
  // both are halfway, and part at 1.0 s: restart ends at 1, yoyo is back at 0.
  for (const Point& p :
       {Point{0.25, 0.5f, 0.5f}, Point{0.5, 1.0f, 1.0f}, Point{0.75, 0.5f, 0.5f}, Point{1.0, 1.0f, 0.0f}}) {
    world.RunFor(p.at - now);
    now = p.at;
    EXPECT_NEAR(restart, p.restart, 1e-4f) << "at " << p.at;
    EXPECT_NEAR(yoyo, p.yoyo, 1e-4f) << "at " << p.at;
  }
  EXPECT_THAT(log, ElementsAre("restart", "yoyo"));
  EXPECT_EQ(reads, 3) << "each reads its start once";
  // That makes 11.25 s in all, or 22.5 loops of 0.5 s. Loop 22, counted from 0, runs forward, so
  // the value is halfway up.
  world.RunFor(10.25);
  EXPECT_TRUE(forever.IsActive());
  EXPECT_NEAR(endless, 0.5f, 1e-3f);
}

TEST_F(SequenceTest, APunchScalesOutAndBackTwiceAndEndsWhereItStarted) {
  Vector3 scale = Vector3::One();
  TweenSystem::To(
      owner, [&] { return scale; }, [&](const Vector3& s) { scale = s; }, Vector3{1.1f, 1.1f, 1.1f}, 0.1f)
      .SetEase(Ease::OutElastic)
      .SetLoops(4, LoopType::Yoyo);
  world.RunFor(0.1);
  EXPECT_TRUE(math::Approximately(scale, {1.1f, 1.1f, 1.1f}));
  world.RunFor(0.1);
  EXPECT_TRUE(math::Approximately(scale, Vector3::One()));
  world.RunFor(0.1);
  EXPECT_TRUE(math::Approximately(scale, {1.1f, 1.1f, 1.1f}));
  // The four loops end at 0.4 s and this runs to 0.5 s, so the final value can be compared
  // exactly.
  world.RunFor(0.2);
  EXPECT_EQ(scale, Vector3::One());
}

TEST_F(SequenceTest, TimeScaleZeroHoldsTweensThatDoNotIgnoreIt) {
  float scaled = 0.0f;
  float unscaled = 0.0f;
  TweenSystem::NewSequence(owner).Append(Move(scaled, 1.0f, 1.0f));
  // Set on the sequence, yet it governs the tween inside, which keeps moving while the other
  // stands still.
  TweenSystem::NewSequence(owner).Append(Move(unscaled, 1.0f, 1.0f)).SetIgnoreTimeScale();
  Time::Scale(0.0f);
  world.RunFor(0.5);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, AReelCellStepsDownWithAReboundEachStepStartingWhereTheLastEnded) {
  float y = 3.0f;
  TweenSystem::NewSequence(owner)
      .Append(Move(y, 1.9f, 0.1f))
      .Append(Move(y, 2.0f, 0.1f))
      .OnComplete(Note("landed"));
  world.RunFor(0.1);
  EXPECT_NEAR(y, 1.9f, 1e-5f);
  // Halfway through the second step. It started from 1.9, the value the first one left, so y is
  // 1.95; a start read when the sequence was built would have been 3.
  world.RunFor(0.05);
  EXPECT_NEAR(y, 1.95f, 1e-5f);
  world.RunFor(0.05);
  EXPECT_NEAR(y, 2.0f, 1e-5f);
  EXPECT_THAT(log, ElementsAre("landed"));

  // Long frames cross both steps at once: they still run in order, going back in reverse order,
  // so each loop starts from the first step's start.
  struct Case {
    LoopType type;
    float afterAQuarter, atTheEnd;
  };
  // One pass lasts 0.2 s. After 0.25 s, Restart is halfway through the first step, 3 to 1.9, at
  // 2.45, while Yoyo is halfway back through the second, at 1.95. The last frame passes the 0.4 s
  // end, leaving 2 and 3.
  for (const Case& c : {Case{LoopType::Restart, 2.45f, 2.0f}, Case{LoopType::Yoyo, 1.95f, 3.0f}}) {
    float fast = 3.0f;
    TweenSystem::NewSequence(owner)
        .Append(Move(fast, 1.9f, 0.1f))
        .Append(Move(fast, 2.0f, 0.1f))
        .SetLoops(2, c.type);
    world.Frame(0.2);
    EXPECT_NEAR(fast, 2.0f, 1e-5f);
    world.Frame(0.05);
    EXPECT_NEAR(fast, c.afterAQuarter, 1e-5f);
    world.Frame(0.2);
    EXPECT_NEAR(fast, c.atTheEnd, 1e-5f);
  }
}

TEST_F(SequenceTest, JoinsIntervalsInsertsAndCallbacksFallOnTheirTimes) {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 0.0f;
  // The times are: start at 0, a and b from 0 to 0.2, a pause to 0.3, then the second callback. c
  // is inserted at 0.05, and d joins c there, not a. The middle callback falls at 0.1.
  SequenceRef sequence = TweenSystem::NewSequence(owner);
  sequence.AppendCallback(Note("start"))
      .Append(Move(a, 1.0f, 0.2f).OnComplete(Note("a")))
      .Join(Move(b, 1.0f, 0.2f).OnComplete(Note("b")))
      .AppendInterval(0.1f)
      .AppendCallback(Note("after the pause"))
      .Insert(0.05f, Move(c, 1.0f, 0.1f).OnComplete(Note("c")))
      .Join(Move(d, 1.0f, 0.1f))
      .InsertCallback(0.1f, Note("middle"))
      .OnComplete(Note("done"));
  world.Frame();
  EXPECT_THAT(log, ElementsAre("start"));
  // Takes off the frame already run, so the sequence stands at 0.1 s: a is 0.1 into 0.2 s and c is
  // 0.05 into 0.1 s, both half.
  world.RunFor(0.1 - 1.0 / 60.0);
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  EXPECT_NEAR(b, 0.5f, 1e-4f) << "joined: runs with a";
  EXPECT_NEAR(c, 0.5f, 1e-4f) << "inserted at 0.05";
  EXPECT_NEAR(d, 0.5f, 1e-4f) << "joined: runs with c";
  // Now at 0.25 s: c ended at 0.15 and a and b at 0.2, with a noted first, as it was added first.
  world.RunFor(0.15);
  EXPECT_THAT(log, ElementsAre("start", "middle", "c", "a", "b"));
  world.RunFor(0.05);
  EXPECT_THAT(log, ElementsAre("start", "middle", "c", "a", "b", "after the pause", "done"));
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, SequencesLoopRestartingOrPlayingBackwards) {
  float restart = 0.0f;
  float yoyo = 0.0f;
  TweenSystem::NewSequence(owner)
      .Append(Move(restart, 1.0f, 0.5f))
      .AppendCallback(Note("restart end"))
      .SetLoops(2, LoopType::Restart)
      .OnComplete(Note("restart done"));
  TweenSystem::NewSequence(owner)
      .AppendCallback(Note("yoyo start"))
      .Append(Move(yoyo, 1.0f, 0.5f))
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete(Note("yoyo done"));
  world.RunFor(0.75);
  EXPECT_NEAR(restart, 0.5f, 1e-4f);
  EXPECT_NEAR(yoyo, 0.5f, 1e-4f);
  EXPECT_THAT(log, ElementsAre("yoyo start", "restart end"));
  world.RunFor(0.25);
  EXPECT_EQ(restart, 1.0f);
  EXPECT_EQ(yoyo, 0.0f);
  // The restarting callback sits at the end of its pass and fires at 0.5 and 1.0 s. The yoyo one
  // sits at the start and fires at 0 s, then again at 1.0 s when the way back reaches it.
  EXPECT_THAT(log, ElementsAre("yoyo start", "restart end", "restart end", "restart done", "yoyo start",
                               "yoyo done"));
  EXPECT_EQ(reads, 2) << "a tween in a looping sequence keeps the start it read";
}

TEST_F(SequenceTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
  float stopped = 0.0f;
  float completed = 0.0f;
  float endless = 0.0f;
  TweenRef stop = Move(stopped, 1.0f, 3.0f).OnComplete(Note("stopped"));
  TweenRef finish = Move(completed, 1.0f, 3.0f).OnComplete(Note("completed"));
  TweenRef forever = Move(endless, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete(Note("forever"));
  float x = 0.0f;
  SequenceRef sequence = TweenSystem::NewSequence(owner)
                             .Append(Move(x, 1.0f, 1.0f))
                             .AppendCallback(Note("crossed"))
                             .Append(Move(x, 5.0f, 1.0f))
                             .OnComplete(Note("sequence"));
  // Far enough for the sequence to have passed its callback at 1.0 s, which is why that note comes
  // first in the log and is not repeated by the kill.
  world.RunFor(1.5);
  ASSERT_NEAR(endless, 0.5f, 1e-4f);  // on its way back
  stop.Kill();
  finish.Kill(true);
  forever.Kill(true);
  // Jumps over the rest of the second step, so x lands on 5 and the sequence's own handler runs.
  sequence.Kill(true);
  EXPECT_NEAR(stopped, 0.5f, 1e-4f);
  EXPECT_EQ(completed, 1.0f);
  EXPECT_EQ(endless, 1.0f) << "an endless yoyo completes at its far end";
  EXPECT_EQ(x, 5.0f);
  EXPECT_THAT(log, ElementsAre("crossed", "completed", "forever", "sequence"));
  for (const TweenRef& ref : {stop, finish, forever, TweenRef(sequence)}) EXPECT_FALSE(ref.IsActive());
  // One more second shows that the killed tweens neither move nor call their handlers again.
  world.RunFor(1.0);
  EXPECT_NEAR(stopped, 0.5f, 1e-4f);
  EXPECT_EQ(log.size(), 4u);

  // Killed before it ever ran: completing still reads the start and lands on the end.
  float fresh = 2.0f;
  Move(fresh, 4.0f, 1.0f).SetDelay(5.0f).Kill(true);
  EXPECT_EQ(fresh, 4.0f);
}

TEST_F(SequenceTest, NothingRunsOnceTheOwnerIsDestroyed) {
  GameObject& cell = world.GetEngine().CreateObject("cell");
  GameObject& symbol = cell.CreateChild("symbol");
  auto& part = symbol.AddComponent<Component>();
  float y = 0.0f;
  float s = 0.0f;
  float z = 0.0f;
  Move(y, 1.0f, 1.0f, &cell).OnUpdate(Note("update")).OnComplete(Note("complete"));
  // The owner here is a component on a child of the cell, so destroying the cell has to reach it
  // through the hierarchy.
  Move(s, 1.0f, 1.0f, &part);  // owned by a component of a child
  TweenSystem::NewSequence(cell)
      .AppendInterval(0.5f)
      .AppendCallback(Note("callback"))
      .Append(Move(z, 1.0f, 1.0f));
  world.RunFor(0.25);
  const int readsBefore = reads;
  const int writesBefore = writes;
  // The update handler has been adding notes until now; clearing them makes any later entry stand
  // out.
  log.clear();

  Destroy(cell);
  world.RunFor(2.0);
  EXPECT_EQ(reads, readsBefore);
  EXPECT_EQ(writes, writesBefore) << "not even in the frame it was destroyed in";
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(tweens.CodeTweenCount(), 0u);
}

TEST_F(SequenceTest, DestroyingTheOwnerFromAHandlerStopsTheRestOfThatFrame) {
  GameObject& popup = world.GetEngine().CreateObject("popup");
  float a = 0.0f;
  float b = 0.0f;
  // The callback sits at time 0 and destroys the owner before the joined tween can write. The
  // separate tween below has the same owner and must stop in that frame too.
  TweenSystem::NewSequence(popup).AppendCallback([&] { Destroy(popup); }).Join(Move(a, 1.0f, 1.0f, &popup));
  Move(b, 1.0f, 1.0f, &popup);
  world.Frames(3);
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(writes, 0);
}

TEST_F(SequenceTest, HandlersMayStartKillAndCompleteTweensWhileTheyRun) {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  TweenRef other = Move(b, 1.0f, 1.0f).OnComplete(Note("b"));
  // Declared ahead of its assignment because the update handler refers to it.
  TweenRef self;
  bool once = false;
  self = Move(a, 1.0f, 1.0f).OnUpdate([&] {
    if (a < 0.5f || once) return;
    // Set before the kill, so that another update call cannot start this block a second time.
    once = true;
    self.Kill(true);  // completes itself from inside its own step
    other.Kill();
    Move(c, 1.0f, 0.5f).OnComplete(Note("c"));
    TweenSystem::KillAll(owner, true);  // completes the new one at once
  });
  self.OnComplete(Note("a"));
  world.RunFor(0.5);
  EXPECT_EQ(a, 1.0f);
  EXPECT_FALSE(other.IsActive());
  EXPECT_NEAR(b, 0.5f, 1e-4f);
  EXPECT_EQ(c, 1.0f);
  // The new tween is completed inside the handler and notes c at once, while the note of the tween
  // being stepped follows it, although its kill was called first.
  EXPECT_THAT(log, ElementsAre("c", "a"));
  world.RunFor(1.0);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(SequenceTest, ASequenceRefusesWhatWouldBreakIt) {
  float x = 0.0f;
  TweenRef running = Move(x, 1.0f, 1.0f);
  // One frame puts the tween under way, which is what makes the sequence refuse it.
  world.Frame();
  SequenceRef outer = TweenSystem::NewSequence(owner);
  SequenceRef inner = TweenSystem::NewSequence(owner);
  outer.Append(running);  // already under way
  outer.Append(inner);
  inner.Append(outer);  // would hold itself
  outer.Append(inner);  // already in a sequence
  float y = 0.0f;
  // Accepted although inner already sits inside outer, since neither has started yet.
  inner.Append(Move(y, 1.0f, 0.5f));
  world.RunFor(0.5);
  EXPECT_EQ(y, 1.0f) << "the nested sequence plays inside the outer one";
  // The refused tween goes on by itself: about 0.52 s of its 1 s have passed.
  EXPECT_TRUE(running.IsActive());
  EXPECT_FALSE(outer.IsActive());
  float z = 0.0f;
  TweenRef late = Move(z, 1.0f, 0.5f);
  outer.Append(late);  // the outer one has finished
  world.RunFor(0.5);
  EXPECT_EQ(z, 1.0f) << "a refused tween runs on its own";
}

TEST(CodeTweenTest, WithoutATweenSystemTheHandleIsEmptyAndNothingRuns) {
  Engine engine;
  GameObject& owner = engine.CreateObject("owner");
  float x = 0.0f;
  TweenRef tween = TweenSystem::To(
      owner, [&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.1f);
  // Calls on the empty handle are allowed and do nothing; the handler would fail the test if it
  // ran.
  tween.SetEase(Ease::OutBack).OnComplete([] { FAIL(); });
  SequenceRef sequence = TweenSystem::NewSequence(owner).Append(tween);
  // Thirty ticks are half a second, five times the tween's duration, so a running tween would have
  // finished.
  for (int frame = 0; frame < 30; ++frame) engine.Tick(1.0 / 60.0);
  EXPECT_EQ(x, 0.0f);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(sequence.IsActive());
}

}  // namespace
}  // namespace platform::testing
