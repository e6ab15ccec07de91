/*
 * Checks that the engine can detect damage to its own bookkeeping and name the rule that was
 * broken. An accessor exposes the engine's internal lists, a helper builds a healthy world that
 * fills them, and each planted fault damages one list in a world of its own. BrokenInvariants must
 * be empty before the fault and report exactly one rule after it. When engine validation is
 * compiled in, a further test expects a frame to abort on such damage.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/testing/TestWorld.h"

namespace platform {

// Plants faults in the bookkeeping that no public call can make.
struct EngineTestAccess {
  // These return references to the live lists, so an edit made through them changes the engine
  // itself. The struct sits outside the anonymous namespace below, where it would be a different
  // type, local to this translation unit.
  static std::vector<Component*>& UpdateList(Engine& engine) { return engine.updateList_; }
  static std::vector<Component*>& PhysicsList(Engine& engine) { return engine.physicsList_; }
  static std::vector<Handle<Component>>& PendingStarts(Engine& engine) { return engine.pendingStarts_; }
  static std::vector<Handle<Component>>& BatchComponents(Engine& engine) { return engine.batchComponents_; }
  static std::vector<Handle<GameObject>>& DestroyQueue(Engine& engine) { return engine.destroyQueue_; }
  static std::vector<std::shared_ptr<RoutineState>>& Routines(Engine& engine) { return engine.routines_; }
};

namespace testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Access = EngineTestAccess;

// Updates every frame and keeps a routine running, so it sits in every list the engine keeps.
class Busy : public Component {
 protected:
  void OnStart() override { StartRoutine(Forever()); }
  // The empty overrides are deliberate: having the hook is what gets the component listed, and
  // doing nothing in it keeps the world predictable.
  void OnUpdate() override {}
  void OnLateUpdate() override {}
  void OnPhysicsStep() override {}

 private:
  Routine Forever() {
    for (;;) co_await NextFrame{};
  }
};

// A parent with a busy child and an inactive one, a few frames in.
Busy& Populate(TestWorld& world) {
  GameObject& parent = world.GetEngine().CreateObject("parent");
  Busy& busy = parent.CreateChild("host").AddComponent<Busy>();
  GameObject& hidden = parent.CreateChild("hidden");
  // Switched off before the component is added, so the healthy baseline also includes a component
  // whose object was inactive from the start.
  hidden.SetActive(false);
  hidden.AddComponent<Busy>();
  // The faults need a component that has already started: one removes it from the physics list and
  // another drops its running routine, which OnStart creates.
  world.Frames(3);
  return busy;
}

struct PlantedFault {
  // Has to be a substring of the engine's report, so rewording a message there means changing it
  // here as well.
  const char* invariant;
  std::function<void(Engine&, Busy&)> plant;
};

TEST(EngineValidation, APlantedFaultIsNamedAndAHealthyWorldHasNone) {
  // Each lambda breaks one side of a pair of records that must agree. Clearing the routines, for
  // instance, leaves the component's own count untouched, and queueing the object for destruction
  // skips the mark that belongs with it.
  const PlantedFault faults[] = {
      {"a component is listed once in the update list",
       [](Engine& engine, Busy& busy) { Access::UpdateList(engine).push_back(&busy); }},
      {"a started component with the hook is in the physics step list",
       [](Engine& engine, Busy& busy) { std::erase(Access::PhysicsList(engine), &busy); }},
      {"a pending start is flagged as queued",
       [](Engine& engine, Busy& busy) { Access::PendingStarts(engine).emplace_back(&busy); }},
      {"components wait for a batch only while one is open",
       [](Engine& engine, Busy& busy) { Access::BatchComponents(engine).emplace_back(&busy); }},
      {"an object is queued for destruction exactly when it is marked as being destroyed",
       [](Engine& engine, Busy& busy) { Access::DestroyQueue(engine).emplace_back(&busy.GetGameObject()); }},
      {"a component's routine count is the number of its running routines",
       [](Engine& engine, Busy&) { Access::Routines(engine).clear(); }},
  };
  for (const PlantedFault& fault : faults) {
    SCOPED_TRACE(fault.invariant);
    // A new world for each fault, since the damage is not undone and would show up in the next
    // check.
    TestWorld world;
    Busy& busy = Populate(world);
    ASSERT_THAT(world.GetEngine().BrokenInvariants(), IsEmpty());

    fault.plant(world.GetEngine(), busy);
    const std::vector<std::string> broken = world.GetEngine().BrokenInvariants();
    // Exactly one report means the fault did not trip unrelated rules. It also guards the call to
    // front below.
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_THAT(broken.front(), HasSubstr(fault.invariant));
  }
}

#ifdef BRIVANTIX_VALIDATE_ENGINE
TEST(EngineValidationDeathTest, AFrameThatBreaksTheBooksAbortsNamingTheInvariant) {
  // Makes the child process run the test binary again from the start instead of continuing from a
  // fork, which is unreliable once other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The block runs in the child process, so the damage and the abort do not touch this one. The
  // last argument is a regular expression matched against the child's error output, hence the
  // escaped parentheses around the object's name.
  EXPECT_DEATH(
      {
        TestWorld world;
        Busy& busy = Populate(world);
        Access::UpdateList(world.GetEngine()).push_back(&busy);
        world.Frame();
      },
      "a component is listed once in the update list \\('host'\\)");
}
#endif

}  // namespace
}  // namespace testing
}  // namespace platform
