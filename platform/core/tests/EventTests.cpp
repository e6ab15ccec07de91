/*
 * Checks the rules for subscribing to an Event and raising it. Handlers append to a shared list,
 * and the tests compare the whole list, so order, omissions and repeats all count. The cases cover
 * changes made while a raise is running, subscriptions owned by a component, and scoped
 * subscriptions. The tests with owners also advance a TestWorld, because an owner is freed at the
 * end of a frame and not when Destroy is called.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Event.h"
#include "platform/testing/TestWorld.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;

class Listener : public Component {};

class EventTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the world and its components go first, while the
  // event they subscribed to and the list its handlers write to still exist. The engine reference
  // is taken from the world and must come after it.
  std::vector<std::string> heard;
  Event<int> event;
  TestWorld world;
  Engine& engine = world.GetEngine();
};

TEST_F(EventTest, HandlersRunInSubscriptionOrderWithTheArguments) {
  event.Subscribe([&](int value) { heard.push_back("a" + std::to_string(value)); });
  SubscriptionId b = event.Subscribe([&](int value) { heard.push_back("b" + std::to_string(value)); });
  event.Subscribe([&](int value) { heard.push_back("c" + std::to_string(value)); });
  event.Raise(1);
  event.Unsubscribe(b);
  // The call operator is expected to act as Raise does; with b removed, the order of the remaining
  // two is unchanged.
  event(2);
  EXPECT_THAT(heard, ElementsAre("a1", "b1", "c1", "a2", "c2"));
}

TEST_F(EventTest, SubscribingAndUnsubscribingDuringARaise) {
  // Declared ahead of the first handler, which captures it by reference. The id is filled in by
  // the second Subscribe, before the first raise reads it.
  SubscriptionId later = 0;
  event.Subscribe([&](int) {
    heard.push_back("first");
    event.Subscribe([&](int) { heard.push_back("added"); });
    event.Unsubscribe(later);
  });
  later = event.Subscribe([&](int) { heard.push_back("removed"); });
  event.Raise(0);
  EXPECT_THAT(heard, ElementsAre("first")) << "added waits for the next raise, removed is not called";
  heard.clear();
  // The first handler subscribes yet another copy here, but that one waits as well, so "added" is
  // heard once. It also unsubscribes the same id a second time, which must have no effect.
  event.Raise(0);
  EXPECT_THAT(heard, ElementsAre("first", "added"));
}

TEST_F(EventTest, HandlersMayUnsubscribeThemselvesAndClearTheEvent) {
  SubscriptionId self = 0;
  self = event.Subscribe([&](int) {
    heard.push_back("once");
    event.Unsubscribe(self);
  });
  event.Subscribe([&](int) {
    heard.push_back("clear");
    event.Clear();
  });
  event.Subscribe([&](int) { heard.push_back("never"); });
  // The handler runs while its own subscription is being removed, so its captures must stay alive
  // until it returns. The second handler then clears the event, which keeps the third from being
  // called although it was subscribed when the raise began.
  event.Raise(0);
  event.Raise(0);
  EXPECT_THAT(heard, ElementsAre("once", "clear"));
  EXPECT_EQ(event.Count(), 0u);
}

TEST_F(EventTest, AnOwnedSubscriptionEndsWithItsOwner) {
  GameObject& object = engine.CreateObject("listener");
  auto& listener = object.AddComponent<Listener>();
  event.Subscribe(listener, [&](int) { heard.push_back("listener"); });
  event.Subscribe(listener, [&](int) { heard.push_back("listener again"); });
  event.Subscribe([&](int) { heard.push_back("free"); });
  event.Raise(0);
  engine.Destroy(object);
  event.Raise(0);  // the owner lives until the frame ends
  world.Frame();
  event.Raise(0);
  // The three raises give three, three and one entries: destruction is requested before the second
  // but takes effect with the frame, and then both of the owner's subscriptions end together.
  EXPECT_THAT(
      heard, ElementsAre("listener", "listener again", "free", "listener", "listener again", "free", "free"));
  EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventTest, UnsubscribingAnOwnerAndScopedSubscriptions) {
  GameObject& object = engine.CreateObject("listener");
  auto& listener = object.AddComponent<Listener>();
  event.Subscribe(listener, [&](int) { heard.push_back("owned"); });
  {
    // The returned object must be kept, since the subscription lasts as long as it does. Removing
    // the owner's subscriptions leaves this one alone, and the end of the block cancels it.
    Subscription scoped = event.SubscribeScoped([&](int) { heard.push_back("scoped"); });
    event.Raise(0);
    event.Unsubscribe(listener);
    event.Raise(0);
  }
  event.Raise(0);
  EXPECT_THAT(heard, ElementsAre("owned", "scoped", "scoped"));

  // A scoped subscription that outlives its event is harmless.
  Subscription outlives;
  {
    Event<> shortLived;
    outlives = shortLived.SubscribeScoped([] {});
  }
  // The event was destroyed with the block above, so Cancel has nothing left to remove and must
  // notice that instead of following a stale reference.
  outlives.Cancel();
}

TEST_F(EventTest, AHandlerThatDestroysTheNextSubscribersOwner) {
  GameObject& object = engine.CreateObject("listener");
  auto& listener = object.AddComponent<Listener>();
  // The handle is captured by value and checked on each call, because the second raise happens
  // after the object was freed.
  event.Subscribe([&, target = Handle<GameObject>(object)](int) {
    heard.push_back("destroyer");
    if (target) engine.Destroy(*target);
  });
  event.Subscribe(listener, [&](int) { heard.push_back("listener"); });
  event.Raise(0);
  world.Frame();
  event.Raise(0);
  // In the first raise the listener is still called after its owner was marked, since the owner
  // lives until the frame ends. In the second it is gone.
  EXPECT_THAT(heard, ElementsAre("destroyer", "listener", "destroyer"));
}

}  // namespace
}  // namespace platform::testing
