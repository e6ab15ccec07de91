/*
 * Keeps what a body carries from one step to the next. Setters check and store, and forces and
 * torques add up in vectors that wait for the scene. Changes of mass, kinematic state or detection
 * mode are passed on through Rebuild, which does nothing while the body has no proxy. The pose is
 * not kept here: it is read from and written to the transform.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {}  // namespace

bool Rigidbody::Mass(float mass) {
  // NaN compares false with everything, so the range test alone would let it through. A refused
  // mass leaves the old one.
  if (!std::isfinite(mass) || mass <= 0.0f) return false;
  mass_ = mass;
  Rebuild();
  return true;
}

bool Rigidbody::Drag(float drag) {
  if (!std::isfinite(drag) || drag < 0.0f) return false;
  drag_ = drag;
  return true;
}

bool Rigidbody::AngularDrag(float drag) {
  if (!std::isfinite(drag) || drag < 0.0f) return false;
  angularDrag_ = drag;
  return true;
}

void Rigidbody::IsKinematic(bool kinematic) {
  // Setting the same state again must not stop the body or drop its waiting forces.
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  velocity_ = angularVelocity_ = Vector3::Zero();
  // Pushes given before the switch would otherwise still be waiting when the body turns dynamic
  // again.
  force_ = impulse_ = torque_ = angularAcceleration_ = angularImpulse_ = angularVelocityChange_ =
      Vector3::Zero();
  Rebuild();
}

void Rigidbody::CollisionDetection(CollisionDetectionMode mode) {
  if (mode == collisionDetection_) return;
  collisionDetection_ = mode;
  Rebuild();
}

void Rigidbody::Velocity(const Vector3& velocity) {
  if (!isKinematic_ && velocity.IsFinite()) velocity_ = velocity;
}

void Rigidbody::AngularVelocity(const Vector3& velocity) {
  if (!isKinematic_ && velocity.IsFinite()) angularVelocity_ = velocity;
}

Vector3 Rigidbody::Position() const { return GetTransform().Position(); }

void Rigidbody::Position(const Vector3& position) { GetTransform().Position(position); }

Quaternion Rigidbody::Rotation() const { return GetTransform().Rotation(); }

void Rigidbody::Rotation(const Quaternion& rotation) { GetTransform().Rotation(rotation); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  // One infinite or NaN force would spoil the whole sum.
  if (isKinematic_ || !force.IsFinite()) return;
  switch (mode) {
    case ForceMode::Force:
      force_ += force;
      break;
    case ForceMode::Acceleration:
      // Scaled by the mass at the time of the call: 3 with mass 2 adds 6, and a later change of
      // mass does not alter that.
      force_ += force * mass_;
      break;
    case ForceMode::Impulse:
      impulse_ += force;
      break;
    case ForceMode::VelocityChange:
      impulse_ += force * mass_;
      break;
  }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (isKinematic_ || !torque.IsFinite()) return;
  switch (mode) {
    case ForceMode::Force:
      torque_ += torque;
      break;
    case ForceMode::Acceleration:
      // Kept apart from the torque, as turning one into the other needs the body's inertia, which
      // this class does not hold.
      angularAcceleration_ += torque;
      break;
    case ForceMode::Impulse:
      angularImpulse_ += torque;
      break;
    case ForceMode::VelocityChange:
      angularVelocityChange_ += torque;
      break;
  }
}

std::optional<RaycastHit> Rigidbody::SweepTest(const Vector3& direction, float distance) const {
  // A body without a proxy hits nothing, and the world is not asked.
  if (!proxy_) return std::nullopt;
  return PhysicsWorld::Current().Scene().SweepTest(*this, direction, distance);
}

void Rigidbody::OnEnabled() { PhysicsWorld::Current().Scene().Add(*this); }

void Rigidbody::OnDisabled() { PhysicsWorld::Current().Scene().Remove(*this); }

void Rigidbody::Rebuild() {
  if (proxy_) PhysicsWorld::Current().Scene().Changed(*this);
}

// Goes through the public setters, so a value set by name meets the same checks: a mass of 0 is
// refused with false.
void Rigidbody::Describe(ComponentType<Rigidbody>& type) {
  type.Property<float>(
          "mass", [](const Rigidbody& b) { return b.Mass(); },
          [](Rigidbody& b, float v) { return b.Mass(v); })
      .Property<float>(
          "drag", [](const Rigidbody& b) { return b.Drag(); },
          [](Rigidbody& b, float v) { return b.Drag(v); })
      .Property<float>(
          "angularDrag", [](const Rigidbody& b) { return b.AngularDrag(); },
          [](Rigidbody& b, float v) { return b.AngularDrag(v); })
      .Property<bool>(
          "useGravity", [](const Rigidbody& b) { return b.UseGravity(); },
          [](Rigidbody& b, bool v) { b.UseGravity(v); })
      .Property<bool>(
          "isKinematic", [](const Rigidbody& b) { return b.IsKinematic(); },
          [](Rigidbody& b, bool v) { b.IsKinematic(v); })
      .EnumProperty<CollisionDetectionMode>(
          "collisionDetection", [](const Rigidbody& b) { return b.CollisionDetection(); },
          [](Rigidbody& b, CollisionDetectionMode mode) { b.CollisionDetection(mode); },
          {{"Discrete", CollisionDetectionMode::Discrete},
           {"Continuous", CollisionDetectionMode::Continuous}});
}

}  // namespace platform
