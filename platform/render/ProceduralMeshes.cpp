/*
 * Builds the game's meshes in code: basic solids, the pitch with its markings, the goal frame, the
 * stands, the boards, the ball, the target and the aiming aids. Each shape feeds vertices and
 * triangles into a Builder, which settles the winding from a facing direction, and Finish turns
 * the result into a Mesh. Round solids describe an outline that Lathe spins about the y axis. The
 * field shapes share one set of constants, so lines, goal, boards and stands line up. Lookup by
 * name builds a mesh on first use and then hands out that same one.
 */
#include "platform/render/ProceduralMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace platform::meshes {

namespace {

constexpr float kUnitsPerMetre = 4.5f;
constexpr float kTwoPi = 2.0f * math::kPi;

// Takes real measures into world units: the 16.5 m depth of the penalty area becomes 74.25.
constexpr float Metres(float metres) { return metres * kUnitsPerMetre; }

// The pitch as the plays know it.
constexpr float kTouchlineX = 143.0f;
constexpr float kNearGoalLineZ = -85.0f;
constexpr float kFarGoalLineZ = 387.0f;
// Midway between the goal lines: (-85 + 387) / 2 = 151. It is written out, so it has to change
// together with them.
constexpr float kHalfwayZ = 151.0f;
constexpr float kGrassMinX = -160.0f;
constexpr float kGrassMaxX = 160.0f;
constexpr float kGrassMinZ = -110.0f;
constexpr float kGrassMaxZ = 410.0f;
constexpr float kLineWidth = 0.54f;
// Raised a little above the grass at y = 0, so the two surfaces do not flicker through each other.
constexpr float kLineLift = 0.02f;

// The goal: the mouth is the gap between the posts' inner faces.
constexpr float kGoalHalfWidth = 16.47f;
// 10.98 units are 2.44 m, and the full mouth of 2 x 16.47 = 32.94 units is 7.32 m.
constexpr float kGoalHeight = 10.98f;
constexpr float kPostRadius = 0.27f;
constexpr float kNetDepth = 9.0f;
constexpr float kBackFrameRadius = 0.16f;

// Three is the fewest sides that enclose a shape; the upper end bounds the vertex count of a large
// request.
int ClampSegments(int segments) { return std::clamp(segments, 3, 256); }

float ToFloat(int value) { return static_cast<float>(value); }

// Triangles are wound from the side they should be seen from, so each shape only says which way a
// triangle faces and never has to get the order right by hand.
class Builder {
 public:
  std::uint32_t Vertex(Vector3 position, Vector3 normal, Vector2 uv, Color color) {
    vertices_.push_back({position, normal, uv, color});
    return static_cast<std::uint32_t>(vertices_.size() - 1);
  }

  // Slivers (a pole, an apex) are dropped: their normal says nothing.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vector3 facing) {
    const Vector3 ab = vertices_[b].position - vertices_[a].position;
    const Vector3 ac = vertices_[c].position - vertices_[a].position;
    const Vector3 face = Vector3::Cross(ab, ac);
    // The squared cross product equals both squared side lengths times the squared sine of the
    // angle between them, so this tests the sine against 1e-6 whatever the triangle's size. With
    // two corners in one place the left side is 0, and the <= still drops the triangle.
    if (face.SqrMagnitude() <= 1e-12f * ab.SqrMagnitude() * ac.SqrMagnitude()) return;
    // Only the sign matters, so the facing need not have unit length nor match the normal exactly.
    // Swapping two corners reverses the winding.
    if (Vector3::Dot(face, facing) < 0.0f) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
  }

  // Corners in order around the quad, either way round.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, Vector3 facing) {
    // Each half is tested for itself, so a quad with one edge shrunk to a point, as at a sphere's
    // pole, still yields one triangle.
    Triangle(a, b, c, facing);
    Triangle(a, c, d, facing);
  }

  // Gives the quad four vertices of its own, so that neighbouring faces share neither normal nor
  // colour. The uvs belong to the corners one by one; by default the first corner gets (0, 0) and
  // the third (1, 1).
  void FlatQuad(const std::array<Vector3, 4>& corners, Vector3 normal, Color color,
                const std::array<Vector2, 4>& uvs = {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1},
                                                     Vector2{0, 1}}) {
    std::array<std::uint32_t, 4> ids{};
    for (std::size_t i = 0; i < 4; ++i) ids[i] = Vertex(corners[i], normal, uvs[i], color);
    Quad(ids[0], ids[1], ids[2], ids[3], normal);
  }

  void Append(const Builder& other) {
    // Taken before the insert, since the copied indices count from the other builder's start:
    // added after 100 vertices, its index 0 becomes 100. The other builder has to be a different
    // object, as a vector cannot insert its own range.
    const auto offset = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    for (std::uint32_t index : other.indices_) indices_.push_back(index + offset);
  }

  // Moves the part built since `first` (a vertex index), turning its normals with it.
  void Transform(std::size_t first, const Quaternion& rotation, Vector3 offset) {
    // The indices stay as they are, because a rotation and a shift do not change the winding.
    for (std::size_t i = first; i < vertices_.size(); ++i) {
      vertices_[i].position = rotation * vertices_[i].position + offset;
      vertices_[i].normal = (rotation * vertices_[i].normal).Normalized();
    }
  }

  std::size_t VertexCount() const { return vertices_.size(); }

  // Moves the arrays into the mesh, so this is the last call on a builder.
  std::shared_ptr<Mesh> Finish(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->Set(std::move(vertices_), std::move(indices_));
    return mesh;
  }

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

// A point of a solid of revolution's outline, with the outline's outward normal there. Two points
// in the same place with different normals make a hard edge (a cylinder's rim).
struct ProfilePoint {
  float radius;
  float y;
  // The normal pair may have any length above 0, as Lathe normalises it after spinning.
  float normalRadial;
  float normalY;
  float v;
};

