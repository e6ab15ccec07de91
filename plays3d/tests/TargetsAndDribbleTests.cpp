// The training targets' reaction to the ball, and the dribble drill's eight-way swipe.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/TweenKinds.h"
#include "plays3d/BallShooter.h"
#include "plays3d/DianaPrefabMod.h"
#include "plays3d/DianasPrefab.h"
#include "plays3d/RegateTouchControl.h"

namespace {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

// Drives training targets with a ball and swipe input with a mouse or finger, then reads back the
// visible result. The fixture builds a target as a trigger box with a disabled tween, silent
// fireworks and the reaction under test. One test hands contacts straight to the listeners, the
// other lets physics fly a real ball through the box. Playing fireworks are the sign of a
// reaction, and reading that sign also stops them. The swipe tests first classify bare vectors,
// then send queued presses and releases through whole frames.
class TargetTest : public ::testing::Test {
 protected:
  // The reaction type is a template parameter, so both kinds of target share one setup. It is
  // added last, when the box, the tween and the fireworks child already exist.
  template <class Reaction>
  GameObject& Target(const char* name, Vector3 at) {
    GameObject& target = world.GetEngine().CreateObject(name);
    target.GetTransform().Position(at);
    target.Tag("Dianas");
    auto& box = target.AddComponent<platform::BoxCollider>();
    box.Size({3, 3, 0.4f});
    box.IsTrigger(true);
    auto& grow = target.AddComponent<platform::TweenScale>();
    // Starts switched off, so finding it enabled later proves that the hit turned it on.
    grow.Enabled(false);
    GameObject& fireworks = target.CreateChild(DianasPrefab::kFireworks);
    // Fireworks that began by themselves would be counted as a reaction before any hit.
    fireworks.AddComponent<platform::ParticleSystem>().playOnAwake = false;
    target.AddComponent<Reaction>();
    return target;
  }
  // Adds at most one to the caller's running total, then stops the fireworks so the next call
  // counts only a new burst. Two hits between calls would count as one, so it has to run after
  // every visitor.
  static int Reactions(GameObject& target, int& seen) {
    auto* fireworks = target.FindChild(DianasPrefab::kFireworks)->GetComponent<platform::ParticleSystem>();
    if (fireworks->IsPlaying()) {
      ++seen;
      fireworks->Stop(true);
    }
    return seen;
  }
  platform::Collider& Visitor(const char* tag) {
    GameObject& object = world.GetEngine().CreateObject(tag);
    object.Tag(tag);
    return object.AddComponent<platform::SphereCollider>();
  }

