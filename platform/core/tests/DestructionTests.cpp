/*
 * Checks when destruction takes effect and what it takes along. The tests ask the engine to
 * destroy an object or component, advance the TestWorld by frames or seconds, and then look at
 * handles, lookups and the hook log. A destroyed target is expected to remain usable until its
 * frame ends and to read as empty afterwards. Helper components issue destroys from inside their
 * own hooks, hold work that must end with them, or publish themselves through a static handle.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Event.h"
#include "platform/core/tests/Recorder.h"
#include "platform/testing/TestWorld.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class DestructionTest : public RecordingTest {};

TEST_F(DestructionTest, DestructionWaitsForTheEndOfTheFrameAndTakesTheChildren) {
  GameObject& parent = engine.CreateObject("parent");
  parent.AddComponent<Recorder>(log, "parent");
  GameObject& child = parent.CreateChild("child");
  child.AddComponent<Recorder>(log, "child");
  Handle<GameObject> parentHandle(parent);
  Handle<GameObject> childHandle(child);
  // Lets the start-up hooks run and then discards what they logged, so the exact match at the end
  // sees destruction entries alone.
  world.Frame();
  log.clear();

  engine.Destroy(parent);
  engine.Destroy(parent);  // twice is harmless
  EXPECT_TRUE(parentHandle);
  EXPECT_TRUE(parent.IsBeingDestroyed());
  EXPECT_EQ(engine.Find("/parent/child"), &child) << "still there until the frame ends";
  world.Frame();
  EXPECT_FALSE(parentHandle);
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(engine.Find("child"), nullptr);
  // The exact sequence also proves that the second Destroy did not run the hooks twice. The parent
  // finishes both of its hooks before the child begins, and disabling comes before destruction.
  EXPECT_THAT(log, ElementsAre("parent:disabled", "parent:destroyed", "child:disabled", "child:destroyed"));
}

// Destroys a target (or itself) from inside its update.
class Killer : public Component {
 public:
  // A handle instead of a pointer, because this component can go on updating in frames after its
  // target was freed. The check in OnUpdate then finds it empty and skips the destroy.
  Handle<GameObject> target;
  int updates = 0;

 protected:
  void OnUpdate() override {
    ++updates;
    if (target) engine().Destroy(*target);
  }

 private:
  Engine& engine() { return GetEngine(); }
};

TEST_F(DestructionTest, DestroyingFromInsideAnUpdateIsSafe) {
  GameObject& a = engine.CreateObject("a");
  auto& killer = a.AddComponent<Killer>();
  // This one targets its own object, so the destroy is requested while a method of the doomed
  // component is still running. Freeing it on the spot would pull the object out from under that
  // call.
  killer.target = Handle<GameObject>(a);
  GameObject& b = engine.CreateObject("b");
  b.AddComponent<Recorder>(log, "b").recordFrames = true;
  auto& otherKiller = engine.CreateObject("c").AddComponent<Killer>();
  otherKiller.target = Handle<GameObject>(b);

  world.Frame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "b:late"), 1) << "a destroyed object still finishes the frame";
  world.Frame();
  // The object c survives, so its component updates in both frames. In the first it queues b; in
  // the second its handle is empty and it just counts.
  EXPECT_EQ(otherKiller.updates, 2);
  EXPECT_EQ(engine.Find("a"), nullptr);
  EXPECT_EQ(engine.Find("b"), nullptr);
}

class Subscriber : public Component {
 public:
  int heard = 0;
  bool invoked = false;
  // Suspends once per frame and never returns, so the routine cannot finish by itself and must be
  // stopped from outside.
  Routine Forever() {
    for (;;) co_await NextFrame{};
  }
};

TEST_F(DestructionTest, DestructionEndsRoutinesDelayedCallsAndSubscriptions) {
  Event<> event;
  GameObject& object = engine.CreateObject("a");
  auto& subscriber = object.AddComponent<Subscriber>();
  // Passing the component as the first argument makes it the owner of the subscription, which is
  // what lets its destruction end it. The lambda holds a plain reference and has no check of its
  // own.
  event.Subscribe(subscriber, [&subscriber] { ++subscriber.heard; });
  RoutineHandle routine = subscriber.StartRoutine(subscriber.Forever());
  subscriber.Invoke("later", 1.0f, [&subscriber] { subscriber.invoked = true; });
  event.Raise();
  EXPECT_EQ(subscriber.heard, 1);

  engine.Destroy(object);
  world.Frame();
  EXPECT_FALSE(routine.IsRunning());
  EXPECT_EQ(event.Count(), 0u);
  event.Raise();  // would touch freed memory if the subscription had survived
  // Runs well past the one-second delay. If the delayed call had outlived the component, it would
  // write through its captured reference into freed memory here.
  world.RunFor(2.0);
}

TEST_F(DestructionTest, DelayedDestructionAndSingleComponents) {
  GameObject& object = engine.CreateObject("a");
  auto& first = object.AddComponent<Recorder>(log, "first");
  object.AddComponent<Recorder>(log, "second");
  Handle<Recorder> firstHandle(first);
  // Destroying a component leaves its object and sibling components in place, so the lookup by
  // type below finds the second recorder.
  engine.Destroy(first);
  world.Frame();
  EXPECT_FALSE(firstHandle);
  EXPECT_EQ(object.ComponentCount(), 1u);
  EXPECT_EQ(object.GetComponent<Recorder>()->Label(), "second");

  Handle<GameObject> objectHandle(object);
  engine.Destroy(object, 1.0f);
  // Samples on both sides of the one-second delay, at 0.9 and then 1.1 seconds, so the test does
  // not depend on the exact frame in which it expires.
  world.RunFor(0.9);
  EXPECT_TRUE(objectHandle);
  world.RunFor(0.2);
  EXPECT_FALSE(objectHandle);
}

// A manager that publishes itself, as the game's managers do.
class Manager : public Component {
 public:
  static Manager* Instance() { return instance.Get(); }

 protected:
  void OnWake() override { instance = Handle<Manager>(this); }

 private:
  // Static, so it outlives any single world. Nothing in this class clears it; it reads as null
  // because the handle notices that its target is gone, and the next manager to wake overwrites
  // it. A raw pointer would dangle between two worlds.
  static inline Handle<Manager> instance;
};

TEST(StaticInstance, ReadsEmptyAfterItsObjectIsGoneAndFindsTheFreshOneAfterARestart) {
  {
    TestWorld world;
    GameObject& object = world.GetEngine().CreateObject("Managers");
    object.AddComponent<Manager>();
    ASSERT_EQ(Manager::Instance(), object.GetComponent<Manager>());
    world.GetEngine().Destroy(object);
    world.Frame();
    EXPECT_EQ(Manager::Instance(), nullptr);
    world.GetEngine().CreateObject("Managers").AddComponent<Manager>();
    // Confirms that the instance is set before the world closes, so the null seen after the scope
    // is due to the engine's end.
    ASSERT_NE(Manager::Instance(), nullptr);
  }
  EXPECT_EQ(Manager::Instance(), nullptr) << "the engine's end destroys everything";
  TestWorld restarted;
  auto& fresh = restarted.GetEngine().CreateObject("Managers").AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), &fresh);
}

// Destroys or creates more objects from its destroy hook.
class ChainDestroyer : public Component {
 public:
  Handle<GameObject> next;
  // Must be set before the object is destroyed, because OnDestroyed writes through it without a
  // check.
  CallLog* log = nullptr;

 protected:
  void OnDestroyed() override {
    log->push_back(GetGameObject().Name() + ":destroyed");
    if (next) GetEngine().Destroy(*next);
    // The new object carries no component of this kind, so destroying it later does not create yet
    // another one.
    GetEngine().CreateObject("made-while-dying");
  }
};

TEST_F(DestructionTest, DestroyHooksMayDestroyAndCreateObjects) {
  GameObject& a = engine.CreateObject("a");
  GameObject& b = engine.CreateObject("b");
  auto& first = a.AddComponent<ChainDestroyer>();
  first.log = &log;
  first.next = Handle<GameObject>(b);
  b.AddComponent<ChainDestroyer>().log = &log;
  engine.Destroy(a);
  // One frame has to finish the whole chain: the hook of a queues b while destruction is already
  // under way, and b must be gone by the end of the same call.
  world.Frame();
  // Compared without regard to order, so the test requires both hooks to run once but leaves open
  // which is first.
  EXPECT_THAT(log, UnorderedElementsAre("a:destroyed", "b:destroyed"));
  EXPECT_EQ(engine.Find("a"), nullptr);
  EXPECT_EQ(engine.Find("b"), nullptr);
  EXPECT_NE(engine.Find("made-while-dying"), nullptr);
}

}  // namespace
}  // namespace platform::testing