// Spins the outline about the y axis into rings of n + 1 vertices and joins neighbouring rings
// with n quads; with 32 segments a ring has 33 vertices. The outline has to run in order, and each
// point's v goes to its whole ring while u follows the angle.
void Lathe(Builder& builder, std::span<const ProfilePoint> profile, int segments) {
  const int n = ClampSegments(segments);
  const auto ringSize = static_cast<std::uint32_t>(n + 1);
  std::vector<std::uint32_t> firstOfRing;
  for (const ProfilePoint& point : profile) {
    firstOfRing.push_back(static_cast<std::uint32_t>(builder.VertexCount()));
    // The first column is repeated at the end so the texture wraps without a backwards jump.
    for (int j = 0; j <= n; ++j) {
      const float u = ToFloat(j) / ToFloat(n);
      const float angle = u * kTwoPi;
      // Exact values put the last column precisely on the first; the sine of a rounded full turn
      // would leave a hairline gap.
      const float c = j == n ? 1.0f : std::cos(angle);
      const float s = j == n ? 0.0f : std::sin(angle);
      const Vector3 position{point.radius * c, point.y, point.radius * s};
      const Vector3 normal =
          Vector3{point.normalRadial * c, point.normalY, point.normalRadial * s}.Normalized();
      builder.Vertex(position, normal, {u, point.v}, Color::White());
    }
  }
  for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
    const ProfilePoint& lower = profile[k];
    const ProfilePoint& upper = profile[k + 1];
    // Two points in one place are a hard edge: both rings exist with their own normals, and there
    // is no surface between them.
    if (lower.radius == upper.radius && lower.y == upper.y) continue;
    for (std::uint32_t j = 0; j + 1 < ringSize; ++j) {
      const std::uint32_t a = firstOfRing[k] + j;
      const std::uint32_t b = a + 1;
      const std::uint32_t c = firstOfRing[k + 1] + j + 1;
      const std::uint32_t d = c - 1;
      // Between the two outline normals, spun to this column.
      const float angle = (ToFloat(static_cast<int>(j)) + 0.5f) / ToFloat(n) * kTwoPi;
      // A sum serves as well as an average, as only its side matters. On a flat cap the radial
      // part is 0 and the facing is straight up or down.
      const float radial = lower.normalRadial + upper.normalRadial;
      const Vector3 facing{radial * std::cos(angle), lower.normalY + upper.normalY, radial * std::sin(angle)};
      builder.Quad(a, b, c, d, facing);
    }
  }
}

Builder BoxGeometry(Vector3 size) {
  Builder builder;
  const Vector3 half = size * 0.5f;
  const std::array<Vector3, 3> axes{Vector3::Right(), Vector3::Up(), Vector3::Forward()};
  for (int axis = 0; axis < 3; ++axis) {
    const Vector3 u = axes[static_cast<std::size_t>((axis + 1) % 3)];
    const Vector3 v = axes[static_cast<std::size_t>((axis + 2) % 3)];
    // The dot with a unit axis picks out that component: for a size of (2, 4, 6) the x faces get 2
    // and 3 as their half extents.
    const float halfU = Vector3::Dot(half, u);
    const float halfV = Vector3::Dot(half, v);
    for (float side : {-1.0f, 1.0f}) {
      const Vector3 normal = axes[static_cast<std::size_t>(axis)] * side;
      const Vector3 centre = normal * Vector3::Dot(half, axes[static_cast<std::size_t>(axis)]);
      builder.FlatQuad({centre - u * halfU - v * halfV, centre + u * halfU - v * halfV,
                        centre + u * halfU + v * halfV, centre - u * halfU + v * halfV},
                       normal, Color::White());
    }
  }
  return builder;
}

Builder SphereGeometry(float radius, int segments) {
  const int n = ClampSegments(segments);
  // Half as many bands as segments makes the quads near the equator about square: 32 segments give
  // 16 bands, and both steps are 11.25 degrees. The minimum of 2 leaves at least one ring between
  // the poles.
  const int rings = std::max(2, n / 2);
  std::vector<ProfilePoint> profile;
  for (int k = 0; k <= rings; ++k) {
    const float angle = ToFloat(k) / ToFloat(rings) * math::kPi;
    // Exact zeros at the poles, so their slivers are recognised and dropped.
    const float s = (k == 0 || k == rings) ? 0.0f : std::sin(angle);
    // The minus sign starts the outline at the bottom pole, so v rises with height.
    const float c = -std::cos(angle);
    profile.push_back({radius * s, radius * c, s, c, ToFloat(k) / ToFloat(rings)});
  }
  Builder builder;
  Lathe(builder, profile, n);
  return builder;
}

Builder CapsuleGeometry(float radius, float length, int segments) {
  const int n = ClampSegments(segments);
  const int capRings = std::max(2, n / 4);
  // The length includes both caps: radius 0.5 and length 2 leave a straight half of 0.5. A length
  // shorter than the diameter leaves none, and the result is a sphere of that radius.
  const float halfStraight = std::max(0.0f, length * 0.5f - radius);
  const float halfLength = halfStraight + radius;
  std::vector<ProfilePoint> profile;
  for (float end : {-1.0f, 1.0f}) {
    for (int k = 0; k <= capRings; ++k) {
      // From the bottom pole to the equator, then from the equator to the top pole.
      const float t = end < 0.0f ? ToFloat(k) / ToFloat(capRings) : 1.0f + ToFloat(k) / ToFloat(capRings);
      const float angle = t * 0.5f * math::kPi;
      const bool pole = (end < 0.0f && k == 0) || (end > 0.0f && k == capRings);
      const float s = pole ? 0.0f : std::sin(angle);
      const float c = -std::cos(angle);
      // The equator comes up twice, once at each end of the straight part, and the band between
      // the two forms the wall. Without a straight part the two coincide and Lathe skips that
      // band.
      const float y = end * halfStraight + radius * c;
      profile.push_back(
          {radius * s, y, s, c, halfLength > 0.0f ? (y + halfLength) / (2.0f * halfLength) : 0.0f});
    }
  }
  Builder builder;
  Lathe(builder, profile, n);
  return builder;
}

Builder CylinderGeometry(float radius, float height, int segments) {
  const float h = height * 0.5f;
  // Each rim appears twice, facing along the axis for the cap and outwards for the wall, which
  // keeps the edge hard. The centre points have radius 0, so their rings shrink to the middle of
  // the caps.
  const std::array<ProfilePoint, 6> profile{{{0.0f, -h, 0.0f, -1.0f, 0.0f},
                                             {radius, -h, 0.0f, -1.0f, 0.0f},
                                             {radius, -h, 1.0f, 0.0f, 0.0f},
                                             {radius, h, 1.0f, 0.0f, 1.0f},
                                             {radius, h, 0.0f, 1.0f, 1.0f},
                                             {0.0f, h, 0.0f, 1.0f, 1.0f}}};
  Builder builder;
  Lathe(builder, profile, segments);
  return builder;
}

