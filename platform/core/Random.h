#pragma once

// The one random source for the whole game. Everything is integer-based (PCG32 seeded through
// splitmix64, with our own range mapping) so a seed gives the same results on every compiler,
// standard library and CPU. Not thread-safe: draw from the game thread only.

#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

class Random {
 public:
  // A copy of the generator, for saving and replaying a sequence.
  struct State {
    uint64_t state;
    uint64_t increment;  // Selects the stream; always odd.
    bool operator==(const State&) const = default;
  };

  // The seed the generator starts from before any Seed() call.
  static constexpr uint64_t kDefaultSeed = 0x42524956414e5458ull;

  Random() = delete;

  static void Seed(uint64_t seed);
  static State GetState();
  // An even increment is made odd so the generator keeps its full period.
  static void SetState(const State& state);

  // Both bounds included; swapped if hi < lo. Any int range, including INT_MIN..INT_MAX.
  static int IntInclusive(int lo, int hi);
  // hi excluded; returns lo when hi <= lo.
  static int IntExclusive(int lo, int hi);
  // Both bounds included, in steps of 2^-24 of the range; returns lo when lo == hi.
  static float Float(float lo, float hi);
  // [0, 1], both ends included.
  static float Value();
  static Vector2 InsideUnitCircle();
  static Vector3 InsideUnitSphere();
  static Vector3 OnUnitSphere();
};

}  // namespace platform
