/*
 * Drives a cloth grid through its public calls alone: Reset lays out the particles from a shape
 * and a matrix, Step advances them, and Positions is read back and compared with values worked out
 * here. Damping and iterations are plain fields set between Reset and the first Step. Small
 * helpers recompute where a particle rests, whether it is pinned and how far its links have
 * stretched, so the expectations do not come from the grid under test. Rest lengths are measured
 * from the current positions, so they have to be taken after Reset and before any Step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/ClothGrid.h"

namespace platform {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kDt = 1.0f / 60.0f;
const Vector3 kGravity{0.0f, -9.81f, 0.0f};

// Turns a row-major index into the place on the undeformed sheet, centred on the origin with row 0
// at the top. With 5 columns, 4 rows, width 2 and height 1.5, index 7 is row 1, column 2: x = -1 +
// 2 * 2 / 4 = 0 and y = 0.75 - 1.5 * 1 / 3 = 0.25. Needs at least two columns and two rows, or the
// divisors become zero.
Vector3 LocalOf(const ClothGrid::Shape& shape, int index) {
  const int row = index / shape.columns;
  const int column = index % shape.columns;
  return {
      -0.5f * shape.width + shape.width * static_cast<float>(column) / static_cast<float>(shape.columns - 1),
      0.5f * shape.height - shape.height * static_cast<float>(row) / static_cast<float>(shape.rows - 1),
      0.0f};
}

// One pinned edge is enough to hold a particle, so a corner is held by either of its two edges:
// index 0 counts as pinned with pinLeft alone.
bool IsPinned(const ClothGrid::Shape& shape, int index) {
  const int row = index / shape.columns;
  const int column = index % shape.columns;
  return (shape.pinTop && row == 0) || (shape.pinBottom && row == shape.rows - 1) ||
         (shape.pinLeft && column == 0) || (shape.pinRight && column == shape.columns - 1);
}

// Holds for an empty grid as well, so it says nothing about whether there are particles.
bool AllFinite(const ClothGrid& grid) {
  for (const Vector3& p : grid.Positions()) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  }
  return true;
}

// Structural links as (a, b, rest length) taken from the positions right after Reset.
struct TestLink {
  std::size_t a, b;
  // Divides the current length in MaxStretch, so it must not be zero.
  float rest;
};

// Links each particle to its right and lower neighbour only, so no link is listed twice. A grid of
// 12 columns and 10 rows gives 11 * 10 + 12 * 9 = 218 links.
std::vector<TestLink> LinksOf(const ClothGrid& grid) {
  std::vector<TestLink> links;
  const auto positions = grid.Positions();
  const auto columns = static_cast<std::size_t>(grid.Columns());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    // The last column has no right neighbour: with 12 columns, index 11 would otherwise be tied to
    // index 12, the start of the next row.
    if ((i + 1) % columns != 0)
      links.push_back({i, i + 1, Vector3::Distance(positions[i], positions[i + 1])});
    if (i + columns < positions.size())
      links.push_back({i, i + columns, Vector3::Distance(positions[i], positions[i + columns])});
  }
  return links;
}

// Gives the largest relative lengthening: a link resting at 0.20 and now 0.21 long counts as 0.05.
// Starting from zero means compressed links do not show. A NaN length is passed over too, since
// std::max keeps its first argument when the comparison fails, so AllFinite has to be checked
// separately.
float MaxStretch(const ClothGrid& grid, const std::vector<TestLink>& links) {
  float worst = 0.0f;
  for (const TestLink& link : links) {
    const float length = Vector3::Distance(grid.Positions()[link.a], grid.Positions()[link.b]);
    worst = std::max(worst, length / link.rest - 1.0f);
  }
  return worst;
}

TEST(ClothGrid, RefusesShapesOutOfRangeAndLeavesItEmpty) {
  struct Case {
    const char* name;
    ClothGrid::Shape shape;
    Matrix4x4 transform = Matrix4x4::Identity();
  };
  // Starts from the default shape and spoils a single field, so a refusal can only come from that
  // field.
  const auto with = [](auto change) {
    ClothGrid::Shape shape;
    change(shape);
    return shape;
  };
  Matrix4x4 nanTransform;
  nanTransform.m[13] = kNaN;
  // Both entries are finite, as a float reaches about 3.4e38, so looking for NaN or infinity in
  // the matrix would not catch this one; it is the transformed positions that overflow.
  Matrix4x4 hugeTransform;
  hugeTransform.m[0] = 3e38f;
  hugeTransform.m[12] = 3e38f;
  const Case cases[] = {
      {"one column", with([](auto& s) { s.columns = 1; })},
      {"129 columns", with([](auto& s) { s.columns = 129; })},
      {"one row", with([](auto& s) { s.rows = 1; })},
      {"129 rows", with([](auto& s) { s.rows = 129; })},
      {"negative rows", with([](auto& s) { s.rows = -4; })},
      {"zero width", with([](auto& s) { s.width = 0.0f; })},
      {"negative height", with([](auto& s) { s.height = -1.0f; })},
      {"NaN width", with([](auto& s) { s.width = kNaN; })},
      {"infinite height", with([](auto& s) { s.height = kInf; })},
      {"NaN transform", ClothGrid::Shape{}, nanTransform},
      {"transform that overflows", ClothGrid::Shape{}, hugeTransform},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClothGrid grid;
    // Fills the grid first, so that the refused Reset has 12 particles to drop and an empty result
    // is not just the initial state.
    ASSERT_TRUE(grid.Reset({.columns = 4, .rows = 3}, Matrix4x4::Identity()));
    EXPECT_FALSE(grid.Reset(c.shape, c.transform));
    EXPECT_TRUE(grid.Empty());
    EXPECT_TRUE(grid.Positions().empty());
    EXPECT_EQ(grid.Columns(), 0);
    EXPECT_EQ(grid.Rows(), 0);
    // Stepping an empty grid is allowed and must leave it empty.
    grid.Step(kDt, kGravity, Matrix4x4::Identity(), {});
    EXPECT_TRUE(grid.Positions().empty());
  }

  ClothGrid grid;
  // The limits themselves are accepted: 128 * 2 = 256 particles here, then 128 rows on a strip far
  // narrower than it is tall.
  EXPECT_TRUE(grid.Reset({.columns = 128, .rows = 2}, Matrix4x4::Identity()));
  EXPECT_EQ(grid.Positions().size(), 256u);
  EXPECT_TRUE(
      grid.Reset({.columns = 2, .rows = 128, .width = 1e-3f, .height = 50.0f}, Matrix4x4::Identity()));
  EXPECT_EQ(grid.Rows(), 128);
}

TEST(ClothGrid, LaysOutRowMajorFromTheTopLeftThroughTheTransform) {
  // The scale doubles the width before the quarter turn about y lays it along the world z axis, so
  // swapping the order of the transform's parts or of rows and columns shows up in the positions.
  const Matrix4x4 transform =
      Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f), {2.0f, 1.0f, 1.0f});
  ClothGrid grid;
  ASSERT_TRUE(grid.Reset({.columns = 3, .rows = 2, .width = 2.0f, .height = 1.0f}, transform));
  EXPECT_EQ(grid.Columns(), 3);
  EXPECT_EQ(grid.Rows(), 2);
  const Vector3 locals[] = {{-1.0f, 0.5f, 0.0f},  {0.0f, 0.5f, 0.0f},  {1.0f, 0.5f, 0.0f},
                            {-1.0f, -0.5f, 0.0f}, {0.0f, -0.5f, 0.0f}, {1.0f, -0.5f, 0.0f}};
  ASSERT_EQ(grid.Positions().size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_TRUE(math::Approximately(grid.Positions()[i], transform.MultiplyPoint3x4(locals[i]))) << i;
  }
  // Scaled by 2 along x, so the horizontal links rest at 2 world units: a free grid falling
  // as one keeps them there.
  ClothGrid free;
  // The top edge is pinned by default, so it has to be released explicitly for the sheet to fall.
  ASSERT_TRUE(
      free.Reset({.columns = 3, .rows = 2, .width = 2.0f, .height = 1.0f, .pinTop = false}, transform));
  for (int i = 0; i < 20; ++i) free.Step(kDt, kGravity, transform, {});
  EXPECT_NEAR(Vector3::Distance(free.Positions()[0], free.Positions()[1]), 2.0f, 1e-4f);
  // With three columns, particle 3 is directly below particle 0; the scale leaves y alone, so this
  // link rests at the full height of 1.
  EXPECT_NEAR(Vector3::Distance(free.Positions()[0], free.Positions()[3]), 1.0f, 1e-4f);
}

TEST(ClothGrid, FreeGridFallsByVerletLosingTheDampedShareOfItsVelocity) {
  struct Case {
    float damping;
    float expectedDropAfterThreeSteps;  // in units of g * dt^2
  };
  // Each step adds one g*dt^2 of velocity and keeps (1 - damping) of the old: 1, 2, 3 undamped;
  // 1, 1.5, 1.75 at one half; the drops add up.
  const Case cases[] = {{0.0f, 6.0f}, {0.5f, 4.25f}, {1.0f, 3.0f}, {-2.0f, 6.0f}, {7.0f, 3.0f}};
  // Damping is held to the range 0 to 1: -2 gives the 6 units of no damping and 7 the 3 units of
  // full damping, where each step moves by its own g*dt^2 alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damping);
    ClothGrid grid;
    ASSERT_TRUE(grid.Reset({.columns = 3, .rows = 3, .pinTop = false}, Matrix4x4::Identity()));
    grid.damping = c.damping;
    const std::vector<Vector3> start(grid.Positions().begin(), grid.Positions().end());
    for (int i = 0; i < 3; ++i) grid.Step(kDt, kGravity, Matrix4x4::Identity(), {});
    // About 0.0027 units of length, so the tolerance of 1e-5 easily tells neighbouring cases such
    // as 4.25 and 3 apart.
    const float unit = 9.81f * kDt * kDt;
    for (std::size_t i = 0; i < start.size(); ++i) {
      EXPECT_NEAR(start[i].y - grid.Positions()[i].y, c.expectedDropAfterThreeSteps * unit, 1e-5f) << i;
      EXPECT_FLOAT_EQ(grid.Positions()[i].x, start[i].x) << i;
    }
  }
}

TEST(ClothGrid, PinnedEdgesFollowTheMovingTransformAndNothingElseIsHeld) {
  struct Case {
    const char* name;
    bool top, bottom, left, right;
  };
  const Case cases[] = {
      {"top", true, false, false, false},           {"bottom", false, true, false, false},
      {"left", false, false, true, false},          {"right", false, false, false, true},
      {"top and bottom", true, true, false, false}, {"all edges", true, true, true, true},
      {"none", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ClothGrid::Shape shape{.columns = 5,
                                 .rows = 4,
                                 .width = 2.0f,
                                 .height = 1.5f,
                                 .pinTop = c.top,
                                 .pinBottom = c.bottom,
                                 .pinLeft = c.left,
                                 .pinRight = c.right};
    ClothGrid grid;
    ASSERT_TRUE(grid.Reset(shape, Matrix4x4::Identity()));
    Matrix4x4 transform;
    for (int step = 1; step <= 40; ++step) {
      const float t = static_cast<float>(step);
      // Moves and turns a little each step, ending at (2, 0.8, -1.2) after 40, so a pin that
      // stayed at its first place or lagged one step behind would be far outside the tolerance.
      transform = Matrix4x4::TRS({0.05f * t, 0.02f * t, -0.03f * t}, Quaternion::Euler(0.0f, 2.0f * t, t),
                                 Vector3::One());
      // A sphere sitting on the top-left corner: pinned particles under it must not budge.
      const ClothSphere corner{transform.MultiplyPoint3x4(LocalOf(shape, 0)), 0.4f};
      // The push has sideways and forward parts as well as gravity, which helps carry the free
      // particles away from where the transform would hold them.
      grid.Step(kDt, {0.5f, -9.81f, 3.0f}, transform, {&corner, 1});
    }
    for (int i = 0; i < shape.columns * shape.rows; ++i) {
      const Vector3 held = transform.MultiplyPoint3x4(LocalOf(shape, i));
      // Measures the distance from the rigid sheet under the last transform. Pinned particles must
      // be within 1e-5 of it and free ones beyond 1e-3, so an edge pinned by mistake fails as
      // surely as one left loose.
      const float offset = Vector3::Distance(grid.Positions()[static_cast<std::size_t>(i)], held);
      if (IsPinned(shape, i)) {
        EXPECT_LT(offset, 1e-5f) << "pinned particle " << i;
      } else {
        EXPECT_GT(offset, 1e-3f) << "free particle " << i;
      }
    }
  }
}

TEST(ClothGrid, HangsUnderGravityWithoutStretchingItsLinks) {
  struct Case {
    const char* name;
    Quaternion rotation;
    bool expectHanging;
  };
  // Laid flat the sheet swings down from its top edge; upright it only settles in its own plane.
  const Case cases[] = {{"flat", Quaternion::Euler(90.0f, 0.0f, 0.0f), true},
                        {"upright", Quaternion::Identity(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Matrix4x4 transform = Matrix4x4::TRS({0.0f, 2.0f, 0.0f}, c.rotation, Vector3::One());
    const ClothGrid::Shape shape{.columns = 12, .rows = 10, .width = 2.0f, .height = 1.5f};
    ClothGrid grid;
    ASSERT_TRUE(grid.Reset(shape, transform));
    // Taken before the first step, while the links still have the lengths they rest at.
    const auto links = LinksOf(grid);
    const float startBottomY = grid.Positions()[grid.Positions().size() - 1].y;
    float worstStretch = 0.0f;
    // Five seconds of simulation. The stretch is sampled after each step, so a short overshoot
    // during the swing counts as well as the final state.
    for (int step = 0; step < 300; ++step) {
      grid.Step(kDt, kGravity, transform, {});
      worstStretch = std::max(worstStretch, MaxStretch(grid, links));
    }
    EXPECT_LT(worstStretch, 0.10f);
    const float pinY = grid.Positions()[0].y;
    // Skips the pinned top row, which lies at the pin height itself.
    for (int i = shape.columns; i < shape.columns * shape.rows; ++i) {
      EXPECT_LT(grid.Positions()[static_cast<std::size_t>(i)].y, pinY) << i;
    }
    const float bottomY = grid.Positions()[grid.Positions().size() - 1].y;
    if (c.expectHanging) {
      // The flat sheet starts level with its pins at y = 2, so its last particle has to drop below
      // 2 - 0.8 * 1.5 = 0.8; the upright one may move only 0.03 from its start at 1.25.
      EXPECT_LT(bottomY, pinY - 0.8f * shape.height) << "the flat sheet should hang nearly straight down";
    } else {
      EXPECT_NEAR(bottomY, startBottomY, 0.02f * shape.height);
    }
    EXPECT_TRUE(AllFinite(grid));
  }
}

TEST(ClothGrid, SpherePressedThroughTheMiddleLeavesNoFreeParticleInside) {
  struct Case {
    const char* name;
    bool allEdges;
    float travel;
    float minimumBulge;
  };
  // Hanging from the top the net swings ahead of the ball; held on every edge it has to stretch
  // around it, with the links pulling particles back into the ball every step.
  const Case cases[] = {{"hanging from the top", false, 1.2f, 1.0f}, {"held on all edges", true, 0.6f, 0.3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The top edge is left at its default, pinned, in both cases.
    const ClothGrid::Shape shape{.columns = 16,
                                 .rows = 16,
                                 .width = 2.0f,
                                 .height = 2.0f,
                                 .pinBottom = c.allEdges,
                                 .pinLeft = c.allEdges,
                                 .pinRight = c.allEdges};
    ClothGrid grid;
    ASSERT_TRUE(grid.Reset(shape, Matrix4x4::Identity()));
    // Already a third into the net, so the first step must clear it.
    ClothSphere ball{{0.1f, -0.05f, -0.2f}, 0.3f};
    float deepestBulge = 0.0f;
    // The ball moves for 60 steps, 0.02 a step in the first case until its centre is at z = 1,
    // then stands still for 60 more while the net swings back against it.
    for (int step = 0; step < 120; ++step) {
      if (step < 60) ball.center.z += c.travel / 60.0f;
      // The ball is moved before the step, so the grid collides with the same place the distances
      // are checked against.
      grid.Step(kDt, kGravity, Matrix4x4::Identity(), {&ball, 1});
      for (int i = 0; i < shape.columns * shape.rows; ++i) {
        const Vector3& p = grid.Positions()[static_cast<std::size_t>(i)];
        if (!IsPinned(shape, i)) {
          // No tolerance is given, so the push out of the ball must be what settles a free
          // particle's final position; a link correction after it could drag the particle back in.
          // Pinned particles are exempt because they follow the transform even inside a ball.
          ASSERT_GE(Vector3::Distance(p, ball.center), ball.radius) << "step " << step << " particle " << i;
        }
        deepestBulge = std::max(deepestBulge, p.z);
      }
    }
    EXPECT_GT(deepestBulge, c.minimumBulge) << "the net should have been carried along in front of the ball";
    EXPECT_TRUE(AllFinite(grid));
  }
}

TEST(ClothGrid, BadStepInputsNeverPoisonTheGrid) {
  // The defaults are a good step, so each case overrides just what it spoils.
  struct Inputs {
    float dt = kDt;
    Vector3 acceleration = kGravity;
    Matrix4x4 transform = Matrix4x4::Identity();
    std::vector<ClothSphere> spheres = {};
  };
  // Unchanged means the whole step is ignored. LikeReference means only the bad part is dropped,
  // so the result equals a step with the case's reference inputs. Finite promises just finite
  // positions and pinned particles that keep their place.
  enum class Expect { Unchanged, LikeReference, Finite };
  struct Case {
    std::string name;
    Inputs bad;
    Expect expect;
    Inputs reference = {};
  };
  Matrix4x4 nanTransform;
  nanTransform.m[12] = kNaN;
  // A bad acceleration counts as none: the grid still coasts on the velocity it had, which is why
  // those cases are not Unchanged.
  const Inputs noAcceleration{.acceleration = Vector3::Zero()};
  // Near the middle of the net, so the skipped spheres would have moved particles had they counted.
  const Vector3 middle{0.05f, -0.3f, 0.0f};
  const Case cases[] = {
      {"zero dt", {.dt = 0.0f}, Expect::Unchanged},
      {"negative dt", {.dt = -kDt}, Expect::Unchanged},
      {"NaN dt", {.dt = kNaN}, Expect::Unchanged},
      {"infinite dt", {.dt = kInf}, Expect::Unchanged},
      {"NaN acceleration", {.acceleration = {0.0f, kNaN, 0.0f}}, Expect::LikeReference, noAcceleration},
      {"infinite acceleration", {.acceleration = {-kInf, 0.0f, 0.0f}}, Expect::LikeReference, noAcceleration},
      {"NaN sphere centre", {.spheres = {{{kNaN, 0.0f, 0.0f}, 0.5f}}}, Expect::LikeReference},
      {"infinite sphere centre", {.spheres = {{{0.0f, 0.0f, kInf}, 0.5f}}}, Expect::LikeReference},
      {"NaN radius", {.spheres = {{middle, kNaN}}}, Expect::LikeReference},
      {"infinite radius", {.spheres = {{middle, kInf}}}, Expect::LikeReference},
      {"zero radius", {.spheres = {{middle, 0.0f}}}, Expect::LikeReference},
      {"negative radius", {.spheres = {{middle, -0.5f}}}, Expect::LikeReference},
      {"NaN transform", {.transform = nanTransform}, Expect::Finite},
      {"overflowing push", {.dt = 1e10f, .acceleration = {0.0f, -1e30f, 0.0f}}, Expect::Finite},
      {"sphere beyond the float range", {.spheres = {{{3e38f, 0.0f, 0.0f}, 3e38f}}}, Expect::Finite},
  };
  const ClothGrid::Shape shape{.columns = 6, .rows = 5};
  // Ten steps with a sideways push leave the grid with velocity, so a step that should have been
  // ignored would be seen. Two calls give equal grids to the last bit, which the exact comparisons
  // rely on.
  const auto moving = [&shape] {
    ClothGrid grid;
    grid.Reset(shape, Matrix4x4::Identity());
    for (int i = 0; i < 10; ++i) grid.Step(kDt, {1.0f, -9.81f, 2.0f}, Matrix4x4::Identity(), {});
    return grid;
  };
  const auto step = [](ClothGrid& grid, const Inputs& in) {
    grid.Step(in.dt, in.acceleration, in.transform, in.spheres);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClothGrid grid = moving();
    const std::vector<Vector3> before(grid.Positions().begin(), grid.Positions().end());
    // Repeated, so that a bad value stored by one step has the chance to spread in the next.
    for (int i = 0; i < 3; ++i) step(grid, c.bad);
    ASSERT_TRUE(AllFinite(grid));
    switch (c.expect) {
      case Expect::Unchanged:
        for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(grid.Positions()[i], before[i]) << i;
        break;
      case Expect::LikeReference: {
        ClothGrid reference = moving();
        for (int i = 0; i < 3; ++i) step(reference, c.reference);
        for (std::size_t i = 0; i < before.size(); ++i) {
          EXPECT_EQ(grid.Positions()[i], reference.Positions()[i]) << i;
        }
        break;
      }
      case Expect::Finite:
        // Covers the top row, the only one pinned. The overflowing push passes any check on its
        // inputs alone: 1e30 times the square of 1e10 is 1e50, beyond a float.
        for (int i = 0; i < shape.columns; ++i) {
          EXPECT_EQ(grid.Positions()[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)])
              << "pinned particle " << i;
        }
        break;
    }
    // Good input afterwards still moves the grid.
    step(grid, {});
    EXPECT_TRUE(AllFinite(grid));
  }

  ClothGrid grid = moving();
  // Damping is a field of the grid and not an argument of Step, so it is spoiled apart from the
  // table.
  grid.damping = kNaN;
  for (int i = 0; i < 30; ++i) grid.Step(kDt, kGravity, Matrix4x4::Identity(), {});
  EXPECT_TRUE(AllFinite(grid));
}

TEST(ClothGrid, IterationsAreClampedToOneThroughSixteen) {
  // Laid flat, the sheet swings and its links have to be corrected, so the number of iterations
  // makes a difference.
  const Matrix4x4 flat =
      Matrix4x4::TRS(Vector3::Zero(), Quaternion::Euler(90.0f, 0.0f, 0.0f), Vector3::One());
  const auto run = [&flat](int iterations) {
    ClothGrid grid;
    grid.Reset({.columns = 8, .rows = 8}, flat);
    grid.iterations = iterations;
    for (int i = 0; i < 30; ++i) grid.Step(kDt, kGravity, flat, {});
    return std::vector<Vector3>(grid.Positions().begin(), grid.Positions().end());
  };
  EXPECT_EQ(run(-3), run(1));
  EXPECT_EQ(run(0), run(1));
  EXPECT_EQ(run(1000), run(16));
  // Without this the equalities above would also hold for a grid that ignored its iterations.
  EXPECT_NE(run(16), run(1));
}

}  // namespace
}  // namespace platform
