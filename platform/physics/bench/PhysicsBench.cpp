// A play-sized scene stepped 600 times (ten seconds of a play): through our physics layer, and
// through Bullet driven by hand with the same bodies, so the layer's own cost shows as the
// difference. The scene: one dynamic ball with continuous detection, shot at the goal again and
// again; 23 footballers as kinematic capsules with triggers, walking in small circles; a goal of
// 6 static colliders (ground, posts, bar, back and roof of the net) and 4 triggers (the goal, the
// net, two out volumes); the net's cloth with a sphere that follows the ball. Both sides step the
// same cloth, which is ours either way, and both collect the touching pairs after each step.
// It lives beside the physics because the hand-driven side includes Bullet.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/ClothGrid.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace platform;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kSteps = 600;
constexpr int kPlayers = 23;
// A shot every 1.5 seconds. The posts are 45 units from the spot, which a ball at 90 units a
// second covers in 30 steps, so about 60 are left for what happens in the goal.
constexpr int kShotEvery = 90;

// An axis-aligned box in world space, with full edge lengths.
struct Box {
  Vector3 center;
  Vector3 size;
};
// Ground, posts, bar, back and roof of the net; then the goal, the net, two out volumes.
const std::array<Box, 6> kSolids{{{{0, -0.5f, -40}, {300, 1, 120}},
                                  {{-16, 5.5f, -85}, {0.5f, 11, 0.5f}},
                                  {{16, 5.5f, -85}, {0.5f, 11, 0.5f}},
                                  {{0, 11, -85}, {32.5f, 0.5f, 0.5f}},
                                  {{0, 5.5f, -95}, {32, 11, 0.2f}},
                                  {{0, 11.2f, -90}, {32, 0.2f, 10}}}};
const std::array<Box, 4> kTriggers{{{{0, 5.5f, -88}, {32, 11, 5}},
                                    {{0, 5.5f, -94}, {32, 11, 1}},
                                    {{-60, 5, -90}, {85, 10, 10}},
                                    {{60, 5, -90}, {85, 10, 10}}}};
const ClothGrid::Shape kNet{20, 10, 32.0f, 11.0f, true, true, true, true};

// Each player walks a circle of radius 2 around a home of its own, at 0.05 radians a step, so a
// round takes about 126 steps; 0.7 radians between neighbours keep them out of phase. Player 0 at
// step 0 stands at (-31, 1, -45). The height of 1 is half the capsule, which puts its foot on the
// ground at 0.
Vector3 PlayerAt(int player, int step) {
  const float phase = static_cast<float>(player) * 0.7f + static_cast<float>(step) * 0.05f;
  const Vector3 home(-33.0f + 3.0f * static_cast<float>(player), 0.0f,
                     -45.0f - 1.5f * static_cast<float>(player % 7));
  return home + Vector3(2.0f * std::cos(phase), 1.0f, 2.0f * std::sin(phase));
}

// Each shot aims a little further along the goal mouth.
Vector3 ShotVelocity(int shot) { return {-12.0f + 3.0f * static_cast<float>(shot % 9), 6.0f, -90.0f}; }
// The height equals the ball's radius, so the ball starts on the ground's top face at 0.
const Vector3 kPenaltySpot(0, 0.5f, -40);