Builder ConeGeometry(float radius, float height, int segments) {
  // The slanted side runs along (-radius, height), and (height, radius) is at right angles to it,
  // so it serves as the normal before Lathe scales it. Unlike the cylinder, the cone stands on y =
  // 0.
  const std::array<ProfilePoint, 4> profile{{{0.0f, 0.0f, 0.0f, -1.0f, 0.0f},
                                             {radius, 0.0f, 0.0f, -1.0f, 0.0f},
                                             {radius, 0.0f, height, radius, 0.0f},
                                             {0.0f, height, height, radius, 1.0f}}};
  Builder builder;
  Lathe(builder, profile, segments);
  return builder;
}

Builder PlaneGeometry(float width, float depth) {
  Builder builder;
  const float x = width * 0.5f;
  const float z = depth * 0.5f;
  builder.FlatQuad({Vector3{-x, 0, -z}, Vector3{x, 0, -z}, Vector3{x, 0, z}, Vector3{-x, 0, z}},
                   Vector3::Up(), Color::White());
  return builder;
}

// --- The pitch -----------------------------------------------------------------------------------

constexpr Color kGrassLight = Color::Rgb(84, 150, 58);
constexpr Color kGrassDark = Color::Rgb(66, 128, 46);
constexpr Color kLineColor = Color::White();
constexpr float kStripeDepth = Metres(5.0f);

Vector2 GrassUv(float x, float z) {
  // Spreads one texture over the whole grass: its corner at (-160, -110) is (0, 0) and the
  // opposite one (1, 1). Markings use the same mapping as the grass beneath them.
  return {(x - kGrassMinX) / (kGrassMaxX - kGrassMinX), (z - kGrassMinZ) / (kGrassMaxZ - kGrassMinZ)};
}

void Grass(Builder& builder) {
  // The bands are counted from the attacked goal line, so the one the plays look at starts there.
  const int firstBand = static_cast<int>(std::floor((kGrassMinZ - kNearGoalLineZ) / kStripeDepth));
  // Starts at band -2, since (-110 + 85) / 22.5 = -1.1 rounds down; that band is clipped to 2.5
  // units, from -110 to -107.5. The loop ends with the first band that would start at or past z =
  // 410.
  for (int band = firstBand;; ++band) {
    const float z0 = std::max(kGrassMinZ, kNearGoalLineZ + ToFloat(band) * kStripeDepth);
    const float z1 = std::min(kGrassMaxZ, kNearGoalLineZ + ToFloat(band + 1) * kStripeDepth);
    if (z0 >= kGrassMaxZ) break;
    const Color color = band % 2 == 0 ? kGrassLight : kGrassDark;
    const std::array<Vector3, 4> corners{Vector3{kGrassMinX, 0, z0}, Vector3{kGrassMaxX, 0, z0},
                                         Vector3{kGrassMaxX, 0, z1}, Vector3{kGrassMinX, 0, z1}};
    std::array<Vector2, 4> uvs{};
    for (std::size_t i = 0; i < 4; ++i) uvs[i] = GrassUv(corners[i].x, corners[i].z);
    builder.FlatQuad(corners, Vector3::Up(), color, uvs);
  }
}

void Marking(Builder& builder, float x0, float z0, float x1, float z1) {
  std::array<Vector3, 4> corners{Vector3{x0, kLineLift, z0}, Vector3{x1, kLineLift, z0},
                                 Vector3{x1, kLineLift, z1}, Vector3{x0, kLineLift, z1}};
  std::array<Vector2, 4> uvs{};
  for (std::size_t i = 0; i < 4; ++i) uvs[i] = GrassUv(corners[i].x, corners[i].z);
  builder.FlatQuad(corners, Vector3::Up(), kLineColor, uvs);
}

// A line along z at x, from z0 to z1; its ends reach half a width further to close the corners.
void LineAlongZ(Builder& builder, float x, float z0, float z1) {
  const float h = kLineWidth * 0.5f;
  // The ends may come in either order, because the lines at the far goal run towards smaller z.
  Marking(builder, x - h, std::min(z0, z1) - h, x + h, std::max(z0, z1) + h);
}

void LineAlongX(Builder& builder, float z, float x0, float x1) {
  const float h = kLineWidth * 0.5f;
  Marking(builder, std::min(x0, x1) - h, z - h, std::max(x0, x1) + h, z + h);
}

// Angles in radians from +z towards +x.
Vector3 OnGround(float x, float z, float angle, float radius) {
  // Angle 0 points to +z and a quarter turn to +x, which swaps the usual places of sine and
  // cosine.
  return {x + radius * std::sin(angle), kLineLift, z + radius * std::cos(angle)};
}

void Arc(Builder& builder, float x, float z, float radius, float from, float to, int segments) {
  const float inner = radius - kLineWidth * 0.5f;
  const float outer = radius + kLineWidth * 0.5f;
  std::uint32_t previousInner = 0;
  std::uint32_t previousOuter = 0;
  // One pair of vertices more than there are segments; on a full circle the last pair falls on the
  // first.
  for (int i = 0; i <= segments; ++i) {
    const float angle = from + (to - from) * ToFloat(i) / ToFloat(segments);
    const Vector3 a = OnGround(x, z, angle, inner);
    const Vector3 b = OnGround(x, z, angle, outer);
    const std::uint32_t innerId = builder.Vertex(a, Vector3::Up(), GrassUv(a.x, a.z), kLineColor);
    const std::uint32_t outerId = builder.Vertex(b, Vector3::Up(), GrassUv(b.x, b.z), kLineColor);
    if (i > 0) builder.Quad(previousInner, previousOuter, outerId, innerId, Vector3::Up());
    previousInner = innerId;
    previousOuter = outerId;
  }
}

void Spot(Builder& builder, float x, float z, float radius) {
  constexpr int kSegments = 16;
  const std::uint32_t centre = builder.Vertex({x, kLineLift, z}, Vector3::Up(), GrassUv(x, z), kLineColor);
  std::uint32_t previous = 0;
  for (int i = 0; i <= kSegments; ++i) {
    const Vector3 p = OnGround(x, z, ToFloat(i) / ToFloat(kSegments) * kTwoPi, radius);
    const std::uint32_t id = builder.Vertex(p, Vector3::Up(), GrassUv(p.x, p.z), kLineColor);
    if (i > 0) builder.Triangle(centre, previous, id, Vector3::Up());
    previous = id;
  }
}

