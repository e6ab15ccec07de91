/*
 * Checks how work posted from other threads reaches the main thread through the engine's queue.
 * Posts wait until a frame drains them, before the first update and in posting order; a post made
 * during a drain waits one more frame. A post tied to a dead owner is dropped, and so is
 * everything still pending when the engine ends. The queue is held by shared pointer, so a worker
 * may keep posting after the engine is gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/core/MainThreadQueue.h"
#include "platform/testing/TestWorld.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Owner : public Component {};

TEST(MainThreadQueue, RunsWhatAnotherThreadPostedAtTheStartOfTheNextFrameInOrderOnTheMainThread) {
  TestWorld world;
  std::vector<int> ran;
  std::vector<std::thread::id> threads;
  // The thread is joined before any frame runs, so the two vectors, captured by reference, are
  // only ever touched by the main thread when the posts run.
  std::thread([queue = world.GetEngine().MainThread(), &ran, &threads] {
    for (int i = 0; i < 50; ++i) {
      queue->Post([i, &ran, &threads] {
        ran.push_back(i);
        threads.push_back(std::this_thread::get_id());
      });
    }
  }).join();
  EXPECT_THAT(ran, IsEmpty()) << "nothing runs outside a frame";

  // Seen by the frame's first update: the drain comes before it.
  struct Reader : Component {
    std::vector<int>* ran = nullptr;
    std::optional<std::size_t> seenAtUpdate;
    void OnUpdate() override {
      // Keeps the first reading only. A value of 50 there proves the whole drain came before the
      // update.
      if (!seenAtUpdate) seenAtUpdate = ran->size();
    }
  };
  world.GetEngine().CreateObject("reader").AddComponent<Reader>().ran = &ran;
  world.Frame();
  ASSERT_EQ(ran.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
  for (const auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(world.Find<Reader>("reader")->seenAtUpdate, 50u);
}

TEST(MainThreadQueue, APostMadeWhileDrainingWaitsForTheNextFrame) {
  TestWorld world;
  const auto& queue = world.GetEngine().MainThread();
  std::vector<std::uint64_t> frames;
  queue->Post([&] {
    frames.push_back(Time::FrameCount());
    // Posted from inside a running post. The outer one sees frame count 1 and this one sees 2, so
    // a post that reposts itself cannot keep a single frame busy forever.
    queue->Post([&] { frames.push_back(Time::FrameCount()); });
  });
  world.Frames(2);
  EXPECT_THAT(frames, ElementsAre(1u, 2u));
}

TEST(MainThreadQueue, DropsAPostWhoseOwnerIsGone) {
  TestWorld world;
  GameObject& kept = world.GetEngine().CreateObject("kept");
  GameObject& gone = world.GetEngine().CreateObject("gone");
  const Handle<Owner> keptOwner(kept.AddComponent<Owner>());
  const Handle<Object> goneOwner(&gone);
  world.GetEngine().Destroy(gone);
  // This frame carries out the destruction, so the handle is already dead when the worker posts
  // with it.
  world.Frame();

  std::vector<std::string> ran;
  std::thread([queue = world.GetEngine().MainThread(), keptOwner, goneOwner, &ran] {
    queue->Post(goneOwner, [&ran] { ran.push_back("gone"); });
    queue->Post(keptOwner, [&ran] { ran.push_back("kept"); });
  }).join();
  world.Frame();
  EXPECT_THAT(ran, ElementsAre("kept"));
}

TEST(MainThreadQueue, AnEngineThatEndsWithPostsPendingDropsThemAndEveryLaterOne) {
  auto captured = std::make_shared<int>(0);
  std::shared_ptr<MainThreadQueue> queue;
  std::atomic<bool> stop{false};
  std::atomic<int> posted{0};
  std::thread worker;
  {
    TestWorld world;
    queue = world.GetEngine().MainThread();
    queue->Post([captured] { ++*captured; });
    // A worker still posting while the engine goes away.
    worker = std::thread([queue, captured, &stop, &posted] {
      while (!stop) {
        queue->Post([captured] { ++*captured; });
        ++posted;
        std::this_thread::yield();
      }
    });
    while (posted < 10) std::this_thread::yield();
  }
  while (posted < 20) std::this_thread::yield();
  stop = true;
  // Join before reading the use count: the thread's own closure holds a copy of the captured
  // pointer until the thread ends. After that, a count of 1 means no queued post still holds one.
  worker.join();
  EXPECT_TRUE(queue->Closed());
  EXPECT_EQ(queue->Pending(), 0u);
  EXPECT_EQ(*captured, 0) << "nothing ran after the engine ended";
  EXPECT_EQ(captured.use_count(), 1) << "the dropped posts were freed";
}

}  // namespace
}  // namespace platform::testing
