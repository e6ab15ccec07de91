// The cheap reads of an animator that per-step game code relies on: the playing state's hash
// agrees with the full state info through a cross-fade, and the look-at goal reads back what the
// IK listeners set for the frame's pass, and nothing once the pass has run.

#include <gtest/gtest.h>

#include "platform/anim/AnimationListeners.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/testing/TestWorld.h"

namespace platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(AnimatorQueries, TheCurrentStateHashFollowsTheStateInfoThroughATransition) {
  testing::TestWorld world;
  GameObject& figure = world.GetEngine().CreateObject("Figure");
  Animator& animator = figure.AddComponent<Animator>();
  EXPECT_EQ(animator.CurrentStateHash(0), 0) << "no controller, no state";

  ASSERT_TRUE(animator.Controller("Footballer"));
  EXPECT_EQ(animator.CurrentStateHash(0), Animator::StringToHash("Locomotion.Idle"));
  EXPECT_EQ(animator.CurrentStateHash(1), 0);
  EXPECT_EQ(animator.CurrentStateHash(-1), 0);

  animator.SetFloat("Speed", 3.0f);
  bool crossFaded = false;
  for (int frame = 0; frame < 30; ++frame) {
    world.Frame(kFrame);
    crossFaded = crossFaded || animator.IsInTransition(0);
    ASSERT_EQ(animator.CurrentStateHash(0), animator.GetCurrentAnimatorStateInfo(0).fullPathHash) << frame;
  }
  EXPECT_TRUE(crossFaded);
  EXPECT_EQ(animator.CurrentStateHash(0), Animator::StringToHash("Locomotion.WalkRun"));

  animator.Play("AnimGiro180");
  EXPECT_EQ(animator.CurrentStateHash(0), Animator::StringToHash("AnimGiro180"));
}

class Looker final : public Component, public AnimatorIKListener {
 public:
  void OnAnimatorIK(Animator& animator, int) override {
    animator.SetLookAtWeight(weight);
    animator.SetLookAtPosition({1.0f, 2.0f, 3.0f});
    readWeight = animator.LookAtWeight();
    readPosition = animator.LookAtPosition();
  }
  float weight = 0.0f;
  float readWeight = -1.0f;
  Vector3 readPosition;
};

TEST(AnimatorQueries, TheLookAtGoalReadsBackForThePassOnly) {
  testing::TestWorld world;
  GameObject& figure = world.GetEngine().CreateObject("Figure");
  Animator& animator = figure.AddComponent<Animator>();
  ASSERT_TRUE(animator.Controller("Footballer"));
  Looker& looker = figure.AddComponent<Looker>();
  for (const float weight : {0.25f, 3.0f}) {
    looker.weight = weight;
    world.Frame(kFrame);
    EXPECT_FLOAT_EQ(looker.readWeight, weight > 1.0f ? 1.0f : weight);
    EXPECT_EQ(looker.readPosition, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(animator.LookAtWeight(), 0.0f) << "a goal holds for one pass";
  }
}

}  // namespace
}  // namespace platform
