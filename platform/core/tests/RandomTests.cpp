#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Random.h"

namespace platform {
namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Captured during static initialization, before any test can reseed.
const Random::State gStartupState = Random::GetState();

// Each test starts from a known seed and leaves the global generator as it found it.
class RandomTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = Random::GetState();
    Random::Seed(12345);
  }
  void TearDown() override { Random::SetState(saved_); }

 private:
  Random::State saved_{};
};

// Pearson's statistic for observed counts against a flat expectation.
double ChiSquare(const std::vector<int>& counts, int draws) {
  const double expected = static_cast<double>(draws) / static_cast<double>(counts.size());
  double sum = 0.0;
  for (const int count : counts) sum += (count - expected) * (count - expected) / expected;
  return sum;
}

struct Mixed {
  int a, b;
  float c;
  Vector3 d;
  bool operator==(const Mixed&) const = default;
};

std::vector<Mixed> DrawMixed(int n) {
  std::vector<Mixed> out;
  for (int i = 0; i < n; ++i) {
    out.push_back({Random::IntInclusive(-50, 50), Random::IntExclusive(0, 7), Random::Float(-3, 8),
                   Random::OnUnitSphere()});
  }
  return out;
}

TEST_F(RandomTest, DefaultStateIsTheDocumentedSeed) {
  Random::Seed(Random::kDefaultSeed);
  EXPECT_EQ(Random::GetState(), gStartupState);
}

TEST_F(RandomTest, GeneratorMatchesThePcg32ReferenceOutput) {
  // State after the reference start-up with initstate 42, initseq 54.
  constexpr uint64_t kIncrement = (54u << 1) | 1u;
  constexpr uint64_t kState = (kIncrement + 42u) * 6364136223846793005ull + kIncrement;
  Random::SetState({kState, kIncrement});
  const uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (const uint32_t bits : expected) {
    // The full int range maps raw bits straight through, offset by INT_MIN.
    const int drawn = Random::IntInclusive(kIntMin, kIntMax);
    EXPECT_EQ(static_cast<uint32_t>(drawn) ^ 0x80000000u, bits);
  }
}

TEST_F(RandomTest, SameSeedGivesTheSameSequence) {
  Random::Seed(7);
  const std::vector<Mixed> first = DrawMixed(200);
  Random::Seed(7);
  EXPECT_EQ(DrawMixed(200), first);
  Random::Seed(8);
  EXPECT_NE(DrawMixed(200), first);
}

TEST_F(RandomTest, StateSaveAndRestoreReplaysTheSequence) {
  DrawMixed(3);
  const Random::State saved = Random::GetState();
  const std::vector<Mixed> first = DrawMixed(100);
  Random::Seed(999);
  DrawMixed(5);
  Random::SetState(saved);
  EXPECT_EQ(DrawMixed(100), first);

  // An even increment would shorten the period; it is made odd.
  Random::SetState({123, 456});
  EXPECT_EQ(Random::GetState().increment % 2, 1u);
}

TEST_F(RandomTest, IntInclusiveReachesBothBoundsAndNothingElse) {
  std::vector<int> counts(5, 0);
  const int draws = 5000;
  for (int i = 0; i < draws; ++i) {
    const int v = Random::IntInclusive(5, 9);
    ASSERT_GE(v, 5);
    ASSERT_LE(v, 9);
    ++counts[v - 5];
  }
  EXPECT_GT(counts.front(), 0);
  EXPECT_GT(counts.back(), 0);
  EXPECT_LT(ChiSquare(counts, draws), 18.5);  // 4 degrees of freedom, p = 0.001

  for (int i = 0; i < 200; ++i) {
    const int swapped = Random::IntInclusive(9, 5);
    ASSERT_GE(swapped, 5);
    ASSERT_LE(swapped, 9);
  }
  EXPECT_EQ(Random::IntInclusive(7, 7), 7);
  EXPECT_EQ(Random::IntInclusive(kIntMax, kIntMax), kIntMax);
}

TEST_F(RandomTest, IntRangesCoverTheWholeIntRangeWithoutOverflow) {
  bool negative = false, positive = false, sawMin = false, sawMinPlusOne = false;
  for (int i = 0; i < 1000; ++i) {
    const int v = Random::IntInclusive(kIntMin, kIntMax);
    negative = negative || v < 0;
    positive = positive || v > 0;
    ASSERT_NE(Random::IntExclusive(kIntMin, kIntMax), kIntMax);
    const int low = Random::IntInclusive(kIntMin, kIntMin + 1);
    sawMin = sawMin || low == kIntMin;
    sawMinPlusOne = sawMinPlusOne || low == kIntMin + 1;
  }
  EXPECT_TRUE(negative && positive);
  EXPECT_TRUE(sawMin && sawMinPlusOne);
  EXPECT_EQ(Random::IntExclusive(kIntMax - 1, kIntMax), kIntMax - 1);
}