// One end's boxes, spot and arc. `inwards` is +1 at the attacked end (the pitch lies towards +z).
void PenaltyEnd(Builder& builder, float goalLineZ, float inwards) {
  // At the near end, where the goal line is -85, the area's front is at -85 + 74.25 = -10.75 and
  // the spot at -85 + 49.5 = -35.5.
  const float penaltyFront = goalLineZ + inwards * Metres(16.5f);
  const float penaltyHalfWidth = Metres(40.32f) * 0.5f;
  const float goalAreaFront = goalLineZ + inwards * Metres(5.5f);
  const float goalAreaHalfWidth = Metres(18.32f) * 0.5f;
  const float spotZ = goalLineZ + inwards * Metres(11.0f);
  const float arcRadius = Metres(9.15f);

  for (float side : {-1.0f, 1.0f}) {
    LineAlongZ(builder, side * penaltyHalfWidth, goalLineZ, penaltyFront);
    LineAlongZ(builder, side * goalAreaHalfWidth, goalLineZ, goalAreaFront);
  }
  LineAlongX(builder, penaltyFront, -penaltyHalfWidth, penaltyHalfWidth);
  LineAlongX(builder, goalAreaFront, -goalAreaHalfWidth, goalAreaHalfWidth);
  Spot(builder, 0.0f, spotZ, Metres(0.12f));

  // Only the part of the circle round the spot that lies outside the area is drawn.
  const float halfAngle = std::acos(std::abs(penaltyFront - spotZ) / arcRadius);
  // The area's front line is 5.5 m from the spot and the radius 9.15 m, so the arc opens acos(5.5
  // / 9.15), about 53 degrees, to each side of this direction. Angle 0 looks along +z and pi along
  // -z, in both cases away from the goal.
  const float facing = inwards > 0.0f ? 0.0f : math::kPi;
  Arc(builder, 0.0f, spotZ, arcRadius, facing - halfAngle, facing + halfAngle, 32);
}

void Markings(Builder& builder) {
  for (float side : {-1.0f, 1.0f}) LineAlongZ(builder, side * kTouchlineX, kNearGoalLineZ, kFarGoalLineZ);
  for (float z : {kNearGoalLineZ, kFarGoalLineZ, kHalfwayZ})
    LineAlongX(builder, z, -kTouchlineX, kTouchlineX);

  Arc(builder, 0.0f, kHalfwayZ, Metres(9.15f), 0.0f, kTwoPi, 96);
  Spot(builder, 0.0f, kHalfwayZ, Metres(0.12f));

  PenaltyEnd(builder, kNearGoalLineZ, 1.0f);
  PenaltyEnd(builder, kFarGoalLineZ, -1.0f);

  // Each quarter circle opens towards the pitch from its corner.
  const float quarter = 0.5f * math::kPi;
  // Turning from +z to +x, this first one covers the side of the corner where the pitch lies; the
  // others are the same quarter turned for their corner.
  Arc(builder, -kTouchlineX, kNearGoalLineZ, Metres(1.0f), 0.0f, quarter, 8);
  Arc(builder, kTouchlineX, kNearGoalLineZ, Metres(1.0f), -quarter, 0.0f, 8);
  Arc(builder, -kTouchlineX, kFarGoalLineZ, Metres(1.0f), quarter, 2.0f * quarter, 8);
  Arc(builder, kTouchlineX, kFarGoalLineZ, Metres(1.0f), 2.0f * quarter, 3.0f * quarter, 8);
}

// --- The goal ------------------------------------------------------------------------------------

// A cylinder from a to b.
void Bar(Builder& builder, Vector3 a, Vector3 b, float radius) {
  // Noted before the cylinder is added, so that Transform moves only this bar and leaves the
  // earlier ones in place. The cylinder starts upright around the origin, which is why its turn
  // maps up onto b - a and its shift is the midpoint.
  const std::size_t first = builder.VertexCount();
  builder.Append(CylinderGeometry(radius, Vector3::Distance(a, b), 12));
  builder.Transform(first, Quaternion::FromToRotation(Vector3::Up(), b - a), (a + b) * 0.5f);
}

// --- The stands ----------------------------------------------------------------------------------

constexpr int kTiers = 12;
constexpr float kTierRise = 5.0f;
constexpr float kTierDepth = 7.0f;
constexpr float kStandGap = 20.0f;
constexpr float kSeatSpacing = 2.5f;
constexpr Color kConcrete = Color::Rgb(140, 140, 146);
constexpr Color kRiser = Color::Rgb(104, 106, 114);
constexpr Color kApron = Color::Rgb(52, 92, 44);

// Its own generator, so a crowd never moves the game's random sequence, and its own mapping to
// floats, so a seed gives one crowd with any standard library.
class CrowdNoise {
 public:
  explicit CrowdNoise(std::uint32_t seed) : engine_(seed) {}
  // Keeps the top 24 bits, as many as a float holds exactly, and divides by 2 to the 24th, so the
  // result is at least 0 and stays below 1.
  float Unit() { return static_cast<float>(engine_() >> 8) / 16777216.0f; }
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  // The count has to be at least 1, since count - 1 would wrap at 0. Taking the smaller value
  // keeps the index in range even if the product rounds up to the count.
  std::size_t Pick(std::size_t count) {
    return std::min(count - 1, static_cast<std::size_t>(Unit() * static_cast<float>(count)));
  }

 private:
  std::mt19937 engine_;
};

Color Shirt(CrowdNoise& noise) {
  static constexpr std::array<Color, 10> kShirts{Color::Rgb(200, 30, 36),   Color::Rgb(240, 240, 240),
                                                 Color::Rgb(30, 60, 170),   Color::Rgb(250, 200, 30),
                                                 Color::Rgb(20, 20, 24),    Color::Rgb(30, 140, 60),
                                                 Color::Rgb(120, 30, 110),  Color::Rgb(250, 120, 20),
                                                 Color::Rgb(110, 170, 230), Color::Rgb(150, 150, 150)};
  const Color base = kShirts[noise.Pick(kShirts.size())];
  const float shade = noise.Range(0.75f, 1.0f);
  return {base.r * shade, base.g * shade, base.b * shade, 1.0f};
}

Color Skin(CrowdNoise& noise) {
  static constexpr std::array<Color, 5> kSkins{Color::Rgb(250, 214, 180), Color::Rgb(226, 180, 140),
                                               Color::Rgb(190, 140, 100), Color::Rgb(140, 96, 64),
                                               Color::Rgb(96, 64, 44)};
  return kSkins[noise.Pick(kSkins.size())];
}

