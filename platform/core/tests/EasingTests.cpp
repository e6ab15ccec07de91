/*
 * Checks the easing functions and the keyed animation curves. Properties shared by the eases, such
 * as exact end points, mirror symmetry and the absence of jumps, are tested by looping over the
 * enum's indices, while a table pins single values of chosen shapes. The curve tests cover
 * evaluation with no key, one key and several, and the rules for adding keys. End points and held
 * values are compared exactly, computed ones within 1e-5.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Easing.h"

namespace platform {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Relies on the enumerators being numbered without gaps from zero up to kEaseCount - 1; the loops
// below visit them by index.
Ease At(int index) { return static_cast<Ease>(index); }

TEST(EasingTest, EveryEaseStartsAtExactlyZeroAndEndsAtExactlyOneAndClampsItsInput) {
  for (int i = 0; i < kEaseCount; ++i) {
    SCOPED_TRACE("ease " + std::to_string(i));
    // Exact comparison, because an animation that stops a rounding error away from its end value
    // would not land on its target. NaN has to be covered separately: its ordered comparisons are
    // false, so it can slip through a clamp built from them.
    EXPECT_EQ(Evaluate(At(i), 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(At(i), 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(At(i), -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(At(i), 1.5f), 1.0f);
    EXPECT_EQ(Evaluate(At(i), kNaN), 0.0f);
    EXPECT_EQ(Evaluate(At(i), kInf), 1.0f);
  }
}

TEST(EasingTest, ReferenceValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Samples sit where the result is easy to work out. InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and
  // OutExpo at 0.1 is 1 - 2^-1 = 0.5. The OutBounce times 0.2, 0.5 and 0.9 fall in three different
  // arcs of the bounce, so each checks another branch of the formula.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InOutSine, 0.25f, 0.5f - 0.5f * std::sqrt(0.5f)},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.1f, 0.5f},
      {Ease::InBack, 0.5f, -0.0876975f},  // dips below the start
      {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots the end
      {Ease::OutElastic, 0.1f, 1.25f},
      {Ease::OutBounce, 0.2f, 0.3025f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.9f, 0.988125f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f)
        << "ease " << static_cast<int>(c.ease) << " at " << c.t;
  }
}

TEST(EasingTest, OutMirrorsInAndInOutIsSymmetricAboutTheMiddle) {
  // Each family lies as In, Out, InOut after Linear.
  for (int in = static_cast<int>(Ease::InSine); in < kEaseCount; in += 3) {
    // Depends on the enum order: adding one to an In ease gives its Out and adding two gives its
    // InOut. An enumerator inserted inside a family would shift the later ones and pair unrelated
    // shapes.
    const Ease out = At(in + 1);
    const Ease inOut = At(in + 2);
    SCOPED_TRACE("family starting at " + std::to_string(in));
    EXPECT_NEAR(Evaluate(inOut, 0.5f), 0.5f, 1e-5f);
    for (float t = 0.05f; t < 1.0f; t += 0.1f) {
      // Out is In turned by half a circle. For the quadratic family at t = 0.25, In(0.75) is
      // 0.5625, so Out must be 0.4375.
      EXPECT_NEAR(Evaluate(out, t), 1.0f - Evaluate(At(in), 1.0f - t), 1e-5f) << "t " << t;
      EXPECT_NEAR(Evaluate(inOut, t) + Evaluate(inOut, 1.0f - t), 1.0f, 1e-5f) << "t " << t;
    }
  }
}

TEST(EasingTest, NoEaseJumpsBetweenItsPieces) {
  for (int i = 0; i < kEaseCount; ++i) {
    // Starts at zero because each ease is expected to be exactly zero at t = 0, so the first step
    // is measured as well.
    float previous = 0.0f;
    float largest = 0.0f;
    for (int step = 1; step <= 1000; ++step) {
      const float value = Evaluate(At(i), static_cast<float>(step) / 1000.0f);
      largest = std::fmax(largest, std::fabs(value - previous));
      previous = value;
    }
    // With steps of 0.001 this allows an average slope of up to 30 within a step. That leaves room
    // for the steep eases, while a larger gap where two pieces of a formula meet would exceed it.
    EXPECT_LT(largest, 0.03f) << "ease " << i;
  }
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  // The fields are time, value, arriving slope and leaving slope. The slopes of 1 show that a
  // curve is held flat outside its keys and not extended along its tangent.
  const AnimationCurve single{{2.0f, 7.0f, 1.0f, 1.0f}};
  EXPECT_EQ(single.Evaluate(-10.0f), 7.0f);
  EXPECT_EQ(single.Evaluate(2.0f), 7.0f);
  EXPECT_EQ(single.Evaluate(10.0f), 7.0f);
}

TEST(AnimationCurveTest, FactoriesGiveALineAndASmoothStepHeldAtTheEnds) {
  const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 10.0f);
  // The line rises 10 over 2 seconds, so half a second in it stands at 2.5.
  EXPECT_NEAR(line.Evaluate(0.5f), 2.5f, 1e-5f);
  EXPECT_NEAR(line.Evaluate(1.5f), 7.5f, 1e-5f);
  EXPECT_EQ(line.Evaluate(-1.0f), 0.0f);
  EXPECT_EQ(line.Evaluate(3.0f), 10.0f);
  EXPECT_EQ(line.Evaluate(kNaN), 0.0f);

  const AnimationCurve smooth = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-5f);  // 3t^2 - 2t^3
  EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-5f);
}

TEST(AnimationCurveTest, TangentsAreSlopesPerSecondAcrossTheSegment) {
  // Leaving the first key at slope 1 over a 2 s segment: the Hermite term is scaled by the span.
  AnimationCurve curve;
  curve.AddKey({2.0f, 1.0f, 0.0f, 0.0f});
  curve.AddKey({0.0f, 0.0f, 0.0f, 1.0f});  // out of order on purpose
  ASSERT_EQ(curve.KeyCount(), 2u);
  EXPECT_EQ(curve.Keys().front().time, 0.0f);
  // Halfway through the segment the end value contributes 0.5 * 1 and the starting slope 0.125 * 2
  // * 1, together 0.75. Leaving out the span of 2 would give 0.625.
  EXPECT_NEAR(curve.Evaluate(1.0f), 0.75f, 1e-5f);

  curve.AddKey({2.0f, 3.0f, 0.0f, 0.0f});
  EXPECT_EQ(curve.KeyCount(), 2u) << "a key at an existing time replaces it";
  EXPECT_EQ(curve.Evaluate(5.0f), 3.0f);

  // A NaN time has no place in a list sorted by time, and an infinite value would spoil the
  // segments next to it. An infinite tangent, by contrast, is accepted and has a meaning of its
  // own, shown below.
  curve.AddKey({kNaN, 1.0f, 0.0f, 0.0f});
  curve.AddKey({1.0f, kInf, 0.0f, 0.0f});
  EXPECT_EQ(curve.KeyCount(), 2u) << "keys that are not numbers are refused";

  const AnimationCurve step{{0.0f, 1.0f, 0.0f, kInf}, {1.0f, 5.0f, 0.0f, 0.0f}};
  EXPECT_EQ(step.Evaluate(0.9f), 1.0f) << "an infinite tangent holds the value until the next key";
  // The held value ends exactly at the next key's time, not just after it.
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

}  // namespace
}  // namespace platform
