/*
 * Checks how handles compare, convert and turn empty, and when components wake inside nested
 * batches. The handle test points several handle types at one component, destroys it and looks
 * again after the frame. The batch test uses a component that adds a sibling as it wakes, so the
 * component count reveals whether waking has happened.
 */
#include <gtest/gtest.h>

#include "platform/testing/TestWorld.h"

namespace platform::testing {
namespace {

class Base : public Component {};
class Derived : public Base {};

TEST(Handle, ComparesByTargetCastsAndReadsEmptyOnceTheTargetIsFreed) {
  TestWorld world;
  Engine& engine = world.GetEngine();
  GameObject& object = engine.CreateObject("a");
  auto& derived = object.AddComponent<Derived>();

  Handle<Base> base(derived);
  // Widening to a base type is implicit, while narrowing goes through HandleCast, which gives an
  // empty handle when the target is not of the requested type.
  Handle<Component> component = base;
  EXPECT_EQ(component, Handle<Component>(derived));
  EXPECT_EQ(HandleCast<Derived>(component).Get(), &derived);
  EXPECT_FALSE(HandleCast<GameObject>(Handle<Object>(derived)));
  EXPECT_FALSE(Handle<Base>());
  EXPECT_EQ(Handle<Base>(nullptr), Handle<Base>());

  engine.Destroy(derived);
  EXPECT_TRUE(base) << "a destroyed component stays until the frame ends";
  world.Frame();
  EXPECT_FALSE(base);
  EXPECT_EQ(base.Get(), nullptr);
  EXPECT_EQ(base, Handle<Base>()) << "empty handles compare equal";
  EXPECT_EQ(object.GetComponent<Base>(), nullptr);
}

// Adds a sibling from its wake; the sibling is part of the same start.
class Spawner : public Component {
 public:
  // Shared by all instances and kept between tests, so the batch test resets it before use.
  static inline int starts = 0;

 protected:
  void OnWake() override {
    // The check avoids adding a second sibling if one is already there.
    if (!GetComponent<Derived>()) GetGameObject().AddComponent<Derived>();
  }
  void OnStart() override { ++starts; }
};

TEST(Batch, NestedBatchesWakeOnceTheOutermostCloses) {
  TestWorld world;
  Engine& engine = world.GetEngine();
  Spawner::starts = 0;
  GameObject* object = nullptr;
  {
    Engine::Batch outer(engine);
    {
      Engine::Batch inner(engine);
      object = &engine.CreateObject("spawner");
      object->AddComponent<Spawner>();
    }
    // A count of one shows that OnWake has not run: closing the inner batch alone must not wake
    // anything. Once the outer one closes, the sibling brings the count to two.
    EXPECT_EQ(object->ComponentCount(), 1u) << "still waiting for the outer batch";
  }
  EXPECT_EQ(object->ComponentCount(), 2u);
  world.Frame();
  // A single frame must start both components, including the one added during the wake.
  EXPECT_EQ(Spawner::starts, 1);
  EXPECT_TRUE(object->GetComponent<Derived>()->HasStarted());
}

}  // namespace
}  // namespace platform::testing