  platform::testing::TestWorld world;
};

// Hit twice by the ball and once by anything else: the once-only target reacts to the first
// hit, the other to both, and neither to what is not the ball.
TEST_F(TargetTest, TheBallsHitsPlayTheReactionOnceOrEveryTime) {
  GameObject& once = Target<DianasPrefab>("Once", {-10, 5, -85});
  GameObject& every = Target<DianaPrefabMod>("Every", {10, 5, -85});
  world.Frame();
  platform::Collider& ball = Visitor(BallShooter::kTag);
  platform::Collider& footballer = Visitor("ColliderJugador");
  int onceSeen = 0;
  int everySeen = 0;
  // With this order the once-only target's count goes 1, 1, 1 and the other's 1, 1, 2.
  for (platform::Collider* visitor : {&ball, &footballer, &ball}) {
    for (GameObject* target : {&once, &every}) {
      for (auto* listener : target->GetComponents<platform::Component>()) {
        if (auto* contact = dynamic_cast<platform::ContactListener*>(listener)) {
          // Calling the listener by hand bypasses physics, so the test itself must skip a box that
          // is switched off. That is why the second ball never reaches the once-only target.
          if (target->GetComponent<platform::BoxCollider>()->Enabled()) contact->OnTriggerEnter(*visitor);
        }
      }
    }
    Reactions(once, onceSeen);
    Reactions(every, everySeen);
  }
  EXPECT_EQ(onceSeen, 1);
  EXPECT_EQ(everySeen, 2);
  EXPECT_FALSE(once.GetComponent<platform::BoxCollider>()->Enabled()) << "switched off after its hit";
  EXPECT_TRUE(every.GetComponent<platform::BoxCollider>()->Enabled());
  EXPECT_TRUE(once.GetComponent<platform::TweenScale>()->Enabled()) << "its hit tween plays";
}

// The real ball through a once-only target: the target switches itself off in the same contact,
// and the ball still sees it and ends the play on it.
TEST_F(TargetTest, TheBallStillScoresTheTargetThatSwitchesItselfOff) {
  GameObject& target = Target<DianasPrefab>("Diana", {0, 3, -60});
  GameObject& ball = world.GetEngine().CreateObject("oBall");
  ball.GetTransform().Position({0, 3, -52});
  ball.Tag(BallShooter::kTag);
  auto& body = ball.AddComponent<platform::Rigidbody>();
  body.UseGravity(false);
  body.CollisionDetection(platform::CollisionDetectionMode::Continuous);
  ball.AddComponent<platform::SphereCollider>().Radius(0.5f);
  auto& shooter = ball.AddComponent<BallShooter>();
  world.Frame();
  // A kinematic body is not moved by its velocity, so this has to be off before the ball can fly.
  body.IsKinematic(false);
  body.Velocity({0, 0, -60});
  // Stops as soon as the play ends. The limit of 30 frames turns a miss into a failed check
  // instead of an endless loop.
  for (int i = 0; i < 30 && shooter.bEnJuego; ++i) world.Frame();
  EXPECT_TRUE(shooter.bDiana);
  EXPECT_FALSE(target.GetComponent<platform::BoxCollider>()->Enabled());
}

TEST(RegateTouchControl, EightSectorsWithTheirEdges) {
  struct Case {
    float degrees;  // from +x, counter-clockwise, y up
    Swipe expected;
  };
  for (const Case& c : std::vector<Case>{{90, Swipe::Up},
                                         {70, Swipe::Up},
                                         {45, Swipe::UpRight},
                                         {0, Swipe::Right},
                                         {-45, Swipe::DownRight},
                                         {-90, Swipe::Down},
                                         {-135, Swipe::DownLeft},
                                         {180, Swipe::Left},
                                         {135, Swipe::UpLeft}}) {
    // The vectors have length 1, far below the 50 pixels a real swipe needs, so Classify judges
    // direction alone. 70 degrees is 20 from straight up, less than half of a 45-degree sector,
    // and still counts as Up.
    const float radians = c.degrees * 3.14159265f / 180.0f;
    EXPECT_EQ(RegateTouchControl::Classify({std::cos(radians), std::sin(radians)}, Swipe::None), c.expected)
        << c.degrees;
  }
  EXPECT_EQ(RegateTouchControl::Classify({0, 0}, Swipe::Left), Swipe::Left) << "no sector keeps the last";
}

// By mouse the direction lasts the release's frame; by finger it stays until a short swipe.
TEST(RegateTouchControl, MouseAndFingerSwipesOfTheShortestLength) {
  platform::testing::TestWorld world;
  auto& control = world.GetEngine().CreateObject("Regate").AddComponent<RegateTouchControl>();
  platform::Input& input = world.GetInput();
  struct Case {
    Vector2 move;
    Swipe expected;
  };
  // The limit is inclusive: 50 pixels count and 49.9 do not. The diagonal move is about 85 pixels
  // long.
  for (const Case& c :
       std::vector<Case>{{{0, 50}, Swipe::Up}, {{0, 49.9f}, Swipe::None}, {{-60, -60}, Swipe::DownLeft}}) {
    input.QueueMouseButton(platform::MouseButton::Left, true, {400, 300});
    world.Frame();
    input.QueueMouseButton(platform::MouseButton::Left, false, Vector2(400, 300) + c.move);
    world.Frame();
    EXPECT_EQ(control.SwipeDirection, c.expected) << c.move.x << ", " << c.move.y;
    world.Frame();
    EXPECT_EQ(control.SwipeDirection, Swipe::None) << "only in the frame of the release";
  }
  input.QueueMouseButton(platform::MouseButton::Left, true, {400, 300});
  input.QueueMouseButton(platform::MouseButton::Left, false, {400, 300});
  world.Frame();
  EXPECT_EQ(control.SwipeDirection, Swipe::None) << "a press and release in one frame";

  input.QueueTouchDown(1, {400, 300});
  world.Frame();
  // The finger moved by (80, 10), about 81 pixels at 7 degrees, which falls in the right-hand
  // sector.
  input.QueueTouchUp(1, {480, 310});
  world.Frame();
  EXPECT_EQ(control.SwipeDirection, Swipe::Right);
  input.QueueTouchDown(2, {400, 300});
  world.Frame();
  EXPECT_EQ(control.SwipeDirection, Swipe::Right) << "held while the next finger is down";
  // Only 10 pixels from its press, so the direction kept from the first finger is dropped.
  input.QueueTouchUp(2, {410, 300});
  world.Frame();
  EXPECT_EQ(control.SwipeDirection, Swipe::None) << "a short swipe clears it";
}

}  // namespace
