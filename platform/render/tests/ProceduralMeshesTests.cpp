// The meshes built in code: every one is a mesh the renderer accepts, the solids are closed and
// face outwards, and the stadium pieces sit where the plays expect the pitch, the goal and the
// boards to be.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/ProceduralMeshes.h"

namespace {

using platform::Color;
using platform::Mesh;
using platform::Vector3;
namespace meshes = platform::meshes;

// Corners are copied out of the mesh, and the colour is the first corner's alone, so a triangle
// whose corners differ in colour is reported by the first one.
struct Triangle {
  Vector3 a, b, c;
  Color color;
  // Not normalised: the length is twice the area and the direction follows the winding a, b, c.
  // The tests use the sign of its dot products, and a triangle with no area gives zero, which
  // fails a strict greater-than.
  Vector3 Face() const { return Vector3::Cross(b - a, c - a); }
  Vector3 Centroid() const { return (a + b + c) / 3.0f; }
};

// Unrolls the index list so the checks below can work on plain corners. The bound k + 2 < size
// copes with an empty list and leaves out an incomplete last group, without subtracting from an
// unsigned size.
std::vector<Triangle> Triangles(const Mesh& mesh) {
  std::vector<Triangle> triangles;
  const auto& v = mesh.Vertices();
  const auto& i = mesh.Indices();
  for (std::size_t k = 0; k + 2 < i.size(); k += 3) {
    triangles.push_back({v[i[k]].position, v[i[k + 1]].position, v[i[k + 2]].position, v[i[k]].color});
  }
  return triangles;
}

// What a ray meets first, seen from the front; nothing when it meets only backs or nothing.
std::optional<Color> ColourSeen(const Mesh& mesh, Vector3 from, Vector3 direction) {
  std::optional<Color> seen;
  float nearest = INFINITY;
  for (const Triangle& t : Triangles(mesh)) {
    const Vector3 e1 = t.b - t.a;
    const Vector3 e2 = t.c - t.a;
    // Solves for where the ray crosses the triangle's plane: u and v are the weights of corners b
    // and c, and distance counts in lengths of direction.
    const Vector3 p = Vector3::Cross(direction, e2);
    const float det = Vector3::Dot(e1, p);
    // A determinant near zero means the ray runs parallel to the triangle, or the triangle has no
    // area; dividing by it would give meaningless weights.
    if (std::abs(det) < 1e-12f) continue;
    const Vector3 s = from - t.a;
    const float u = Vector3::Dot(s, p) / det;
    const Vector3 q = Vector3::Cross(s, e1);
    const float v = Vector3::Dot(direction, q) / det;
    const float distance = Vector3::Dot(e2, q) / det;
    // Edges count as hits, so a ray through a shared edge meets both triangles; with equal
    // distances the earlier one in index order stays. Hits at or behind the start are dropped.
    if (u < 0 || v < 0 || u + v > 1 || distance <= 0 || distance >= nearest) continue;
    nearest = distance;
    // A nearer back replaces a front found earlier with nothing, so a back hides what lies behind
    // it. The normal must oppose the ray for the face to count as a front.
    seen = Vector3::Dot(t.Face(), direction) < 0 ? std::optional<Color>(t.color) : std::nullopt;
  }
  return seen;
}

// Looks straight down from y 10, well above the pitch's highest point of 0.02, so whatever lies on
// top at x, z is the colour returned.
std::optional<Color> PitchAt(const Mesh& pitch, float x, float z) {
  return ColourSeen(pitch, {x, 10.0f, z}, Vector3::Down());
}

// A ray that met nothing is neither white nor grass, because the optional is tested before its
// colour is read.
bool IsWhite(const std::optional<Color>& c) { return c && c->r > 0.95f && c->g > 0.95f && c->b > 0.95f; }
// Green must lead both red and blue by more than 0.1. White fails, since 1 is not above 1.1, while
// more than one shade of green can pass.
bool IsGrass(const std::optional<Color>& c) { return c && c->g > c->r + 0.1f && c->g > c->b + 0.1f; }

// The ASSERT lines return from this helper only; the calling test is marked failed but goes on
// with its next statement.
void ExpectSound(const Mesh& mesh) {
  SCOPED_TRACE(mesh.Name());
  ASSERT_FALSE(mesh.Empty());
  Mesh copy;
  // Passing the same vertices and indices through Set on a fresh mesh repeats its validation, and
  // the mesh under test stays untouched.
  EXPECT_TRUE(copy.Set(mesh.Vertices(), mesh.Indices())) << "an index out of range or a vertex not finite";
  for (const auto& vertex : mesh.Vertices()) {
    ASSERT_NEAR(vertex.normal.Magnitude(), 1.0f, 1e-3f);
  }
}

// Welded by position, a closed surface uses every edge once each way; a missing cap, a hole or a
// flipped triangle breaks that.
bool IsClosed(const Mesh& mesh) {
  // Positions are rounded to steps of 0.0001, so vertices repeated for another normal or colour
  // weld into one corner: x 0.5 and x 0.50001 both give 5000.
  auto key = [](Vector3 p) {
    return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
  };
  std::map<std::pair<decltype(key({})), decltype(key({}))>, int> edges;
  for (const Triangle& t : Triangles(mesh)) {
    const Vector3 corners[] = {t.a, t.b, t.c};
    // Edges are counted by direction, and the modulo closes the loop from corner 2 back to corner
    // 0. Neighbours wound the same way run along their shared edge in opposite directions.
    for (int k = 0; k < 3; ++k) ++edges[{key(corners[k]), key(corners[(k + 1) % 3])}];
  }
  for (const auto& [edge, count] : edges) {
    const auto reverse = edges.find({edge.second, edge.first});
    // The counts have to match, not be one, so surfaces that touch along an edge still pass. An
    // edge whose two ends weld together is its own reverse. A mesh without triangles would pass
    // too, which is why ExpectSound is called first.
    if (reverse == edges.end() || reverse->second != count) return false;
  }
  return true;
}

TEST(ProceduralMeshes, EveryNamedMeshIsSoundAndBuiltOnce) {
  for (const char* name : {"Pitch", "GoalFrame", "Stands", "Boards", "Ball", "Target", "Cone", "Cube",
                           "Sphere", "Capsule", "Plane"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(meshes::Known(name));
    const auto mesh = meshes::Named(name);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Name(), name) << "a renderer reads its mesh's name back";
    // Compares pointers, not contents: a second request must hand out the same shared mesh.
    EXPECT_EQ(meshes::Named(name), mesh);
    ExpectSound(*mesh);
  }
  // "Goal" is only the beginning of "GoalFrame", so the lookup has to match whole names.
  EXPECT_FALSE(meshes::Known("Goal"));
  EXPECT_EQ(meshes::Named("Goal"), nullptr);
  EXPECT_EQ(meshes::Named(""), nullptr);
}

TEST(ProceduralMeshes, SolidsAreClosedAndFaceOutwards) {
  // Includes awkward requests: a sphere with a second argument of 1, and a capsule of height 0.4
  // that is shorter than its two 0.5 radii. Both still have to come out as closed solids.
  const std::vector<std::shared_ptr<Mesh>> solids{
      meshes::Box({2, 3, 4}),      meshes::Sphere(1.5f, 7),     meshes::Sphere(1.0f, 1),
      meshes::Capsule(0.5f, 3.0f), meshes::Capsule(0.5f, 0.4f), meshes::Cylinder(1.0f, 2.0f, 5),
      meshes::Cone(1.0f, 2.0f),    meshes::Ball(0.5f)};
  for (const auto& solid : solids) {
    SCOPED_TRACE(solid->Name());
    ExpectSound(*solid);
    EXPECT_TRUE(IsClosed(*solid));
    // The outward test needs a convex solid with this point inside it. A concave shape could have
    // correct faces that look inwards from here, so don't add one to the list.
    const Vector3 centre = solid->GetBounds().Center();
    for (const Triangle& t : Triangles(*solid)) {
      ASSERT_GT(Vector3::Dot(t.Face(), t.Centroid() - centre), 0.0f)
          << "at " << t.Centroid().x << ", " << t.Centroid().y << ", " << t.Centroid().z;
    }
  }
}

TEST(ProceduralMeshes, BoundsMatchTheSizesAsked) {
  struct Case {
    std::shared_ptr<Mesh> mesh;
    Vector3 min, max;
    // Cases that leave it out are held to 0.0001; the ball allows 0.02, and the goal frame and
    // boards 0.001.
    float tolerance = 1e-4f;
  };
  // The outer face of a post: the mouth's half width plus the post's full thickness, 16.47 + 0.54
  // = 17.01. The crossbar's top adds the same 0.54 to 10.98.
  const float post = 16.47f + 2 * 0.27f;
  // A capsule asked to be 0.2 high with radius 0.5 is expected to be 1 high, its own diameter. The
  // cone stands on y 0, while the cylinder is centred on the origin.
  const Case cases[] = {
      {meshes::Box({2, 3, 4}), {-1, -1.5f, -2}, {1, 1.5f, 2}},
      {meshes::Sphere(1.5f), {-1.5f, -1.5f, -1.5f}, {1.5f, 1.5f, 1.5f}},
      {meshes::Capsule(0.5f, 3.0f), {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
      {meshes::Capsule(0.5f, 0.2f), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {meshes::Cylinder(1.0f, 2.0f), {-1, -1, -1}, {1, 1, 1}},
      {meshes::Cone(1.0f, 2.0f), {-1, 0, -1}, {1, 2, 1}},
      {meshes::Plane(4, 6), {-2, 0, -3}, {2, 0, 3}},
      {meshes::Grid(5, 4, 8, 6), {-4, -3, 0}, {4, 3, 0}},
      {meshes::Target(0.5f), {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
      {meshes::Ball(0.5f), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.02f},
      {meshes::Named("Pitch"), {-160, 0, -110}, {160, 0.02f, 410}},
      {meshes::Named("GoalFrame"),
       {-post, 0, -94 - 2 * 0.16f},
       {post, 10.98f + 2 * 0.27f, -85 + 0.27f},
       1e-3f},
      {meshes::Named("Boards"),
       {-145.25f - 0.4f, 0, -103.0f - 0.4f},
       {145.25f + 0.4f, 4.5f, 405.0f + 0.4f},
       1e-3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mesh->Name());
    const auto& bounds = c.mesh->GetBounds();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(bounds.min[axis], c.min[axis], c.tolerance) << "axis " << axis;
      EXPECT_NEAR(bounds.max[axis], c.max[axis], c.tolerance) << "axis " << axis;
    }
  }
}

TEST(ProceduralMeshes, GridKeepsOneVertexPerClothParticleRowByRow) {
  const auto grid = meshes::Grid(7, 5, 12.0f, 8.0f);
  ASSERT_EQ(grid->Vertices().size(), 35u);
  const auto& topLeft = grid->Vertices()[0].position;
  // Vertices are stored row after row, so with 7 columns index 7 starts row 1. Five rows over a
  // height of 8 are 2 apart, which puts it at 4 - 2 = 2.
  const auto& nextRow = grid->Vertices()[7].position;
  EXPECT_FLOAT_EQ(topLeft.x, -6.0f);
  EXPECT_FLOAT_EQ(topLeft.y, 4.0f);
  EXPECT_FLOAT_EQ(nextRow.x, -6.0f);
  EXPECT_FLOAT_EQ(nextRow.y, 2.0f) << "row 0 is the top and rows go down";
  // Six indices a cell, with 7 by 5 vertices making 6 by 4 cells: 144 in all.
  EXPECT_EQ(grid->Indices().size(), 6u * 6u * 4u);
  for (const Triangle& t : Triangles(*grid)) ASSERT_LT(t.Face().z, 0.0f) << "the grid faces -z";

  std::vector<Vector3> sagged;
  // New positions follow the order of the existing vertices, one for each, which is how a cloth
  // can move the grid without touching its triangles.
  for (const auto& vertex : grid->Vertices()) sagged.push_back(vertex.position + Vector3{0, 0, -0.5f});
  EXPECT_TRUE(grid->SetPositions(sagged));

  // One column, or no rows, leaves no cell to build. The result is an empty mesh and not null, so
  // it can be asked Empty() directly.
  EXPECT_TRUE(meshes::Grid(1, 5, 1, 1)->Empty());
  EXPECT_TRUE(meshes::Grid(5, 0, 1, 1)->Empty());
}

TEST(ProceduralMeshes, PitchShowsTheMarkingsOnStripedGrass) {
  const auto pitch = meshes::Named("Pitch");
  struct Point {
    float x, z;
    const char* what;
  };
  // The expected places follow from 4.5 units to the metre and goal lines at z -85 and 387. The
  // penalty spot is 11 m out, -85 + 49.5 = -35.5, and the centre circle's radius is 9.15 m, or
  // 41.175. The corner arc is probed at 45 degrees, hence 0.7071.
  const Point white[] = {{0, -35.5f, "penalty spot"},
                         {0, 151, "centre spot"},
                         {0, 337.5f, "far penalty spot"},
                         {143.2f, 100, "touchline, inside its width"},
                         {-143, 300, "other touchline"},
                         {60, -85, "goal line"},
                         {60, 151, "halfway line"},
                         {0, 151 + 41.175f, "centre circle"},
                         {0, -35.5f + 41.175f, "top of the penalty arc"},
                         {90.72f, -30, "side of the penalty area"},
                         {50, -10.75f, "front of the penalty area"},
                         {0, -60.25f, "front of the goal area"},
                         {-41.22f, -70, "side of the goal area"},
                         {30, 312.75f, "front of the far penalty area"},
                         {-143 + 4.5f * 0.7071f, -85 + 4.5f * 0.7071f, "corner arc"}};
  for (const Point& p : white) EXPECT_TRUE(IsWhite(PitchAt(*pitch, p.x, p.z))) << p.what;

  // Several points lie just beside a marking, to catch lines that are too wide or too long. 35.71,
  // -15 is 41.18 from the penalty spot, right on the arc's circle, but on the goal's side of the
  // area's front line at -10.75, where no arc may be drawn.
  const Point grass[] = {{0, -30, "beside the spot"},
                         {143.5f, 100, "just past the touchline's width"},
                         {50, 100, "open play"},
                         {0, -12, "inside the area, short of its line"},
                         {35.71f, -15, "the arc stops at the area"},
                         {155, 405, "the margin"},
                         {0, 151 + 38, "inside the centre circle"}};
  for (const Point& p : grass) EXPECT_TRUE(IsGrass(PitchAt(*pitch, p.x, p.z))) << p.what;

  // Bands of 5 m from the attacked goal line, alternating.
  const auto band = [&](int k) {
    // Samples the middle of band k at x 100, outside the penalty area's side at 90.72 and inside
    // the touchline, so no marking gets in the way. The optional is read unchecked, so k must keep
    // z on the pitch; k = -1 gives -96.25, still within the margin.
    return *PitchAt(*pitch, 100, -85 + 22.5f * (static_cast<float>(k) + 0.5f));
  };
  EXPECT_NE(band(0), band(1));
  EXPECT_EQ(band(0), band(2));
  EXPECT_EQ(band(1), band(3));
  // The index is negative here and must still pair with the odd bands; in C++ -1 % 2 is -1, not 1.
  EXPECT_EQ(band(-1), band(1)) << "the margin is striped too";
}

TEST(ProceduralMeshes, GoalMouthIsClearAndTheFrameStandsOnTheLine) {
  const auto frame = meshes::Named("GoalFrame");
  bool touchesMouth = false;
  for (const auto& vertex : frame->Vertices()) {
    const Vector3 p = vertex.position;
    ASSERT_EQ(vertex.color, Color::White());
    ASSERT_GE(p.y, -1e-4f);
    // Picks the vertices of the posts below the crossbar. The posts reach back to about z -85.27,
    // so the limit of -85.3 takes in their whole depth and leaves out what stands further behind.
    if (p.z > -85.0f - 0.3f && p.y < 10.98f - 1e-3f) {
      ASSERT_GE(std::abs(p.x), 16.47f - 1e-3f) << "a post reaches into the mouth at y " << p.y;
      // Remembers that some vertex lies exactly on the mouth's edge; without it, a goal that was
      // too wide would satisfy the check above.
      touchesMouth = touchesMouth || std::abs(std::abs(p.x) - 16.47f) < 1e-3f;
    }
  }
  EXPECT_TRUE(touchesMouth) << "the posts' inner faces bound the mouth";
  EXPECT_FALSE(ColourSeen(*frame, {0, 5, -80}, Vector3::Back()).has_value()) << "nothing across the net";
  // 11.25 is 10.98 + 0.27, halfway up the crossbar.
  EXPECT_TRUE(ColourSeen(*frame, {0, 11.25f, -80}, Vector3::Back()).has_value()) << "the crossbar";
}

TEST(ProceduralMeshes, StandsSurroundThePitchWithASeededCrowdWithinBudget) {
  const auto stands = meshes::Stands(7);
  ExpectSound(*stands);
  EXPECT_LT(stands->Indices().size() / 3, 60000u);
  const auto& bounds = stands->GetBounds();
  EXPECT_NEAR(bounds.min.y, 0.0f, 1e-4f);
  EXPECT_GT(bounds.max.y, 55.0f);
  EXPECT_LT(bounds.max.y, 70.0f);

  std::set<std::tuple<float, float, float>> colours;
  for (const auto& vertex : stands->Vertices()) {
    const Vector3 p = vertex.position;
    // The pitch's rectangle grown by margin on every side, then drawn in by 0.001 so that a vertex
    // exactly on the border counts as outside it.
    const auto within = [&](float margin) {
      return std::abs(p.x) < 160 + margin - 1e-3f && p.z > -110 - margin + 1e-3f &&
             p.z < 410 + margin - 1e-3f;
    };
    ASSERT_FALSE(within(0)) << "over the grass at " << p.x << ", " << p.z;
    // Vertices on the ground may come up to the grass, but anything raised has to stay 20 units
    // clear: beyond x 180, or past z -130 and 430.
    if (p.y > 0) {
      ASSERT_FALSE(within(20)) << "short of the stands' line at " << p.x << ", " << p.z;
    }
    colours.insert({vertex.color.r, vertex.color.g, vertex.color.b});
  }
  EXPECT_GT(colours.size(), 20u) << "a crowd, not a wall";

  // Seen from the middle of the pitch, each side shows somebody.
  for (Vector3 direction :
       {Vector3{1, 0.15f, 0}, Vector3{-1, 0.15f, 0.2f}, Vector3{0, 0.08f, -1}, Vector3{0.1f, 0.06f, 1}}) {
    EXPECT_TRUE(ColourSeen(*stands, {0, 10, 151}, direction.Normalized()).has_value());
  }

  const auto again = meshes::Stands(7);
  const auto other = meshes::Stands(8);
  // Has to stop the test on a mismatch, because the loop below reads both meshes with one index.
  ASSERT_EQ(again->Vertices().size(), stands->Vertices().size());
  bool same = true;
  for (std::size_t i = 0; i < stands->Vertices().size(); ++i) {
    same = same && again->Vertices()[i].position == stands->Vertices()[i].position &&
           again->Vertices()[i].color == stands->Vertices()[i].color;
  }
  EXPECT_TRUE(same);
  EXPECT_EQ(again->Indices(), stands->Indices());
  // Sizes are compared first, as std::equal reads as many vertices from the second mesh as the
  // first one has. Only colours are compared, so different seating alone would not count as
  // another crowd.
  const bool sameCrowd =
      other->Vertices().size() == stands->Vertices().size() &&
      std::equal(other->Vertices().begin(), other->Vertices().end(), stands->Vertices().begin(),
                 [](const auto& a, const auto& b) { return a.color == b.color; });
  EXPECT_FALSE(sameCrowd) << "another seed, another crowd";
}

TEST(ProceduralMeshes, BoardsFaceThePitchWithTheBannerRunningLeftToRight) {
  const auto boards = meshes::Named("Boards");
  std::map<std::tuple<float, float, float>, std::vector<platform::MeshVertex>> fronts;
  for (const auto& vertex : boards->Vertices()) {
    ASSERT_GE(vertex.uv.x, 0.0f);
    ASSERT_GE(vertex.uv.y, 0.0f);
    ASSERT_LE(vertex.uv.y, 0.25f);
    // Level by construction, since it takes the vertex's own height. Tops and undersides therefore
    // give a dot product of zero and stay out of the fronts, as do the backs.
    const Vector3 towardsCentre = Vector3{0, vertex.position.y, 151} - vertex.position;
    if (vertex.color == Color::White() && Vector3::Dot(vertex.normal, towardsCentre) > 0) {
      // Grouping by the exact normal works because a straight row shares one; a row with slightly
      // varying normals would split and break the count of four.
      fronts[{vertex.normal.x, vertex.normal.y, vertex.normal.z}].push_back(vertex);
      EXPECT_FLOAT_EQ(vertex.uv.y, vertex.position.y > 1 ? 0.0f : 0.25f) << "upright, top row at the top";
    }
  }
  ASSERT_EQ(fronts.size(), 4u) << "one row along each touchline and behind each goal";
  for (const auto& [normal, row] : fronts) {
    // The right-hand side of somebody looking at the board, against its normal. For a board facing
    // -x the viewer looks along +x, and right is -z.
    const Vector3 right =
        Vector3::Cross(Vector3::Up(), -Vector3{std::get<0>(normal), 0, std::get<2>(normal)});
    float lo = INFINITY, hi = -INFINITY;
    for (const auto& vertex : row) {
      // The row's left end, needed in full before the second loop can measure any vertex from it.
      lo = std::min(lo, Vector3::Dot(vertex.position, right));
      hi = std::max(hi, Vector3::Dot(vertex.position, right));
      const Vector3 n{std::get<0>(normal), std::get<1>(normal), std::get<2>(normal)};
      // Half a metre out along the touchlines; four metres behind the goals, clear of the nets.
      const float line = n.x != 0 ? 143.0f + 2.25f : (n.z > 0 ? 85.0f : 387.0f) + 18.0f;
      // -n points away from the pitch, so this is the row's distance from the origin: 145.25 for
      // the touchlines, 103 behind the near goal and 405 behind the far one.
      EXPECT_NEAR(Vector3::Dot(vertex.position, -n), line, 1e-3f);
    }
    for (const auto& vertex : row) {
      // The horizontal coordinate grows by 1 every 27 units and is not wrapped: a vertex 54 along
      // has 2.
      EXPECT_NEAR(vertex.uv.x, (Vector3::Dot(vertex.position, right) - lo) / 27.0f, 1e-4f)
          << "a message a panel";
    }
  }
}

TEST(ProceduralMeshes, BallHasDarkPentagonsOnWhite) {
  const auto ball = meshes::Ball(0.5f);
  // The golden ratio, about 1.618. Permuting 0, 1 and phi with signs gives an icosahedron's
  // corners, and the face directions further down point at the middles of its triangles.
  const float phi = (1.0f + std::sqrt(5.0f)) * 0.5f;
  // Just off each patch's middle, where its fan triangles meet.
  const auto colourAt = [&](Vector3 direction) {
    // The small uneven nudge keeps the ray off the vertex where the fan meets and off the edges
    // that run from it.
    const Vector3 d = (direction.Normalized() + Vector3{0.011f, 0.007f, 0.003f}).Normalized();
    return ColourSeen(*ball, d * 2.0f, -d);
  };
  for (Vector3 corner : {Vector3{0, 1, phi}, Vector3{-1, -phi, 0}, Vector3{phi, 0, -1}}) {
    const auto c = colourAt(corner);
    ASSERT_TRUE(c);
    EXPECT_LT(c->r + c->g + c->b, 0.6f) << "a pentagon round each corner of the icosahedron";
  }
  for (Vector3 face : {Vector3{1, 1, 1}, Vector3{-1, 1, -1}, Vector3{0, phi, 1 / phi}}) {
    EXPECT_TRUE(IsWhite(colourAt(face))) << "white on each face";
  }
}

TEST(ProceduralMeshes, TargetShowsRedAndWhiteRingsTowardsMinusZ) {
  const auto target = meshes::Target(1.0f);
  for (const auto& vertex : target->Vertices()) ASSERT_EQ(vertex.normal, Vector3::Back());
  const auto at = [&](float radius) {
    // 0.6 and 0.8 make a unit vector, so the probe lands at exactly the radius asked, along a
    // slanted line.
    return ColourSeen(*target, {radius * 0.6f, radius * 0.8f, -2}, Vector3::Forward());
  };
  const auto centre = at(0.05f);
  ASSERT_TRUE(centre);
  EXPECT_GT(centre->r, 0.7f);
  EXPECT_LT(centre->g, 0.3f);
  EXPECT_TRUE(IsWhite(at(0.3f)));
  EXPECT_EQ(*at(0.5f), *centre);
  EXPECT_TRUE(IsWhite(at(0.7f)));
  EXPECT_EQ(*at(0.9f), *centre);
  EXPECT_FALSE(at(1.1f).has_value());
  EXPECT_FALSE(ColourSeen(*target, {0.1f, 0.1f, 2}, Vector3::Back()).has_value()) << "one-sided";
}

}  // namespace
