/*
 * Runs bodies, colliders, queries, settings, prefabs and cloth inside a complete test world and
 * compares the outcome with numbers worked out by hand. The fixture builds objects that carry a
 * contact logger; Steps advances the world, the loggers append to one shared list, and the tests
 * read that list whole or filtered by listener. Changes to transforms, layers and forces show
 * their effect on the simulation at a following step, so a test makes its changes, steps, and then
 * looks. Tests with several phases clear the list between them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFiles.h"
#include "platform/storage/Prefab.h"
#include "platform/storage/Resources.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Serves as both the engine's fixed step and the length of a frame, so one frame runs one physics
// step.
constexpr float kStep = 1.0f / 60.0f;

// Writes every contact its object hears of as "<who> <event> <other>".
class ContactLog final : public Component, public ContactListener {
 public:
  ContactLog(std::vector<std::string>& log, std::string who) : log_(log), who_(std::move(who)) {}

  void OnTriggerEnter(Collider& other) override { Write("enter", other); }
  void OnTriggerStay(Collider& other) override { Write("stay", other); }
  void OnTriggerExit(Collider& other) override { Write("exit", other); }
  // Collisions get words of their own, so the list shows whether a contact came as a trigger or as
  // a collision.
  void OnCollisionEnter(const Collision& hit) override { Write("hit", *hit.collider); }
  void OnCollisionStay(const Collision& hit) override { Write("touch", *hit.collider); }
  void OnCollisionExit(const Collision& hit) override { Write("part", *hit.collider); }

 private:
  // Names the object that carries the other collider, which for a child collider is not the object
  // with the body.
  void Write(const char* what, Collider& other) {
    log_.push_back(who_ + " " + what + " " + other.GetGameObject().Name());
  }

  // One list shared by all loggers, so it also records the order in which different objects were
  // told.
  std::vector<std::string>& log_;
  std::string who_;
};

// Static stands for an object without a Rigidbody.
enum class Kind { Static, Kinematic, Dynamic };

class PhysicsTest : public ::testing::Test {
 protected:
  // Has to agree with the frame length used by Steps, or a count of frames would no longer be a
  // count of physics steps.
  PhysicsTest() { world.GetEngine().FixedStep(kStep); }

  PhysicsWorld& Physics() { return world.Physics(); }
  void Steps(int count) { world.Frames(count, kStep); }

  // Returns null for Static. Gravity is switched off, so a body moves only by what the test does
  // to it; tests that want gravity turn it on again.
  Rigidbody* AddBody(GameObject& object, Kind kind) {
    if (kind == Kind::Static) return nullptr;
    auto& body = object.AddComponent<Rigidbody>();
    body.IsKinematic(kind == Kind::Kinematic);
    body.UseGravity(false);
    return &body;
  }

  // The object's name is also the name its logger writes under, so Heard can be asked for it.
  GameObject& Ball(std::string name, Vector3 at, Kind kind, bool trigger = false, float radius = 0.5f) {
    GameObject& object = GameObject::Create(name);
    object.GetTransform().Position(at);
    AddBody(object, kind);
    auto& sphere = object.AddComponent<SphereCollider>();
    sphere.Radius(radius);
    sphere.IsTrigger(trigger);
    object.AddComponent<ContactLog>(log, name);
    return object;
  }

  // Gets no Rigidbody, so a block is static.
  GameObject& Block(std::string name, Vector3 at, Vector3 size, bool trigger = false, int layer = 0) {
    GameObject& object = GameObject::Create(name);
    object.Layer(layer);
    object.GetTransform().Position(at);
    auto& box = object.AddComponent<BoxCollider>();
    box.Size(size);
    box.IsTrigger(trigger);
    object.AddComponent<ContactLog>(log, name);
    return object;
  }

  // Keeps the order of the list. The space after the name stops one name from matching the start
  // of a longer one: asking for A does not return the lines of an object called AB.
  std::vector<std::string> Heard(std::string_view who) const {
    std::vector<std::string> heard;
    for (const auto& line : log) {
      if (line.starts_with(std::string(who) + " ")) heard.push_back(line);
    }
    return heard;
  }

  testing::TestWorld world;
  std::vector<std::string> log;
};

// --------------------------------------------------------------------------------------------
// Bodies

TEST_F(PhysicsTest, ForcesAndImpulsesMoveADynamicBodyAsComputedByHand) {
  struct Case {
    const char* name;
    ForceMode mode;
    Vector3 push;
    float drag;
    bool gravity;
    Vector3 start;
    Vector3 velocity;  // after one step
  };
  // With a step of 1/60, the force of 120 gives 120 / 60 / 2 = 1, gravity gives -0.1635 whatever
  // the mass, and a drag of 3 leaves 10 * (1 - 0.05) = 9.5.
  const float g = -9.81f;
  const Case cases[] = {
      // mass 2: an impulse of 10 is 5 units per second, a force of 120 over one step is 1.
      {"impulse", ForceMode::Impulse, {0, 0, 10}, 0, false, {}, {0, 0, 5}},
      {"velocity change", ForceMode::VelocityChange, {0, 0, 10}, 0, false, {}, {0, 0, 10}},
      {"force", ForceMode::Force, {0, 0, 120}, 0, false, {}, {0, 0, 120 * kStep / 2}},
      {"acceleration", ForceMode::Acceleration, {60, 0, 0}, 0, false, {}, {60 * kStep, 0, 0}},
      {"gravity", ForceMode::Impulse, {}, 0, true, {}, {0, g * kStep, 0}},
      {"drag", ForceMode::Impulse, {}, 3, false, {0, 0, 10}, {0, 0, 10 * (1 - 3 * kStep)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Placed high up and alone, so nothing touches it during the two steps.
    GameObject& object = Ball("Ball", {0, 50, 0}, Kind::Dynamic);
    auto& body = *object.GetComponent<Rigidbody>();
    body.Mass(2);
    body.Drag(c.drag);
    body.UseGravity(c.gravity);
    body.Velocity(c.start);
    body.AddForce(c.push, c.mode);
    EXPECT_EQ(body.Velocity(), c.start) << "a push waits for the step";
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, c.velocity.x, 1e-4f);
    EXPECT_NEAR(body.Velocity().y, c.velocity.y, 1e-4f);
    EXPECT_NEAR(body.Velocity().z, c.velocity.z, 1e-4f);
    // The move already uses the velocity reached in this same step: the impulse that gives 5
    // shifts the ball by 5 / 60 = 0.083 at once.
    const Vector3 moved = object.GetTransform().Position() - Vector3(0, 50, 0);
    EXPECT_NEAR(moved.z, c.velocity.z * kStep, 1e-4f);
    EXPECT_NEAR(moved.y, c.velocity.y * kStep, 1e-4f);
    Steps(1);
    // Had the force stayed on, the second step would have brought the velocity to 2.
    if (c.mode == ForceMode::Force && !c.gravity) {
      EXPECT_NEAR(body.Velocity().z, c.velocity.z, 1e-4f) << "a force lasts one step";
    }
    // The next case puts its ball in the same spot, so this one is destroyed and a step is run
    // first.
    Destroy(object);
    Steps(1);
  }
}

TEST_F(PhysicsTest, ATorqueImpulseSpinsABallByItsInertia) {
  GameObject& object = Ball("Ball", {}, Kind::Dynamic);
  auto& body = *object.GetComponent<Rigidbody>();
  body.Mass(2);
  // Any angular drag would take a share of the spin before it is read.
  body.AngularDrag(0);
  body.AddTorque({0, 1, 0}, ForceMode::Impulse);
  Steps(1);
  // A solid ball: I = 2/5 m r^2 = 0.2.
  EXPECT_NEAR(body.AngularVelocity().y, 5.0f, 1e-3f);
  // An impulse of 1 over an inertia of 0.2 gives 5 radians per second, so one step turns the ball
  // 5 / 60 = 0.083 radians, about 4.8 degrees.
  const float turned = object.GetTransform().EulerAngles().y;
  EXPECT_NEAR(turned, 5.0f * kStep * 180.0f / 3.14159265f, 0.05f);
}

TEST_F(PhysicsTest, AKinematicBodyFollowsItsTransformAndSwitchesToDynamicAtRest) {
  GameObject& holder = GameObject::Create("Hand");
  GameObject& object = Ball("Ball", {0, 10, 0}, Kind::Kinematic);
  auto& body = *object.GetComponent<Rigidbody>();
  // The helper switched gravity off, which would make the check below hold for the wrong reason.
  body.UseGravity(true);
  Steps(10);
  EXPECT_EQ(object.GetTransform().Position(), Vector3(0, 10, 0)) << "gravity does not move a kinematic body";

  // Held by a moving hand, it goes where the hand goes, and so does its collider.
  object.SetParent(&holder, false);
  // Under a hand at (20, 5, 0) this puts the ball at (20, 6, 0). With a radius of 0.5 its top is
  // at 6.5, which is where the ray from above has to land.
  object.GetTransform().LocalPosition({0, 1, 0});
  holder.GetTransform().Position({20, 5, 0});
  Steps(1);
  const auto found = Physics().Raycast(Ray({20, 20, 0}, Vector3::Down()));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->gameObject, &object);
  EXPECT_NEAR(found->point.y, 6.5f, 1e-3f);

  // Let go and made dynamic: it falls from rest.
  object.SetParent(nullptr);
  // Leaving the hand keeps the world position, so the fall starts at y = 6. The jump from y = 10
  // in a single step must not turn into velocity either: that would be -4 * 60 = -240 instead of
  // the -0.16 of one step of gravity.
  body.IsKinematic(false);
  Steps(1);
  EXPECT_NEAR(body.Velocity().y, -9.81f * kStep, 1e-4f);
  EXPECT_NEAR(object.GetTransform().Position().y, 6.0f - 9.81f * kStep * kStep, 1e-4f);
  Steps(20);
  // Makes sure the ball is really falling, or stopping it below would prove nothing.
  ASSERT_LT(body.Velocity().y, -1.0f);

  // Kinematic again, it stops where it is and velocities read zero.
  const Vector3 caught = object.GetTransform().Position();
  body.IsKinematic(true);
  // Read without a step in between: the switch to kinematic clears the velocity at once.
  EXPECT_EQ(body.Velocity(), Vector3::Zero());
  Steps(5);
  EXPECT_EQ(object.GetTransform().Position(), caught);

  // A dynamic body moved by its transform is there at the next step.
  body.IsKinematic(false);
  body.UseGravity(false);
  // The new place and the new velocity are both taken up by the next step, which starts from x =
  // -5 and adds 1/60.
  object.GetTransform().Position({-5, 3, 2});
  body.Velocity({1, 0, 0});
  Steps(1);
  EXPECT_NEAR(object.GetTransform().Position().x, -5.0f + kStep, 1e-4f);
}

TEST_F(PhysicsTest, TimeScaleZeroStopsTheSimulation) {
  GameObject& object = Ball("Ball", {0, 10, 0}, Kind::Dynamic);
  object.GetComponent<Rigidbody>()->Velocity({0, 0, 5});
  // Frames go on but the body stays put, and the velocity set before the pause is still there when
  // time runs again.
  world.GetEngine().TimeScale(0);
  Steps(30);
  EXPECT_EQ(object.GetTransform().Position(), Vector3(0, 10, 0));
  world.GetEngine().TimeScale(1);
  Steps(1);
  EXPECT_GT(object.GetTransform().Position().z, 0.0f);
}

// --------------------------------------------------------------------------------------------
// Contacts

TEST_F(PhysicsTest, PairsOfEveryKindMeetAsTheRulesSay) {
  struct Case {
    Kind a;
    bool aTrigger;
    Kind b;
    bool bTrigger;
    const char* heard;  // by A over 3 steps together and one apart: "trigger", "collision" or none
  };
  // The rules behind the table: a pair with a trigger is reported if at least one side has a body,
  // kinematic or not; a pair without triggers is reported only if at least one side is dynamic.
  const Case cases[] = {
      {Kind::Static, true, Kind::Dynamic, false, "trigger"},
      {Kind::Static, true, Kind::Kinematic, false, "trigger"},
      {Kind::Static, true, Kind::Kinematic, true, "trigger"},
      {Kind::Kinematic, true, Kind::Dynamic, true, "trigger"},
      {Kind::Kinematic, false, Kind::Kinematic, true, "trigger"},
      {Kind::Static, true, Kind::Static, false, ""},
      {Kind::Static, true, Kind::Static, true, ""},
      {Kind::Static, false, Kind::Dynamic, false, "collision"},
      {Kind::Kinematic, false, Kind::Dynamic, false, "collision"},
      {Kind::Dynamic, false, Kind::Dynamic, false, "collision"},
      {Kind::Static, false, Kind::Kinematic, false, ""},
      {Kind::Kinematic, false, Kind::Kinematic, false, ""},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    // The list is shared by all cases, so what the previous pair wrote must go.
    log.clear();
    GameObject& a = Ball("A", {0, 0, 0}, c.a, c.aTrigger);
    // Two balls of radius 0.5 at a distance of 0.6 overlap by 0.4.
    GameObject& b = Ball("B", {0.6f, 0, 0}, c.b, c.bTrigger);
    for (int step = 0; step < 3; ++step) {
      // Held in place, so that a push apart cannot end the contact early.
      a.GetTransform().Position({0, 0, 0});
      b.GetTransform().Position({0.6f, 0, 0});
      Steps(1);
    }
    b.GetTransform().Position({50, 0, 0});
    Steps(1);
    const std::string heard = c.heard;
    if (heard == "trigger") {
      // Three steps together and one apart give one beginning, two continuations and one end, and
      // both sides hear the same sequence.
      EXPECT_THAT(Heard("A"), ElementsAre("A enter B", "A stay B", "A stay B", "A exit B"));
      EXPECT_THAT(Heard("B"), ElementsAre("B enter A", "B stay A", "B stay A", "B exit A"));
    } else if (heard == "collision") {
      EXPECT_THAT(Heard("A"), ElementsAre("A hit B", "A touch B", "A touch B", "A part B"));
      EXPECT_THAT(Heard("B"), ElementsAre("B hit A", "B touch A", "B touch A", "B part A"));
    } else {
      // Looks at the whole list, so neither side may have heard anything.
      EXPECT_THAT(log, IsEmpty());
    }
    Destroy(a);
    Destroy(b);
    Steps(1);
  }
}

TEST_F(PhysicsTest, ContactsReachTheColliderObjectAndItsBodyObject) {
  GameObject& player = GameObject::Create("Player");
  player.AddComponent<Rigidbody>().IsKinematic(true);
  player.AddComponent<ContactLog>(log, "Player");
  // The child has a collider but no Rigidbody of its own, so it belongs to the body of its parent.
  GameObject& foot = player.CreateChild("Foot");
  foot.GetTransform().LocalPosition({0, 0, 0});
  foot.AddComponent<SphereCollider>().IsTrigger(true);
  foot.AddComponent<ContactLog>(log, "Foot");
  Ball("Ball", {0.5f, 0, 0}, Kind::Dynamic);
  Steps(1);
  // A contact goes to the collider's object first and then to the object with the body. The ball
  // hears of it once, under the name of the foot and not of the player.
  EXPECT_THAT(log, ElementsAre("Foot enter Ball", "Player enter Ball", "Ball enter Foot"));
}

TEST_F(PhysicsTest, ACollisionReportsWhereAndHowFastTheTwoMet) {
  // The top of the ground is at y = 0 and the ball's underside at 0.1, which a speed of 6 covers
  // in one step.
  Block("Ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject& ball = Ball("Ball", {0, 0.6f, 0}, Kind::Dynamic);
  ball.GetComponent<Rigidbody>()->Velocity({0, -6, 0});
  // Copies the collision so that it can be examined after the callback has returned; its collider
  // stays null if no collision was heard of.
  struct Probe final : Component, ContactListener {
    void OnCollisionEnter(const Collision& hit) override { first = hit; }
    Collision first;
  };
  auto& probe = ball.AddComponent<Probe>();
  Steps(3);
  ASSERT_NE(probe.first.collider, nullptr);
  EXPECT_EQ(probe.first.gameObject->Name(), "Ground");
  // The ground is static, so there is no body to report.
  EXPECT_EQ(probe.first.rigidbody, nullptr);
  ASSERT_GE(probe.first.contactCount, 1);
  EXPECT_NEAR(probe.first.contacts[0].point.y, 0.0f, 0.05f);
  EXPECT_NEAR(probe.first.contacts[0].normal.y, 1.0f, 1e-3f) << "from the ground towards the ball";
  // The other side's velocity minus the ball's own: 0 - (-6) = 6, so it points up although the
  // ball moves down.
  EXPECT_NEAR(probe.first.relativeVelocity.y, 6.0f, 0.2f) << "the ground as the ball saw it coming";
}

// The events of a step must not depend on what a handler does while they are being delivered: here
// the second trigger is disabled and the ball on its way out before that pair has been told.
TEST_F(PhysicsTest, EveryEventOfAStepArrivesWhateverTheHandlersDo) {
  // The first trigger to hear of the ball disables the other trigger and destroys the ball.
  struct Spoiler final : Component, ContactListener {
    void OnTriggerEnter(Collider& other) override {
      // The same trigger later overlaps an object called Other, which must be left alone.
      if (other.GetGameObject().Name() != "Ball") return;
      other.GetGameObject().GetEngine().Find("Second")->GetComponent<BoxCollider>()->Enabled(false);
      other.GetGameObject().GetComponent<Rigidbody>()->IsKinematic(true);
      other.GetGameObject().SetParent(other.GetGameObject().GetEngine().Find("Second"));
      Destroy(other.GetGameObject());
    }
  };
  GameObject& first = Block("First", {0, 0, 0}, {2, 2, 2}, true);
  first.AddComponent<Spoiler>();
  GameObject& second = Block("Second", {0, 0, 0.5f}, {2, 2, 2}, true);
  Ball("Ball", {0, 0, 0.2f}, Kind::Dynamic);
  Steps(1);
  // All four lines arrive although the first handler has already upset both remaining
  // participants.
  EXPECT_THAT(log,
              ElementsAre("First enter Ball", "Ball enter First", "Second enter Ball", "Ball enter Second"));
  log.clear();
  Steps(2);
  EXPECT_THAT(log, IsEmpty()) << "a disabled collider and a destroyed ball leave without an exit";

  // Enabled again inside another body, the trigger meets it anew.
  Ball("Other", {0, 0, 0.5f}, Kind::Kinematic);
  Steps(1);
  // Drops what the first trigger, still enabled, heard of the new ball.
  log.clear();
  second.GetComponent<BoxCollider>()->Enabled(true);
  Steps(1);
  // Being enabled starts a new contact, so it begins with an enter and not with a stay.
  EXPECT_THAT(Heard("Second"), ElementsAre("Second enter Other"));
}

TEST_F(PhysicsTest, AContinuousBallCannotSlipThroughThinVolumes) {
  // 60 m/s at 4.5 units a metre: 4.5 units a step, twenty times the trigger's thickness.
  const float speed = 60.0f * 4.5f;
  // The volume spans x from 10.2 to 10.4. Stopping at 4.5, 9 and 13.5 with a radius of 0.1, the
  // ball never overlaps it at the end of a step, so only a sweep between those places can find it.
  for (CollisionDetectionMode mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
    const bool continuous = mode == CollisionDetectionMode::Continuous;
    SCOPED_TRACE(continuous ? "continuous" : "discrete");
    log.clear();
    GameObject& line = Block("GoalLine", {10.3f, 0, 0}, {0.2f, 10, 10}, true);
    GameObject& ball = Ball("Ball", {0, 0, 0}, Kind::Dynamic, false, 0.1f);
    auto& body = *ball.GetComponent<Rigidbody>();
    body.CollisionDetection(mode);
    body.Velocity({speed, 0, 0});
    Steps(6);
    if (continuous) {
      // There is no stay between them, as the ball is past the volume within the step that meets
      // it.
      EXPECT_THAT(Heard("GoalLine"), ElementsAre("GoalLine enter Ball", "GoalLine exit Ball"));
    } else {
      EXPECT_THAT(Heard("GoalLine"), IsEmpty()) << "the case the sweep is for";
    }
    Destroy(line);
    Destroy(ball);
    Steps(1);
  }

  // A thin solid wall stops it.
  Block("Wall", {10.3f, 0, 0}, {0.2f, 10, 10});
  GameObject& ball = Ball("Ball", {0, 0, 0}, Kind::Dynamic, false, 0.1f);
  auto& body = *ball.GetComponent<Rigidbody>();
  body.CollisionDetection(CollisionDetectionMode::Continuous);
  body.Velocity({speed, 0, 0});
  // Ten steps would carry the ball to x = 45 if nothing stopped it; the near face of the wall is
  // at 10.2.
  Steps(10);
  EXPECT_LT(ball.GetTransform().Position().x, 10.2f);
}

TEST_F(PhysicsTest, LayersKeptApartNeverMeet) {
  const int players = world.GetEngine().Layers().NameToLayer("Jugadores");
  const int goal = world.GetEngine().Layers().NameToLayer("ColliderPorteria");
  ASSERT_EQ(players, 8);
  // The zone is static and the player kinematic, with the zone a trigger, so they meet unless
  // their layers are kept apart.
  GameObject& zone = Block("Zone", {0, 0, 0}, {2, 2, 2}, true, goal);
  GameObject& player = Ball("Player", {0, 0, 0}, Kind::Kinematic);
  player.Layer(players);
  Steps(1);
  EXPECT_THAT(Heard("Zone"), ElementsAre("Zone enter Player"));
  // Applies to a pair already in contact: the next step ends it with one exit, and the two steps
  // after that stay silent.
  Physics().IgnoreLayerCollision(players, goal);
  log.clear();
  Steps(3);
  EXPECT_THAT(Heard("Zone"), ElementsAre("Zone exit Player"));
  // The last argument set to false lets the two layers meet again.
  Physics().IgnoreLayerCollision(players, goal, false);
  log.clear();
  Steps(1);
  EXPECT_THAT(Heard("Zone"), ElementsAre("Zone enter Player"));
  // Moving the player to another layer counts too.
  zone.Layer(goal);
  // The contact is still open when the player changes layer, so ignoring the pair of its new layer
  // has to close it.
  player.Layer(0);
  Physics().IgnoreLayerCollision(0, goal);
  log.clear();
  Steps(1);
  EXPECT_THAT(Heard("Zone"), ElementsAre("Zone exit Player"));
}

TEST_F(PhysicsTest, MaterialsSwappedAtRunTimeChangeTheBounce) {
  Block("Ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject& ball = Ball("Ball", {0, 5, 0}, Kind::Dynamic);
  auto& body = *ball.GetComponent<Rigidbody>();
  body.UseGravity(true);
  auto& sphere = *ball.GetComponent<SphereCollider>();
  // Drops the ball from y = 5 and gives the greatest height reached after it first rises. The 240
  // steps are four seconds, while the fall of 4.5 to the ground takes just under one.
  auto highestAfterBounce = [&] {
    ball.GetTransform().Position({0, 5, 0});
    body.Velocity(Vector3::Zero());
    // The highest value stays 0 if the ball never bounces, which the dull material is allowed to
    // do.
    float lowest = 5, highest = 0;
    bool bounced = false;
    for (int i = 0; i < 240; ++i) {
      Steps(1);
      const float y = ball.GetTransform().Position().y;
      // Height counts only from the first upward movement on; otherwise the starting height of 5
      // would be the answer for any material.
      if (body.Velocity().y > 0.5f) bounced = true;
      lowest = std::min(lowest, y);
      if (bounced) highest = std::max(highest, y);
    }
    EXPECT_GT(lowest, 0.4f) << "rests on the ground, not through it";
    return highest;
  };
  ASSERT_TRUE(sphere.Material("BallRaso"));
  // The centre of a resting ball is at 0.5, so this allows a bounce of less than 0.3, while the
  // lively material has to rise by more than 1.
  EXPECT_LT(highestAfterBounce(), 0.8f);
  ASSERT_TRUE(sphere.Material("BallBouncy"));
  EXPECT_EQ(sphere.MaterialName(), "BallBouncy");
  EXPECT_GT(highestAfterBounce(), 1.5f);
  // An unknown name is refused and the material set before remains.
  EXPECT_FALSE(sphere.Material("NoSuchMaterial"));
  EXPECT_EQ(sphere.MaterialName(), "BallBouncy");
}

// --------------------------------------------------------------------------------------------
// Queries

TEST_F(PhysicsTest, QueriesFilterByLayerAndTriggers) {
  const int ground = world.GetEngine().Layers().NameToLayer("Suelo");
  ASSERT_EQ(ground, 12);
  Block("Ground", {0, -0.5f, 0}, {50, 1, 50}, false, ground);
  Block("Crate", {0, 4, 0}, {2, 2, 2});
  Block("Zone", {0, 8, 0}, {2, 2, 2}, true);
  // Seen from y = 20, the zone's top at 9 is 11 away, the crate's at 5 is 15 away and the ground
  // at 0 is 20 away, so the distance shows which of them was hit.
  const Ray down({0, 20, 0}, Vector3::Down());

  struct Case {
    std::uint32_t mask;
    QueryTriggerInteraction triggers;
    const char* hit;
    float distance;
  };
  const Case cases[] = {
      {kDefaultRaycastLayers, QueryTriggerInteraction::Collide, "Zone", 11},
      {kDefaultRaycastLayers, QueryTriggerInteraction::Ignore, "Crate", 15},
      {kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "Zone", 11},
      {1u << 12, QueryTriggerInteraction::Collide, "Ground", 20},
      {1u << 10, QueryTriggerInteraction::Collide, nullptr, 0},
  };
  // The default mask finds the nearest object and ignoring triggers lets the ray pass through the
  // zone. Layer 12 alone leaves the ground, and layer 10 has nothing on it. The global setting
  // counts triggers in, as the third case shows.
  for (const Case& c : cases) {
    const auto hit = Physics().Raycast(down, PhysicsWorld::kUnlimited, c.mask, c.triggers);
    if (!c.hit) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit) << c.hit;
    EXPECT_EQ(hit->gameObject->Name(), c.hit);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
  }
  // Five units down from 20 end at 15, well above the zone.
  EXPECT_FALSE(Physics().Raycast(down, 5.0f)) << "too short to reach anything";
  // A ray without a direction finds nothing.
  EXPECT_FALSE(Physics().Raycast(Ray({0, 20, 0}, Vector3::Zero())));

  // The distance is how far the sphere's centre travels: the crate's face is at z = -1, so the
  // centre stops at -1.5, which is 8.5 from -10.
  const auto cast = Physics().SphereCast(Ray({0, 4, -10}, Vector3::Forward()), 0.5f, 100.0f);
  ASSERT_TRUE(cast);
  EXPECT_EQ(cast->gameObject->Name(), "Crate");
  EXPECT_NEAR(cast->distance, 8.5f, 1e-2f);

  std::vector<std::string> near;
  // A sphere of 1.5 around y = 6 reaches from 4.5 to 7.5, enough for the crate ending at 5 and the
  // zone starting at 7, but not for the ground.
  for (Collider* found : Physics().OverlapSphere({0, 6, 0}, 1.5f))
    near.push_back(found->GetGameObject().Name());
  // Sorted because the order of the results is not part of what is tested.
  std::sort(near.begin(), near.end());
  EXPECT_THAT(near, ElementsAre("Crate", "Zone"));
  EXPECT_THAT(Physics().OverlapSphere({0, 6, 0}, 1.5f, kAllLayers, QueryTriggerInteraction::Ignore).size(),
              1u);
}

TEST_F(PhysicsTest, ABodySweepsItsShapeAndSkipsItself) {
  Block("Crate", {0, 0, 10}, {2, 2, 2});
  Block("Zone", {0, 0, 5}, {2, 2, 2}, true);
  GameObject& ball = Ball("Ball", {0, 0, 0}, Kind::Dynamic);
  // A child's collider counts as part of the body, so the sweep carries both spheres. The crate's
  // near face is at z = 9: the sphere of 0.6 arrives after 8.4, the one of 0.5 would after 8.5.
  ball.CreateChild("Shell").AddComponent<SphereCollider>().Radius(0.6f);
  const auto hit = ball.GetComponent<Rigidbody>()->SweepTest(Vector3::Forward(), 20.0f);
  ASSERT_TRUE(hit);
  // The zone at z = 5 lies in the way but is a trigger, and the sweep passes it over.
  EXPECT_EQ(hit->gameObject->Name(), "Crate");
  EXPECT_NEAR(hit->distance, 8.4f, 1e-2f) << "the larger of its two spheres reaches first";
  // Nothing stands behind the ball, so a hit here could only be one of its own colliders.
  EXPECT_FALSE(ball.GetComponent<Rigidbody>()->SweepTest(Vector3::Back(), 20.0f));
}

TEST_F(PhysicsTest, AMeshColliderIsHitOnItsTriangles) {
  GameObject& net = GameObject::Create("Net");
  net.GetTransform().Position({0, 0, 5});
  auto& mesh = net.AddComponent<MeshCollider>();
  // The collider has no shape until it is given a mesh it accepts.
  EXPECT_FALSE(mesh.HasShape());
  // Three vertices allow the indices 0 to 2.
  EXPECT_FALSE(mesh.SetMesh({{{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, {0, 1, 3}})) << "an index out of range";
  ASSERT_TRUE(mesh.SetMesh({{{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, {0, 1, 2}}));
  const auto hit = Physics().Raycast(Ray({0, 0, 0}, Vector3::Forward()));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 5.0f, 1e-3f);
  EXPECT_FALSE(Physics().Raycast(Ray({3, 0, 0}, Vector3::Forward()))) << "beside the triangle";

  const auto parsed = ParseMeshFile(R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,2]})");
  ASSERT_TRUE(parsed);
  // The triangles are a flat list of indices, so one triangle counts as three entries.
  EXPECT_EQ(parsed->triangles.size(), 3u);
  // Here the vertex lacks its third coordinate and one index cannot make a triangle.
  EXPECT_FALSE(ParseMeshFile(R"({"vertices": [[0,0]], "triangles": [0]})"));
}

// --------------------------------------------------------------------------------------------
// Data

TEST_F(PhysicsTest, APrefabDescribingABadBodyOrColliderLosesOnlyThatPart) {
  const char* text = R"({"name": "Pitch", "children": [
    {"name": "NegativeBall", "components": [{"type": "SphereCollider", "radius": -1}]},
    {"name": "OddMaterial", "components": [{"type": "BoxCollider", "material": "Jelly"}]},
    {"name": "OddLayer", "layer": "NoSuchLayer"},
    {"name": "EmptyNet", "components": [{"type": "MeshCollider", "mesh": "NoSuchMesh"}]},
    {"name": "Weightless", "components": [{"type": "Rigidbody", "mass": -2}]},
    {"name": "Ground", "layer": "Suelo", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "size": [40, 1, 40], "material": "BallRaso"}]}
  ]})";
  // Has to exist before the prefab is parsed and built, or the errors logged then would be missed.
  testing::LogCapture capture;
  const Prefab prefab = Prefab::Parse("Pitch", text, world.Components());
  const PrefabInstance built = BuildPrefab(prefab, world.GetStorage().Assets(), nullptr);
  ASSERT_NE(built.root, nullptr);
  std::vector<std::string> where;
  for (const PrefabProblem& problem : built.problems) where.push_back(problem.path);
  // The odd layer comes first although it is third in the text: layers are dealt with before the
  // components are, which follow in the order of the text.
  EXPECT_THAT(where, ElementsAre("OddLayer", "NegativeBall", "OddMaterial", "EmptyNet", "Weightless"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 5u) << "one line each";

  Steps(1);
  const GameObject& pitch = *built.root;
  // The component itself is kept, just without a shape. The same holds for the others: no material
  // instead of the unknown one, and a mass of 1 instead of -2.
  EXPECT_FALSE(pitch.ChildComponent<SphereCollider>("NegativeBall")->HasShape());
  EXPECT_EQ(pitch.ChildComponent<BoxCollider>("OddMaterial")->SharedMaterial(), nullptr);
  EXPECT_EQ(pitch.ChildComponent<Rigidbody>("Weightless")->Mass(), 1.0f);
  EXPECT_EQ(pitch.FindChild("Ground")->Layer(), 12);
  EXPECT_EQ(pitch.ChildComponent<BoxCollider>("Ground")->MaterialName(), "BallRaso");
  EXPECT_FALSE(Physics().Raycast(Ray({0, 5, 0}, Vector3::Up()))) << "no sphere left at the origin";
  // Aimed away from the origin, where the other children lie, but still within the 40 by 40
  // ground.
  const auto hit = Physics().Raycast(Ray({10, 5, 10}, Vector3::Down()), 10.0f, 1u << 12);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->Name(), "Ground");
}

TEST(PhysicsSettings, ReadsTheFileAndNamesWhatItSkips) {
  // Filled by the parser along with the settings it returns; anything it skips goes into the list
  // of problems.
  LayerNames layers;
  std::vector<std::string> problems;
  const PhysicsSettings settings = PhysicsSettings::Parse(R"({
    "gravity": [0, -20, 0], "solverIterations": 8, "solverVelocityIterations": 0, "bounceThreshold": 1,
    "ignoreCollisions": [["Ball", "Ground"], ["Ball", "Nowhere"]],
    "layers": {"Ground": 12, "Ball": 10, "Default": 3, "Far": 40},
    "materials": {"Soft": {"bounciness": 0.2, "bounceCombine": "Minimum"}, "Odd": {"bounciness": 2, "grip": 1}},
    "wind": 3})",
                                                          layers, problems);
  EXPECT_EQ(settings.gravity, Vector3(0, -20, 0));
  EXPECT_EQ(settings.solverIterations, 8);
  EXPECT_EQ(settings.solverVelocityIterations, 1) << "kept: 0 is refused";
  EXPECT_EQ(layers.NameToLayer("Ground"), 12);
  // Default already names layer 0, so the attempt to give it number 3 is reported and changes
  // nothing.
  EXPECT_EQ(layers.NameToLayer("Default"), 0) << "a name another layer has stays there";
  // The text lists the ignored pairs before the layers, yet the names resolve to 10 and 12, so the
  // layers are read first wherever they stand. The order of the problems shows it too.
  EXPECT_FALSE(settings.LayersCollide(10, 12));
  EXPECT_TRUE(settings.LayersCollide(10, 10));
  ASSERT_TRUE(settings.HasMaterial("Soft"));
  EXPECT_EQ(settings.FindMaterial("Soft")->bounceCombine, PhysicsCombine::Minimum);
  // The material still exists; just the refused bounciness stays at its default.
  EXPECT_EQ(settings.FindMaterial("Odd")->bounciness, 0.0f);
  EXPECT_THAT(problems,
              ElementsAre(::testing::HasSubstr("layers.Default"), ::testing::HasSubstr("layers.Far"),
                          ::testing::HasSubstr("solverVelocityIterations"), ::testing::HasSubstr("Nowhere"),
                          ::testing::HasSubstr("Odd.bounciness"), ::testing::HasSubstr("Odd.grip"),
                          ::testing::HasSubstr("wind")));

  EXPECT_EQ(CombineCoefficients(0.2f, PhysicsCombine::Average, 0.6f, PhysicsCombine::Average), 0.4f);
  // When the two sides differ, one rule outranks the other: Maximum wins over Minimum here, and
  // below Multiply does, giving 0.5 * 0.6 = 0.3 where Minimum would give 0.5.
  EXPECT_EQ(CombineCoefficients(0.2f, PhysicsCombine::Maximum, 0.6f, PhysicsCombine::Minimum), 0.6f);
  EXPECT_EQ(CombineCoefficients(0.5f, PhysicsCombine::Multiply, 0.6f, PhysicsCombine::Minimum), 0.3f);
}

// Checks the settings the test world has loaded, unlike the test above, which parses a text of its
// own.
TEST_F(PhysicsTest, TheShippedSettingsNameTheGameLayersAndBallMaterials) {
  const LayerNames& layers = world.GetEngine().Layers();
  for (const char* name :
       {"Jugadores", "ColliderPorteria", "TouchBalon", "Triggers", "Suelo", "CollidersFuera"}) {
    EXPECT_GE(layers.NameToLayer(name), 0) << name;
  }
  // Other tests here write these bits out as 1u << 10 and 1u << 12, so the numbers have to match
  // the names.
  EXPECT_EQ(layers.Mask({"TouchBalon"}), 1u << 10);
  EXPECT_EQ(layers.Mask({"Suelo"}), 1u << 12);
  EXPECT_TRUE(Physics().Settings().HasMaterial("BallBouncy"));
  EXPECT_TRUE(Physics().Settings().HasMaterial("BallRaso"));
}

// --------------------------------------------------------------------------------------------
// Cloth

TEST_F(PhysicsTest, TheNetGivesWayToTheBallAndHangsFromItsPins) {
  GameObject& net = GameObject::Create("Net");
  auto& cloth = net.AddComponent<Cloth>();
  // The four flags pin the top, left and right edges and leave the bottom free.
  ASSERT_TRUE(cloth.Shape({12, 8, 6.0f, 4.0f, true, false, true, true}));
  // A refused shape leaves the cloth with the one it had, as the 96 = 12 * 8 particles below show;
  // a bare grid is emptied in the same situation.
  EXPECT_FALSE(cloth.Shape({1, 8, 6.0f, 4.0f}));
  GameObject& ball = GameObject::Create("Ball");
  auto& sphere = ball.AddComponent<SphereCollider>();
  sphere.IsTrigger(true);
  // Hands the cloth the sphere it has to give way to; being a trigger does not exempt it.
  cloth.SphereColliders({Handle<SphereCollider>(&sphere)});
  ball.GetTransform().Position({0, 0, 2});
  Steps(2);
  ASSERT_EQ(cloth.Positions().size(), 96u);
  // Pushed through the middle of the net, the ball leaves no particle inside it.
  for (int i = 0; i < 60; ++i) {
    // Goes from z = 2 to 2 - 0.05 * 59 = -0.95, through the plane of the net at z = 0.
    ball.GetTransform().Position({0, 0, 2.0f - 0.05f * static_cast<float>(i)});
    Steps(1);
  }
  // Pinned particles need no exception here: they stay on the edges, at least 2 units from the
  // ball's path.
  for (const Vector3& particle : cloth.Positions()) {
    EXPECT_GE(Vector3::Distance(particle, ball.GetTransform().Position()), 0.5f - 1e-3f);
  }
  EXPECT_EQ(cloth.Positions()[0], Vector3(-3, 2, 0)) << "the top left corner stays pinned";
  // Moving the object is enough; the pins take up the new place at the next step.
  net.GetTransform().Position({0, 0, 10});
  Steps(1);
  EXPECT_EQ(cloth.Positions()[0], Vector3(-3, 2, 10)) << "and moves with the goal";
}

// A net at rest costs nothing until the ball comes near it or the goal moves.
TEST_F(PhysicsTest, ANetAtRestSleepsUntilTheBallOrTheGoalMoves) {
  GameObject& net = GameObject::Create("Net");
  auto& cloth = net.AddComponent<Cloth>();
  // Pinned on all four sides, so there is no free edge to keep swinging.
  ASSERT_TRUE(cloth.Shape({12, 8, 6.0f, 4.0f, true, true, true, true}));
  GameObject& ball = GameObject::Create("Ball");
  ball.GetTransform().Position({0, 0, 20});
  auto& sphere = ball.AddComponent<SphereCollider>();
  sphere.IsTrigger(true);
  cloth.SphereColliders({Handle<SphereCollider>(&sphere)});
  // Counts across both waiting loops, so the second may run until the total is 1200. The limits
  // end the test with a failure if the net never sleeps.
  int steps = 0;
  while (!cloth.Asleep() && steps < 600) {
    Steps(1);
    ++steps;
  }
  ASSERT_TRUE(cloth.Asleep()) << "a net pinned all round comes to rest";
  const std::vector<Vector3> resting(cloth.Positions().begin(), cloth.Positions().end());
  Steps(10);
  // Compared exactly: a sleeping net must not creep at all.
  EXPECT_TRUE(std::equal(resting.begin(), resting.end(), cloth.Positions().begin()));

  // With its radius of 0.5 the ball now reaches through the plane of the net, and a single step
  // has to both wake the net and move it.
  ball.GetTransform().Position({0, 0, 0.2f});
  Steps(1);
  EXPECT_FALSE(cloth.Asleep()) << "the ball at the net wakes it";
  EXPECT_FALSE(std::equal(resting.begin(), resting.end(), cloth.Positions().begin())) << "and it gives way";
  // Taken far away again, or its contact would still be disturbing the net.
  ball.GetTransform().Position({0, 0, 20});
  while (!cloth.Asleep() && steps < 1200) {
    Steps(1);
    ++steps;
  }
  // The net must be asleep again, so that the move of the goal is what wakes it.
  ASSERT_TRUE(cloth.Asleep());
  net.GetTransform().Position({0, 0, 5});
  Steps(1);
  EXPECT_EQ(cloth.Positions()[0], Vector3(-3, 2, 5)) << "a moved goal wakes its net";
}

}  // namespace
}  // namespace platform