// A straight stand whose front edge starts at `origin` and runs `length` along `along`; it climbs
// away from the pitch along `outwards`.
void Stand(Builder& builder, Vector3 origin, Vector3 along, Vector3 outwards, float length,
           CrowdNoise& noise) {
  const Vector3 up = Vector3::Up();
  const Vector3 towardsPitch = -outwards;
  // Works in the stand's own terms: s along the front edge, depth away from the pitch, y up, so
  // the same code serves all four sides.
  auto at = [&](float s, float depth, float y) { return origin + along * s + outwards * depth + up * y; };

  for (int tier = 0; tier < kTiers; ++tier) {
    const float front = ToFloat(tier) * kTierDepth;
    const float back = front + kTierDepth;
    const float bottom = ToFloat(tier) * kTierRise;
    const float top = bottom + kTierRise;
    builder.FlatQuad(
        {at(0, front, bottom), at(length, front, bottom), at(length, front, top), at(0, front, top)},
        towardsPitch, kRiser);
    builder.FlatQuad({at(0, front, top), at(length, front, top), at(length, back, top), at(0, back, top)}, up,
                     kConcrete);
    for (float end : {0.0f, length}) {
      // Each end slice goes down to the ground, so together they close the stand's side in a
      // stepped outline.
      builder.FlatQuad({at(end, front, 0), at(end, back, 0), at(end, back, top), at(end, front, top)},
                       end == 0.0f ? -along : along, kRiser);
    }

    // Somebody in most seats: a shirt and a head, seen from the pitch.
    for (float s = kSeatSpacing * 0.5f; s < length; s += kSeatSpacing) {
      // An empty seat uses up one random number and a filled one several more, all from the one
      // sequence. Adding, dropping or reordering a draw therefore changes the rest of the crowd
      // for a given seed.
      if (noise.Unit() < 0.07f) continue;
      const float centre = s + noise.Range(-0.3f, 0.3f);
      const float depth = front + noise.Range(1.2f, 2.0f);
      const float halfBody = noise.Range(0.8f, 1.05f);
      const float bodyTop = top + noise.Range(2.3f, 2.9f);
      // Body and head are single flat quads, at most 2 behind the edge of a step 7 deep, so they
      // stay clear of the next riser.
      builder.FlatQuad({at(centre - halfBody, depth, top), at(centre + halfBody, depth, top),
                        at(centre + halfBody, depth, bodyTop), at(centre - halfBody, depth, bodyTop)},
                       towardsPitch, Shirt(noise));
      const float halfHead = 0.45f;
      builder.FlatQuad(
          {at(centre - halfHead, depth, bodyTop), at(centre + halfHead, depth, bodyTop),
           at(centre + halfHead, depth, bodyTop + 1.0f), at(centre - halfHead, depth, bodyTop + 1.0f)},
          towardsPitch, Skin(noise));
    }
  }
  const float depth = ToFloat(kTiers) * kTierDepth;
  const float height = ToFloat(kTiers) * kTierRise;
  builder.FlatQuad({at(0, depth, 0), at(length, depth, 0), at(length, depth, height), at(0, depth, height)},
                   outwards, kRiser);
}

// --- The boards ----------------------------------------------------------------------------------

constexpr float kBoardHeight = Metres(1.0f);
constexpr float kBoardGap = Metres(0.5f);
// Behind a goal the boards stand clear of the net, which reaches 2 m back.
constexpr float kBehindGoalBoardGap = Metres(4.0f);
constexpr float kBoardThickness = 0.4f;
constexpr float kBannerRows = 0.25f;
constexpr float kPanelLength = 27.0f;
constexpr Color kBoardBack = Color::Rgb(40, 42, 48);

// A row from `from` to `to` on the ground, its face towards `towardsPitch`.
void BoardRow(Builder& builder, Vector3 from, Vector3 to, Vector3 towardsPitch) {
  // u grows to the right of someone on the pitch looking at the row.
  const Vector3 right = Vector3::Cross(Vector3::Up(), -towardsPitch);
  // Swapping the ends makes the row run to the viewer's right, so callers may give them in either
  // order and the texture does not come out mirrored.
  if (Vector3::Dot(to - from, right) < 0.0f) std::swap(from, to);
  const float length = Vector3::Distance(from, to);
  const Vector3 along = (to - from).Normalized();
  const Vector3 up{0, kBoardHeight, 0};
  const Vector3 back = -towardsPitch * kBoardThickness;
  // A row 290.5 long is 10.76 panel lengths, so it is cut into 11 equal panels of about 26.4.
  const int panels = std::max(1, static_cast<int>(std::ceil(length / kPanelLength)));
  // One message of the banner strip per panel length; v runs down the strip's first quarter.
  const float messages = length / kPanelLength;
  for (int i = 0; i < panels; ++i) {
    const float t0 = ToFloat(i) / ToFloat(panels);
    const float t1 = ToFloat(i + 1) / ToFloat(panels);
    // u follows the true length and not the panel count, so the messages keep their width of 27
    // units and the last one may be cut off.
    const float u0 = t0 * messages;
    const float u1 = t1 * messages;
    const Vector3 a = from + along * (length * t0);
    const Vector3 b = from + along * (length * t1);
    const std::array<Vector2, 4> face = {Vector2{u0, kBannerRows}, Vector2{u1, kBannerRows}, Vector2{u1, 0},
                                         Vector2{u0, 0}};
    builder.FlatQuad({a, b, b + up, a + up}, towardsPitch, Color::White(), face);
    builder.FlatQuad({a + back, b + back, b + back + up, a + back + up}, -towardsPitch, kBoardBack, face);
    builder.FlatQuad({a + up, b + up, b + back + up, a + back + up}, Vector3::Up(), kBoardBack,
                     {Vector2{u0, 0}, Vector2{u1, 0}, Vector2{u1, 0}, Vector2{u0, 0}});
  }
}

// --- The ball ------------------------------------------------------------------------------------

constexpr Color kPatchDark = Color::Rgb(24, 24, 30);
constexpr Color kPatchLight = Color::Rgb(246, 246, 246);

