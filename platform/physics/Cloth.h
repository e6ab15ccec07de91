#pragma once
// A cosmetic cloth, the goal net: a grid of particles in the object's XY plane, pinned along the
// chosen edges to the object (so it moves with it), hanging under gravity, and pushed aside by the
// sphere colliders it is given (one follows the ball). It pushes nothing back. The physics world
// steps it after each physics step; a drawing reads Positions(). A cloth that has come to rest
// sleeps, costing nothing, until its object moves or one of its spheres comes near.

#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/ClothGrid.h"

namespace platform {

template <class T>
class ComponentType;
class SphereCollider;

class Cloth final : public Component {
 public:
  const ClothGrid::Shape& Shape() const { return shape_; }
  // False, keeping the cloth as it was, for a shape the grid refuses.
  bool Shape(const ClothGrid::Shape& shape);
  float Damping() const { return grid_.damping; }
  bool Damping(float damping);
  int Iterations() const { return grid_.iterations; }
  bool Iterations(int iterations);
  const std::vector<Handle<SphereCollider>>& SphereColliders() const { return spheres_; }
  void SphereColliders(std::vector<Handle<SphereCollider>> spheres) { spheres_ = std::move(spheres); }

  // World positions, row by row from the top left.
  std::span<const Vector3> Positions() const { return grid_.Positions(); }
  int Columns() const { return grid_.Columns(); }
  int Rows() const { return grid_.Rows(); }

  void Step(float step, const Vector3& gravity);
  bool Asleep() const { return stillSteps_ >= kStepsBeforeSleep; }

  static void Describe(ComponentType<Cloth>& type);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  // A sphere within reach of the cloth as it lay after its last step.
  bool Touched() const;

  // Resting this many steps in a row, moving less than kStillMotion each, it goes to sleep.
  static constexpr int kStepsBeforeSleep = 30;
  static constexpr float kStillMotion = 1e-4f;

  ClothGrid grid_;
  ClothGrid::Shape shape_;
  Matrix4x4 lastToWorld_;
  Vector3 lowest_;  // the corners of the box the particles filled after the last step
  Vector3 highest_;
  int stillSteps_ = 0;
  std::vector<Handle<SphereCollider>> spheres_;
  std::vector<ClothSphere> sphereScratch_;
  bool laidOut_ = false;
};

}  // namespace platform
