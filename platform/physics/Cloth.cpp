/*
 * Ties a ClothGrid to a game object and decides when it needs simulating. The first step after
 * enabling or a change of shape only lays the grid out; later ones collect the active spheres,
 * check for a reason to wake, and then step the grid. The box and the count of still steps left by
 * one step decide whether the next may be skipped.
 */
#include "platform/physics/Cloth.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

// An accepted shape is only stored here. The grid, and so Positions(), keeps the old layout until
// the next Step.
bool Cloth::Shape(const ClothGrid::Shape& shape) {
  if (!ClothGrid::Accepts(shape)) return false;
  shape_ = shape;
  laidOut_ = false;
  stillSteps_ = 0;
  return true;
}

bool Cloth::Damping(float damping) {
  // NaN fails neither range comparison, so the finite check is what turns it away.
  if (!std::isfinite(damping) || damping < 0.0f || damping > 1.0f) return false;
  grid_.damping = damping;
  return true;
}

bool Cloth::Iterations(int iterations) {
  if (iterations < 1 || iterations > 16) return false;
  grid_.iterations = iterations;
  return true;
}

void Cloth::Step(float step, const Vector3& gravity) {
  const Matrix4x4 toWorld = GetTransform().LocalToWorldMatrix();
  if (!laidOut_) {
    laidOut_ = true;
    stillSteps_ = 0;
    lastToWorld_ = toWorld;
    grid_.Reset(shape_, toWorld);
    // The box is not measured yet, but with stillSteps_ at 0 the next call steps the grid whatever
    // Touched() says.
    return;
  }
  // Gathered even while asleep, because Touched() reads this list to decide on waking.
  sphereScratch_.clear();
  for (const auto& handle : spheres_) {
    const SphereCollider* sphere = handle.Get();
    if (sphere && sphere->IsActiveAndEnabled())
      sphereScratch_.push_back({sphere->WorldCenter(), sphere->WorldRadius()});
  }
  const bool moved = !(toWorld == lastToWorld_);
  lastToWorld_ = toWorld;
  if (moved || Touched()) stillSteps_ = 0;
  if (Asleep()) return;
  grid_.Step(step, gravity, toWorld, sphereScratch_);
  // The still steps must be consecutive: after 29 of them, one motion of 0.001 starts the count
  // again from 0.
  stillSteps_ = grid_.LargestMotion() < kStillMotion ? stillSteps_ + 1 : 0;
  const std::span<const Vector3> positions = grid_.Positions();
  if (positions.empty()) return;
  lowest_ = highest_ = positions.front();
  for (const Vector3& position : positions) {
    lowest_ = Vector3::Min(lowest_, position);
    highest_ = Vector3::Max(highest_, position);
  }
}

// Grows the box by the radius on each side, so it may wake the cloth early near a corner. With the
// box ending at x = 2 and a radius of 0.5, a centre up to x = 2.5 counts.
bool Cloth::Touched() const {
  for (const ClothSphere& sphere : sphereScratch_) {
    const Vector3 reach(sphere.radius, sphere.radius, sphere.radius);
    const Vector3 low = lowest_ - reach;
    const Vector3 high = highest_ + reach;
    const Vector3& c = sphere.center;
    if (c.x >= low.x && c.y >= low.y && c.z >= low.z && c.x <= high.x && c.y <= high.y && c.z <= high.z)
      return true;
  }
  return false;
}

void Cloth::OnEnabled() {
  // The object may have moved while disabled; a fresh layout starts the cloth at rest there
  // instead of yanking it across.
  laidOut_ = false;
  PhysicsWorld::Current().Add(*this);
}

void Cloth::OnDisabled() { PhysicsWorld::Current().Remove(*this); }

void Cloth::Describe(ComponentType<Cloth>& type) {
  // Each part of the shape alone, checked as the whole shape it makes.
  auto part = [&type]<class V>(std::string name, V ClothGrid::Shape::*member) {
    type.template Property<V>(
        std::move(name), [member](const Cloth& cloth) { return cloth.shape_.*member; },
        [member](Cloth& cloth, V value) {
          // Going through Shape() also means that each accepted write, even of an unchanged value,
          // causes a new layout.
          ClothGrid::Shape shape = cloth.shape_;
          shape.*member = value;
          return cloth.Shape(shape);
        });
  };
  part("columns", &ClothGrid::Shape::columns);
  part("rows", &ClothGrid::Shape::rows);
  part("width", &ClothGrid::Shape::width);
  part("height", &ClothGrid::Shape::height);
  part("pinTop", &ClothGrid::Shape::pinTop);
  part("pinBottom", &ClothGrid::Shape::pinBottom);
  part("pinLeft", &ClothGrid::Shape::pinLeft);
  part("pinRight", &ClothGrid::Shape::pinRight);
  type.Property<float>(
          "damping", [](const Cloth& cloth) { return cloth.Damping(); },
          [](Cloth& cloth, float value) { return cloth.Damping(value); })
      .Property<int>(
          "iterations", [](const Cloth& cloth) { return cloth.Iterations(); },
          [](Cloth& cloth, int value) { return cloth.Iterations(value); })
      .Field("sphereColliders", &Cloth::spheres_);
}

}  // namespace platform
