#pragma once
// The project's physics settings and physics materials, read from the shipped "Physics.json":
// gravity, solver iterations, the speed below which nothing bounces, whether queries see triggers,
// the names of the game's layers, which layers never touch, and the materials by name:
//
//   { "gravity": [0, -9.81, 0], "solverIterations": 6, "solverVelocityIterations": 1,
//     "bounceThreshold": 2, "queriesHitTriggers": true,
//     "layers": { "Ground": 12 }, "ignoreCollisions": [["Ground", "Ground"]],
//     "materials": { "Bouncy": { "bounciness": 0.8, "dynamicFriction": 0.3, "staticFriction": 0.3,
//                                "bounceCombine": "Maximum", "frictionCombine": "Average" } } }
//
// Every key may be left out. A key or value that does not read as it should is skipped with a
// problem that names it, and the rest still counts.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/LayerNames.h"
#include "platform/core/Math.h"

namespace platform {

// How two touching materials make one coefficient: the mode of the two that comes later in this
// list decides.
enum class PhysicsCombine { Average, Minimum, Multiply, Maximum };

struct PhysicsMaterial {
  std::string name;
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.0f;
  PhysicsCombine frictionCombine = PhysicsCombine::Average;
  PhysicsCombine bounceCombine = PhysicsCombine::Average;
};

float CombineCoefficients(float a, PhysicsCombine modeA, float b, PhysicsCombine modeB);

class PhysicsSettings {
 public:
  static constexpr int kLayerCount = LayerNames::kCount;

  Vector3 gravity{0.0f, -9.81f, 0.0f};
  int solverIterations = 6;
  int solverVelocityIterations = 1;
  // Contacts slower than this (units per second) do not bounce, so resting bodies stay at rest.
  float bounceThreshold = 2.0f;
  bool queriesHitTriggers = true;

  PhysicsSettings();

  bool LayersCollide(int a, int b) const;
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  // The mask of the layers that `layer` touches.
  std::uint32_t CollisionMask(int layer) const;

  // The material of that name, shared by everyone who asks; nullptr when there is none.
  std::shared_ptr<const PhysicsMaterial> FindMaterial(std::string_view name) const;
  bool HasMaterial(std::string_view name) const { return FindMaterial(name) != nullptr; }
  void AddMaterial(PhysicsMaterial material);

  // Reads the settings file; the layer names go into `layers`, which the file's pairs of layers to
  // ignore are then read against. Each problem is one line in `problems`.
  static PhysicsSettings Parse(std::string_view json, LayerNames& layers, std::vector<std::string>& problems);

 private:
  std::array<std::uint32_t, kLayerCount> collides_{};
  std::map<std::string, std::shared_ptr<const PhysicsMaterial>, std::less<>> materials_;
};

}  // namespace platform
