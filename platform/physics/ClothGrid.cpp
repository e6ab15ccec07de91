/*
 * Simulates the grid in world space with Verlet steps, where the gap between positions_ and
 * previous_ serves as the velocity. Reset builds the particles, pins, links and tethers, which
 * refer to particles by row * columns + column. Step then moves the pins, integrates, and corrects
 * positions in three stages that leave previous_ alone, so each correction also changes the
 * velocity of the next step. Spheres come last, so that no link can pull a particle back into one.
 */
#include "platform/physics/ClothGrid.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace platform {

namespace {

constexpr int kMinParticles = 2;
constexpr int kMaxParticles = 128;
constexpr int kMinIterations = 1;
constexpr int kMaxIterations = 16;
// Overlapping spheres can push a particle from one into the other; a few rounds settle it without
// letting a particle wedged between them cost without bound.
constexpr int kSpherePasses = 4;
// Pushed a hair past the surface so float rounding never leaves the particle just inside.
constexpr float kSurfaceSkin = 1.0f + 1e-5f;
// A squared length, so it stands for links shorter than 1e-6.
constexpr float kMinLinkLengthSqr = 1e-12f;

bool IsFinite(const Matrix4x4& matrix) {
  for (const float value : matrix.m) {
    if (!std::isfinite(value)) return false;
  }
  return true;
}

bool IsUsable(const ClothSphere& sphere) {
  return sphere.center.IsFinite() && std::isfinite(sphere.radius) && sphere.radius > 0.0f;
}

}  // namespace

// Two particles a side is the least that leaves a gap to divide the size by in Reset. The upper
// limit keeps the count at 128 * 128 = 16384 or less.
bool ClothGrid::Accepts(const Shape& shape) {
  return shape.columns >= kMinParticles && shape.columns <= kMaxParticles && shape.rows >= kMinParticles &&
         shape.rows <= kMaxParticles && std::isfinite(shape.width) && shape.width > 0.0f &&
         std::isfinite(shape.height) && shape.height > 0.0f;
}

void ClothGrid::Clear() {
  columns_ = 0;
  rows_ = 0;
  positions_.clear();
  previous_.clear();
  pinned_.clear();
  pins_.clear();
  links_.clear();
  tethers_.clear();
}

