/*
 * Pins down the results of the math library, mostly through tables of inputs and expected values.
 * It works upwards from scalar rounding, angles and damping to vectors, quaternions, matrices and
 * colours. Much of it is about edges: ties, NaN, infinity, zero-length vectors, opposite
 * directions, gimbal lock and singular matrices, where a plain formula would divide by zero or
 * lose precision. Float results are mostly compared within a tolerance through the Near helpers,
 * while exact equality is kept for cases where a function must return a given value unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

std::string Str(const Vector3& v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

std::string Str(const Quaternion& q) {
  std::ostringstream out;
  out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
  return out.str();
}

// Returns an AssertionResult and not a bool, so a failed check prints both vectors. Tests pass a
// smaller or larger eps where the default does not suit the calculation.
testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float eps = 1e-4f) {
  if (math::Approximately(actual, expected, eps)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << Str(actual) << " != " << Str(expected);
}

// Compares rotations and not components: q and -q turn a vector the same way and count as equal
// here, which the angle test further down relies on.
testing::AssertionResult Near(const Quaternion& actual, const Quaternion& expected, float eps = 1e-4f) {
  if (math::Approximately(actual, expected, eps)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << Str(actual) << " is not the rotation " << Str(expected);
}

bool IsFinite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Works on the squared length, which avoids a square root. Within 1e-5 of 1 squared means the
// length itself is within about 5e-6 of 1.
bool IsUnit(const Quaternion& q) { return std::fabs(Quaternion::Dot(q, q) - 1.0f) < 1e-5f; }

// ---- scalar helpers ----

TEST(MathRounding, HalvesGoToEvenOrUpAndOtherValuesToNearest) {
  // halfUp means towards positive infinity, not away from zero: -3.5 gives -3 and -2.5 gives -2.
  // halfEven picks the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  struct Case {
    float value, halfEven, halfUp;
  };
  const Case cases[] = {
      {2.5f, 2.0f, 3.0f},
      {3.5f, 4.0f, 4.0f},
      {-2.5f, -2.0f, -2.0f},
      {-3.5f, -4.0f, -3.0f},
      {0.5f, 0.0f, 1.0f},
      {1.5f, 2.0f, 2.0f},
      {-0.5f, 0.0f, 0.0f},
      {-1.5f, -2.0f, -1.0f},
      {2.4f, 2.0f, 2.0f},
      {2.6f, 3.0f, 3.0f},
      {-2.6f, -3.0f, -3.0f},
      {-2.4f, -2.0f, -2.0f},
      // Largest float below 0.5: adding 0.5 in float would round it up to 1.
      {0.49999997f, 0.0f, 0.0f},
      // Already integral: no room for a fraction.
      {8388609.0f, 8388609.0f, 8388609.0f},
      {-16777216.0f, -16777216.0f, -16777216.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // EXPECT_EQ treats 0.0 and -0.0 as equal, so the -0.5 row accepts either sign of zero.
    EXPECT_EQ(math::RoundHalfEven(c.value), c.halfEven);
    EXPECT_EQ(math::RoundHalfUp(c.value), c.halfUp);
    // The casts are exact, because every expected value in the table is whole and fits in an int.
    EXPECT_EQ(math::RoundHalfEvenToInt(c.value), static_cast<int>(c.halfEven));
    EXPECT_EQ(math::RoundHalfUpToInt(c.value), static_cast<int>(c.halfUp));
  }
}

TEST(MathRounding, IntConversionsSaturateInsteadOfOverflowing) {
  // No row has a fractional part, so the two rounding conversions and the plain saturating one
  // must all agree and can share one expected value. Out-of-range values clamp to the nearer int
  // limit and NaN becomes 0; a bare cast of these would be undefined behaviour in C++.
  struct Case {
    float value;
    int expected;
  };
  const Case cases[] = {
      {kNaN, 0},
      {kInf, kIntMax},
      {-kInf, kIntMin},
      {3e9f, kIntMax},
      {-3e9f, kIntMin},
      {2147483647.0f, kIntMax},     // Rounds to 2^31 as a float: one past the range.
      {2147483520.0f, 2147483520},  // Largest float that fits.
      {-2147483648.0f, kIntMin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(math::RoundHalfEvenToInt(c.value), c.expected);
    EXPECT_EQ(math::RoundHalfUpToInt(c.value), c.expected);
    EXPECT_EQ(math::SaturatingToInt(c.value), c.expected);
  }
}

TEST(MathRounding, DecimalsJudgeTiesOnThePrintedDecimal) {
  // A value counts as a tie when its short decimal form is one, whichever side the stored binary
  // value falls. For example 12345.65f is stored as 12345.650390625, above the midpoint, yet it
  // still goes to the even digit and gives 12345.6. The nextafter rows move one float away from
  // 2.35 and must then round by their own value.
  struct Case {
    float value;
    int decimals;
    float expected;
  };
  const Case cases[] = {
      {2.25f, 1, 2.2f},  // Exactly representable tie.
      {2.35f, 1, 2.4f},  // Stored just below 2.35 but still the tie.
      {2.45f, 1, 2.4f},
      {2.55f, 1, 2.6f},
      {0.05f, 1, 0.0f},
      {0.15f, 1, 0.2f},
      {-2.25f, 1, -2.2f},
      {-2.35f, 1, -2.4f},
      // Neighbours of a tie are not ties.
      {2.3499f, 1, 2.3f},
      {2.3501f, 1, 2.4f},
      {std::nextafter(2.35f, 3.0f), 1, 2.4f},
      {std::nextafter(2.35f, 2.0f), 1, 2.3f},
      {1.005f, 2, 1.0f},
      {1.015f, 2, 1.02f},
      {2.5f, 0, 2.0f},
      {3.5f, 0, 4.0f},
      {7.0f, 1, 7.0f},
      {12345.65f, 1, 12345.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
    EXPECT_EQ(math::RoundHalfEven(c.value, c.decimals), c.expected);
  }
  // NaN is unequal even to itself, so EXPECT_EQ could not check this result.
  EXPECT_TRUE(std::isnan(math::RoundHalfEven(kNaN, 1)));
  EXPECT_EQ(math::RoundHalfEven(kInf, 1), kInf);
}

TEST(MathAngles, WrapAndShortestDifference) {
  // The difference lies above -180 and up to and including 180. So 0 to -180 gives +180 and not
  // -180, and 0 to 181 goes the short way, -179. Whole turns drop out: -720 to 30 is 750 degrees,
  // which leaves 30.
  struct Case {
    float current, target, delta;
  };
  const Case cases[] = {
      {10, 30, 20},  {350, 10, 20}, {10, 350, -20}, {0, 180, 180},  {0, -180, 180},
      {180, 0, 180}, {0, 540, 180}, {0, 181, -179}, {-720, 30, 30}, {45, 45, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
    EXPECT_FLOAT_EQ(math::DeltaAngle(c.current, c.target), c.delta);
  }

  // The result is not wrapped: the short way from 350 to 10 is +20, so halfway is 360, and a
  // clamped t of 1 gives 370 where one might expect 10.
  EXPECT_FLOAT_EQ(math::LerpAngle(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(math::LerpAngle(350, 10, 2.0f), 370);  // t clamped
  EXPECT_FLOAT_EQ(math::MoveTowardsAngle(350, 10, 5), 355);
  // The step of 30 exceeds the 20 degrees left, so the target comes back as it was passed in, 10
  // and not 370. The smaller step above stays in the current angle's turn, at 355.
  EXPECT_FLOAT_EQ(math::MoveTowardsAngle(350, 10, 30), 10);

  // Repeat maps into the range from 0 up to but not including the length, for negative input too:
  // -0.5 with length 2 becomes 1.5, unlike fmod, which would keep the sign.
  EXPECT_FLOAT_EQ(math::Repeat(5.5f, 2), 1.5f);
  EXPECT_FLOAT_EQ(math::Repeat(-0.5f, 2), 1.5f);
  EXPECT_EQ(math::Repeat(-2, 2), 0.0f);
  // A tiny negative would round to exactly 360 if not guarded.
  const float wrapped = math::Repeat(-1e-7f, 360);
  EXPECT_GE(wrapped, 0.0f);
  EXPECT_LT(wrapped, 360.0f);
  // A zero length leaves no range to wrap into, so the result is 0 and not the NaN of a division
  // by zero.
  EXPECT_EQ(math::Repeat(3, 0), 0.0f);

  // With length 2 the pattern repeats every 4: it climbs to 2 and falls back, so 3 gives 1 and 5
  // gives 1 again. Negative input mirrors the positive side.
  const float pingPong[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 0}, {5, 1}, {-1, 1}};
  for (const auto& p : pingPong) EXPECT_FLOAT_EQ(math::PingPong(p[0], 2), p[1]) << p[0];
}

TEST(MathScalars, EdgeCases) {
  // Equal ends would divide zero by zero; the answer is 0 instead.
  EXPECT_EQ(math::InverseLerp(3, 3, 5), 0.0f);
  EXPECT_EQ(math::InverseLerp(0, 10, 15), 1.0f);
  // The ends may run downwards: (2.5 - 10) / (0 - 10) = 0.75.
  EXPECT_EQ(math::InverseLerp(10, 0, 2.5f), 0.75f);
  EXPECT_EQ(math::Lerp(0, 10, 1.5f), 10.0f);
  EXPECT_EQ(math::LerpUnclamped(0, 10, 1.5f), 15.0f);
  // Zero counts as positive, whichever sign bit it carries, so Sign never returns 0 here.
  EXPECT_EQ(math::Sign(0.0f), 1.0f);
  EXPECT_EQ(math::Sign(-0.0f), 1.0f);
  EXPECT_EQ(math::Sign(-3.0f), -1.0f);
  EXPECT_EQ(math::Clamp(7, 0, 5), 5);
  EXPECT_EQ(math::Clamp(-1.5f, 0.0f, 5.0f), 0.0f);
  EXPECT_EQ(math::MoveTowards(0, 10, 3), 3.0f);
  // The step of 3 is longer than the distance of 1, so the result stops at the target and does not
  // overshoot to 3.
  EXPECT_EQ(math::MoveTowards(0, 1, 3), 1.0f);
  EXPECT_EQ(math::MoveTowards(5, 0, 2), 3.0f);
}

TEST(MathScalars, ApproximatelyIsRelativeWithAFloorNearZero) {
  // At one million a gap of 0.5 passes and 2 fails, so the tolerance grows with the values. Near
  // zero a relative test alone would accept almost nothing, hence the fixed floor, which lies
  // between 1e-7 and 1e-5.
  EXPECT_TRUE(math::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(math::Approximately(1e6f, 1e6f + 2.0f));
  EXPECT_TRUE(math::Approximately(1.0f, std::nextafter(1.0f, 2.0f)));
  EXPECT_TRUE(math::Approximately(0.0f, 1e-7f));
  EXPECT_FALSE(math::Approximately(0.0f, 1e-5f));
  // Infinity minus infinity is NaN, so a test on the difference alone would reject two equal
  // infinities.
  EXPECT_TRUE(math::Approximately(kInf, kInf));
  EXPECT_FALSE(math::Approximately(kNaN, kNaN));
}

TEST(MathSmoothDamp, FirstStepMatchesTheSpringFormula) {
  // The velocity is passed by reference and updated by each call. It carries the motion from one
  // step to the next, so a caller must keep one variable for each damped value.
  float velocity = 0.0f;
  // Worked by hand from omega = 2, x = 0.2.
  EXPECT_NEAR(math::SmoothDamp(0, 10, velocity, 1.0f, kInf, 0.1f), 0.172634f, 1e-5f);
  // The decay factor is 1 / (1 + 0.2 + 0.0192 + 0.00188) = 0.8189472. The position is then 10 - 12
  // * 0.8189472 = 0.172634 and the velocity 4 * 0.8189472 = 3.275789.
  EXPECT_NEAR(velocity, 3.275789f, 1e-5f);
}

TEST(MathSmoothDamp, SettlesWithoutOvershootAndVectorMatchesScalar) {
  const Vector3 target(10, -4, 2);
  Vector3 position, velocity;
  float scalar[3] = {0, 0, 0};
  float scalarVelocity[3] = {0, 0, 0};
  // 180 frames of 1/60 second are 3 seconds, six times the smoothing time of 0.5, which is long
  // enough to end within 0.01 of the target.
  for (int frame = 0; frame < 180; ++frame) {
    const Vector3 previous = position;
    position = Vector3::SmoothDamp(position, target, velocity, 0.5f, kInf, 1.0f / 60.0f);
    // With no speed limit the axes do not affect each other, so three scalar runs, each with its
    // own velocity, must track the vector version.
    for (int axis = 0; axis < 3; ++axis) {
      scalar[axis] =
          math::SmoothDamp(scalar[axis], target[axis], scalarVelocity[axis], 0.5f, kInf, 1.0f / 60.0f);
    }
    ASSERT_TRUE(Near(position, Vector3(scalar[0], scalar[1], scalar[2]), 1e-4f)) << frame;
    // Together with the next check this demands steady movement on x: never backwards and never
    // past the target.
    ASSERT_LE(previous.x, position.x) << frame;
    ASSERT_LE(position.x, target.x) << frame;
  }
  EXPECT_TRUE(Near(position, target, 0.01f));
}

TEST(MathSmoothDamp, MaxSpeedCapsTheApproach) {
  float position = 0.0f;
  float velocity = 0.0f;
  Vector3 position3;
  Vector3 velocity3;
  // 60 frames make one second, so a limit of 2 units per second allows at most 2 units of travel.
  // The lower bound of 1.5 shows that the limit is nearly reached and the motion is not just slow.
  for (int frame = 0; frame < 60; ++frame) {
    position = math::SmoothDamp(position, 100, velocity, 0.3f, 2.0f, 1.0f / 60.0f);
    position3 = Vector3::SmoothDamp(position3, {0, 0, 100}, velocity3, 0.3f, 2.0f, 1.0f / 60.0f);
  }
  EXPECT_GT(position, 1.5f);
  EXPECT_LE(position, 2.0f);
  EXPECT_LE(velocity, 2.0f + 1e-4f);
  // The vector moves along z alone, so limiting its length must give the same result as limiting
  // the scalar.
  EXPECT_NEAR(position3.z, position, 1e-4f);
}

TEST(MathSmoothDamp, DegenerateTimesStayFinite) {
  // Starts at a nonzero velocity so that the zero-time step can be seen to leave it alone, not
  // reset it.
  float velocity = 3.0f;
  EXPECT_EQ(math::SmoothDamp(1, 10, velocity, 0.5f, kInf, 0.0f), 1.0f);
  EXPECT_EQ(velocity, 3.0f);

  velocity = 0.0f;
  // A smoothing time of 0 would mean dividing by zero. The exact result is left open; it must be
  // finite and not pass the target.
  const float snapped = math::SmoothDamp(1, 10, velocity, 0.0f, kInf, 1.0f / 60.0f);
  EXPECT_TRUE(std::isfinite(snapped) && std::isfinite(velocity));
  EXPECT_LE(snapped, 10.0f);

  Vector3 velocity3(1, 2, 3);
  EXPECT_EQ(Vector3::SmoothDamp({1, 1, 1}, {5, 5, 5}, velocity3, 0.5f, kInf, 0.0f), Vector3(1, 1, 1));
  EXPECT_EQ(velocity3, Vector3(1, 2, 3));
}

// ---- vectors ----

TEST(MathVector3, CrossFollowsTheLeftHandedAxes) {
  // The three checks follow the cycle right, up, forward. Swapping the operands of a cross product
  // flips its sign, so a reversed implementation fails all of them.
  EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
  EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
  EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
}

TEST(MathVector3, NormalizedTreatsTinyVectorsAsZero) {
  EXPECT_TRUE(Near(Vector3(3, 0, 4).Normalized(), {0.6f, 0, 0.8f}, 1e-6f));
  // The cutoff lies between this length of 1e-6 and the 2e-5 below, which must still normalize to
  // length 1. Below it the direction is treated as noise and the result is the zero vector.
  EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());
  EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
  EXPECT_NEAR(Vector3(2e-5f, 0, 0).Normalized().Magnitude(), 1.0f, 1e-6f);
  EXPECT_EQ(Vector2(1e-6f, 0).Normalized(), Vector2::Zero());
  EXPECT_EQ(Vector2(0, -3).Normalized(), Vector2::Down());
}

TEST(MathVector3, AnglesArePreciseAtTheExtremes) {
  struct Case {
    Vector3 from, to;
    float degrees;
  };
  const Case cases[] = {
      {Vector3::Forward(), Vector3::Right(), 90},
      {Vector3::Forward(), Vector3::Back(), 180},
      {{1, 2, 3}, {2, 4, 6}, 0},
      // 1e-4 rad: a dot product this close to 1 is exactly 1 in float.
      {{1, 0, 0}, {1, 1e-4f, 0}, 1e-4f * math::kRad2Deg},
      {{1, 0, 0}, {-1, 1e-4f, 0}, 180 - 1e-4f * math::kRad2Deg},
      {Vector3::Zero(), Vector3::Right(), 0},
      {{1e-6f, 0, 0}, Vector3::Up(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.from) + " -> " + Str(c.to));
    // The tolerance is relative for angles above one degree and absolute below: 90 degrees allows
    // 9e-5, while the angle of 1e-4 rad, about 0.0057 degrees, must be right to 1e-6.
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-6f * std::fmax(1.0f, c.degrees));
  }
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90);
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90);
  // The axis decides the sign: the same two vectors gave +90 about Up and give -90 about Down.
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Down()), -90);

  EXPECT_FLOAT_EQ(Vector2::Angle({1, 0}, {0, 1}), 90);
  // The 2D angle is unsigned, so turning either way by a quarter gives 90.
  EXPECT_FLOAT_EQ(Vector2::Angle({1, 0}, {0, -1}), 90);
  EXPECT_FLOAT_EQ(Vector2::Angle({1, 0}, {-1, 0}), 180);
  EXPECT_NEAR(Vector2::Angle({1, 0}, {1, 1e-4f}), 1e-4f * math::kRad2Deg, 1e-6f);
  EXPECT_EQ(Vector2::Angle({0, 0}, {1, 0}), 0.0f);
}

TEST(MathVector3, ProjectionsReflectionAndClamping) {
  // The vector projected onto need not have unit length: the dot product 4 over the squared length
  // 4 is 1, times (0, 2, 0). Leaving out the division would give four times that.
  EXPECT_TRUE(Near(Vector3::Project({1, 2, 3}, {0, 2, 0}), {0, 2, 0}));
  EXPECT_EQ(Vector3::Project({1, 2, 3}, Vector3::Zero()), Vector3::Zero());
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3}));
  EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::Up()), {1, 1, 0}));
  // The length is 5, so both components are scaled by 2/5: 3 becomes 1.2 and 4 becomes 1.6. A
  // vector already within the limit comes back unchanged.
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 0, 4}, 2), {1.2f, 0, 1.6f}));
  EXPECT_EQ(Vector3::ClampMagnitude({3, 0, 4}, 6), Vector3(3, 0, 4));
}

TEST(MathVector3, StepsAndLerpsStopAtTheTarget) {
  const Vector3 a(1, 1, 1);
  const Vector3 b(4, 5, 1);
  EXPECT_EQ(Vector3::MoveTowards(a, b, 10), b);
  // The distance from a to b is 5, so a step of 2.5 lands halfway.
  EXPECT_TRUE(Near(Vector3::MoveTowards(a, b, 2.5f), {2.5f, 3, 1}));
  // Start and target coincide, so there is no direction to divide out; the point must come back
  // without NaN.
  EXPECT_EQ(Vector3::MoveTowards(a, a, 1), a);
  EXPECT_EQ(Vector3::Lerp(a, b, 2), b);
  EXPECT_EQ(Vector3::Lerp(a, b, -1), a);
  EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2), Vector3(7, 9, 1));
  EXPECT_FLOAT_EQ(Vector3::Distance(a, b), 5);

  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 10), Vector2(3, 4));
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 2.5f), Vector2(1.5f, 2));
  EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 0.5f), Vector2(1, 2));
}

TEST(MathVector3, IndexingAndConversions) {
  Vector3 v(1, 2, 3);
  v[1] = 7;
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v.y, 7);
  EXPECT_EQ(v[2], 3);
  // Converting to 2D drops z, and converting back below fills it with 0, so the round trip loses
  // the depth.
  Vector2 flat(v);
  flat[0] = 5;
  EXPECT_EQ(flat, Vector2(5, 7));
  EXPECT_EQ(Vector3(flat), Vector3(5, 7, 0));
}

// ---- quaternions ----

TEST(MathQuaternion, PositiveAnglesFollowTheLeftHandedFrame) {
  // Each row turns one axis onto another by a quarter turn, so a wrong sign shows as the opposite
  // axis. Positive yaw takes forward to right, positive pitch takes forward to down, and positive
  // roll takes up to left.
  struct Case {
    const char* name;
    Quaternion rotation;
    Vector3 input, expected;
  };
  const Case cases[] = {
      {"yaw right", Quaternion::AngleAxis(90, Vector3::Up()), Vector3::Forward(), Vector3::Right()},
      {"yaw left", Quaternion::AngleAxis(-90, Vector3::Up()), Vector3::Forward(), Vector3::Left()},
      {"yaw right, right", Quaternion::AngleAxis(90, Vector3::Up()), Vector3::Right(), Vector3::Back()},
      {"pitch down", Quaternion::AngleAxis(90, Vector3::Right()), Vector3::Forward(), Vector3::Down()},
      {"pitch up vector", Quaternion::AngleAxis(90, Vector3::Right()), Vector3::Up(), Vector3::Forward()},
      {"roll", Quaternion::AngleAxis(90, Vector3::Forward()), Vector3::Up(), Vector3::Left()},
      {"unnormalized axis", Quaternion::AngleAxis(90, {0, 5, 0}), Vector3::Forward(), Vector3::Right()},
      {"euler yaw", Quaternion::Euler(0, 90, 0), Vector3::Forward(), Vector3::Right()},
      {"euler pitch", Quaternion::Euler(90, 0, 0), Vector3::Forward(), Vector3::Down()},
      {"euler roll", Quaternion::Euler(0, 0, 90), Vector3::Up(), Vector3::Left()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Near(c.rotation * c.input, c.expected, 1e-6f));
  }
}

TEST(MathQuaternion, CompositionAppliesTheRightOperandFirst) {
  const Quaternion yaw = Quaternion::AngleAxis(90, Vector3::Up());
  const Quaternion pitch = Quaternion::AngleAxis(90, Vector3::Right());
  // Pitch Forward to Down, then yawing leaves Down alone.
  EXPECT_TRUE(Near((yaw * pitch) * Vector3::Forward(), Vector3::Down()));
  // Yaw Forward to Right, then pitching about Right leaves it alone.
  EXPECT_TRUE(Near((pitch * yaw) * Vector3::Forward(), Vector3::Right()));
  const Vector3 v(0.3f, -2, 5);
  // A vector with three unequal parts, so the match does not rest on an axis that one of the
  // rotations leaves alone.
  EXPECT_TRUE(Near((yaw * pitch) * v, yaw * (pitch * v)));
}

TEST(MathQuaternion, EulerRotatesZThenXThenY) {
  const Vector3 triples[] = {{30, 45, 60}, {-20, 170, 95}, {90, 30, 0}, {400, -75, 12}};
  for (const Vector3& e : triples) {
    SCOPED_TRACE(Str(e));
    // The rightmost factor acts first, so this product rolls about z, then pitches about x, then
    // yaws about y. The triples mix all three angles, because with a single nonzero angle the
    // order would not show.
    const Quaternion expected = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                                Quaternion::AngleAxis(e.x, Vector3::Right()) *
                                Quaternion::AngleAxis(e.z, Vector3::Forward());
    EXPECT_TRUE(Near(Quaternion::Euler(e), expected, 1e-6f));
  }
}

TEST(MathQuaternion, EulerAnglesDecomposeIntoTheCanonicalRange) {
  struct Case {
    Vector3 input, expected;
  };
  const Case cases[] = {
      {{30, 45, 60}, {30, 45, 60}},  {{-30, 0, 0}, {330, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},    {{0, 0, -0.01f}, {0, 0, 359.99f}},
      {{120, 0, 0}, {60, 180, 180}},  // Pitch past vertical flips yaw and roll.
      {{90, 30, 0}, {90, 30, 0}},     // Looking straight down: roll pinned to 0.
      {{0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.input));
    // Compares the angles themselves, so the choice of triple matters here and not just the
    // rotation. Each angle is wrapped into 0 to 360: -30 comes back as 330.
    EXPECT_TRUE(Near(Quaternion::Euler(c.input).EulerAngles(), c.expected, 2e-3f));
  }
  // Rounding a tiny negative angle must not produce 360.
  EXPECT_LT(Quaternion::Euler(0, 0, -1e-5f).EulerAngles().z, 360.0f);
  // Looking straight down with roll folds the roll into yaw.
  EXPECT_TRUE(Near(Quaternion::Euler(90, 30, 20).EulerAngles(), {90, 10, 0}, 2e-3f));
}

TEST(MathQuaternion, EulerRoundTripsEverywhereIncludingGimbalLock) {
  // The values at and next to 90 and -90 sit on and beside gimbal lock, where yaw and roll turn
  // about the same line and the split between them is not unique. With 10 yaws and 10 rolls this
  // makes 1200 rotations.
  const float pitches[] = {-180, -135, -90, -89.99f, -45, 0, 10, 89.99f, 90, 91, 180, 270};
  const float others[] = {-300, -170, -90, -1, 0, 0.5f, 45, 90, 179, 359};
  for (const float pitch : pitches) {
    for (const float yaw : others) {
      for (const float roll : others) {
        const Quaternion q = Quaternion::Euler(pitch, yaw, roll);
        const Vector3 e = q.EulerAngles();
        // Checks that the returned angles rebuild the same rotation and not that they equal the
        // input, since different triples can describe one rotation.
        ASSERT_TRUE(Near(Quaternion::Euler(e), q, 2e-4f))
            << Str(Vector3(pitch, yaw, roll)) << " -> " << Str(e);
        for (int i = 0; i < 3; ++i) {
          ASSERT_GE(e[i], 0.0f);
          ASSERT_LT(e[i], 360.0f);
        }
      }
    }
  }
}

TEST(MathQuaternion, LookRotationAimsForwardAndKeepsUp) {
  struct Case {
    Vector3 forward, up;
    bool upUsable;  // false when forward and up are parallel or up is zero
  };
  const Case cases[] = {
      {Vector3::Forward(), Vector3::Up(), true}, {Vector3::Right(), Vector3::Up(), true},
      {{1, 2, 3}, Vector3::Up(), true},          {{0, 0, -5}, Vector3::Up(), true},
      {{0.3f, -0.2f, 0.1f}, {0, 3, 1}, true},    {Vector3::Up(), Vector3::Up(), false},
      {Vector3::Down(), Vector3::Up(), false},   {{2, 2, 0}, {1, 1, 0}, false},
      {{0, 0, 1}, Vector3::Zero(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.forward) + " up " + Str(c.up));
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    // Asserted first, as the checks that follow mean little once a component is NaN.
    ASSERT_TRUE(IsFinite(q));
    EXPECT_TRUE(IsUnit(q));
    EXPECT_TRUE(Near(q * Vector3::Forward(), c.forward.Normalized()));
    if (c.upUsable) {
      // Up stays in the plane of forward and the requested up, on the same side.
      EXPECT_NEAR(Vector3::Dot(q * Vector3::Right(), c.up), 0.0f, 1e-5f);
      // The perpendicular test alone would also pass for an upside-down result; the positive dot
      // product rules that out.
      EXPECT_GT(Vector3::Dot(q * Vector3::Up(), c.up), 0.0f);
    }
  }
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Right()), Quaternion::AngleAxis(90, Vector3::Up())));
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Back()), Quaternion::AngleAxis(180, Vector3::Up())));
  // Too short to give a direction, so it is treated like a zero vector and yields no rotation.
  EXPECT_EQ(Quaternion::LookRotation({1e-7f, 0, 0}), Quaternion::Identity());
}

TEST(MathQuaternion, FromToRotationHandlesOppositeVectors) {
  EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::Forward(), {3, 0, 0}),
                   Quaternion::AngleAxis(90, Vector3::Up())));
  struct Case {
    Vector3 from, to;
  };
  // For exactly opposite vectors the cross product is zero and gives no rotation axis, so one has
  // to be chosen. The fourth row is opposite with unequal lengths; the last is an ordinary pair,
  // with a dot product of 0.5.
  const Case cases[] = {
      {Vector3::Forward(), Vector3::Back()},
      {Vector3::Up(), Vector3::Down()},
      {Vector3::Right(), Vector3::Left()},
      {{1, 2, 3}, {-2, -4, -6}},
      {{1, 2, 3}, {-3, 1, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.from) + " -> " + Str(c.to));
    const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    ASSERT_TRUE(IsFinite(q));
    EXPECT_TRUE(IsUnit(q));
    // A rotation keeps length, so both sides are normalized before comparing directions.
    EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized()));
  }
  // Turning a horizontal direction around keeps up as up.
  EXPECT_TRUE(
      Near(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()) * Vector3::Up(), Vector3::Up()));
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

TEST(MathQuaternion, InverseUndoesTheRotation) {
  const Quaternion q = Quaternion::Euler(25, -140, 70);
  EXPECT_TRUE(Near(Quaternion::Inverse(q) * q, Quaternion::Identity()));
  EXPECT_TRUE(Near(q * Quaternion::Inverse(q), Quaternion::Identity()));
  const Vector3 v(1, -2, 0.5f);
  EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
  // A scaled quaternion inverts to the reciprocal scale.
  const Quaternion doubled(q.x * 2, q.y * 2, q.z * 2, q.w * 2);
  // Negating x, y and z alone would invert only a unit quaternion. Here that would leave a product
  // of length 4, so the inverse must also divide by the squared length.
  EXPECT_TRUE(Near(Quaternion::Inverse(doubled) * doubled, Quaternion::Identity()));
}

TEST(MathQuaternion, AngleBetweenRotations) {
  const Quaternion a = Quaternion::AngleAxis(10, Vector3::Up());
  const Quaternion b = Quaternion::AngleAxis(70, Vector3::Up());
  EXPECT_NEAR(Quaternion::Angle(a, b), 60, 1e-4f);
  EXPECT_NEAR(Quaternion::Angle(b, a), 60, 1e-4f);
  // The negated quaternion is the same rotation, so the angle is 0 and not 360.
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion(-a.x, -a.y, -a.z, -a.w)), 0, 1e-4f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(180, Vector3::Right())), 180,
              1e-4f);
  // acos of a dot this close to 1 would give 0.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(0.01f, Vector3::Right())),
              0.01f, 1e-5f);
  EXPECT_TRUE(Near(a, Quaternion(-a.x, -a.y, -a.z, -a.w)));
}

TEST(MathQuaternion, SlerpIsShortestAndConstantSpeed) {
  const Quaternion start = Quaternion::Identity();
  const Quaternion quarter = Quaternion::AngleAxis(90, Vector3::Up());
  // The same quarter turn with all signs flipped, so its dot product with the start is negative.
  // Blending without correcting the sign would go the long way round, through 270 degrees.
  const Quaternion flipped(-quarter.x, -quarter.y, -quarter.z, -quarter.w);
  const Quaternion eighth = Quaternion::AngleAxis(45, Vector3::Up());

  EXPECT_TRUE(Near(Quaternion::Slerp(start, quarter, 0.5f), eighth));
  EXPECT_TRUE(Near(Quaternion::Slerp(start, flipped, 0.5f), eighth));
  EXPECT_TRUE(Near(Quaternion::Slerp(start, quarter, 1.5f), quarter));
  EXPECT_TRUE(
      Near(Quaternion::SlerpUnclamped(start, quarter, 1.5f), Quaternion::AngleAxis(135, Vector3::Up())));
  // A quarter of 120 degrees must be 30, which tests equal speed away from the midpoint.
  EXPECT_NEAR(
      Quaternion::Angle(start, Quaternion::Slerp(start, Quaternion::AngleAxis(120, Vector3::Right()), 0.25f)),
      30, 1e-3f);

  // At the midpoint a normalized linear blend and a spherical one agree by symmetry, so the 45
  // degree rotation serves for both. At other fractions they differ.
  EXPECT_TRUE(Near(Quaternion::Lerp(start, flipped, 0.5f), eighth));
  EXPECT_TRUE(Near(Quaternion::Lerp(start, quarter, 2.0f), quarter));

  // For rotations this close, the sine that a spherical blend divides by is nearly zero. The
  // result must still be finite, of unit length and halfway.
  const Quaternion almost = Quaternion::AngleAxis(0.001f, Vector3::Forward());
  const Quaternion tiny = Quaternion::Slerp(start, almost, 0.5f);
  EXPECT_TRUE(IsFinite(tiny) && IsUnit(tiny));
  EXPECT_TRUE(Near(tiny, Quaternion::AngleAxis(0.0005f, Vector3::Forward()), 1e-6f));
}

TEST(MathQuaternion, RotateTowardsStepsByAtMostMaxDegrees) {
  const Quaternion target = Quaternion::AngleAxis(90, Vector3::Up());
  EXPECT_TRUE(Near(Quaternion::RotateTowards(Quaternion::Identity(), target, 30),
                   Quaternion::AngleAxis(30, Vector3::Up())));
  // A step larger than the 90 degrees left stops at the target.
  EXPECT_EQ(Quaternion::RotateTowards(Quaternion::Identity(), target, 200), target);
  EXPECT_EQ(Quaternion::RotateTowards(target, target, 5), target);
  // A negative step would mean turning away, but at the target there is no direction to turn away
  // from, so it stays put.
  EXPECT_EQ(Quaternion::RotateTowards(target, target, -5), target);
}

TEST(MathQuaternion, DegenerateInputsNeverProduceNaN) {
  // All four components are zero, so its length is 0 and normalizing it by plain division would
  // give NaN. Most functions fall back to the identity.
  const Quaternion zero(0, 0, 0, 0);
  EXPECT_EQ(zero.Normalized(), Quaternion::Identity());
  EXPECT_EQ(Quaternion::Inverse(zero), Quaternion::Identity());
  EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());
  EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
  EXPECT_EQ(zero.EulerAngles(), Vector3::Zero());
  // Only finiteness is required of these three; which rotation comes out is left open.
  EXPECT_TRUE(IsFinite(Quaternion::Slerp(zero, zero, 0.5f)));
  EXPECT_TRUE(IsFinite(Quaternion::Lerp(zero, zero, 0.5f)));
  EXPECT_TRUE(IsFinite(Quaternion::RotateTowards(zero, Quaternion::Identity(), 10)));
  EXPECT_EQ(Quaternion(), Quaternion::Identity());
}

// ---- matrices ----

testing::AssertionResult NearIdentity(const Matrix4x4& m, float eps = 1e-5f) {
  // Returns at the first element that is off and names its row and column, so a failure points at
  // the wrong entry.
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      const float expected = row == col ? 1.0f : 0.0f;
      if (std::fabs(m(row, col) - expected) > eps) {
        return testing::AssertionFailure() << "element (" << row << ", " << col << ") = " << m(row, col);
      }
    }
  }
  return testing::AssertionSuccess();
}

TEST(MathMatrix, TrsScalesThenRotatesThenTranslates) {
  const Vector3 position(1, 2, 3);
  const Quaternion rotation = Quaternion::Euler(20, 130, -40);
  const Vector3 scale(2, 0.5f, 3);
  const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
  const Vector3 v(0.7f, -1.2f, 2.5f);
  // Builds the expected point without a matrix: scale, then rotate, then translate. The uneven
  // scale and the tilted rotation make a swapped order give a different point.
  const Vector3 expected = position + rotation * Vector3::Scale(scale, v);
  EXPECT_TRUE(Near(m.MultiplyPoint3x4(v), expected));
  EXPECT_TRUE(Near(m.MultiplyPoint(v), expected));
  // A direction takes the scale and rotation but not the translation, hence the position is
  // subtracted.
  EXPECT_TRUE(Near(m.MultiplyVector(v), expected - position));

  // Column-major, translation in the last column.
  EXPECT_EQ(m.m[12], 1.0f);
  // Row 1, column 3 is element 3 * 4 + 1 = 13 of the array, the y translation, so the accessor and
  // the raw array are checked against one layout.
  EXPECT_EQ(m(1, 3), 2.0f);
  EXPECT_EQ(m.m[14], 3.0f);
  EXPECT_EQ(m(3, 3), 1.0f);
}

TEST(MathMatrix, ProductComposesParentAndChild) {
  // For this parent, local forward (0, 0, 1) is scaled to (0, 0, 2), yawed to (2, 0, 0) and moved
  // to (12, 0, -5).
  const Matrix4x4 parent = Matrix4x4::TRS({10, 0, -5}, Quaternion::AngleAxis(90, Vector3::Up()), {2, 2, 2});
  const Matrix4x4 child = Matrix4x4::TRS({1, 2, 0}, Quaternion::Euler(0, 0, 30), {1, 3, 1});
  const Vector3 v(0.5f, 0.25f, -1);
  // The product must act like applying the child first and the parent second, the same
  // right-to-left order as for quaternions.
  EXPECT_TRUE(Near((parent * child).MultiplyPoint3x4(v), parent.MultiplyPoint3x4(child.MultiplyPoint3x4(v))));
  // A child at local +z of a parent yawed right sits to the parent's right.
  EXPECT_TRUE(Near(parent.MultiplyPoint3x4(Vector3::Forward()), {12, 0, -5}));
  EXPECT_EQ(Matrix4x4::Identity() * child, child);
}

TEST(MathMatrix, InverseOfAffineAndProjectiveMatrices) {
  const Matrix4x4 trs = Matrix4x4::TRS({4, -2, 7}, Quaternion::Euler(33, -71, 12), {0.5f, 2, 1.5f});
  EXPECT_TRUE(NearIdentity(trs.Inverse() * trs));
  // An inverse is checked from both sides here and for the dense matrix below.
  EXPECT_TRUE(NearIdentity(trs * trs.Inverse()));

  // Dense, with a live bottom row, so every cofactor matters.
  Matrix4x4 dense;
  const float values[4][4] = {{2, -1, 0, 3}, {1, 3, -2, 0.5f}, {0, 1, 4, -1}, {0.25f, 0, 1, 2}};
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) dense(row, col) = values[row][col];
  }
  EXPECT_TRUE(NearIdentity(dense.Inverse() * dense));
  EXPECT_TRUE(NearIdentity(dense * dense.Inverse()));

  // A scale of 0 on y flattens space, so the determinant is 0 and no inverse exists. The zero
  // matrix is returned instead of infinities, and a caller can test for it.
  const Matrix4x4 flat = Matrix4x4::TRS({1, 1, 1}, Quaternion::Identity(), {1, 0, 1});
  EXPECT_EQ(flat.Inverse(), Matrix4x4::Zero());
}

TEST(MathMatrix, MultiplyPointDividesByW) {
  // Starts as the identity; the bottom row then makes w equal to z. The point (2, 4, 2) has w = 2
  // and divides down to (1, 2, 1), while the 3x4 version ignores the bottom row and returns the
  // point unchanged.
  Matrix4x4 m;
  m(3, 2) = 1.0f;  // w = z
  m(3, 3) = 0.0f;
  EXPECT_TRUE(Near(m.MultiplyPoint({2, 4, 2}), {1, 2, 1}));
  EXPECT_TRUE(Near(m.MultiplyPoint3x4({2, 4, 2}), {2, 4, 2}));
  // On the w = 0 plane the divide is skipped rather than producing infinities.
  EXPECT_TRUE(m.MultiplyPoint({2, 4, 0}).IsFinite());
}

// ---- colours ----

TEST(MathColor, LerpClampsAndMultiplyIsComponentWise) {
  EXPECT_EQ(Color(), Color::Black());
  // Alpha defaults to 1 when only three components are given, so such a colour is opaque.
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color::Gray());
  // A t outside 0 to 1 is clamped: 3 gives the end colour and -1 the start colour.
  EXPECT_EQ(Color::Lerp(Color::Clear(), Color::Red(), 3.0f), Color::Red());
  EXPECT_EQ(Color::Lerp(Color::Clear(), Color::Red(), -1.0f), Color::Clear());
  EXPECT_EQ(Color::Yellow() * Color(0.5f, 1, 0, 0.25f), Color(0.5f, 1, 0, 0.25f));
  EXPECT_EQ(Color::White() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
  // Scaling covers alpha as well and does not clamp, so doubling grey gives white with an alpha of
  // 2.
  EXPECT_EQ(2.0f * Color::Gray(), Color(1, 1, 1, 2));
}

}  // namespace
}  // namespace platform
