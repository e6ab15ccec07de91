#pragma once

// Game math. Left-handed frame: x right, y up, z forward. Angles are in degrees.
// Positive rotation about +y turns +z toward +x.

#include <cassert>
#include <limits>

namespace platform {

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Machine epsilon, so Approximately() has a usable floor near zero.
inline constexpr float kEpsilon = std::numeric_limits<float>::epsilon();

// If lo > hi, lo wins.
constexpr float Clamp(float value, float lo, float hi) {
  if (value < lo) return lo;
  if (value > hi) return hi;
  return value;
}

constexpr int Clamp(int value, int lo, int hi) {
  if (value < lo) return lo;
  if (value > hi) return hi;
  return value;
}

// Sums and differences of values from outside (save files, settings) saturate instead of
// overflowing.
constexpr int Saturate(long long value) {
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

constexpr int SaturatingAdd(int a, int b) { return Saturate(static_cast<long long>(a) + b); }

constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

// 0 when a == b, so callers never divide by zero.
constexpr float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

// A negative maxDelta moves away from target.
constexpr float MoveTowards(float current, float target, float maxDelta) {
  const float delta = target - current;
  const float distance = delta < 0.0f ? -delta : delta;
  if (distance <= maxDelta) return target;
  return current + Sign(delta) * maxDelta;
}

// t wrapped into [0, length). Returns 0 for length <= 0.
float Repeat(float t, float length);
// t bounced between 0 and length.
float PingPong(float t, float length);
// Shortest signed difference from current to target, in (-180, 180].
float DeltaAngle(float current, float target);
// Lerp that takes the short way around the circle; t clamped.
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);

// Relative comparison with a small absolute floor for values near zero.
bool Approximately(float a, float b);

// Critically damped spring toward target. velocity is carried between calls by the caller.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);

// Ties go to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
float RoundHalfEven(float value);
int RoundHalfEvenToInt(float value);
// Ties go toward +infinity: 2.5 -> 3, -2.5 -> -2.
float RoundHalfUp(float value);
int RoundHalfUpToInt(float value);
// Half-even rounding to a number of decimals (clamped to [0, 9]). A tie is judged on the decimal
// the float stands for, so 2.35f (stored as 2.3499999...) rounds to 2.4 like 2.25f rounds to 2.2.
// Only meaningful while the float still resolves steps of 10^-decimals (about |value| < 1e5 for
// one decimal).
float RoundHalfEven(float value, int decimals);

// Float to int without UB: NaN -> 0, out-of-range values clamp to the int range.
int SaturatingToInt(float value);

}  // namespace math

struct Vector3;

struct Vector2 {
  float x, y;

  constexpr Vector2() : x(0.0f), y(0.0f) {}
  constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}
  // Drops z.
  constexpr explicit Vector2(const Vector3& v);

  static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 One() { return {1.0f, 1.0f}; }
  static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

  constexpr float& operator[](int index) {
    assert(index >= 0 && index < 2);
    return index == 0 ? x : y;
  }
  constexpr float operator[](int index) const {
    assert(index >= 0 && index < 2);
    return index == 0 ? x : y;
  }

  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2& operator+=(const Vector2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vector2& operator-=(const Vector2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr Vector2& operator/=(float s) {
    x /= s;
    y /= s;
    return *this;
  }

  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const;
  // Zero when the magnitude is below 1e-5.
  Vector2 Normalized() const;

  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b);
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, math::Clamp01(t));
  }
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDelta);
  // Unsigned degrees; 0 when either vector is about zero.
  static float Angle(const Vector2& from, const Vector2& to);
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator*(const Vector2& v, float s) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator*(float s, const Vector2& v) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator/(const Vector2& v, float s) { return {v.x / s, v.y / s}; }
constexpr bool operator==(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

struct Vector3 {
  float x, y, z;

  constexpr Vector3() : x(0.0f), y(0.0f), z(0.0f) {}
  constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}
  // z = 0.
  constexpr explicit Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}

  static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

  constexpr float& operator[](int index) {
    assert(index >= 0 && index < 3);
    return index == 0 ? x : (index == 1 ? y : z);
  }
  constexpr float operator[](int index) const {
    assert(index >= 0 && index < 3);
    return index == 0 ? x : (index == 1 ? y : z);
  }

  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3& operator+=(const Vector3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vector3& operator-=(const Vector3& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr Vector3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  // No component is infinite or not a number.
  bool IsFinite() const;
  float Magnitude() const;
  // Zero when the magnitude is below 1e-5.
  Vector3 Normalized() const;

  static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Cross(Right, Up) == Forward.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b);
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, math::Clamp01(t));
  }
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime);
  // Unsigned degrees; 0 when either vector is about zero.
  static float Angle(const Vector3& from, const Vector3& to);
  // Positive when turning from -> to is a positive rotation about axis
  // (SignedAngle(Forward, Right, Up) == 90).
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
  // Zero for a zero normal.
  static Vector3 Project(const Vector3& vector, const Vector3& onNormal);
  static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal);
  // normal is expected to be unit length.
  static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    const float twoDot = 2.0f * Dot(normal, direction);
    return {direction.x - twoDot * normal.x, direction.y - twoDot * normal.y,
            direction.z - twoDot * normal.z};
  }
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  static Vector3 ClampMagnitude(const Vector3& vector, float maxLength);
  static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
};

constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator*(const Vector3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator*(float s, const Vector3& v) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator/(const Vector3& v, float s) { return {v.x / s, v.y / s, v.z / s}; }
constexpr bool operator==(const Vector3& a, const Vector3& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

// A half line from a point, as cameras cast it through the screen and queries follow it.
struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length, or zero for a ray that hits nothing

  Ray() = default;
  Ray(const Vector3& from, const Vector3& towards) : origin(from), direction(towards.Normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Quaternion {
  float x, y, z, w;

  // Identity, so a default rotation is a valid one.
  constexpr Quaternion() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}
  constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}

  static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Rotates about z first, then x, then y.
  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion Euler(const Vector3& degrees);
  // Identity for a zero axis.
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  // Maps +z onto forward with +y as close to up as possible. Identity for a zero forward; when
  // forward is parallel to up (or up is zero) it falls back to the shortest turn from +z.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
  // Shortest rotation taking from onto to. Identity if either is zero.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  // Identity for a (near) zero quaternion.
  static Quaternion Inverse(const Quaternion& q);
  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Degrees between the two rotations, in [0, 180].
  static float Angle(const Quaternion& a, const Quaternion& b);
  // Both take the short way round; the result is normalized.
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Normalized lerp, t clamped.
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  // A negative maxDegrees turns away from to.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

  // Identity for a (near) zero quaternion.
  Quaternion Normalized() const;
  // The z-x-y decomposition matching Euler(), each angle in [0, 360).
  Vector3 EulerAngles() const;
};

// a * b applies b first, then a.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// q is expected to be unit length.
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
  const float tx = 2.0f * (q.y * v.z - q.z * v.y);
  const float ty = 2.0f * (q.z * v.x - q.x * v.z);
  const float tz = 2.0f * (q.x * v.y - q.y * v.x);
  return {v.x + q.w * tx + (q.y * tz - q.z * ty), v.y + q.w * ty + (q.z * tx - q.x * tz),
          v.z + q.w * tz + (q.x * ty - q.y * tx)};
}

// Component-wise; use math::Approximately to compare rotations.
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

// Column-major: element (row, col) lives at m[col * 4 + row]; translation is m[12..14].
struct Matrix4x4 {
  float m[16];

  // Identity.
  constexpr Matrix4x4() : m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

  static constexpr Matrix4x4 Identity() { return Matrix4x4(); }
  static constexpr Matrix4x4 Zero() {
    Matrix4x4 result;
    result.m[0] = result.m[5] = result.m[10] = result.m[15] = 0.0f;
    return result;
  }
  // Scale first, then rotate, then translate.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

  constexpr float& operator()(int row, int col) {
    assert(row >= 0 && row < 4 && col >= 0 && col < 4);
    return m[col * 4 + row];
  }
  constexpr float operator()(int row, int col) const {
    assert(row >= 0 && row < 4 && col >= 0 && col < 4);
    return m[col * 4 + row];
  }

  // General inverse. A singular matrix gives Zero() rather than NaNs.
  Matrix4x4 Inverse() const;
  // Full projective transform; the divide by w is skipped when w is 0.
  Vector3 MultiplyPoint(const Vector3& point) const;
  // Affine transform, ignoring the bottom row.
  Vector3 MultiplyPoint3x4(const Vector3& point) const;
  // Direction only: no translation.
  Vector3 MultiplyVector(const Vector3& vector) const;
};

// a * b applies b first, then a.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

struct Color {
  float r, g, b, a;

  // Opaque black.
  constexpr Color() : r(0.0f), g(0.0f), b(0.0f), a(1.0f) {}
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}

  // From 8-bit channels, opaque.
  static constexpr Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            1.0f};
  }
  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color Yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

  // t clamped.
  static constexpr Color Lerp(const Color& from, const Color& to, float t) {
    const float k = math::Clamp01(t);
    return {from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
            from.a + (to.a - from.a) * k};
  }
};

constexpr Color operator*(const Color& x, const Color& y) {
  return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, const Color& c) { return c * s; }
constexpr bool operator==(const Color& x, const Color& y) {
  return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }

namespace math {

// Per-component absolute tolerance, for tests and sanity checks.
bool Approximately(const Vector2& a, const Vector2& b, float eps = 1e-4f);
bool Approximately(const Vector3& a, const Vector3& b, float eps = 1e-4f);
// q and -q are the same rotation.
bool Approximately(const Quaternion& a, const Quaternion& b, float eps = 1e-4f);

}  // namespace math

}  // namespace platform
