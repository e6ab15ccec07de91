/*
 * Joins the settings, the scene that does the collision work and the list of cloths under the
 * engine's physics step. Changes to layers or solver iterations are written to the settings first
 * and then announced to the scene. Queries turn their trigger choice into a plain yes or no and go
 * on to the scene, while a step runs the scene first and the cloths after it.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/storage/Resources.h"

namespace platform {

// The scene is built last, so while its constructor runs the settings are filled and Current()
// already answers with this world.
PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : settings_(std::move(settings)) {
  Install(this);
  scene_ = std::make_unique<PhysicsScene>(*this);
}

PhysicsWorld::~PhysicsWorld() {
  // Goes while Current() can still find this world; left to the members' own destruction, it would
  // go after the uninstall.
  scene_.reset();
  // Another world installed in the meantime stays installed.
  if (IsInstalled() && &Current() == this) Install(nullptr);
}

PhysicsWorld& PhysicsWorld::AddTo(Engine& engine, Resources& resources) {
  PhysicsSettings settings;
  if (std::optional<std::string> text = resources.ReadFile("Physics.json")) {
    std::vector<std::string> problems;
    settings = PhysicsSettings::Parse(*text, engine.Layers(), problems);
    for (const std::string& problem : problems) LogError(problem);
  }
  return AddTo(engine, std::move(settings));
}

// The engine takes ownership, so the reference is good for as long as the engine keeps the world.
PhysicsWorld& PhysicsWorld::AddTo(Engine& engine, PhysicsSettings settings) {
  return static_cast<PhysicsWorld&>(engine.AddSystem(std::make_unique<PhysicsWorld>(std::move(settings))));
}

void PhysicsWorld::SolverIterations(int iterations) {
  settings_.solverIterations = std::max(1, iterations);
  scene_->SettingsChanged();
}

void PhysicsWorld::SolverVelocityIterations(int iterations) {
  settings_.solverVelocityIterations = std::max(1, iterations);
  scene_->SettingsChanged();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  settings_.IgnoreLayerCollision(a, b, ignore);
  scene_->SettingsChanged();
}

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
  return triggers == QueryTriggerInteraction::UseGlobal ? settings_.queriesHitTriggers
                                                        : triggers == QueryTriggerInteraction::Collide;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, std::uint32_t mask,
                                                QueryTriggerInteraction triggers) {
  return scene_->Raycast(ray, maxDistance, mask, HitsTriggers(triggers));
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Ray& ray, float radius, float maxDistance,
                                                   std::uint32_t mask, QueryTriggerInteraction triggers) {
  return scene_->SphereCast(ray, radius, maxDistance, mask, HitsTriggers(triggers));
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::uint32_t mask,
                                                   QueryTriggerInteraction triggers) {
  return scene_->OverlapSphere(center, radius, mask, HitsTriggers(triggers));
}

void PhysicsWorld::SyncTransforms() { scene_->Sync(); }

void PhysicsWorld::PhysicsStep(float step) {
  scene_->Step(step);
  // By index: a cloth's step cannot add or remove cloths, but a contact handler before it may have.
  for (std::size_t i = 0; i < cloths_.size(); ++i) cloths_[i]->Step(step, settings_.gravity);
}

void PhysicsWorld::Add(Cloth& cloth) {
  // A cloth listed twice would be stepped twice. The list does not own its cloths, so one must be
  // removed before it is destroyed.
  if (std::find(cloths_.begin(), cloths_.end(), &cloth) == cloths_.end()) cloths_.push_back(&cloth);
}

void PhysicsWorld::Remove(Cloth& cloth) { std::erase(cloths_, &cloth); }

}  // namespace platform
