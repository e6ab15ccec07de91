#pragma once
// A body the physics world moves: dynamic (gravity, forces, impulses and contacts move it, and the
// world writes its pose back into the transform after each step) or kinematic (it follows its
// transform, also under a moving parent, and pushes dynamic bodies without being pushed). It can
// switch between the two at any time. Its colliders are those on its object and below it, down to
// the next body.
//
// Between steps the body keeps its own velocities: what is set is what the next step starts
// from, and forces and impulses wait for that step, as do writes to the transform, which move a
// dynamic body to the new pose at once (a teleport, not a motion).

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

template <class T>
class ComponentType;
struct BodyProxy;

class Rigidbody final : public Component {
 public:
  float Mass() const { return mass_; }
  // False for a mass that is not a positive number.
  bool Mass(float mass);
  // Fraction of the velocity lost per second, as v x (1 - drag x step) each step.
  float Drag() const { return drag_; }
  bool Drag(float drag);
  float AngularDrag() const { return angularDrag_; }
  bool AngularDrag(float drag);
  bool UseGravity() const { return useGravity_; }
  void UseGravity(bool use) { useGravity_ = use; }
  bool IsKinematic() const { return isKinematic_; }
  // A body that becomes kinematic, or dynamic again, starts at rest.
  void IsKinematic(bool kinematic);
  CollisionDetectionMode CollisionDetection() const { return collisionDetection_; }
  void CollisionDetection(CollisionDetectionMode mode);

  // Zero while kinematic, and setting them then does nothing.
  const Vector3& Velocity() const { return velocity_; }
  void Velocity(const Vector3& velocity);
  // Radians per second about the axis.
  const Vector3& AngularVelocity() const { return angularVelocity_; }
  void AngularVelocity(const Vector3& velocity);

  Vector3 Position() const;
  void Position(const Vector3& position);
  Quaternion Rotation() const;
  void Rotation(const Quaternion& rotation);

  // Ignored while kinematic.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  // The first collider that the body's solid colliders would hit moving `distance` along
  // `direction` from where they are; its own colliders and triggers are never hit.
  std::optional<RaycastHit> SweepTest(const Vector3& direction, float distance) const;

  static void Describe(ComponentType<Rigidbody>& type);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PhysicsScene;

  void Rebuild();

  BodyProxy* proxy_ = nullptr;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  CollisionDetectionMode collisionDetection_ = CollisionDetectionMode::Discrete;
  Vector3 velocity_;
  Vector3 angularVelocity_;
  // Waiting for the next step: forces and accelerations act over it, the rest at its start.
  Vector3 force_;
  Vector3 impulse_;
  Vector3 torque_;
  Vector3 angularAcceleration_;
  Vector3 angularImpulse_;
  Vector3 angularVelocityChange_;
};

}  // namespace platform
