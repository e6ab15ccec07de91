#include "platform/core/Random.h"

#include <cmath>

namespace platform {

namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ull;
constexpr uint64_t kUnitSteps = 1ull << 24;  // Value() resolution; floats hold 24 bits exactly.

constexpr uint64_t SplitMix64(uint64_t& x) {
  x += 0x9e3779b97f4a7c15ull;
  uint64_t z = x;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

constexpr void Step(Random::State& s) { s.state = s.state * kMultiplier + s.increment; }

// Spread the user's seed over both words, then the usual PCG start-up.
constexpr Random::State StateFromSeed(uint64_t seed) {
  const uint64_t start = SplitMix64(seed);
  const uint64_t stream = SplitMix64(seed);
  Random::State s{0, (stream << 1) | 1};
  Step(s);
  s.state += start;
  Step(s);
  return s;
}

constinit Random::State gState = StateFromSeed(Random::kDefaultSeed);

// PCG32, XSH-RR output.
uint32_t NextBits() {
  const uint64_t old = gState.state;
  Step(gState);
  const auto shifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
  const auto rotation = static_cast<uint32_t>(old >> 59);
  return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
}

// Uniform in [0, range) for 1 <= range <= 2^32: multiply-shift with rejection of the few low
// products that would bias it.
uint64_t Below(uint64_t range) {
  if (range >= (1ull << 32)) return NextBits();
  const auto range32 = static_cast<uint32_t>(range);
  uint64_t product = static_cast<uint64_t>(NextBits()) * range32;
  auto low = static_cast<uint32_t>(product);
  if (low < range32) {
    const uint32_t threshold = (0u - range32) % range32;
    while (low < threshold) {
      product = static_cast<uint64_t>(NextBits()) * range32;
      low = static_cast<uint32_t>(product);
    }
  }
  return product >> 32;
}

int Offset(int lo, uint64_t offset) {
  return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(offset));
}

// Exact in double: the products of 24-bit values stay far below 53 bits.
double SqrLength(double x, double y, double z = 0.0) { return x * x + y * y + z * z; }

}  // namespace

void Random::Seed(uint64_t seed) { gState = StateFromSeed(seed); }

Random::State Random::GetState() { return gState; }

void Random::SetState(const State& state) { gState = {state.state, state.increment | 1}; }

int Random::IntInclusive(int lo, int hi) {
  if (hi < lo) {
    const int swap = lo;
    lo = hi;
    hi = swap;
  }
  const auto span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  return Offset(lo, Below(span));
}

int Random::IntExclusive(int lo, int hi) {
  if (hi <= lo) return lo;
  return Offset(lo, Below(static_cast<uint64_t>(static_cast<int64_t>(hi) - lo)));
}

float Random::Value() { return static_cast<float>(static_cast<double>(Below(kUnitSteps + 1)) / kUnitSteps); }

float Random::Float(float lo, float hi) {
  if (lo == hi) return lo;
  const double t = static_cast<double>(Below(kUnitSteps + 1)) / kUnitSteps;
  // Weighted form so t == 1 lands exactly on hi, in double so -FLT_MAX..FLT_MAX cannot overflow.
  const auto result = static_cast<float>(static_cast<double>(lo) * (1.0 - t) + static_cast<double>(hi) * t);
  const float least = lo < hi ? lo : hi;
  const float most = lo < hi ? hi : lo;
  return result < least ? least : (result > most ? most : result);
}

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    const float x = Float(-1.0f, 1.0f);
    const float y = Float(-1.0f, 1.0f);
    if (SqrLength(x, y) <= 1.0) return {x, y};
  }
}

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    const float x = Float(-1.0f, 1.0f);
    const float y = Float(-1.0f, 1.0f);
    const float z = Float(-1.0f, 1.0f);
    if (SqrLength(x, y, z) <= 1.0) return {x, y, z};
  }
}

Vector3 Random::OnUnitSphere() {
  // Marsaglia: a point in the unit disc lifted onto the sphere, uniform over its surface.
  for (;;) {
    const double u = Float(-1.0f, 1.0f);
    const double v = Float(-1.0f, 1.0f);
    const double s = SqrLength(u, v);
    if (s >= 1.0) continue;
    const double lift = 2.0 * std::sqrt(1.0 - s);
    return {static_cast<float>(u * lift), static_cast<float>(v * lift), static_cast<float>(1.0 - 2.0 * s)};
  }
}

}  // namespace platform
