/*
 * Implements the settings of the physics shapes: a size setter checks its value, stores it and
 * calls ShapeChanged, which records whether the collider has a usable shape and marks it for
 * rebuilding in the scene. Enabling a collider registers it there and disabling takes it out, so
 * changes made in between reach the world through its proxy, while those on a disabled collider
 * are only stored. The Describe functions offer the same getters and setters to the component
 * registry as named properties, so values from data pass the same checks.
 */
#include "platform/physics/Colliders.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFiles.h"
#include "platform/storage/Resources.h"

namespace platform {

namespace {

// Zero passes, so a flat box is allowed; negative values, infinities and NaN do not.
bool ValidSize(float value) { return std::isfinite(value) && value >= 0.0f; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Collider

void Collider::IsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // Passes the current state on, so a flag change cannot bring back a shape whose size was
  // refused.
  ShapeChanged(hasShape_);
}

bool Collider::Center(const Vector3& center) {
  // Unlike a bad size, a bad centre keeps the old one and leaves the shape in the world.
  if (!center.IsFinite()) return false;
  center_ = center;
  ShapeChanged(hasShape_);
  return true;
}

void Collider::SharedMaterial(std::shared_ptr<const PhysicsMaterial> material) {
  // Needs no ShapeChanged: the material is read through the collider when a contact point is
  // added.
  material_ = std::move(material);
}

bool Collider::Material(std::string_view name) {
  if (name.empty()) {
    material_.reset();
    return true;
  }
  auto found = PhysicsWorld::Current().Settings().FindMaterial(name);
  if (!found) return false;
  material_ = std::move(found);
  return true;
}

// An attachment changed by reparenting shows here only after the next step or query has resolved
// it.
Rigidbody* Collider::AttachedRigidbody() const {
  return proxy_ && proxy_->body ? proxy_->body->body : nullptr;
}

Vector3 Collider::WorldCenter() const { return GetTransform().TransformPoint(center_); }

void Collider::OnEnabled() { PhysicsWorld::Current().Scene().Add(*this); }

void Collider::OnDisabled() { PhysicsWorld::Current().Scene().Remove(*this); }

void Collider::ShapeChanged(bool valid) {
  hasShape_ = valid;
  if (proxy_) PhysicsWorld::Current().Scene().Changed(*this);
}

bool Collider::Refuse() {
  // The stored size keeps its last good value: after Radius(2) and Radius(-1), Radius() still
  // gives 2 but HasShape() is false.
  ShapeChanged(false);
  return false;
}

void Collider::Describe(ComponentType<Collider>& type) {
  type.Property<bool>(
          "isTrigger", [](const Collider& c) { return c.IsTrigger(); },
          [](Collider& c, bool v) { c.IsTrigger(v); })
      .Property<Vector3>(
          "center", [](const Collider& c) { return c.Center(); },
          [](Collider& c, Vector3 v) { return c.Center(v); })
      .Property<std::string>(
          "material", [](const Collider& c) { return c.MaterialName(); },
          [](Collider& c, std::string name) { return c.Material(name); })
      .Asset(AssetKind::PhysicsMaterial);
}

// ---------------------------------------------------------------------------------------------
// The shapes

// A refused size leaves the collider out of the world until a good one comes, rather than keep a
// shape nobody described.
bool SphereCollider::Radius(float radius) {
  if (!ValidSize(radius)) return Refuse();
  radius_ = radius;
  ShapeChanged(true);
  return true;
}

float SphereCollider::WorldRadius() const {
  const Vector3 scale = GetTransform().LossyScale();
  // Matches the sphere the scene builds: radius 0.5 at scale (1, -3, 2) gives 1.5.
  return radius_ * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

void SphereCollider::Describe(ComponentType<SphereCollider>& type) {
  type.Inherit<Collider>().Property<float>(
      "radius", [](const SphereCollider& c) { return c.Radius(); },
      [](SphereCollider& c, float v) { return c.Radius(v); });
}

bool BoxCollider::Size(const Vector3& size) {
  if (!ValidSize(size.x) || !ValidSize(size.y) || !ValidSize(size.z)) return Refuse();
  size_ = size;
  ShapeChanged(true);
  return true;
}

void BoxCollider::Describe(ComponentType<BoxCollider>& type) {
  type.Inherit<Collider>().Property<Vector3>(
      "size", [](const BoxCollider& c) { return c.Size(); },
      [](BoxCollider& c, Vector3 v) { return c.Size(v); });
}

bool CapsuleCollider::Radius(float radius) {
  if (!ValidSize(radius)) return Refuse();
  radius_ = radius;
  ShapeChanged(true);
  return true;
}

bool CapsuleCollider::Height(float height) {
  // A height below the diameter is accepted; the scene then builds a ball.
  if (!ValidSize(height)) return Refuse();
  height_ = height;
  ShapeChanged(true);
  return true;
}

void CapsuleCollider::Direction(Axis axis) {
  direction_ = axis;
  ShapeChanged(true);
}

void CapsuleCollider::Describe(ComponentType<CapsuleCollider>& type) {
  type.Inherit<Collider>()
      .Property<float>(
          "radius", [](const CapsuleCollider& c) { return c.Radius(); },
          [](CapsuleCollider& c, float v) { return c.Radius(v); })
      .Property<float>(
          "height", [](const CapsuleCollider& c) { return c.Height(); },
          [](CapsuleCollider& c, float v) { return c.Height(v); })
      .EnumProperty<Axis>(
          "direction", [](const CapsuleCollider& c) { return c.Direction(); },
          [](CapsuleCollider& c, Axis axis) { c.Direction(axis); },
          {{"X", Axis::X}, {"Y", Axis::Y}, {"Z", Axis::Z}});
}

// ---------------------------------------------------------------------------------------------
// Meshes

bool MeshCollider::SetMesh(TriangleMesh mesh) {
  bool valid = !mesh.triangles.empty() && mesh.triangles.size() % 3 == 0;
  for (int index : mesh.triangles)
    valid = valid && index >= 0 && static_cast<std::size_t>(index) < mesh.vertices.size();
  for (const Vector3& vertex : mesh.vertices) valid = valid && vertex.IsFinite();
  // A refused mesh drops the old one too, so a mesh collider that has a shape always has a mesh to
  // build it from.
  mesh_ = valid ? std::make_shared<const TriangleMesh>(std::move(mesh)) : nullptr;
  ShapeChanged(valid);
  return valid;
}

bool MeshCollider::Mesh(std::string_view name) {
  // Kept even when the file cannot be read, so MeshName reports what was asked for.
  meshName_ = std::string(name);
  const std::optional<MeshFile> file = ReadMeshFile(Resources::Current(), name);
  // An empty mesh fails the check in SetMesh, which takes the collider out of the world.
  if (!file) return SetMesh({});
  TriangleMesh mesh;
  mesh.vertices = file->positions;
  mesh.triangles.assign(file->triangles.begin(), file->triangles.end());
  return SetMesh(std::move(mesh));
}

void MeshCollider::Describe(ComponentType<MeshCollider>& type) {
  type.Inherit<Collider>().Property<std::string>(
      "mesh", [](const MeshCollider& c) { return c.MeshName(); },
      [](MeshCollider& c, std::string name) { return c.Mesh(name); });
}

}  // namespace platform