bool ClothGrid::Reset(const Shape& shape, const Matrix4x4& localToWorld) {
  // Cleared before the checks so that a refused Reset leaves an empty grid, which Step passes
  // over, and not the previous one.
  Clear();
  if (!Accepts(shape) || !IsFinite(localToWorld)) return false;

  const int count = shape.columns * shape.rows;
  positions_.resize(static_cast<std::size_t>(count));
  pinned_.assign(static_cast<std::size_t>(count), 0);
  // There is one gap fewer than there are particles: 5 columns over a width of 4 are 1 apart, from
  // x = -2 to x = 2.
  const float stepX = shape.width / static_cast<float>(shape.columns - 1);
  const float stepY = shape.height / static_cast<float>(shape.rows - 1);
  for (int row = 0; row < shape.rows; ++row) {
    for (int column = 0; column < shape.columns; ++column) {
      const int index = row * shape.columns + column;
      const Vector3 local{-0.5f * shape.width + stepX * static_cast<float>(column),
                          0.5f * shape.height - stepY * static_cast<float>(row), 0.0f};
      const Vector3 world = localToWorld.MultiplyPoint3x4(local);
      if (!world.IsFinite()) {
        Clear();
        return false;
      }
      positions_[static_cast<std::size_t>(index)] = world;
      const bool pinned = (shape.pinTop && row == 0) || (shape.pinBottom && row == shape.rows - 1) ||
                          (shape.pinLeft && column == 0) || (shape.pinRight && column == shape.columns - 1);
      if (pinned) {
        pinned_[static_cast<std::size_t>(index)] = 1;
        // The local position is kept so that Step can place the pin again under each new
        // transform.
        pins_.push_back({index, local});
      }
    }
  }
  // Equal positions mean no velocity, so the cloth starts at rest.
  previous_ = positions_;

  // Row by row, each row's horizontal links before the vertical ones below it, so a forward pass
  // carries corrections down from the top edge and a backward pass up from the bottom.
  links_.reserve(
      static_cast<std::size_t>(shape.rows * (shape.columns - 1) + (shape.rows - 1) * shape.columns));
  for (int row = 0; row < shape.rows; ++row) {
    for (int column = 0; column < shape.columns; ++column) {
      const int index = row * shape.columns + column;
      // The rest length is filled in below. A grid of 3 columns and 2 rows gets 4 horizontal and 3
      // vertical links.
      if (column + 1 < shape.columns) links_.push_back({index, index + 1, 0.0f});
      if (row + 1 < shape.rows) links_.push_back({index, index + shape.columns, 0.0f});
    }
  }
  for (Link& link : links_) {
    // Measured in world space, so the transform's scale at Reset is built in, and a later change
    // of scale moves the pins but not these lengths.
    link.restLength = Vector3::Distance(positions_[static_cast<std::size_t>(link.a)],
                                        positions_[static_cast<std::size_t>(link.b)]);
    if (!std::isfinite(link.restLength)) {
      Clear();
      return false;
    }
  }

  // The pins are whole edges, so the nearest one to a particle is straight along its row or column.
  if (!pins_.empty()) {
    tethers_.reserve(static_cast<std::size_t>(count) - pins_.size());
    for (int row = 0; row < shape.rows; ++row) {
      for (int column = 0; column < shape.columns; ++column) {
        const int index = row * shape.columns + column;
        if (pinned_[static_cast<std::size_t>(index)] != 0) continue;
        // The particle's counterpart on each pinned edge, or -1 for a free edge, since 0 is a real
        // index. With 5 columns and 4 rows, particle 13 (row 2, column 3) has 3 above, 18 below,
        // 10 to the left and 14 to the right.
        const int candidates[] = {shape.pinTop ? column : -1,
                                  shape.pinBottom ? (shape.rows - 1) * shape.columns + column : -1,
                                  shape.pinLeft ? row * shape.columns : -1,
                                  shape.pinRight ? row * shape.columns + shape.columns - 1 : -1};
        Tether tether{index, -1, std::numeric_limits<float>::infinity()};
        for (const int anchor : candidates) {
          if (anchor < 0) continue;
          const float length = Vector3::Distance(positions_[static_cast<std::size_t>(index)],
                                                 positions_[static_cast<std::size_t>(anchor)]);
          // Strictly shorter, so on a tie the earlier candidate stays, in the order top, bottom,
          // left, right.
          if (length < tether.length) tether = {index, anchor, length};
        }
        if (tether.anchor >= 0 && std::isfinite(tether.length)) tethers_.push_back(tether);
      }
    }
  }

  columns_ = shape.columns;
  rows_ = shape.rows;
  return true;
}

void ClothGrid::Step(float dt, const Vector3& acceleration, const Matrix4x4& localToWorld,
                     std::span<const ClothSphere> spheres) {
  if (Empty() || !std::isfinite(dt) || !(dt > 0.0f)) return;

  Vector3 fallbackNormal = Vector3::Forward();
  if (IsFinite(localToWorld)) {
    // Pins move first because the tethers and links below are measured against their new places.
    for (const Pin& pin : pins_) {
      const Vector3 target = localToWorld.MultiplyPoint3x4(pin.local);
      if (!target.IsFinite()) continue;
      positions_[static_cast<std::size_t>(pin.index)] = target;
      // Setting both leaves a pin without velocity, so LargestMotion() sees no motion from pins
      // that were moved here.
      previous_[static_cast<std::size_t>(pin.index)] = target;
    }
    // The grid's own z axis in the world, used to push out a particle sitting at a sphere's
    // centre. If the transform flattens that axis to zero, world forward stays in use.
    const Vector3 normal = localToWorld.MultiplyVector(Vector3::Forward()).Normalized();
    if (normal != Vector3::Zero()) fallbackNormal = normal;
  }

  Integrate(dt, acceleration.IsFinite() ? acceleration : Vector3::Zero());
  HoldTethers();
  Relax(math::Clamp(iterations, kMinIterations, kMaxIterations));
  PushOutOfSpheres(spheres, fallbackNormal);
}

// previous_ holds the place before integration, so this is the net move of the step, with tethers,
// links and spheres included. Squares are compared and only the largest needs a root.
float ClothGrid::LargestMotion() const {
  float largest = 0.0f;
  for (std::size_t i = 0; i < positions_.size(); ++i) {
    largest = std::max(largest, (positions_[i] - previous_[i]).SqrMagnitude());
  }
  return std::sqrt(largest);
}

