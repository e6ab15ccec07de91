/*
 * Converts between a transform's local values and world space. World values are worked out on each
 * call by recursing up the parent chain, so a moved parent shows at once in its children, at a
 * cost that grows with depth. The world setters go the other way and store the value relative to
 * the parent; for a root, local and world are the same.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace platform {

namespace {

const Transform* ParentOf(const GameObject& object) {
  return object.Parent() ? &object.Parent()->GetTransform() : nullptr;
}

}  // namespace

Vector3 Transform::Position() const {
  const Transform* parent = ParentOf(owner_);
  return parent ? parent->LocalToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::Position(const Vector3& position) {
  const Transform* parent = ParentOf(owner_);
  localPosition_ = parent ? parent->WorldToLocalMatrix().MultiplyPoint3x4(position) : position;
}

Quaternion Transform::Rotation() const {
  const Transform* parent = ParentOf(owner_);
  return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::Rotation(const Quaternion& rotation) {
  const Transform* parent = ParentOf(owner_);
  // World rotation is parent * local, so the parent's inverse must be multiplied from the left.
  localRotation_ = parent ? Quaternion::Inverse(parent->Rotation()) * rotation : rotation;
}

Vector3 Transform::LossyScale() const {
  const Transform* parent = ParentOf(owner_);
  return parent ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  Position(position);
  Rotation(rotation);
}

WorldPose Transform::Pose() const {
  const Transform* parent = ParentOf(owner_);
  if (!parent) return {localPosition_, localRotation_, localScale_};
  const WorldPose above = parent->Pose();
  // Scale, then rotate, then offset, the order TRS uses. With an unrotated parent at (10, 0, 0)
  // and scale 2, a local (1, 0, 0) lands at (12, 0, 0).
  return {above.position + above.rotation * Vector3::Scale(above.scale, localPosition_),
          above.rotation * localRotation_, Vector3::Scale(above.scale, localScale_)};
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  const Transform* parent = ParentOf(owner_);
  return parent ? parent->LocalToWorldMatrix() * local : local;
}

void Transform::Translate(const Vector3& offset, bool inWorldSpace) {
  Position(Position() + (inWorldSpace ? offset : TransformDirection(offset)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool inWorldSpace) {
  const Quaternion turn = Quaternion::Euler(eulerDegrees);
  // Multiplying from the left turns about the world axes, from the right about the object's own;
  // the second needs no parent.
  if (inWorldSpace) {
    Rotation(turn * Rotation());
  } else {
    localRotation_ = localRotation_ * turn;
  }
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
  Rotation(Quaternion::LookRotation(worldTarget - Position(), worldUp));
}

}  // namespace platform
