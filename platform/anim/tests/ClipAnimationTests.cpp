// Clips beyond the figure's pose: a clip's curve driving its animator's float parameter while it
// plays, and a plain object's own clips moving it without an animator.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimationListeners.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/testing/TestWorld.h"

namespace platform {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
const std::set<std::string, std::less<>> kHandlers{"Llega", "Sale"};

// Returns null and leaves the reason in problem when the text is refused. Events may name just the
// handlers in kHandlers.
std::shared_ptr<const ClipSet> Set(const char* text, std::string& problem) {
  auto set = ParseClipSet("Test", text, kHandlers, problem);
  return set ? std::make_shared<const ClipSet>(std::move(*set)) : nullptr;
}

// Kick rises to 1 at its strike (0.5 s) and falls again; Idle has no curve.
constexpr const char* kKickClips = R"({"clips": {
  "Idle": {"length": 1, "loop": true},
  "Kick": {"length": 1, "curves": {"Hit": [[0, 0], [0.5, 1], [1, 0]], "Unknown": [[0, 5]]}}
}})";

// The parameter Hit has the same name as one of Kick's curves, which is what ties them together.
// The curve "Unknown" has no parameter here, and the controller must load and play all the same.
constexpr const char* kKickController = R"({
  "clips": "Test",
  "parameters": {"Hit": {"type": "float"}, "Shoot": {"type": "bool"}},
  "layers": [{"name": "Base", "default": "Idle",
    "states": {"Idle": {"motion": "Idle"}, "Kick": {"motion": "Kick"}},
    "transitions": [{"from": "Idle", "to": "Kick", "conditions": [["Shoot"]], "duration": 0}]}]
})";

TEST(ClipCurves, ACurveDrivesItsParameterOnlyWhileItsClipPlays) {
  testing::TestWorld world;
  std::string problem;
  const auto controller = ParseController(
      "Test", kKickController, [&](std::string_view, std::string& why) { return Set(kKickClips, why); },
      problem);
  ASSERT_NE(controller, nullptr) << problem;
  auto& animator = world.GetEngine().CreateObject("Player").AddComponent<Animator>();
  animator.Controller(controller);
  animator.SetFloat("Hit", 0.3f);
  animator.Advance(0.2f);
  EXPECT_FLOAT_EQ(animator.GetFloat("Hit"), 0.3f) << "no playing clip drives it";
  animator.SetBool("Shoot", true);
  // The transition has a duration of 0, so a single step is enough to enter Kick.
  animator.Advance(kFrame);  // into Kick
  float peak = 0.0f;
  float atQuarter = -1.0f;
  // The steps add up to about 0.9 s, which takes Kick past its strike at 0.5 s but not to its end
  // at 1 s.
  for (float t = 0.0f; t < 0.9f; t += 0.05f) {
    animator.Advance(0.05f);
    const float hit = animator.GetFloat("Hit");
    peak = std::max(peak, hit);
    // Keeps the first reading at or after a quarter of the clip, with -1 marking that none was
    // taken yet. The curve is at 0.5 there and climbs 0.1 per step of 0.05 s, which is why the
    // check allows 0.1.
    if (atQuarter < 0.0f && animator.GetCurrentAnimatorStateInfo(0).normalizedTime >= 0.25f) atQuarter = hit;
  }
  EXPECT_NEAR(atQuarter, 0.5f, 0.1f);
  EXPECT_NEAR(peak, 1.0f, 0.05f);
  // Near 0.9 s the curve is down to about 0.2, below the 0.3 written by hand earlier, so the value
  // must still come from the curve.
  EXPECT_LT(animator.GetFloat("Hit"), 0.3f) << "falls after the strike";
}

TEST(ClipCurves, AMalformedCurveRefusesTheSet) {
  std::string problem;
  EXPECT_EQ(Set(R"({"clips": {"Kick": {"length": 1, "curves": {"Hit": [[2, 1]]}}}})", problem), nullptr);
  EXPECT_NE(problem.find("outside the clip"), std::string::npos) << problem;
  // Without this the old message would satisfy the second check, which merely asks for some text.
  problem.clear();
  EXPECT_EQ(Set(R"({"clips": {"Kick": {"length": 1, "curves": [[0, 1]]}}})", problem), nullptr);
  EXPECT_NE(problem, "");
}

class Heard final : public Component, public AnimationEventListener {
 public:
  void OnAnimationEvent(const AnimationEvent& event) override {
    heard.push_back(std::string(event.handler) + "@" + std::string(event.clip));
    // Starts the next clip from inside the callback, while the component is still handling the end
    // of the current one. owner has to be set before playNext is.
    if (event.handler == "Llega" && playNext) owner->Play("Vuelta");
  }
  std::vector<std::string> heard;
  ClipAnimation* owner = nullptr;
  bool playNext = false;
};

