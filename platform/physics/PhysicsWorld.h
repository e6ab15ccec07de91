#pragma once
// The physics of the running world, on the engine's physics step: it takes up the colliders and
// bodies of every loaded scene, moves the dynamic bodies, tells the contact listeners what touched
// (ContactListener.h), steps the cloths, and answers ray, sphere and overlap queries. One world
// is installed at a time; colliders and bodies reach it through Current().
//
// A step, in order: the transforms of kinematic bodies and static colliders are read, forces and
// impulses are applied, the simulation runs for the fixed step, dynamic bodies' poses go back into
// their transforms, every contact of the step is collected, then delivered, then the cloths move.
// What a listener does meanwhile (disable, destroy, re-parent, switch a body to kinematic) takes
// effect from the next step and never cancels another event of this one. A time scale of 0 runs no
// steps, so nothing moves.
//
// Contacts follow these rules. Two static colliders never meet. A trigger meets anything that is
// on a body or has a body itself, and reports overlaps. Two solid colliders meet only when one is
// on a dynamic body; they push each other apart and report collisions. A body's own colliders never
// meet each other, and neither do colliders on layers the settings keep apart.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Installed.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class Cloth;
class Collider;
class Engine;
class PhysicsScene;
class Resources;
class Rigidbody;

class PhysicsWorld final : public EngineSystem, public Installed<PhysicsWorld> {
 public:
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(PhysicsSettings settings);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Adds a world to the engine with the settings of the shipped "Physics.json" (its layer names go
  // into the engine's table); a missing or broken file logs its problems and leaves the defaults.
  static PhysicsWorld& AddTo(Engine& engine, Resources& resources);
  static PhysicsWorld& AddTo(Engine& engine, PhysicsSettings settings = {});

  const PhysicsSettings& Settings() const { return settings_; }
  Vector3 Gravity() const { return settings_.gravity; }
  void Gravity(const Vector3& gravity) { settings_.gravity = gravity; }
  int SolverIterations() const { return settings_.solverIterations; }
  // Both at least 1.
  void SolverIterations(int iterations);
  int SolverVelocityIterations() const { return settings_.solverVelocityIterations; }
  void SolverVelocityIterations(int iterations);
  bool LayersCollide(int a, int b) const { return settings_.LayersCollide(a, b); }
  // Pairs already touching that the change keeps apart exit at the next step.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);

  // The nearest collider along the ray within `maxDistance`, on a layer of `mask`.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kUnlimited,
                                    std::uint32_t mask = kDefaultRaycastLayers,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The nearest collider that a sphere of `radius` moving along the ray would touch.
  std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance = kUnlimited,
                                       std::uint32_t mask = kDefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider that overlaps the sphere, in no particular order.
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, std::uint32_t mask = kAllLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Takes up moved transforms and changed colliders now; queries do it themselves.
  void SyncTransforms();

  void PhysicsStep(float step) override;

  // For the physics components.
  PhysicsScene& Scene() { return *scene_; }
  void Add(Cloth& cloth);
  void Remove(Cloth& cloth);

 private:
  bool HitsTriggers(QueryTriggerInteraction triggers) const;

  PhysicsSettings settings_;
  std::unique_ptr<PhysicsScene> scene_;
  std::vector<Cloth*> cloths_;
};

}  // namespace platform
