// The shipped footballer and goalkeeper animations against the timings the plays count on: a
// one-shot asked for by its number is seen as the next state while it fades in, reaches its
// impact event when the plays expect the ball to be struck, and hands the figure back to
// locomotion; the keeper's saves reach the ball at their lead times.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/AnimationListeners.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidFigure.h"
#include "platform/core/GameObject.h"
#include "platform/testing/TestWorld.h"

namespace {

using namespace platform;

constexpr double kFrame = 1.0 / 60.0;

class Clock final : public Component, public AnimationEventListener {
 public:
  void OnAnimationEvent(const AnimationEvent& event) override {
    heard.push_back({std::string(event.handler), Engine::Current().Time().elapsed - since});
  }
  struct Heard {
    std::string handler;
    double at;
  };
  std::vector<Heard> heard;
  double since = 0.0;
};

struct Figure {
  explicit Figure(platform::testing::TestWorld& world, const char* controller, bool goalkeeper = false)
      : object(world.GetEngine().CreateObject("Figure")) {
    object.AddComponent<HumanoidFigure>().Goalkeeper(goalkeeper);
    animator = &object.AddComponent<Animator>();
    EXPECT_TRUE(animator->Controller(controller));
    clock = &object.AddComponent<Clock>();
    world.Frames(5, kFrame);
  }
  GameObject& object;
  Animator* animator;
  Clock* clock;
};

// The first time the handler was heard since the request, or -1.
double FirstHeard(const Clock& clock, std::string_view handler) {
  for (const auto& heard : clock.heard) {
    if (heard.handler == handler) return heard.at;
  }
  return -1.0;
}

TEST(FootballerAnimation, OneShotsStrikeWhenThePlaysExpectAndReturnToLocomotion) {
  struct Case {
    int animState;
    const char* state;
    double impact;  // seconds from the request to the clip's event
  };
  const Case cases[] = {
      {1, "AnimShootIdle", 0.2},
      {2, "AnimShootRunning", 0.2},
      {6, "AnimRemateCabeza", 0.5},
      {7, "AnimRemateChilena", 0.675},
      {29, "AnimDisparoJugadorPrincipal", 0.35},
      {30, "AnimPaseJugadorPrincipal", 0.35},
  };
  platform::testing::TestWorld world;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Figure figure(world, "Footballer");
    Animator& animator = *figure.animator;
    figure.clock->since = Engine::Current().Time().elapsed;
    animator.SetInteger("AnimState", c.animState);
    world.Frame(kFrame);
    // What the footballer's code waits for before it clears the number.
    ASSERT_EQ(animator.GetNextAnimatorStateInfo(0).name, c.state);
    animator.SetInteger("AnimState", 0);
    const float length = animator.GetNextAnimatorStateInfo(0).length;
    world.RunFor(length + 0.5, kFrame);
    // The request's frame runs no clip time: the clip starts on the frame after.
    EXPECT_NEAR(FirstHeard(*figure.clock, "callEventAnimDelegate"), c.impact + kFrame, 1.5 * kFrame);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Locomotion.Idle"));
    Destroy(figure.object);
    world.Frame(kFrame);
  }
}

TEST(FootballerAnimation, EveryOneShotNumberHasItsStateAndLocomotionFollowsTheSpeed) {
  platform::testing::TestWorld world;
  Figure figure(world, "Footballer");
  Animator& animator = *figure.animator;
  for (int value = 1; value <= 32; ++value) {
    animator.Play("Locomotion.Idle");
    animator.SetInteger("AnimState", value);
    world.Frame(kFrame);
    const AnimatorStateInfo next = animator.GetNextAnimatorStateInfo(0);
    EXPECT_TRUE(next.name.starts_with("Anim")) << value;
    EXPECT_GT(next.length, 0.0f) << value;
  }
  animator.SetInteger("AnimState", 0);
  animator.Play("Locomotion.Idle");
  // The speed is in metres a second, and the root motion carries 4.5 units a metre.
  animator.SetFloat("Speed", 5.0f);
  world.RunFor(1.0, kFrame);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Locomotion.WalkRun"));
  const Vector3 before = figure.object.GetTransform().Position();
  world.RunFor(1.0, kFrame);
  EXPECT_NEAR(Vector3::Distance(figure.object.GetTransform().Position(), before), 22.5f, 1.0f);
}

TEST(GoalkeeperAnimation, SavesReachTheBallAtTheirLeadTimesOnTheirSide) {
  struct Case {
    const char* trigger;
    double contact;  // hands at the ball, from the trigger
    float side;      // which way the dive carries him: +1 right, -1 left, 0 in place
  };
  const Case cases[] = {
      {"CogerDerecha", 0.35, 1},     {"CogerIzquierda", 0.35, -1},   {"DespejeDerecha", 0.3, 1},
      {"DespejeIzquierda", 0.3, -1}, {"DespejeCentroDer", 0.425, 0}, {"DespejeCentroIzq", 0.425, 0},
      {"CogerCentro", 0.2, 0},
  };
  platform::testing::TestWorld world;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    Figure keeper(world, "Portero", true);
    keeper.clock->since = Engine::Current().Time().elapsed;
    keeper.animator->SetTrigger(c.trigger);
    world.Frame(kFrame);
    world.RunFor(keeper.animator->GetNextAnimatorStateInfo(0).length + 0.5, kFrame);
    // The hands reach out from the start and stop reaching a moment after the contact.
    const double reachEnds = FirstHeard(*keeper.clock, "DisableIK");
    EXPECT_NEAR(reachEnds - 0.15, c.contact + kFrame, 1.5 * kFrame);
    EXPECT_GE(FirstHeard(*keeper.clock, "OnParadaFinalizada"), reachEnds);
    const float moved = keeper.object.GetTransform().Position().x;
    if (c.side != 0) {
      EXPECT_GT(moved * c.side, 0.5f) << "the dive carries him to his side";
    } else {
      EXPECT_LT(std::fabs(moved), 0.5f) << "a save in the middle stays about where he stood";
    }
    EXPECT_TRUE(keeper.animator->GetCurrentAnimatorStateInfo(0).IsName("Stance.Ready"));
    Destroy(keeper.object);
    world.Frame(kFrame);
  }
}

}  // namespace