// Ida goes from (0, 0, 10) to the origin in a second and tells at its end; Vuelta goes back out;
// Giro loops a circle's quarter in half a second.
constexpr const char* kBallClips = R"({"clips": {
  "Ida": {"length": 1, "localPosition": [[0, 0, 0, 10], [1, 0, 0, 0]],
          "events": [{"time": 0, "handler": "Sale"}, {"time": 1, "handler": "Llega"}]},
  "Vuelta": {"length": 1, "localPosition": [[0, 0, 0, 0], [1, 0, 0, 10]]},
  "Giro": {"length": 0.5, "loop": true, "localPosition": [[0, 1, 0, 0], [0.5, 0, 0, 1]],
           "events": [{"time": 0, "handler": "Sale"}]}
}})";

class ClipAnimationTest : public ::testing::Test {
 protected:
  // The setup is here and not in a constructor so that ASSERT can stop it before a null set is
  // used.
  void SetUp() override {
    std::string problem;
    auto set = Set(kBallClips, problem);
    ASSERT_NE(set, nullptr) << problem;
    GameObject& parent = world.GetEngine().CreateObject("Lanzador");
    // The offset of 5 tells the parent's frame from the world's: a clip written to the world
    // position would leave the ball at x 0.
    parent.GetTransform().Position({5, 0, 0});
    ball = &parent.CreateChild("Balon");
    clips = &ball->AddComponent<ClipAnimation>();
    clips->Clips(set);
    heard = &ball->AddComponent<Heard>();
    heard->owner = clips;
  }
  Vector3 At() const { return ball->GetTransform().LocalPosition(); }

  testing::TestWorld world;
  GameObject* ball = nullptr;
  ClipAnimation* clips = nullptr;
  Heard* heard = nullptr;
};

TEST_F(ClipAnimationTest, AClipMovesTheObjectLocallyRaisesItsEventsAndStopsAtItsEnd) {
  std::vector<std::string_view> names = clips->ClipNames();
  // The names come back sorted, not in the order of the file, where Ida is first.
  EXPECT_EQ(names, (std::vector<std::string_view>{"Giro", "Ida", "Vuelta"}));
  EXPECT_FALSE(clips->Play("Nada"));
  ASSERT_TRUE(clips->Play("Ida"));
  // Play puts the object at the clip's first key at once, before a frame has run.
  EXPECT_FLOAT_EQ(At().z, 10.0f);
  world.RunFor(0.5, kFrame);
  EXPECT_NEAR(At().z, 5.0f, 0.2f);
  EXPECT_NEAR(ball->GetTransform().Position().x, 5.0f, 1e-4f) << "in the parent's frame";
  EXPECT_EQ(heard->heard, (std::vector<std::string>{"Sale@Ida"}));
  // This passes the end of the clip at 1 s. Llega stands exactly there and must still be raised
  // once, although the clip stops at that moment.
  world.RunFor(0.6, kFrame);
  EXPECT_FALSE(clips->IsPlaying());
  EXPECT_FLOAT_EQ(At().z, 0.0f);
  EXPECT_EQ(heard->heard, (std::vector<std::string>{"Sale@Ida", "Llega@Ida"}));
  world.RunFor(0.5, kFrame);
  EXPECT_FLOAT_EQ(At().z, 0.0f) << "held where it ended";
}

TEST_F(ClipAnimationTest, AStopHoldsTheObjectAndAHandlerMayPlayTheNextClip) {
  clips->Play("Ida");
  world.RunFor(0.3, kFrame);
  clips->Stop();
  const Vector3 stopped = At();
  world.RunFor(0.3, kFrame);
  EXPECT_EQ(At(), stopped);
  heard->playNext = true;
  clips->Play("Ida");
  world.RunFor(1.05, kFrame);
  EXPECT_TRUE(clips->IsPlaying("Vuelta"));
  world.RunFor(0.5, kFrame);
  // Vuelta moves 10 units in its one second, so z is ten times its time. The clip's own clock is
  // used because its start depends on the frame in which Ida ended.
  EXPECT_NEAR(At().z, 10.0f * clips->Time(), 1e-3f) << "on its way back out";
  EXPECT_GT(clips->Time(), 0.5f);
}

TEST_F(ClipAnimationTest, ALoopWrapsAndTellsEachLap) {
  clips->Play("Giro");
  world.RunFor(1.2, kFrame);  // two laps and a bit
  EXPECT_TRUE(clips->IsPlaying("Giro"));
  EXPECT_LT(clips->Time(), 0.5f);
  // Laps of half a second start at 0, 0.5 and 1.0 s within the 1.2 s, and Sale is raised at the
  // start of each.
  EXPECT_EQ(heard->heard.size(), 3u);
}

}  // namespace
}  // namespace platform