// A polygon of the cut icosahedron (pentagons at its corners, hexagons on its faces) blown up onto
// the sphere, so each patch has its own vertices and its edges stay sharp.
void Patch(Builder& builder, std::span<const Vector3> corners, float radius, Color color) {
  // Each side of the patch gives a fan triangle cut into 4 x 4 = 16 small ones, so a pentagon has
  // 80 triangles and a hexagon 96.
  constexpr int kSteps = 4;
  Vector3 centre = Vector3::Zero();
  for (const Vector3& corner : corners) centre += corner;
  // The corners must not be empty, as this divides by their number. The mean also points away from
  // the ball's middle, so it doubles as the facing of the patch's triangles.
  centre /= static_cast<float>(corners.size());
  auto onSphere = [&](Vector3 p) {
    // Pushing a point out along its own direction puts it on the sphere, and that direction is the
    // normal there, so the shading runs smoothly across patches.
    const Vector3 n = p.Normalized();
    // Longitude and latitude as texture coordinates: straight ahead on +z is (0.5, 0.5), and the
    // top has v = 1. The clamp is there because rounding may put n.y just past 1, where asin gives
    // NaN.
    const Vector2 uv{0.5f + std::atan2(n.x, n.z) / kTwoPi,
                     0.5f + std::asin(math::Clamp(n.y, -1.0f, 1.0f)) / math::kPi};
    return builder.Vertex(n * radius, n, uv, color);
  };
  for (std::size_t k = 0; k < corners.size(); ++k) {
    const Vector3 edgeA = corners[k] - centre;
    const Vector3 edgeB = corners[(k + 1) % corners.size()] - centre;
    // A triangular lattice over the fan triangle: row i holds kSteps - i + 1 points.
    std::vector<std::uint32_t> ids;
    std::vector<std::size_t> rowStart;
    for (int i = 0; i <= kSteps; ++i) {
      rowStart.push_back(ids.size());
      for (int j = 0; j <= kSteps - i; ++j) {
        // Here i + j stays within 4, so the points lie inside the fan triangle; the five rows hold
        // 5 + 4 + 3 + 2 + 1 = 15.
        ids.push_back(onSphere(centre + edgeA * (ToFloat(i) / kSteps) + edgeB * (ToFloat(j) / kSteps)));
      }
    }
    auto id = [&](int i, int j) {
      return ids[rowStart[static_cast<std::size_t>(i)] + static_cast<std::size_t>(j)];
    };
    for (int i = 0; i < kSteps; ++i) {
      for (int j = 0; j < kSteps - i; ++j) {
        builder.Triangle(id(i, j), id(i + 1, j), id(i, j + 1), centre);
        // Fills the gap beside the triangle above; the last place in a row has no such gap. That
        // makes 10 and 6, the 16 of a fan triangle.
        if (j + 1 < kSteps - i) builder.Triangle(id(i + 1, j), id(i + 1, j + 1), id(i, j + 1), centre);
      }
    }
  }
}

Builder BallGeometry(float radius) {
  // The golden ratio. The points (0, a, b), with a plus or minus 1 and b plus or minus phi, and
  // their two cyclic shifts are the 12 corners of an icosahedron with edges of length 2.
  const float phi = (1.0f + std::sqrt(5.0f)) * 0.5f;
  std::vector<Vector3> corners;
  for (float a : {-1.0f, 1.0f}) {
    for (float b : {-phi, phi}) {
      corners.push_back({0, a, b});
      corners.push_back({a, b, 0});
      corners.push_back({b, 0, a});
    }
  }
  // Neighbouring corners are an edge (length 2) apart; every other pair is further.
  auto neighbours = [&](std::size_t i, std::size_t j) {
    // A squared edge is 4 and the next larger squared distance about 10.5, so 4.5 separates them
    // with room for rounding.
    return i != j && (corners[i] - corners[j]).SqrMagnitude() < 4.5f;
  };
  auto third = [&](std::size_t from, std::size_t to, float t) {
    return corners[from] + (corners[to] - corners[from]) * t;
  };

  Builder builder;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vector3 axis = corners[i].Normalized();
    // The fixed vector only has to be off the axis, or its projection would vanish. Each corner
    // has a zero coordinate and this vector has none, so they are never parallel.
    const Vector3 tangent = Vector3::ProjectOnPlane(Vector3{0.3f, 0.5f, 0.8f}, axis).Normalized();
    const Vector3 bitangent = Vector3::Cross(axis, tangent);
    std::vector<std::pair<float, Vector3>> ring;
    for (std::size_t j = 0; j < corners.size(); ++j) {
      if (!neighbours(i, j)) continue;
      const Vector3 p = third(i, j, 1.0f / 3.0f);
      const Vector3 d = p - corners[i];
      ring.push_back({std::atan2(Vector3::Dot(d, bitangent), Vector3::Dot(d, tangent)), p});
    }
    // Neighbours are found in index order, which says nothing about their place around the corner;
    // sorted by angle they form a proper outline for Patch.
    std::sort(ring.begin(), ring.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Vector3> pentagon;
    for (const auto& entry : ring) pentagon.push_back(entry.second);
    Patch(builder, pentagon, radius, kPatchDark);
  }
  for (std::size_t a = 0; a < corners.size(); ++a) {
    for (std::size_t b = a + 1; b < corners.size(); ++b) {
      for (std::size_t c = b + 1; c < corners.size(); ++c) {
        // With a < b < c each triangle of mutual neighbours comes up once, which gives the 20
        // faces. The points below go around the face, from a to b to c and back.
        if (!neighbours(a, b) || !neighbours(b, c) || !neighbours(a, c)) continue;
        const std::array<Vector3, 6> hexagon{third(a, b, 1.0f / 3.0f), third(a, b, 2.0f / 3.0f),
                                             third(b, c, 1.0f / 3.0f), third(b, c, 2.0f / 3.0f),
                                             third(c, a, 1.0f / 3.0f), third(c, a, 2.0f / 3.0f)};
        Patch(builder, hexagon, radius, kPatchLight);
      }
    }
  }
  return builder;
}

// --- The target ----------------------------------------------------------------------------------

