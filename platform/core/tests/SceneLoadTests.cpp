/*
 * Tests loading and unloading of scenes that are registered by name with a function that builds
 * them. A load or unload request only returns an operation; the work happens as the world runs a
 * frame, so the tests ask, advance and then inspect. The shared log of Recorder hooks shows the
 * order in which old objects go and new ones wake, and handles show which objects were destroyed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/testing/LogCapture.h"
#include "platform/core/tests/Recorder.h"
#include "platform/testing/TestWorld.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;

// Caches a sibling in its wake: it works only when the whole scene is built before any wake.
class SiblingReader : public Component {
 public:
  // Stays null if the wake ran before the sibling was added.
  Recorder* found = nullptr;

 protected:
  void OnWake() override { found = GetComponent<Recorder>(); }
};

// Registers two small scenes for every test. The builders capture the fixture and run once per
// load, not at registration.
class SceneLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().Register("Menu", [this](Scene&) {
      GameObject& managers = GameObject::Create("Managers");
      // Added before the Recorder it looks for, on purpose: waking each component as it is added
      // would leave the reader with null.
      managers.AddComponent<SiblingReader>();
      managers.AddComponent<Recorder>(log, "menu");
    });
    engine.Scenes().Register(
        "Play", [this](Scene&) { engine.CreateObject("3DGame").AddComponent<Recorder>(log, "play"); });
  }

  CallLog log;  // outlives the world, whose end still reports to it
  TestWorld world;
  Engine& engine = world.GetEngine();
};

TEST_F(SceneLoadTest, AdditiveLoadIsDoneAtTheEndOfTheFrameAndBuildsOneBatch) {
  AsyncOp load = engine.LoadSceneAdditive("Menu");
  EXPECT_FALSE(load->IsDone());
  // The request alone must not create anything; objects appear only once a frame has run.
  EXPECT_EQ(engine.Find("Managers"), nullptr);
  world.Frame();
  ASSERT_TRUE(load->Succeeded());
  GameObject* managers = engine.Find("/Managers");
  ASSERT_NE(managers, nullptr);
  EXPECT_EQ(managers->GetScene().Name(), "Menu");
  EXPECT_EQ(managers->GetComponent<SiblingReader>()->found, managers->GetComponent<Recorder>());
  world.Frame();
  // Wake and enabled belong to the load itself, while start needs the second frame.
  EXPECT_THAT(log, ElementsAre("menu:wake", "menu:enabled", "menu:start"));
}

// Checks right after each wait that the scene can already be found, so resuming too early would
// record "missing".
class Loader : public Component {
 public:
  std::vector<std::string> steps;
  Routine LoadBoth() {
    steps.push_back("asked");
    co_await GetEngine().LoadSceneAdditive("Menu");
    steps.push_back(GetEngine().FindScene("Menu") ? "menu in" : "menu missing");
    co_await GetEngine().LoadSceneAdditive("Play");
    steps.push_back(GetEngine().FindScene("Play") ? "play in" : "play missing");
  }
};

TEST_F(SceneLoadTest, ARoutineWaitsForEachLoadInTurn) {
  auto& loader = engine.CreateObject("loader").AddComponent<Loader>();
  loader.StartRoutine(loader.LoadBoth());
  world.Frames(5);
  EXPECT_THAT(loader.steps, ElementsAre("asked", "menu in", "play in"));
  EXPECT_EQ(engine.FindScene("Play")->RootCount(), 1u);
}

TEST_F(SceneLoadTest, TheSameSceneTwiceMakesTwoScenesAndUnloadTakesOneOfThem) {
  ASSERT_TRUE(world.LoadScene("Play"));
  ASSERT_TRUE(world.LoadScene("Play"));
  // Objects carry this tag by default, so the count covers the one object of each copy.
  EXPECT_EQ(engine.FindAllWithTag("Untagged").size(), 2u);
  std::vector<Scene*> scenes = engine.LoadedScenes();
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_NE(scenes[0]->Id(), scenes[1]->Id());

  // A handle turns false when its object is destroyed. The raw pointers in the vector do not, so
  // the first one is not used after the unload.
  Handle<GameObject> first(scenes[0]->RootObjects().front());
  AsyncOp unload = engine.UnloadScene(*scenes[0]);
  world.Frame();
  EXPECT_TRUE(unload->Succeeded());
  EXPECT_FALSE(first);
  EXPECT_EQ(engine.LoadedScenes().size(), 1u);
}

TEST_F(SceneLoadTest, LoadingAsTheOnlySceneDestroysEveryOtherScene) {
  ASSERT_TRUE(world.LoadScene("Menu"));
  GameObject& loose = engine.CreateObject("loose");  // made at run time in the active scene
  Handle<GameObject> looseHandle(loose);
  // Clears the wake and enabled entries from loading Menu. Its start is still pending, which is
  // why "menu:start" opens the list below.
  log.clear();
  ASSERT_TRUE(world.LoadScene("Play", false));
  EXPECT_FALSE(looseHandle);
  EXPECT_EQ(engine.Find("Managers"), nullptr);
  // The old scene is disabled and destroyed before anything in the new one wakes, so the two never
  // overlap.
  EXPECT_THAT(log, ElementsAre("menu:start", "menu:disabled", "menu:destroyed", "play:wake", "play:enabled"));
  ASSERT_EQ(engine.LoadedScenes().size(), 1u);
  EXPECT_EQ(engine.ActiveScene().Name(), "Play");
}

TEST_F(SceneLoadTest, AnUnknownSceneFailsWithALogLine) {
  LogCapture capture;
  EXPECT_FALSE(world.LoadScene("Nowhere"));
  EXPECT_FALSE(world.LoadScene("Nowhere", false));
  // One error for each way of loading, so neither fails silently.
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(capture.Contains("Nowhere"));
}

}  // namespace
}  // namespace platform::testing