void ClothGrid::Integrate(float dt, const Vector3& acceleration) {
  // The share of motion kept per step, not per second: damping of 0.02 keeps 0.98 each time, so
  // shorter steps damp more over the same time.
  const float keep = 1.0f - (std::isfinite(damping) ? math::Clamp01(damping) : 0.0f);
  // Acceleration enters as a distance: 9.81 over a step of 0.02 moves a resting particle by about
  // 0.0039.
  const Vector3 push = acceleration * (dt * dt);
  for (std::size_t i = 0; i < positions_.size(); ++i) {
    if (pinned_[i] != 0) continue;
    const Vector3 current = positions_[i];
    Vector3 next = current + (current - previous_[i]) * keep + push;
    // An overflow would spread to every neighbour through the links; stopping the one particle
    // keeps the grid usable.
    if (!next.IsFinite()) next = current;
    previous_[i] = current;
    positions_[i] = next;
  }
}

// Corrects links in place, one after another, so each sees the changes made by those before it.
// More passes bring the lengths closer to rest but do not make them exact.
void ClothGrid::Relax(int passes) {
  const auto relaxLink = [this](const Link& link) {
    Vector3& a = positions_[static_cast<std::size_t>(link.a)];
    Vector3& b = positions_[static_cast<std::size_t>(link.b)];
    const float weightA = pinned_[static_cast<std::size_t>(link.a)] != 0 ? 0.0f : 1.0f;
    const float weightB = pinned_[static_cast<std::size_t>(link.b)] != 0 ? 0.0f : 1.0f;
    const float weightSum = weightA + weightB;
    // Both ends are pinned, so neither may move, and the division below would be by zero.
    if (weightSum == 0.0f) return;
    const Vector3 delta = b - a;
    const float lengthSqr = delta.SqrMagnitude();
    // Coincident ends give no direction, and an overflowed length no usable one.
    if (!(lengthSqr > kMinLinkLengthSqr) || !std::isfinite(lengthSqr)) return;
    const float length = std::sqrt(lengthSqr);
    // A link stretched from 1 to 1.2 is 0.2 too long: two free ends move 0.1 each, while a free
    // end beside a pin takes all 0.2. A link that is too short gives a negative factor and pushes
    // its ends apart.
    const Vector3 correction = delta * ((length - link.restLength) / (length * weightSum));
    a += correction * weightA;
    b -= correction * weightB;
  };
  // Alternating the sweep keeps the result from leaning toward whichever edge comes first.
  for (int pass = 0; pass < passes; ++pass) {
    if (pass % 2 == 0) {
      for (const Link& link : links_) relaxLink(link);
    } else {
      for (auto it = links_.rbegin(); it != links_.rend(); ++it) relaxLink(*it);
    }
  }
}

// Works one way only: a particle beyond its length is pulled back along the line to its anchor,
// and a nearer one is left alone. At distance 2.5 with a length of 2, the offset is scaled by 0.8.
// Anchors are pinned and do not move here, so the order of tethers does not matter.
void ClothGrid::HoldTethers() {
  for (const Tether& tether : tethers_) {
    Vector3& position = positions_[static_cast<std::size_t>(tether.index)];
    const Vector3& anchor = positions_[static_cast<std::size_t>(tether.anchor)];
    const Vector3 offset = position - anchor;
    const float distanceSqr = offset.SqrMagnitude();
    if (!(distanceSqr > tether.length * tether.length) || !std::isfinite(distanceSqr)) continue;
    position = anchor + offset * (tether.length / std::sqrt(distanceSqr));
  }
}

void ClothGrid::PushOutOfSpheres(std::span<const ClothSphere> spheres, const Vector3& fallbackNormal) {
  if (spheres.empty()) return;
  for (std::size_t i = 0; i < positions_.size(); ++i) {
    // A pin stays with its transform even when a sphere covers it.
    if (pinned_[i] != 0) continue;
    Vector3& position = positions_[i];
    for (int pass = 0; pass < kSpherePasses; ++pass) {
      bool moved = false;
      for (const ClothSphere& sphere : spheres) {
        if (!IsUsable(sphere)) continue;
        const Vector3 offset = position - sphere.center;
        const float distanceSqr = offset.SqrMagnitude();
        if (!(distanceSqr < sphere.radius * sphere.radius)) continue;
        const float distance = std::sqrt(distanceSqr);
        // Too close to the centre, the offset gives no reliable direction. The limit scales with
        // the radius, so it suits small and large spheres alike.
        const Vector3 direction = distance > 1e-6f * sphere.radius ? offset / distance : fallbackNormal;
        const Vector3 surface = sphere.center + direction * (sphere.radius * kSurfaceSkin);
        if (!surface.IsFinite()) continue;
        position = surface;
        moved = true;
      }
      // A round without a push means the particle is outside every usable sphere, so the remaining
      // rounds would change nothing.
      if (!moved) break;
    }
  }
}

}  // namespace platform