Builder TargetGeometry(float radius) {
  constexpr int kRings = 5;
  constexpr int kSegments = 48;
  const Vector3 facing = Vector3::Back();
  Builder builder;
  auto vertex = [&](float r, float angle, Color color) {
    const Vector3 p{r * std::sin(angle), r * std::cos(angle), 0.0f};
    return builder.Vertex(p, facing, {0.5f + 0.5f * p.x / radius, 0.5f + 0.5f * p.y / radius}, color);
  };
  for (int ring = 0; ring < kRings; ++ring) {
    // Even rings are red, so the middle and the outermost ring are both red. Each ring has
    // vertices of its own, which keeps the colour borders sharp.
    const Color color = ring % 2 == 0 ? Color::Rgb(214, 30, 36) : Color::White();
    const float inner = radius * ToFloat(ring) / kRings;
    const float outer = radius * ToFloat(ring + 1) / kRings;
    std::uint32_t previousInner = 0;
    std::uint32_t previousOuter = 0;
    for (int i = 0; i <= kSegments; ++i) {
      const float angle = ToFloat(i) / kSegments * kTwoPi;
      // The middle disc repeats its centre point, whose slivers the builder drops.
      const std::uint32_t innerId = vertex(inner, angle, color);
      const std::uint32_t outerId = vertex(outer, angle, color);
      if (i > 0) builder.Quad(previousInner, previousOuter, outerId, innerId, facing);
      previousInner = innerId;
      previousOuter = outerId;
    }
  }
  return builder;
}

}  // namespace

std::shared_ptr<Mesh> Box(Vector3 size) { return BoxGeometry(size).Finish("Box"); }

std::shared_ptr<Mesh> Sphere(float radius, int segments) {
  return SphereGeometry(radius, segments).Finish("Sphere");
}

std::shared_ptr<Mesh> Capsule(float radius, float length, int segments) {
  return CapsuleGeometry(radius, length, segments).Finish("Capsule");
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
  return CylinderGeometry(radius, height, segments).Finish("Cylinder");
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments) {
  return ConeGeometry(radius, height, segments).Finish("Cone");
}

std::shared_ptr<Mesh> Plane(float width, float depth) { return PlaneGeometry(width, depth).Finish("Plane"); }

// Lays the dots along -z within a strip of length 1, so a scale along z equals the guide's length.
// Two dots would cover 0.125 to 0.375 and 0.625 to 0.875 of it.
std::shared_ptr<Mesh> GuideDots(int dots, float width) {
  Builder builder;
  dots = std::clamp(dots, 1, 256);
  const float pitch = 1.0f / ToFloat(dots);
  const float x = width * 0.5f;
  for (int dot = 0; dot < dots; ++dot) {
    // Each dot fills the middle half of its stretch, so the gaps match the dots.
    const float nearZ = -pitch * (ToFloat(dot) + 0.25f);
    const float farZ = nearZ - pitch * 0.5f;
    builder.FlatQuad({Vector3{-x, 0, nearZ}, Vector3{x, 0, nearZ}, Vector3{x, 0, farZ}, Vector3{-x, 0, farZ}},
                     Vector3::Up(), Color::White());
  }
  return builder.Finish("GuideDots");
}

std::shared_ptr<Mesh> AimArrow() {
  Builder builder;
  // A chevron: the tip at z = -1, the wings back at z = 0, notched in the middle.
  const Vector3 up = Vector3::Up();
  const std::uint32_t tip = builder.Vertex({0, 0, -1}, up, {0.5f, 1}, Color::White());
  const std::uint32_t left = builder.Vertex({-0.5f, 0, 0}, up, {0, 0}, Color::White());
  const std::uint32_t notch = builder.Vertex({0, 0, -0.45f}, up, {0.5f, 0.45f}, Color::White());
  const std::uint32_t right = builder.Vertex({0.5f, 0, 0}, up, {1, 0}, Color::White());
  // The outline is hollow at the notch, so the cut has to run from tip to notch; a cut between the
  // wings would fill the hollow.
  builder.Triangle(tip, left, notch, up);
  builder.Triangle(tip, notch, right, up);
  return builder.Finish("AimArrow");
}

std::shared_ptr<Mesh> Grid(int columns, int rows, float width, float height) {
  Builder builder;
  // Fewer than two columns or rows have no cell to fill, and a single one would divide by zero
  // below, so such a grid comes back as an empty mesh.
  if (columns >= 2 && rows >= 2) {
    const Vector3 facing = Vector3::Back();
    const float stepX = width / ToFloat(columns - 1);
    const float stepY = height / ToFloat(rows - 1);
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        const float u = ToFloat(column) / ToFloat(columns - 1);
        const float v = 1.0f - ToFloat(row) / ToFloat(rows - 1);
        builder.Vertex({-0.5f * width + stepX * ToFloat(column), 0.5f * height - stepY * ToFloat(row), 0.0f},
                       facing, {u, v}, Color::White());
      }
    }
    const auto stride = static_cast<std::uint32_t>(columns);
    for (std::uint32_t row = 0; row + 1 < static_cast<std::uint32_t>(rows); ++row) {
      for (std::uint32_t column = 0; column + 1 < stride; ++column) {
        // Vertices were added row by row from the top, so a cell's corners lie one apart across
        // and one stride apart down: with 3 columns, the cell at row 1, column 0 uses 3, 4, 7 and
        // 6.
        const std::uint32_t a = row * stride + column;
        builder.Quad(a, a + 1, a + 1 + stride, a + stride, facing);
      }
    }
  }
  return builder.Finish("Grid");
}

std::shared_ptr<Mesh> Pitch() {
  Builder builder;
  Grass(builder);
  Markings(builder);
  return builder.Finish("Pitch");
}

std::shared_ptr<Mesh> GoalFrame() {
  Builder builder;
  // The centre stands one radius outside the mouth, at 16.74, so the post's inner face is at
  // 16.47; the bar's height follows the same way.
  const float postX = kGoalHalfWidth + kPostRadius;
  const float barY = kGoalHeight + kPostRadius;
  const float front = kNearGoalLineZ;
  // The posts stand on the line and reach the top of the bar, which runs between their centres.
  for (float side : {-1.0f, 1.0f}) {
    Bar(builder, {side * postX, 0, front}, {side * postX, barY + kPostRadius, front}, kPostRadius);
  }
  Bar(builder, {-postX, barY, front}, {postX, barY, front}, kPostRadius);

  // The back frame holds the net's edges just outside it: its sides at the mouth's width, its back
  // 2 m behind the line, its roof at the bar.
  const float backX = kGoalHalfWidth + kBackFrameRadius;
  // Adding the frame's own radius keeps its tubes outside the net: -85 - 9 - 0.16 = -94.16.
  const float backZ = front - kNetDepth - kBackFrameRadius;
  const float backTop = kGoalHeight + kBackFrameRadius;
  const float ground = kBackFrameRadius;
  for (float side : {-1.0f, 1.0f}) {
    Bar(builder, {side * backX, 0, backZ}, {side * backX, backTop + kBackFrameRadius, backZ},
        kBackFrameRadius);
    Bar(builder, {side * backX, ground, front}, {side * backX, ground, backZ}, kBackFrameRadius);
  }
  Bar(builder, {-backX, backTop, backZ}, {backX, backTop, backZ}, kBackFrameRadius);
  Bar(builder, {-backX, ground, backZ}, {backX, ground, backZ}, kBackFrameRadius);
  return builder.Finish("GoalFrame");
}

