#include "platform/physics/Cloth.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

bool Cloth::Shape(const ClothGrid::Shape& shape) {
  if (!ClothGrid::Accepts(shape)) return false;
  shape_ = shape;
  laidOut_ = false;
  return true;
}

bool Cloth::Damping(float damping) {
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
    grid_.Reset(shape_, toWorld);
    return;
  }
  sphereScratch_.clear();
  for (const auto& handle : spheres_) {
    const SphereCollider* sphere = handle.Get();
    if (sphere && sphere->IsActiveAndEnabled())
      sphereScratch_.push_back({sphere->WorldCenter(), sphere->WorldRadius()});
  }
  grid_.Step(step, gravity, toWorld, sphereScratch_);
}

void Cloth::OnEnabled() {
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
