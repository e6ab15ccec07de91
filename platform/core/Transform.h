#pragma once
// Position, rotation and scale of a scene object, local to its parent, with world queries.

#include "platform/core/Math.h"

namespace platform {

class GameObject;

// Where an object is in the world, in one walk up its parents.
struct WorldPose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;  // lossy, as LossyScale
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  const Vector3& LocalPosition() const { return localPosition_; }
  void LocalPosition(const Vector3& position) { localPosition_ = position; }
  const Quaternion& LocalRotation() const { return localRotation_; }
  void LocalRotation(const Quaternion& rotation) { localRotation_ = rotation; }
  const Vector3& LocalScale() const { return localScale_; }
  void LocalScale(const Vector3& scale) { localScale_ = scale; }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void LocalEulerAngles(const Vector3& degrees) { localRotation_ = Quaternion::Euler(degrees); }

  Vector3 Position() const;
  void Position(const Vector3& position);
  Quaternion Rotation() const;
  void Rotation(const Quaternion& rotation);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void EulerAngles(const Vector3& degrees) { Rotation(Quaternion::Euler(degrees)); }
  // World scale as far as a scale can describe it (exact without rotated non-uniform parents).
  Vector3 LossyScale() const;
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  // Position, rotation and lossy scale together, composed without the shear that a non-uniform
  // scale under a rotated parent would add (Position() keeps it).
  WorldPose Pose() const;

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }

  Matrix4x4 LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
  Vector3 TransformPoint(const Vector3& point) const { return LocalToWorldMatrix().MultiplyPoint3x4(point); }
  Vector3 InverseTransformPoint(const Vector3& point) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(point);
  }
  Vector3 TransformDirection(const Vector3& direction) const { return Rotation() * direction; }
  Vector3 InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(Rotation()) * direction;
  }

  void Translate(const Vector3& offset, bool inWorldSpace = false);
  void Rotate(const Vector3& eulerDegrees, bool inWorldSpace = false);
  void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::Up());

  GameObject& GetGameObject() const { return owner_; }

 private:
  GameObject& owner_;
  Vector3 localPosition_;
  Quaternion localRotation_ = Quaternion::Identity();
  Vector3 localScale_ = Vector3::One();
};

}  // namespace platform