std::shared_ptr<Mesh> Stands(std::uint32_t seed) {
  // All four stands draw from this one source in turn, so the order of the calls is part of what a
  // seed produces.
  CrowdNoise noise(seed);
  Builder builder;
  const float sideX = kGrassMaxX + kStandGap;
  const float nearZ = kGrassMinZ - kStandGap;
  const float farZ = kGrassMaxZ + kStandGap;
  const float standDepth = ToFloat(kTiers) * kTierDepth;
  // The side stands run on past the ends to close the corners; the end stands fit between them.
  const float sideFrom = nearZ - standDepth;
  // From -130 - 84 = -214 to 430 + 84 = 514, which makes 728 units.
  const float sideLength = (farZ + standDepth) - sideFrom;
  // Ground between the grass and the stands, so no gap shows past the boards.
  builder.FlatQuad({Vector3{-sideX, 0, nearZ}, Vector3{kGrassMinX, 0, nearZ}, Vector3{kGrassMinX, 0, farZ},
                    Vector3{-sideX, 0, farZ}},
                   Vector3::Up(), kApron);
  builder.FlatQuad({Vector3{kGrassMaxX, 0, nearZ}, Vector3{sideX, 0, nearZ}, Vector3{sideX, 0, farZ},
                    Vector3{kGrassMaxX, 0, farZ}},
                   Vector3::Up(), kApron);
  builder.FlatQuad({Vector3{kGrassMinX, 0, nearZ}, Vector3{kGrassMaxX, 0, nearZ},
                    Vector3{kGrassMaxX, 0, kGrassMinZ}, Vector3{kGrassMinX, 0, kGrassMinZ}},
                   Vector3::Up(), kApron);
  builder.FlatQuad({Vector3{kGrassMinX, 0, kGrassMaxZ}, Vector3{kGrassMaxX, 0, kGrassMaxZ},
                    Vector3{kGrassMaxX, 0, farZ}, Vector3{kGrassMinX, 0, farZ}},
                   Vector3::Up(), kApron);
  Stand(builder, {-sideX, 0, sideFrom}, Vector3::Forward(), Vector3::Left(), sideLength, noise);
  Stand(builder, {sideX, 0, sideFrom}, Vector3::Forward(), Vector3::Right(), sideLength, noise);
  Stand(builder, {-sideX, 0, nearZ}, Vector3::Right(), Vector3::Back(), 2.0f * sideX, noise);
  Stand(builder, {-sideX, 0, farZ}, Vector3::Right(), Vector3::Forward(), 2.0f * sideX, noise);
  return builder.Finish("Stands");
}

std::shared_ptr<Mesh> Boards() {
  Builder builder;
  const float x = kTouchlineX + kBoardGap;
  const float nearZ = kNearGoalLineZ - kBehindGoalBoardGap;
  const float farZ = kFarGoalLineZ + kBehindGoalBoardGap;
  BoardRow(builder, {-x, 0, nearZ}, {-x, 0, farZ}, Vector3::Right());
  BoardRow(builder, {x, 0, nearZ}, {x, 0, farZ}, Vector3::Left());
  BoardRow(builder, {-x, 0, nearZ}, {x, 0, nearZ}, Vector3::Forward());
  BoardRow(builder, {-x, 0, farZ}, {x, 0, farZ}, Vector3::Back());
  return builder.Finish("Boards");
}

std::shared_ptr<Mesh> Ball(float radius) { return BallGeometry(radius).Finish("Ball"); }

std::shared_ptr<Mesh> Target(float radius) { return TargetGeometry(radius).Finish("Target"); }

namespace {

struct NamedBuilder {
  std::string_view name;
  std::shared_ptr<Mesh> (*build)();
};

// The crowd of the shared stands is the same in every match.
constexpr std::uint32_t kStandsSeed = 20240601u;

// The size has to match the entries: too large a number would leave a last entry with an empty
// name and a null function. The lambdas capture nothing, so they convert to plain function
// pointers, and they fix the sizes the named meshes use.
constexpr std::array<NamedBuilder, 13> kNamedBuilders{{
    {"Pitch", [] { return Pitch(); }},
    {"GoalFrame", [] { return GoalFrame(); }},
    {"Stands", [] { return Stands(kStandsSeed); }},
    {"Boards", [] { return Boards(); }},
    {"Ball", [] { return Ball(0.5f); }},
    {"Target", [] { return Target(0.5f); }},
    {"Cone", [] { return Cone(0.5f, 1.0f); }},
    {"Cube", [] { return BoxGeometry(Vector3::One()).Finish("Cube"); }},
    {"Sphere", [] { return Sphere(0.5f); }},
    {"Capsule", [] { return Capsule(0.5f, 2.0f); }},
    {"Plane", [] { return Plane(10.0f, 10.0f); }},
    {"GuideDots", [] { return GuideDots(24, 0.4f); }},
    {"AimArrow", [] { return AimArrow(); }},
}};

const NamedBuilder* FindBuilder(std::string_view name) {
  const auto found = std::find_if(kNamedBuilders.begin(), kNamedBuilders.end(),
                                  [&](const NamedBuilder& b) { return b.name == name; });
  return found == kNamedBuilders.end() ? nullptr : &*found;
}

}  // namespace

std::shared_ptr<Mesh> Named(std::string_view name) {
  // Keeps each built mesh alive until the program ends, and every caller of a name gets the same
  // object, so a change to it shows for all of them. The std::less<> lets find take a string_view
  // without making a string. The map has no lock, so calls have to come from one thread at a time.
  static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> cache;
  if (const auto found = cache.find(name); found != cache.end()) return found->second;
  const NamedBuilder* builder = FindBuilder(name);
  if (builder == nullptr) return nullptr;
  auto mesh = builder->build();
  cache.emplace(std::string(name), mesh);
  return mesh;
}

// Asks the table alone, so checking a name neither builds nor caches a mesh.
bool Known(std::string_view name) { return FindBuilder(name) != nullptr; }

}  // namespace platform::meshes