// The time of one step, beside the time of the 600.
void ReportStep(benchmark::State& state) {
  // The rate is 600 steps times the iterations over the elapsed time, and the inversion makes it
  // seconds per step: 60 ms for one iteration gives 100 microseconds.
  state.counters["per_step"] =
      benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PlayThroughOurLayer(benchmark::State& state) {
  Engine engine;
  engine.FixedStep(kStep);
  // Comes before the bodies, which join through PhysicsWorld::Current() when they are enabled.
  PhysicsWorld::AddTo(engine);
  auto addBox = [](const Box& box, bool trigger) {
    GameObject& object = GameObject::Create(trigger ? "Trigger" : "Solid");
    object.GetTransform().Position(box.center);
    auto& collider = object.AddComponent<BoxCollider>();
    collider.Size(box.size);
    collider.IsTrigger(trigger);
  };
  for (const Box& solid : kSolids) addBox(solid, false);
  for (const Box& trigger : kTriggers) addBox(trigger, true);
  std::vector<GameObject*> players;
  for (int i = 0; i < kPlayers; ++i) {
    GameObject& player = GameObject::Create("Player");
    player.AddComponent<Rigidbody>().IsKinematic(true);
    auto& capsule = player.AddComponent<CapsuleCollider>();
    capsule.Radius(0.6f);
    capsule.Height(2.0f);
    capsule.IsTrigger(true);
    player.GetTransform().Position(PlayerAt(i, 0));
    players.push_back(&player);
  }
  GameObject& ball = GameObject::Create("Ball");
  ball.GetTransform().Position(kPenaltySpot);
  auto& body = ball.AddComponent<Rigidbody>();
  body.Mass(0.45f);
  // A shot moves 1.5 units in a step, more than the ball's width of 1, so a discrete test could
  // find it in front of the 0.2 thick back in one step and behind it in the next.
  body.CollisionDetection(CollisionDetectionMode::Continuous);
  ball.AddComponent<SphereCollider>().Radius(0.5f);
  GameObject& netSphere = GameObject::Create("NetSphere");
  auto& sphere = netSphere.AddComponent<SphereCollider>();
  // A solid sphere here would push the ball away, since it is put at the ball's centre.
  sphere.IsTrigger(true);
  GameObject& net = GameObject::Create("Net");
  net.GetTransform().Position({0, 5.5f, -94.5f});
  auto& cloth = net.AddComponent<Cloth>();
  cloth.Shape(kNet);
  cloth.SphereColliders({Handle<SphereCollider>(&sphere)});

  // Counts on across iterations, so the players do not jump. As 600 is no multiple of 90, the
  // second iteration has its first shot at step 630, 30 steps in.
  int step = 0;
  for (auto _ : state) {
    for (int i = 0; i < kSteps; ++i, ++step) {
      if (step % kShotEvery == 0) {
        ball.GetTransform().Position(kPenaltySpot);
        body.Velocity(ShotVelocity(step / kShotEvery));
      }
      for (int p = 0; p < kPlayers; ++p)
        players[static_cast<std::size_t>(p)]->GetTransform().Position(PlayerAt(p, step));
      netSphere.GetTransform().Position(ball.GetTransform().Position());
      engine.Tick(kStep);
    }
    benchmark::DoNotOptimize(cloth.Positions().data());
  }
  ReportStep(state);
}
BENCHMARK(BM_PlayThroughOurLayer)->Unit(benchmark::kMillisecond);

void BM_PlayThroughBulletByHand(benchmark::State& state) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // Refers to the four objects above, so it is declared after them and destroyed before them.
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  world.setGravity(btVector3(0, -9.81f, 0));
  world.getSolverInfo().m_numIterations = 7;

  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  // Keeps ownership in `objects` and gives back a plain pointer, which stays good when the vector
  // grows because the object itself does not move.
  auto place = [&](btCollisionShape* shape, const Vector3& at, int flags, int group, int mask) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape);
    object->setCollisionFlags(flags);
    object->setActivationState(DISABLE_DEACTIVATION);
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    world.addCollisionObject(object.get(), group, mask);
    objects.push_back(std::move(object));
    return objects.back().get();
  };
  auto addBox = [&](const Box& box, bool trigger) {
    // Bullet takes half extents: the ground of 300 x 1 x 120 becomes 150 x 0.5 x 60.
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(box.size.x, box.size.y, box.size.z) * 0.5f));
    // The extra flag keeps the contacts but not the push, which makes the box a trigger.
    const int flags =
        btCollisionObject::CF_STATIC_OBJECT | (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
    // Clearing the static bit from the mask keeps static boxes from pairing with each other.
    place(shapes.back().get(), box.center, flags, btBroadphaseProxy::StaticFilter,
          btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  };
  for (const Box& solid : kSolids) addBox(solid, false);
  for (const Box& trigger : kTriggers) addBox(trigger, true);
  // Bullet's height leaves out the caps: 0.8 plus twice 0.6 is the 2.0 of our capsule.
  btCapsuleShape capsule(0.6f, 0.8f);
  std::vector<btCollisionObject*> players;
  for (int i = 0; i < kPlayers; ++i) {
    players.push_back(
        place(&capsule, PlayerAt(i, 0),
              btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE,
              btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter));
  }
  btSphereShape ballShape(0.5f);
  btVector3 inertia;
  ballShape.calculateLocalInertia(0.45f, inertia);
  // With no motion state, the pose is set and read on the body itself.
  btRigidBody ball(btRigidBody::btRigidBodyConstructionInfo(0.45f, nullptr, &ballShape, inertia));
  // setLinearVelocity does not wake a sleeping body, so a ball at rest could miss its next shot.
  ball.setActivationState(DISABLE_DEACTIVATION);
  // The sweep sets in when a step moves the ball more than 0.25. Its sphere is a little smaller
  // than the ball.
  ball.setCcdMotionThreshold(0.25f);
  ball.setCcdSweptSphereRadius(0.45f);
  // The same as the drag and angular drag a Rigidbody starts with.
  ball.setDamping(0.0f, 0.05f);
  world.addRigidBody(&ball);

  ClothGrid net;
  net.Reset(kNet, Matrix4x4::TRS({0, 5.5f, -94.5f}, Quaternion::Identity(), Vector3::One()));
  const Matrix4x4 netPose = Matrix4x4::TRS({0, 5.5f, -94.5f}, Quaternion::Identity(), Vector3::One());
  std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> touching;

  int step = 0;
  for (auto _ : state) {
    for (int i = 0; i < kSteps; ++i, ++step) {
      if (step % kShotEvery == 0) {
        ball.setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                           btVector3(kPenaltySpot.x, kPenaltySpot.y, kPenaltySpot.z)));
        const Vector3 v = ShotVelocity(step / kShotEvery);
        ball.setLinearVelocity(btVector3(v.x, v.y, v.z));
      }
      for (int p = 0; p < kPlayers; ++p) {
        const Vector3 at = PlayerAt(p, step);
        players[static_cast<std::size_t>(p)]->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
      }
      // Zero substeps makes Bullet take the given time as one step instead of saving it up against
      // a fixed one.
      world.stepSimulation(kStep, 0, kStep);
      touching.clear();
      for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int c = 0; c < manifold->getNumContacts(); ++c) {
          // A manifold can hold points that are near but still apart; 0 or less means touching.
          // One such point is enough, so a manifold enters its pair once.
          if (manifold->getContactPoint(c).getDistance() <= 0) {
            touching.emplace_back(manifold->getBody0(), manifold->getBody1());
            break;
          }
        }
      }
      const btVector3& at = ball.getWorldTransform().getOrigin();
      const ClothSphere spheres[] = {{{at.x(), at.y(), at.z()}, 0.5f}};
      net.Step(kStep, {0, -9.81f, 0}, netPose, spheres);
    }
    benchmark::DoNotOptimize(touching.data());
    benchmark::DoNotOptimize(net.Positions().data());
  }
  // The objects and the ball are destroyed before the world, which still holds pointers to them,
  // so they are taken out first.
  for (auto& object : objects) world.removeCollisionObject(object.get());
  world.removeRigidBody(&ball);
  ReportStep(state);
}
BENCHMARK(BM_PlayThroughBulletByHand)->Unit(benchmark::kMillisecond);

}  // namespace
