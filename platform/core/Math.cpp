/*
 * Implements the scalar, vector, quaternion and matrix arithmetic behind transforms and smoothing.
 * Values come in and go out as floats, while steps that would lose precision run in double and are
 * narrowed at the end. Public angles are in degrees and become radians only inside. Degenerate
 * input, such as a vector too short to have a direction or a singular matrix, mostly yields a
 * neutral value (zero or identity) instead of a division by zero. The functions keep no state;
 * smoothing carries its velocity in a variable the caller must hold between steps.
 */
#include "platform/core/Math.h"

#include <cmath>

namespace platform {

namespace {

// Vectors and quaternions shorter than this count as having no direction. Tests made on a squared
// length compare with its square.
constexpr float kNormalizeEpsilon = 1e-5f;
constexpr double kPiD = 3.14159265358979323846;
constexpr double kDeg2RadD = kPiD / 180.0;
constexpr double kRad2DegD = 180.0 / kPiD;

struct Double3 {
  double x, y, z;
};

Double3 ToDouble(const Vector3& v) { return {v.x, v.y, v.z}; }

double DotD(const Double3& a, const Double3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Double3 CrossD(const Double3& a, const Double3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Length(const Double3& v) { return std::sqrt(DotD(v, v)); }

Double3 Scaled(const Double3& v, double s) { return {v.x * s, v.y * s, v.z * s}; }

// Normalizes in double before narrowing, so callers can pass components with any common scale, as
// FromToRotation does. The negated test also catches a NaN length, which fails every comparison,
// and returns identity.
Quaternion MakeQuaternion(double x, double y, double z, double w) {
  const double length = std::sqrt(x * x + y * y + z * z + w * w);
  if (!(length > 0.0)) return Quaternion::Identity();
  return {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length),
          static_cast<float>(w / length)};
}

// Rotation matrix with the given orthonormal columns to a quaternion.
Quaternion FromBasis(const Double3& right, const Double3& up, const Double3& forward) {
  // The columns are the images of the x, y and z axes; mRC is row R, column C.
  const double m00 = right.x, m10 = right.y, m20 = right.z;
  const double m01 = up.x, m11 = up.y, m21 = up.z;
  const double m02 = forward.x, m12 = forward.y, m22 = forward.z;
  const double trace = m00 + m11 + m22;
  // Pick the largest diagonal term so the square root never sees a tiny argument.
  if (trace > 0.0) {
    // For a unit quaternion trace + 1 is 4w², so s is 4w. Each difference of mirrored terms is 4w
    // times one component, and dividing by s leaves that component. Identity has trace 3, so s is
    // 4 and the result (0, 0, 0, 1).
    const double s = 2.0 * std::sqrt(trace + 1.0);
    return MakeQuaternion((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s);
  }
  if (m00 > m11 && m00 > m22) {
    // Here s is 4x, and the two cases below do the same for y and z. A half turn about x has m00 =
    // 1 and m11 = m22 = -1, so s is 4 and the result (1, 0, 0, 0).
    const double s = 2.0 * std::sqrt(1.0 + m00 - m11 - m22);
    return MakeQuaternion(0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s);
  }
  if (m11 > m22) {
    const double s = 2.0 * std::sqrt(1.0 + m11 - m00 - m22);
    return MakeQuaternion((m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s);
  }
  const double s = 2.0 * std::sqrt(1.0 + m22 - m00 - m11);
  return MakeQuaternion((m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s);
}

// Wraps radians into [0, 360) degrees without letting rounding produce 360 or -0.
float WrapDegrees(double radians) {
  double degrees = std::fmod(radians * kRad2DegD, 360.0);
  // fmod keeps the sign of its argument: -90 stays -90 and becomes 270 here.
  if (degrees < 0.0) degrees += 360.0;
  const float result = static_cast<float>(degrees);
  // Checked after narrowing, because a tiny negative angle plus 360 can round up to 360.0f.
  // Comparing with zero also matches -0 and replaces it with +0.
  return (result >= 360.0f || result == 0.0f) ? 0.0f : result;
}

}  // namespace

namespace math {

// Wraps t into [0, length), also for negative t: Repeat(-1, 3) takes the remainder -1 and adds 3
// to give 2. A zero, negative or NaN length gives 0.
float Repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  // fmod is exact, unlike t - floor(t / length) * length.
  double r = std::fmod(static_cast<double>(t), static_cast<double>(length));
  if (r < 0.0) r += length;
  const float result = static_cast<float>(r);
  // Narrowing to float can round a value just below length up to it, which would break the
  // half-open range.
  return result >= length ? 0.0f : result;
}

// A triangle wave that rises from 0 to length and falls back over a period of twice the length.
// With length 3, t = 4 gives 3 - |4 - 3| = 2.
float PingPong(float t, float length) {
  const float wrapped = Repeat(t, length * 2.0f);
  return length - std::fabs(wrapped - length);
}

// The signed shorter turn, in (-180, 180]. From 350 to 10 the difference -340 wraps to 20; from 10
// to 350 it wraps to 340 and becomes -20. An exact half turn stays +180.
float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // current + delta is the target's equivalent nearest to current, so the step takes the shorter
  // way round. From 350 towards 10 by 5 it aims at 370 and gives 355, whereas aiming at 10 would
  // turn backwards.
  return MoveTowards(current, current + delta, maxDelta);
}

bool Approximately(float a, float b) {
  // Also needed for equal infinities, whose difference below would be NaN.
  if (a == b) return true;
  // The tolerance grows with the larger value, one millionth of it; the fixed floor takes over
  // near zero, where a relative tolerance would shrink to nothing.
  const float tolerance = std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
  return std::fabs(b - a) < tolerance;
}

// Advances a critically damped spring by one step. The caller must pass the same velocity variable
// each time, since it is both read and updated. A larger smoothTime gives a slower approach.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  // Keeps the division below away from zero.
  smoothTime = std::fmax(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Cheap fit of exp(-x), good for the frame steps we use.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  // Pulls the goal in so that it lies no more than maxChange away, which limits the speed. From 0
  // towards 10 with smoothTime 2 and maxSpeed 3, maxChange is 6, change becomes -6 and the working
  // target 6.
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the real target.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    // Going up from 0 to 10, an output of 10.2 makes both comparisons true, so the value lands on
    // 10 and the velocity is cleared to stop it swinging on. The test uses the original target,
    // not the one pulled in above.
    output = originalTarget;
    velocity = 0.0f;
  }
  return output;
}

// Converting a float that does not fit in an int is undefined behaviour, so out-of-range values
// clamp to the int limits and NaN becomes 0. Values in range lose their fraction: -2.7 gives -2.
int SaturatingToInt(float value) {
  if (std::isnan(value)) return 0;
  // 2^31 is exact as a float; anything at or above it does not fit.
  if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

float RoundHalfEven(float value) {
  const float truncated = std::trunc(value);
  // Exact for every finite float, so ties are detected reliably.
  const float fraction = std::fabs(value - truncated);
  if (fraction == 0.5f) {
    // A tie goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -1.5 gives -2. copysign steps
    // away from zero on the value's own side, even when truncated is 0.
    const bool truncatedIsEven = std::fmod(truncated, 2.0f) == 0.0f;
    return truncatedIsEven ? truncated : truncated + std::copysign(1.0f, value);
  }
  // std::round sends ties away from zero, but ties have already returned above.
  return std::round(value);
}

int RoundHalfEvenToInt(float value) { return SaturatingToInt(RoundHalfEven(value)); }

float RoundHalfUp(float value) {
  // floor(value + 0.5) would round 0.49999997 up through the addition.
  const float below = std::floor(value);
  // Ties go towards positive infinity: 2.5 gives 3, while -2.5 has floor -3 and fraction 0.5 and
  // gives -2.
  return value - below >= 0.5f ? below + 1.0f : below;
}

int RoundHalfUpToInt(float value) { return SaturatingToInt(RoundHalfUp(value)); }

float RoundHalfEven(float value, int decimals) {
  // Infinities and NaN have no decimals to round and would spoil the arithmetic below.
  if (!std::isfinite(value)) return value;
  decimals = Clamp(decimals, 0, 9);
  const double scale = std::pow(10.0, decimals);
  const double scaled = static_cast<double>(value) * scale;
  const double below = std::floor(scaled);
  // The float is the tie if it is the nearest float to the decimal half-way point.
  const double half = below + 0.5;
  double rounded;
  // 0.35f is stored slightly below 0.35, so scaling it by 10 gives just under 3.5 and a plain
  // comparison would round down to 0.3. Since 3.5 / 10 narrows to the same float, it counts as a
  // tie, and the odd 3 goes up to 4, giving 0.4.
  if (static_cast<float>(half / scale) == value) {
    rounded = std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
  } else {
    rounded = scaled - below < 0.5 ? below : below + 1.0;
  }
  return static_cast<float>(rounded / scale);
}

bool Approximately(const Vector2& a, const Vector2& b, float eps) {
  return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
}

bool Approximately(const Vector3& a, const Vector3& b, float eps) {
  return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

bool Approximately(const Quaternion& a, const Quaternion& b, float eps) {
  const auto close = [eps](const Quaternion& p, const Quaternion& q) {
    return std::fabs(p.x - q.x) <= eps && std::fabs(p.y - q.y) <= eps && std::fabs(p.z - q.z) <= eps &&
           std::fabs(p.w - q.w) <= eps;
  };
  // A quaternion and its negation are the same rotation, so either sign may match.
  return close(a, b) || close(a, Quaternion(-b.x, -b.y, -b.z, -b.w));
}

}  // namespace math

// ---- Vector2 ----

float Vector2::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector2 Vector2::Normalized() const {
  const float magnitude = Magnitude();
  if (magnitude < kNormalizeEpsilon) return Zero();
  return *this / magnitude;
}

float Vector2::Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDelta) {
  const Vector2 delta = target - current;
  const float distance = delta.Magnitude();
  // Returning target itself makes the last step land exactly. The zero test matters for a negative
  // maxDelta, which would otherwise reach a division by zero. From (0, 0) to (3, 4) by 2, the
  // distance is 5 and the result (1.2, 1.6).
  if (distance <= maxDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDelta;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
  if (from.Magnitude() < kNormalizeEpsilon || to.Magnitude() < kNormalizeEpsilon) return 0.0f;
  // atan2 keeps precision near 0 and 180 degrees, where acos of a dot product does not.
  const double cross = static_cast<double>(from.x) * to.y - static_cast<double>(from.y) * to.x;
  const double dot = static_cast<double>(from.x) * to.x + static_cast<double>(from.y) * to.y;
  // fabs drops the turning direction, so the result lies between 0 and 180.
  return static_cast<float>(std::atan2(std::fabs(cross), dot) * kRad2DegD);
}

// ---- Vector3 ----

bool Vector3::IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

float Vector3::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector3 Vector3::Normalized() const {
  const float magnitude = Magnitude();
  if (magnitude < kNormalizeEpsilon) return Zero();
  return *this / magnitude;
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  const Vector3 delta = target - current;
  const float distance = delta.Magnitude();
  if (distance <= maxDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDelta;
}

// The same spring step as math::SmoothDamp, but the speed limit applies to the length of the whole
// offset and not to each axis, so limiting it does not bend the direction.
Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  smoothTime = std::fmax(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  const Vector3 clampedTarget = current - change;
  const Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vector3 output = clampedTarget + (change + temp) * decay;
  // Positive when the output lies beyond the target as seen from current. With the target 10 ahead
  // and the output 0.2 past it on the same axis, the product is 2, so the motion stops on the
  // target.
  if (Dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = Zero();
  }
  return output;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  if (from.Magnitude() < kNormalizeEpsilon || to.Magnitude() < kNormalizeEpsilon) return 0.0f;
  const Double3 a = ToDouble(from);
  const Double3 b = ToDouble(to);
  // The cross product's length and the dot product are the sine and cosine times the same two
  // lengths, so the inputs need no normalizing.
  return static_cast<float>(std::atan2(Length(CrossD(a, b)), DotD(a, b)) * kRad2DegD);
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  // Angle is unsigned; the sign tells which side of the axis the cross product falls on. From +z
  // to +x about +y it is +90, and the other way round -90.
  return Angle(from, to) * math::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
  const float sqrLength = onNormal.SqrMagnitude();
  if (sqrLength < kNormalizeEpsilon * kNormalizeEpsilon) return Zero();
  // Dividing by the squared length means onNormal need not be a unit vector.
  return onNormal * (Dot(vector, onNormal) / sqrLength);
}

// With a normal too short to use, Project gives zero and the vector comes back unchanged.
Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
  return vector - Project(vector, planeNormal);
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
  const float sqrLength = vector.SqrMagnitude();
  if (sqrLength <= maxLength * maxLength) return vector;
  // Only longer vectors pay for the square root. (3, 4) with maxLength 2.5 is scaled by 2.5 / 5 to
  // (1.5, 2).
  return vector * (maxLength / std::sqrt(sqrLength));
}

// ---- Quaternion ----

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  // A quaternion holds the sine and cosine of half the turn. The rightmost factor acts first, so
  // roll about z comes first, then pitch about x, then yaw about y; EulerAngles relies on the same
  // order.
  const double hx = xDegrees * 0.5 * kDeg2RadD;
  const double hy = yDegrees * 0.5 * kDeg2RadD;
  const double hz = zDegrees * 0.5 * kDeg2RadD;
  const double sx = std::sin(hx), cx = std::cos(hx);
  const double sy = std::sin(hy), cy = std::cos(hy);
  const double sz = std::sin(hz), cz = std::cos(hz);
  // qy * qx * qz multiplied out.
  return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
          static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Quaternion Quaternion::Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  const Double3 a = ToDouble(axis);
  const double length = Length(a);
  if (length < kNormalizeEpsilon) return Identity();
  const double half = degrees * 0.5 * kDeg2RadD;
  // Dividing by the length here normalizes the axis in the same step: 180 degrees about (0, 2, 0)
  // has s = 0.5 and y = 1.
  const double s = std::sin(half) / length;
  return {static_cast<float>(a.x * s), static_cast<float>(a.y * s), static_cast<float>(a.z * s),
          static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Double3 f = ToDouble(forward);
  const double forwardLength = Length(f);
  if (forwardLength < kNormalizeEpsilon) return Identity();
  f = Scaled(f, 1.0 / forwardLength);
  const Double3 u = ToDouble(up);
  // The operand order matters: up +y and forward +z must give right +x, and swapping them would
  // mirror the basis.
  Double3 right = CrossD(u, f);
  const double rightLength = Length(right);
  // up parallel to forward (or zero) leaves roll undefined; take the shortest turn instead.
  if (!(rightLength > 1e-6 * Length(u))) {
    return FromToRotation(Vector3::Forward(), forward);
  }
  right = Scaled(right, 1.0 / rightLength);
  // up is rebuilt from forward and right, so the caller's up need not be perpendicular to forward;
  // it only settles the roll.
  return FromBasis(right, CrossD(f, right), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Double3 a = ToDouble(from);
  Double3 b = ToDouble(to);
  const double lengthA = Length(a);
  const double lengthB = Length(b);
  if (lengthA < kNormalizeEpsilon || lengthB < kNormalizeEpsilon) return Identity();
  a = Scaled(a, 1.0 / lengthA);
  b = Scaled(b, 1.0 / lengthB);
  const double dot = DotD(a, b);
  // Near a half turn both the cross product and 1 + dot approach zero, so the general formula
  // below would lose the axis.
  if (dot < -1.0 + 1e-9) {
    // Opposite: any perpendicular axis works; prefer the one closest to up so a turned-round
    // forward keeps its up.
    Double3 axis = {-a.x * a.y, 1.0 - a.y * a.y, -a.z * a.y};
    // The first axis is +y with its part along a removed, which vanishes when a is itself ±y; +x
    // is used in its place. A w of 0 makes a half turn.
    if (Length(axis) < 1e-6) axis = {1.0 - a.x * a.x, -a.y * a.x, -a.z * a.x};
    return MakeQuaternion(axis.x, axis.y, axis.z, 0.0);
  }
  const Double3 c = CrossD(a, b);
  // The cross product has length sin and w is 1 + cos, which is the half-angle quaternion times a
  // common factor that MakeQuaternion divides out. From +z to +x this is (0, 1, 0, 1), normalized
  // to a quarter turn about y.
  return MakeQuaternion(c.x, c.y, c.z, 1.0 + dot);
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  const float sqrLength = Dot(q, q);
  if (sqrLength < kNormalizeEpsilon * kNormalizeEpsilon) return Identity();
  const float inv = 1.0f / sqrLength;
  // The conjugate over the squared length, which also inverts a quaternion that is not unit
  // length.
  return {-q.x * inv, -q.y * inv, -q.z * inv, q.w * inv};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // Relative rotation conj(a) * b; atan2 stays precise for tiny angles.
  const double ax = a.x, ay = a.y, az = a.z, aw = a.w;
  const double bx = b.x, by = b.y, bz = b.z, bw = b.w;
  const double rx = aw * bx - ax * bw - ay * bz + az * by;
  const double ry = aw * by + ax * bz - ay * bw - az * bx;
  const double rz = aw * bz - ax * by + ay * bx - az * bw;
  const double rw = aw * bw + ax * bx + ay * by + az * bz;
  const double vectorLength = std::sqrt(rx * rx + ry * ry + rz * rz);
  // fabs treats q and -q as one rotation, so the result lies between 0 and 180. A common scale
  // cancels inside atan2, so the inputs need not be unit length.
  return static_cast<float>(2.0 * std::atan2(vectorLength, std::fabs(rw)) * kRad2DegD);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, math::Clamp01(t));
}

// t outside 0 to 1 carries the turn on past either end.
Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  double bx = b.x, by = b.y, bz = b.z, bw = b.w;
  double cosTheta = static_cast<double>(a.x) * bx + static_cast<double>(a.y) * by +
                    static_cast<double>(a.z) * bz + static_cast<double>(a.w) * bw;
  // Negating b keeps its rotation but puts it on the same side as a, so the blend takes the
  // shorter way.
  if (cosTheta < 0.0) {
    bx = -bx;
    by = -by;
    bz = -bz;
    bw = -bw;
    cosTheta = -cosTheta;
  }
  double wa, wb;
  if (cosTheta > 0.9995) {
    // sin(theta) is too small to divide by; a straight lerp is indistinguishable here.
    wa = 1.0 - t;
    wb = t;
  } else {
    // acos is reached only with a cosine of at most 0.9995, so rounding above 1 cannot make it
    // NaN.
    const double theta = std::acos(cosTheta);
    const double sinTheta = std::sin(theta);
    wa = std::sin((1.0 - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  // The straight blend cuts inside the unit sphere, so its result needs the normalization done
  // here.
  return MakeQuaternion(wa * a.x + wb * bx, wa * a.y + wb * by, wa * a.z + wb * bz, wa * a.w + wb * bw);
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  const double k = math::Clamp01(t);
  // Takes the shorter way as SlerpUnclamped does. The weights are linear, so the turning speed is
  // not quite even over t.
  const double sign = Dot(a, b) < 0.0f ? -1.0 : 1.0;
  return MakeQuaternion((1.0 - k) * a.x + k * sign * b.x, (1.0 - k) * a.y + k * sign * b.y,
                        (1.0 - k) * a.z + k * sign * b.z, (1.0 - k) * a.w + k * sign * b.w);
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  // The zero test prevents a division by zero below. With 90 degrees to go and a limit of 30, t is
  // 1/3.
  if (angle == 0.0f || maxDegrees >= angle) return to;
  return SlerpUnclamped(from, to, maxDegrees / angle);
}

Quaternion Quaternion::Normalized() const {
  const float length = std::sqrt(Dot(*this, *this));
  if (length < kNormalizeEpsilon) return Identity();
  return {x / length, y / length, z / length, w / length};
}

// Undoes Euler, giving each angle in [0, 360), so a pitch of -30 comes back as 330. The angles may
// differ from those first passed in, but they describe the same rotation.
Vector3 Quaternion::EulerAngles() const {
  double qx = x, qy = y, qz = z, qw = w;
  const double length = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
  if (length < kNormalizeEpsilon) return Vector3::Zero();
  // The matrix terms below hold only for a unit quaternion.
  qx /= length;
  qy /= length;
  qz /= length;
  qw /= length;

  const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
  const double m01 = 2.0 * (qx * qy - qw * qz);
  const double m02 = 2.0 * (qx * qz + qw * qy);
  const double m12 = 2.0 * (qy * qz - qw * qx);
  const double m20 = 2.0 * (qx * qz - qw * qy);
  const double m21 = 2.0 * (qy * qz + qw * qx);
  const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

  // R = Ry * Rx * Rz. Yaw comes from the forward column; looking straight up or down it is
  // undefined, so roll is pinned to 0 and yaw read from the right column instead.
  const bool gimbalLocked = std::hypot(m02, m22) < 1e-5;
  const double yaw = gimbalLocked ? std::atan2(-m20, m00) : std::atan2(m02, m22);
  // Undo the yaw (Ry^T * R = Rx * Rz) and read pitch and roll from what is left, so the three
  // angles always rebuild this rotation whichever branch picked the yaw.
  const double sinYaw = std::sin(yaw), cosYaw = std::cos(yaw);
  // With the yaw undone, these two terms are the sine and cosine of pitch; the next line does the
  // same for roll.
  const double pitch = std::atan2(-m12, sinYaw * m02 + cosYaw * m22);
  const double roll = std::atan2(sinYaw * m21 - cosYaw * m01, cosYaw * m00 - sinYaw * m20);
  return {WrapDegrees(pitch), WrapDegrees(yaw), WrapDegrees(roll)};
}

// ---- Matrix4x4 ----

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  const float sqrLength = Quaternion::Dot(rotation, rotation);
  // 2 / |q|^2 folds normalization into the usual rotation-matrix terms.
  const float s = sqrLength > 0.0f ? 2.0f / sqrLength : 0.0f;
  const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
  const float xx = x * x * s, yy = y * y * s, zz = z * z * s;
  const float xy = x * y * s, xz = x * z * s, yz = y * z * s;
  const float wx = w * x * s, wy = w * y * s, wz = w * z * s;

  Matrix4x4 r;
  // Each group of four is one column: a rotated axis times its scale, then the position. A point
  // is thus scaled, rotated and moved, in that order. With no rotation, scale 2 and position (10,
  // 0, 0), the point (1, 0, 0) goes to (12, 0, 0). A zero quaternion makes s 0 and leaves the axes
  // unrotated.
  r.m[0] = (1.0f - (yy + zz)) * scale.x;
  r.m[1] = (xy + wz) * scale.x;
  r.m[2] = (xz - wy) * scale.x;
  r.m[3] = 0.0f;
  r.m[4] = (xy - wz) * scale.y;
  r.m[5] = (1.0f - (xx + zz)) * scale.y;
  r.m[6] = (yz + wx) * scale.y;
  r.m[7] = 0.0f;
  r.m[8] = (xz + wy) * scale.z;
  r.m[9] = (yz - wx) * scale.z;
  r.m[10] = (1.0f - (xx + yy)) * scale.z;
  r.m[11] = 0.0f;
  r.m[12] = position.x;
  r.m[13] = position.y;
  r.m[14] = position.z;
  r.m[15] = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Inverse() const {
  // Cofactors from 2x2 minors of the top two and bottom two rows, in double for deep trees.
  const auto a = [this](int row, int col) { return static_cast<double>((*this)(row, col)); };
  // s0 to s5 and c0 to c5 take the column pairs 01, 02, 03, 12, 13 and 23 in that order.
  const double s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
  const double s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
  const double s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
  const double s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
  const double s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
  const double s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
  const double c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
  const double c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
  const double c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
  const double c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
  const double c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
  const double c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);

  // Each top minor multiplies the bottom minor of the other two columns, hence s0 with c5 and s1
  // with c4.
  const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  // A scale of 0 on one axis is enough to get here. Callers receive the zero matrix, which sends
  // every point to the origin, and no error.
  if (det == 0.0 || !std::isfinite(det)) return Zero();
  const double k = 1.0 / det;

  Matrix4x4 r;
  const auto set = [&r, k](int row, int col, double value) { r(row, col) = static_cast<float>(value * k); };
  set(0, 0, a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3);
  set(0, 1, -a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3);
  set(0, 2, a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3);
  set(0, 3, -a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3);
  set(1, 0, -a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1);
  set(1, 1, a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1);
  set(1, 2, -a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1);
  set(1, 3, a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1);
  set(2, 0, a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0);
  set(2, 1, -a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0);
  set(2, 2, a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0);
  set(2, 3, -a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0);
  set(3, 0, -a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0);
  set(3, 1, a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0);
  set(3, 2, -a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0);
  set(3, 3, a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0);
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  const Vector3 affine = MultiplyPoint3x4(p);
  const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  // An affine matrix gives w = 1 and the division changes nothing. A w of 0 has no finite point,
  // so the undivided value is returned.
  if (w == 0.0f) return affine;
  return affine / w;
}

// Ignores the bottom row, so it matches MultiplyPoint only where that row is (0, 0, 0, 1), as TRS
// builds it.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation, as suits directions and offsets; scale still applies, so lengths can
// change.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      // The product applies b first and then a, so a parent's matrix goes on the left of its
      // child's.
      r(row, col) =
          a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
    }
  }
  return r;
}

// Exact comparison: rounding differences count as unequal, and a matrix holding NaN does not even
// equal itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 16; ++i) {
    if (a.m[i] != b.m[i]) return false;
  }
  return true;
}

}  // namespace platform
