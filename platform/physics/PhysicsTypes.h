#pragma once
// The small records of the physics layer: how a force is applied, how a body detects its
// collisions, whether a query sees triggers, and what hits and contacts report. The raw
// pointers in a hit or a contact are valid for the call that hands them over; keep a handle to go
// on using what they point at.

#include <array>
#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

enum class ForceMode {
  Force,           // mass x acceleration, spread over the next physics step
  Acceleration,    // spread over the next step, whatever the mass
  Impulse,         // a change of momentum, at the next step
  VelocityChange,  // a change of velocity, at the next step, whatever the mass
};

enum class CollisionDetectionMode {
  Discrete,
  // Sweeps the body's path each step, so a fast small body neither passes through thin solids nor
  // misses the triggers it crossed.
  Continuous,
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Every layer except "Ignore Raycast" (2).
inline constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);
inline constexpr std::uint32_t kAllLayers = ~0u;

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;    // the body the collider is attached to, if any
  GameObject* gameObject = nullptr;  // the collider's object
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
};

struct ContactPoint {
  Vector3 point;
  Vector3 normal;           // from the other collider towards this one
  float separation = 0.0f;  // negative while the two overlap
};

// A solid contact as one side sees it: the other side and where the two touch.
struct Collision {
  static constexpr int kMaxContacts = 4;

  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other collider's body, if any
  GameObject* gameObject = nullptr;  // the other collider's object
  Vector3 relativeVelocity;          // of the other side with respect to this one, before the step
  std::array<ContactPoint, kMaxContacts> contacts{};
  int contactCount = 0;
};

}  // namespace platform