TEST_F(RandomTest, IntExclusiveNeverReturnsTheUpperBound) {
  std::vector<int> counts(3, 0);
  for (int i = 0; i < 3000; ++i) {
    const int v = Random::IntExclusive(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    ++counts[v];
  }
  for (const int count : counts) EXPECT_GT(count, 0);
  EXPECT_EQ(Random::IntExclusive(5, 5), 5);
  EXPECT_EQ(Random::IntExclusive(5, 3), 5);
}

TEST_F(RandomTest, WideRangesAreUnbiased) {
  // Over 3 * 2^30 values, reducing 32 raw bits with % would make the first third twice as likely.
  std::vector<int> thirds(3, 0);
  const int draws = 6000;
  for (int i = 0; i < draws; ++i) {
    const int v = Random::IntExclusive(kIntMin, 1 << 30);
    ++thirds[static_cast<size_t>((static_cast<int64_t>(v) - kIntMin) >> 30)];
  }
  EXPECT_LT(ChiSquare(thirds, draws), 13.8);  // 2 degrees of freedom, p = 0.001

  std::vector<int> digits(10, 0);
  for (int i = 0; i < draws; ++i) ++digits[static_cast<size_t>(Random::IntInclusive(0, 9))];
  EXPECT_LT(ChiSquare(digits, draws), 27.9);  // 9 degrees of freedom, p = 0.001
}

TEST_F(RandomTest, FloatStaysWithinItsBounds) {
  double sum = 0.0;
  const int draws = 5000;
  for (int i = 0; i < draws; ++i) {
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
    const float f = Random::Float(2, 5);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 5.0f);
    const float reversed = Random::Float(5, 2);
    ASSERT_GE(reversed, 2.0f);
    ASSERT_LE(reversed, 5.0f);
    const float huge = Random::Float(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    ASSERT_TRUE(std::isfinite(huge));
  }
  EXPECT_NEAR(sum / draws, 0.5, 0.02);
  EXPECT_EQ(Random::Float(3, 3), 3.0f);

  // Between two adjacent floats each draw rounds to one end, so both ends must show up.
  const float lo = 1.0f;
  const float hi = std::nextafter(1.0f, 2.0f);
  bool sawLo = false, sawHi = false;
  for (int i = 0; i < 200; ++i) {
    const float v = Random::Float(lo, hi);
    ASSERT_TRUE(v == lo || v == hi);
    sawLo = sawLo || v == lo;
    sawHi = sawHi || v == hi;
  }
  EXPECT_TRUE(sawLo && sawHi);
}

TEST_F(RandomTest, UnitShapesAreFilledUniformly) {
  const int draws = 4000;
  int circleInner = 0, sphereInner = 0, capTop = 0;
  Vector3 surfaceSum;
  for (int i = 0; i < draws; ++i) {
    const Vector2 c = Random::InsideUnitCircle();
    ASSERT_LE(c.SqrMagnitude(), 1.0f + 1e-6f);
    circleInner += c.SqrMagnitude() < 0.25f ? 1 : 0;

    const Vector3 s = Random::InsideUnitSphere();
    ASSERT_LE(s.SqrMagnitude(), 1.0f + 1e-6f);
    sphereInner += s.SqrMagnitude() < 0.25f ? 1 : 0;

    const Vector3 p = Random::OnUnitSphere();
    ASSERT_NEAR(p.Magnitude(), 1.0f, 1e-6f);
    capTop += p.y > 0.5f ? 1 : 0;
    surfaceSum += p;
  }
  // Area and volume ratios: a naive polar pick would put half the circle's points inside r = 0.5.
  EXPECT_NEAR(circleInner / static_cast<double>(draws), 0.25, 0.03);
  EXPECT_NEAR(sphereInner / static_cast<double>(draws), 0.125, 0.03);
  // A cap above height 0.5 holds a quarter of a sphere's surface.
  EXPECT_NEAR(capTop / static_cast<double>(draws), 0.25, 0.03);
  EXPECT_LT((surfaceSum / static_cast<float>(draws)).Magnitude(), 0.05f);
}

}  // namespace
}  // namespace platform
