#pragma once
// The shapes the physics world sees: a sphere, a box, a capsule (each around a centre in the
// object's own space, scaled with the object) and a static triangle mesh. A collider on an object
// with a rigid body, or below one, moves with that body; without a body it is static, though
// moving its object moves it. A trigger reports overlaps and pushes nothing.
//
// Sizes, the trigger flag and the material may change at any time; the world takes them up at its
// next step or query. A size that cannot be (negative, not a number) or a mesh without triangles
// is refused: the setter says false and the collider stays out of the world until it has a shape
// again. A collider below a dynamic body keeps the place in the body it had when the body was last
// rebuilt (by a change of size, trigger flag, mass or kind).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsSettings.h"

namespace platform {

template <class T>
class ComponentType;
class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

enum class ColliderShapeKind { Sphere, Box, Capsule, Mesh };

class Collider : public Component {
 public:
  bool IsTrigger() const { return isTrigger_; }
  void IsTrigger(bool trigger);
  const Vector3& Center() const { return center_; }
  bool Center(const Vector3& center);

  // nullptr: the default material.
  const std::shared_ptr<const PhysicsMaterial>& SharedMaterial() const { return material_; }
  void SharedMaterial(std::shared_ptr<const PhysicsMaterial> material);
  // By name from the physics settings; false, keeping the current material, for an unknown name.
  bool Material(std::string_view name);
  std::string MaterialName() const { return material_ ? material_->name : std::string(); }

  // The body this collider moves with, as the world last saw it; nullptr for a static collider.
  Rigidbody* AttachedRigidbody() const;
  virtual ColliderShapeKind ShapeKind() const = 0;
  // False while a size or the mesh was refused.
  bool HasShape() const { return hasShape_; }
  // The centre in the world.
  Vector3 WorldCenter() const;

  static void Describe(ComponentType<Collider>& type);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  // A size changed: the world rebuilds the shape, or leaves it out while it is not valid.
  void ShapeChanged(bool valid);
  // For a setter given a size that cannot be: false, and the collider without a shape.
  bool Refuse();

 private:
  friend class PhysicsWorld;
  friend class PhysicsScene;

  ColliderProxy* proxy_ = nullptr;
  std::shared_ptr<const PhysicsMaterial> material_;
  Vector3 center_;
  bool isTrigger_ = false;
  bool hasShape_ = true;
};

class SphereCollider final : public Collider {
 public:
  float Radius() const { return radius_; }
  bool Radius(float radius);
  // The radius in the world: scaled by the largest of the object's scales.
  float WorldRadius() const;
  ColliderShapeKind ShapeKind() const override { return ColliderShapeKind::Sphere; }
  static void Describe(ComponentType<SphereCollider>& type);

 private:
  float radius_ = 0.5f;
};

class BoxCollider final : public Collider {
 public:
  const Vector3& Size() const { return size_; }
  bool Size(const Vector3& size);
  ColliderShapeKind ShapeKind() const override { return ColliderShapeKind::Box; }
  static void Describe(ComponentType<BoxCollider>& type);

 private:
  Vector3 size_ = Vector3::One();
};

class CapsuleCollider final : public Collider {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };

  float Radius() const { return radius_; }
  bool Radius(float radius);
  // End to end, the caps included; never less than the diameter.
  float Height() const { return height_; }
  bool Height(float height);
  Axis Direction() const { return direction_; }
  void Direction(Axis axis);
  ColliderShapeKind ShapeKind() const override { return ColliderShapeKind::Capsule; }
  static void Describe(ComponentType<CapsuleCollider>& type);

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Axis::Y;
};

struct TriangleMesh {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;  // three vertex indices per triangle
};

// Static or kinematic only: a mesh moves with a kinematic body but is left out of a dynamic one.
class MeshCollider final : public Collider {
 public:
  MeshCollider() { ShapeChanged(false); }
  // False, leaving the collider without a shape, for no triangles, an index out of range or a
  // vertex that is not finite.
  bool SetMesh(TriangleMesh mesh);
  // The shipped mesh file of that name (platform/render/MeshFiles.h).
  bool Mesh(std::string_view name);
  const std::string& MeshName() const { return meshName_; }
  const std::shared_ptr<const TriangleMesh>& GetMesh() const { return mesh_; }
  ColliderShapeKind ShapeKind() const override { return ColliderShapeKind::Mesh; }
  static void Describe(ComponentType<MeshCollider>& type);

 private:
  std::shared_ptr<const TriangleMesh> mesh_;
  std::string meshName_;
};

}  // namespace platform
