#pragma once
// The goal net's cloth: a rectangular grid of particles joined to their row and column neighbours,
// with some edges pinned to a transform, that sags under an acceleration and gets out of the way of
// spheres. It is cosmetic: it is stepped with the physics but nothing else ever feels it, so it
// trades accuracy for a fixed, small cost per step and never allocates after Reset.
//
// The grid lies in its own XY plane, centred on the origin: column 0 at x = -width/2, row 0 (the
// top) at y = +height/2, z = 0. Positions are kept in world space; localToWorld only places the
// pinned particles (at Reset, every particle).
//
// A few relaxation passes cannot hold a long chain of links taut, so before them each free particle
// is also kept within its rest distance of the nearest pinned particle in its row or column; that
// is what stops a hanging net from stretching like rubber while the links smooth out the rest.
//
// Bad input never poisons the grid: a sphere with a non-finite centre or radius is skipped, a
// non-finite acceleration counts as none, a non-finite transform leaves the pinned particles where
// they were, and a particle that would leave the finite range stays where it was.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct ClothSphere {
  Vector3 center;  // world
  float radius = 0.0f;
};

class ClothGrid {
 public:
  struct Shape {
    int columns = 2;     // particles across (x), 2..128
    int rows = 2;        // particles down (y), 2..128
    float width = 1.0f;  // local units, > 0
    float height = 1.0f;
    bool pinTop = true, pinBottom = false, pinLeft = false, pinRight = false;
  };

  // False, leaving an empty grid, for a shape out of range, a non-finite size or a non-finite
  // transform. Link rest lengths are the world distances at this moment.
  bool Reset(const Shape& shape, const Matrix4x4& localToWorld);
  // Whether a shape is within the ranges above (Reset also wants a finite transform).
  static bool Accepts(const Shape& shape);

  // Pins follow localToWorld, free particles move by Verlet under acceleration (world) and lose
  // `damping` of their velocity, are held to their pins' reach, then the links are relaxed
  // `iterations` times and last the free particles are pushed out of the spheres, so after a step
  // none is inside one (where spheres overlap, after a few rounds at most). Does nothing for a dt that is not
  // finite and > 0.
  void Step(float dt, const Vector3& acceleration, const Matrix4x4& localToWorld,
            std::span<const ClothSphere> spheres);

  // World positions, row by row from row 0, column 0.
  std::span<const Vector3> Positions() const { return positions_; }
  // How far the particle that moved most went in the last step.
  float LargestMotion() const;
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  bool Empty() const { return positions_.empty(); }

  float damping = 0.02f;  // 0..1
  int iterations = 4;     // used clamped to 1..16

 private:
  struct Link {
    int a, b;
    float restLength;
  };
  struct Pin {
    int index;
    Vector3 local;
  };
  struct Tether {
    int index, anchor;
    float length;
  };

  void Clear();
  void Integrate(float dt, const Vector3& acceleration);
  void Relax(int passes);
  void HoldTethers();
  void PushOutOfSpheres(std::span<const ClothSphere> spheres, const Vector3& fallbackNormal);

  int columns_ = 0;
  int rows_ = 0;
  std::vector<Vector3> positions_;
  std::vector<Vector3> previous_;
  std::vector<std::uint8_t> pinned_;
  std::vector<Pin> pins_;
  std::vector<Link> links_;
  std::vector<Tether> tethers_;
};

}  // namespace platform
