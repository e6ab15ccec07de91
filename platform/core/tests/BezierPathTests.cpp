/*
 * Checks a Bezier path's arc-length, nearest-point and node-editing behaviour against hand-worked
 * values and an independent numeric model. Reference samples the curve in double precision from
 * the node data, and ExpectMatchesReference compares the path's answers with it at several
 * distances, both on the curve and beside it. The remaining tests cover clamped and refused input,
 * appending, closing the path, and curves with little or no length. Many rely on the default path,
 * a straight line of length 10 along z.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/BezierPath.h"

namespace platform {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Point {
  double x, y, z;
};

// The float coordinates are promoted to double before the subtraction, so the measurement adds no
// float rounding of its own.
double Distance(const Point& a, const Vector3& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

double Distance(const Point& a, const Point& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The path as a dense polyline in double precision, built from the node data alone.
class Reference {
 public:
  // The constructor reads only nodes and the loop flag, never the path's own curve or length
  // functions, so a mistake in those cannot cancel out. It needs at least one node, because node 0
  // is read unconditionally.
  explicit Reference(const BezierPath& path) {
    const int nodes = path.NodeCount();
    // A closed path has as many segments as nodes; an open one has one fewer.
    const int segments = path.Loop() ? nodes : nodes - 1;
    points_.push_back(ToPoint(path.Node(0)->position));
    lengths_.push_back(0.0);
    for (int i = 0; i < segments; ++i) {
      const BezierNode& from = *path.Node(i);
      // The modulo matters only for the closing segment: with three nodes, i = 2 joins node 2 to
      // node 0.
      const BezierNode& to = *path.Node((i + 1) % nodes);
      // Handles lie on a node's local z axis: the forward one at +z, the back one at -z, hence the
      // minus sign. A segment uses the forward handle of its start and the back handle of its end.
      const std::array<Point, 4> c = {
          ToPoint(from.position), ToPoint(from.position + from.rotation * Vector3(0, 0, from.forwardLength)),
          ToPoint(to.position + to.rotation * Vector3(0, 0, -to.backLength)), ToPoint(to.position)};
      // Sampling starts at k = 1 because t = 0 is already stored, either as the very first point
      // or as the end of the previous segment. Each pass pushes to both vectors, so index i means
      // the same sample in each.
      for (int k = 1; k <= kSamples; ++k) {
        const double t = static_cast<double>(k) / kSamples;
        const double u = 1.0 - t;
        // Cubic Bernstein weights, which add up to 1. At t = 0.5 they are 0.125, 0.375, 0.375 and
        // 0.125.
        const double b[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
        const Point p = {b[0] * c[0].x + b[1] * c[1].x + b[2] * c[2].x + b[3] * c[3].x,
                         b[0] * c[0].y + b[1] * c[1].y + b[2] * c[2].y + b[3] * c[3].y,
                         b[0] * c[0].z + b[1] * c[1].z + b[2] * c[2].z + b[3] * c[3].z};
        lengths_.push_back(lengths_.back() + Distance(points_.back(), p));
        points_.push_back(p);
      }
    }
  }

  double Length() const { return lengths_.back(); }

  // Finds the two samples around s by binary search, which works because the running lengths never
  // decrease, and interpolates between them. With lengths 0, 1, 3 and s = 2 the search stops at
  // index 2, the span is 2 and f is 0.5, so the answer is halfway between samples 1 and 2.
  // Distances outside the curve give its first or last point.
  Point AtLength(double s) const {
    const auto at = std::lower_bound(lengths_.begin(), lengths_.end(), s);
    if (at == lengths_.begin()) return points_.front();
    if (at == lengths_.end()) return points_.back();
    const auto i = static_cast<std::size_t>(at - lengths_.begin());
    const double span = lengths_[i] - lengths_[i - 1];
    const double f = span > 0 ? (s - lengths_[i - 1]) / span : 0.0;
    const Point& a = points_[i - 1];
    const Point& b = points_[i];
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f};
  }

  // Index of the nearest sample.
  std::size_t Nearest(const Vector3& query) const {
    // A full scan cannot settle in a local minimum the way a stepwise search could. The strict
    // comparison keeps the earliest sample on a tie.
    std::size_t best = 0;
    for (std::size_t i = 1; i < points_.size(); ++i) {
      if (Distance(points_[i], query) < Distance(points_[best], query)) best = i;
    }
    return best;
  }
  const Point& PointAt(std::size_t i) const { return points_[i]; }
  double LengthAt(std::size_t i) const { return lengths_[i]; }

 private:
  // Taken per segment. On a segment 10 long, samples are about 0.0005 apart, well inside the 2e-3
  // tolerances used for nearest points.
  static constexpr int kSamples = 20000;
  static Point ToPoint(const Vector3& v) { return {v.x, v.y, v.z}; }

  std::vector<Point> points_;
  std::vector<double> lengths_;
};

// Three nodes turning in all three axes, with unequal tangent lengths so a swapped forward and
// back length shows.
BezierPath CurvedPath() {
  // A new path already has two nodes, so only the third has to be appended. Node 0 stays at the
  // origin, which the closed-path test depends on.
  BezierPath path;
  path.SetNodeRotation(0, Quaternion::Euler(0, 45, 0));
  path.SetNodeForwardLength(0, 4);
  path.SetNodePosition(1, {10, 2, 10});
  path.SetNodeRotation(1, Quaternion::Euler(-20, 90, 0));
  path.SetNodeBackLength(1, 2);
  path.SetNodeForwardLength(1, 6);
  const int last = path.AppendNode();
  path.SetNodePosition(last, {18, 0, 2});
  path.SetNodeRotation(last, Quaternion::Euler(0, 180, 0));
  path.SetNodeBackLength(last, 5);
  return path;
}

// Compares total length, point at length, length at point and closest point with the reference.
// Callers should pass paths whose parts stay well apart, since a query equally near two stretches
// has no single right answer.
void ExpectMatchesReference(const BezierPath& path) {
  const Reference reference(path);
  const double total = reference.Length();
  // The tolerance is relative: a path 40 long may differ by 0.004.
  EXPECT_NEAR(path.TotalLength(), total, total * 1e-4);

  // On a closed path both ends are the same point, so how far along it lies has two answers.
  std::vector<double> fractions = {0.03, 0.2, 0.37, 0.5, 0.64, 0.81, 0.97};
  if (!path.Loop()) fractions.insert(fractions.end(), {0.0, 1.0});
  for (double fraction : fractions) {
    const float s = static_cast<float>(total * fraction);
    SCOPED_TRACE("s = " + std::to_string(s));
    const Vector3 point = path.PointAtLength(s);
    EXPECT_LT(Distance(reference.AtLength(s), point), 1e-4);
    // Back along the curve from the point it gave.
    EXPECT_NEAR(path.LengthToPoint(point), s, 2e-3);
    EXPECT_LT(Distance(reference.AtLength(s), path.ClosestPoint(point)), 2e-3);

    // Off the curve: the nearest point and how far along it lies.
    const Vector3 query = point + Vector3(0.4f, 0.5f, -0.3f);
    const std::size_t nearest = reference.Nearest(query);
    const Vector3 closest = path.ClosestPoint(query);
    EXPECT_LT(Distance(reference.PointAt(nearest), closest), 2e-3);
    // The true nearest point may lie between two samples and so be closer than the best sample.
    // The bound is therefore one-sided, with 1e-4 left for rounding.
    EXPECT_LE(Vector3::Distance(query, closest), Distance(reference.PointAt(nearest), query) + 1e-4);
    EXPECT_NEAR(path.LengthToPoint(query), reference.LengthAt(nearest), 2e-3);
  }
}

TEST(BezierPathTest, TheDefaultPathIsAStraightLineMeasuredByArcLength) {
  const BezierPath path;
  ASSERT_EQ(path.NodeCount(), 2);
  EXPECT_FLOAT_EQ(path.TotalLength(), 10.0f);

  // Distances outside 0 to 10 are clamped: -4 gives the start and 15 the end. The infinities
  // behave the same way, and NaN gives the start.
  struct Case {
    float s;
    Vector3 expected;
  };
  // The Bezier parameter would put 2.5 near z = 2.41: the tangents bunch it at the ends.
  const Case points[] = {{2.5f, {0, 0, 2.5f}}, {0, {0, 0, 0}},     {7.25f, {0, 0, 7.25f}},
                         {10, {0, 0, 10}},     {-4, {0, 0, 0}},    {15, {0, 0, 10}},
                         {kNaN, {0, 0, 0}},    {kInf, {0, 0, 10}}, {-kInf, {0, 0, 0}}};
  for (const Case& c : points) {
    SCOPED_TRACE("s = " + std::to_string(c.s));
    EXPECT_TRUE(math::Approximately(path.PointAtLength(c.s), c.expected, 1e-3f));
  }

  // Sideways offsets must not change the length, so {3, 0, 5} still answers 5. Points beyond the
  // ends answer the end itself: z = -4 gives 0 and z = 20 gives 10.
  struct Query {
    Vector3 point;
    Vector3 closest;
    float length;
  };
  const Query queries[] = {{{3, 0, 5}, {0, 0, 5}, 5},
                           {{-1, 2, 8.5f}, {0, 0, 8.5f}, 8.5f},
                           {{0, 0, -4}, {0, 0, 0}, 0},
                           {{1, 1, 20}, {0, 0, 10}, 10},
                           {{0, 0, 0.2f}, {0, 0, 0.2f}, 0.2f}};
  for (const Query& q : queries) {
    SCOPED_TRACE("query z = " + std::to_string(q.point.z));
    EXPECT_TRUE(math::Approximately(path.ClosestPoint(q.point), q.closest, 1e-3f));
    EXPECT_NEAR(path.LengthToPoint(q.point), q.length, 1e-3f);
  }
}

TEST(BezierPathTest, ControlPointsFollowEachNodesRotationAndLengths) {
  BezierPath path;
  path.SetNodePosition(1, {1, 2, 3});
  path.SetNodeRotation(1, Quaternion::Euler(0, 90, 0));  // facing +x
  path.SetNodeForwardLength(1, 2);
  path.SetNodeBackLength(1, 5);
  // Node 1 sits at x = 1 facing +x, so a forward length of 2 puts its handle at 1 + 2 = 3 and a
  // back length of 5 puts the other at 1 - 5 = -4. Node 0 keeps its lengths of 3, and its back
  // handle can be asked for although an open path does not use it.
  EXPECT_TRUE(math::Approximately(path.ForwardControlPoint(1), {3, 2, 3}));
  EXPECT_TRUE(math::Approximately(path.BackControlPoint(1), {-4, 2, 3}));
  EXPECT_TRUE(math::Approximately(path.ForwardControlPoint(0), {0, 0, 3}));
  EXPECT_TRUE(math::Approximately(path.BackControlPoint(0), {0, 0, -3}));
}

TEST(BezierPathTest, ACurvedPathMatchesAFineNumericReference) { ExpectMatchesReference(CurvedPath()); }

TEST(BezierPathTest, AClosedPathAddsTheSegmentBackToTheFirstNode) {
  BezierPath path = CurvedPath();
  const float open = path.TotalLength();
  path.SetLoop(true);
  EXPECT_EQ(path.SegmentCount(), 3);
  // The last node at (18, 0, 2) is about 18.1 from the first at the origin, and a curve is no
  // shorter than its chord, so closing must add well over 10.
  EXPECT_GT(path.TotalLength(), open + 10.0f);
  EXPECT_TRUE(math::Approximately(path.PointAtLength(path.TotalLength()), path.Node(0)->position, 1e-3f));
  ExpectMatchesReference(path);

  // Beside the closing segment only: an open path would answer one of its ends.
  const Vector3 middle = path.SegmentPoint(2, 0.5f);
  // The closing segment lies entirely in the plane y = 0, so lifting the query by 0.3 leaves the
  // nearest point where it was.
  EXPECT_TRUE(math::Approximately(path.ClosestPoint(middle + Vector3(0, 0.3f, 0)), middle, 0.01f));
  // Parameter 0.5 is not exactly half the arc length, so the answer may miss the midpoint by a
  // fifth of the closing segment.
  EXPECT_NEAR(path.LengthToPoint(middle), open + (path.TotalLength() - open) * 0.5f,
              (path.TotalLength() - open) * 0.2f);
}

TEST(BezierPathTest, TangentLengthsAreClampedAndNaNIsRefused) {
  struct Case {
    float input;
    float stored;
  };
  // Stored lengths stay within 0.001 to 1000. Values outside are pulled to the nearer limit and
  // still count as success, infinities included: 0.0005 becomes 0.001 and 5000 becomes 1000.
  const Case cases[] = {{2.5f, 2.5f}, {0, 0.001f},  {-5, 0.001f},    {0.0005f, 0.001f},
                        {5000, 1000}, {kInf, 1000}, {-kInf, 0.001f}, {1000, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE("input " + std::to_string(c.input));
    BezierPath path;
    EXPECT_TRUE(path.SetNodeForwardLength(0, c.input));
    EXPECT_TRUE(path.SetNodeBackLength(1, c.input));
    EXPECT_FLOAT_EQ(path.Node(0)->forwardLength, c.stored);
    EXPECT_FLOAT_EQ(path.Node(1)->backLength, c.stored);
    EXPECT_TRUE(std::isfinite(path.TotalLength()));
  }
  BezierPath path;
  // NaN has no nearer limit, so the setter returns false. Indices 2 and -1 fail as well, being
  // outside a two-node path, and the stored 3 survives every refusal.
  EXPECT_FALSE(path.SetNodeForwardLength(0, kNaN));
  EXPECT_FALSE(path.SetNodeBackLength(1, kNaN));
  EXPECT_FALSE(path.SetNodeForwardLength(2, 1.0f));
  EXPECT_FALSE(path.SetNodeBackLength(-1, 1.0f));
  EXPECT_EQ(path.Node(0)->forwardLength, 3.0f);
  EXPECT_EQ(path.Node(1)->backLength, 3.0f);
}

TEST(BezierPathTest, AppendingCopiesTheLastForwardLengthIntoBothTangents) {
  BezierPath path;
  path.SetNodeForwardLength(1, 7);
  path.SetNodeBackLength(1, 2);
  // Node 1's forward handle is unused while it ends an open path, and a back length of 2 keeps the
  // handles in order along the line (0, 3, 8, 10), so the length is still 10.
  EXPECT_FLOAT_EQ(path.TotalLength(), 10.0f);

  EXPECT_EQ(path.AppendNode(), 2);
  ASSERT_EQ(path.NodeCount(), 3);
  EXPECT_EQ(path.SegmentCount(), 2);
  // Both tangents come from the forward length 7, not from the back length 2, which node 1 itself
  // keeps.
  EXPECT_EQ(path.Node(2)->forwardLength, 7.0f);
  EXPECT_EQ(path.Node(2)->backLength, 7.0f);
  EXPECT_EQ(path.Node(1)->backLength, 2.0f);

  path.SetNodePosition(2, {0, 0, 20});
  // The handles at z = 17 and z = 13 cross, yet the curve never turns back: its slowest point,
  // halfway, still moves forward. The second segment therefore adds exactly its chord of 10.
  EXPECT_NEAR(path.TotalLength(), 20.0f, 1e-3f);
  EXPECT_TRUE(math::Approximately(path.PointAtLength(15), {0, 0, 15}, 1e-3f));
  EXPECT_NEAR(path.LengthToPoint({2, 0, 17}), 17.0f, 1e-3f);
}

TEST(BezierPathTest, EveryChangeRebuildsTheLengths) {
  struct Case {
    const char* name;
    void (*change)(BezierPath&);
  };
  const Case cases[] = {
      {"position",
       [](BezierPath& p) {
         p.SetNodePosition(1, {0, 0, 12});
       }},
      {"rotation", [](BezierPath& p) { p.SetNodeRotation(0, Quaternion::Euler(0, 90, 0)); }},
      {"forward", [](BezierPath& p) { p.SetNodeForwardLength(0, 30); }},
      {"back", [](BezierPath& p) { p.SetNodeBackLength(1, 30); }},
      {"append",
       [](BezierPath& p) {
         // The new node lands on node 1, but its nonzero tangents send the curve out and back, so
         // the segment still adds length.
         p.SetNodePosition(p.AppendNode(), {0, 0, 10});
       }},
      {"loop", [](BezierPath& p) { p.SetLoop(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BezierPath path;
    // The length is read before the change on purpose, so a value kept from this call would show
    // up as stale afterwards.
    ASSERT_FLOAT_EQ(path.TotalLength(), 10.0f);
    c.change(path);
    EXPECT_NEAR(path.TotalLength(), Reference(path).Length(), 1e-3);
    // Proves that the change really moves the length; otherwise a path that ignored it could pass
    // the row.
    EXPECT_GT(std::fabs(path.TotalLength() - 10.0f), 0.01f);
  }
}

TEST(BezierPathTest, DegeneratePathsNeverAnswerNaN) {
  const auto expectFinite = [](const BezierPath& path) {
    EXPECT_TRUE(std::isfinite(path.TotalLength()));
    for (float s : {-1.0f, 0.0f, 0.3f, 5.0f, 11.0f, kNaN, kInf}) {
      EXPECT_TRUE(path.PointAtLength(s).IsFinite()) << s;
    }
    // The last query is finite, but the square of 3e38 is beyond the float range, so squared
    // distances overflow.
    const Vector3 queries[] = {{0, 0, 0}, {3, -2, 7}, {kNaN, 0, 0}, {kInf, 0, 0}, {3e38f, -3e38f, 3e38f}};
    for (const Vector3& q : queries) {
      EXPECT_TRUE(path.ClosestPoint(q).IsFinite());
      EXPECT_TRUE(std::isfinite(path.LengthToPoint(q)));
    }
  };

  {
    SCOPED_TRACE("coincident nodes");
    BezierPath coincident;
    coincident.SetNodePosition(1, Vector3::Zero());
    // Zero is stored as 0.001, which leaves a tiny curve rather than none. The checks below are
    // therefore upper bounds, not equalities.
    coincident.SetNodeForwardLength(0, 0);
    coincident.SetNodeBackLength(1, 0);
    coincident.SetNodeForwardLength(1, 0);
    coincident.AppendNode();
    expectFinite(coincident);
    EXPECT_LT(coincident.TotalLength(), 0.01f);
    EXPECT_LT(coincident.PointAtLength(1).Magnitude(), 0.01f);
    EXPECT_LT(coincident.ClosestPoint({4, 4, 4}).Magnitude(), 0.01f);
  }

  // Far out, a tangent of 0.001 is lost to rounding, so a curve can have no length at all.
  const Vector3 far(0, 0, 1.0e6f);
  {
    SCOPED_TRACE("zero length");
    BezierPath zero;
    zero.SetNodePosition(0, far);
    zero.SetNodePosition(1, far);
    // All four tangents are shortened because the loop also uses node 0's back handle and node 1's
    // forward handle.
    zero.SetNodeForwardLength(0, 0);
    zero.SetNodeBackLength(1, 0);
    zero.SetNodeForwardLength(1, 0);
    zero.SetNodeBackLength(0, 0);
    zero.SetLoop(true);
    expectFinite(zero);
    EXPECT_EQ(zero.TotalLength(), 0.0f);
    // Exact equality holds because every handle rounds to the node position itself.
    EXPECT_EQ(zero.PointAtLength(0.5f), far);
    EXPECT_EQ(zero.ClosestPoint({1, 2, 3}), far);
    EXPECT_EQ(zero.LengthToPoint({1, 2, 3}), 0.0f);
  }
  {
    SCOPED_TRACE("zero-length middle segment");
    BezierPath middle;
    middle.SetNodePosition(0, far);
    middle.SetNodePosition(1, far + Vector3(0, 0, 10));
    // This must come before the append, which copies the length into both tangents of the new
    // node. Together they make the segment between nodes 1 and 2 vanish.
    middle.SetNodeForwardLength(1, 0);
    middle.SetNodePosition(middle.AppendNode(), far + Vector3(0, 0, 10));
    // Restores a normal tangent before the last append, so the final segment has real length
    // again.
    middle.SetNodeForwardLength(2, 3);
    middle.SetNodePosition(middle.AppendNode(), far + Vector3(0, 0, 20));
    expectFinite(middle);
    EXPECT_NEAR(middle.TotalLength(), 20.0f, 1e-3f);
    for (float s : {5.0f, 10.0f, 15.0f}) {
      // Floats near one million are 0.0625 apart, so 0.07 allows one step. The distance 10 falls
      // right on the vanished segment.
      EXPECT_NEAR(middle.PointAtLength(s).z - far.z, s, 0.07f) << s;  // float spacing out here
    }
    EXPECT_NEAR(middle.LengthToPoint(far + Vector3(1, 0, 15)), 15.0f, 0.07f);
  }
  {
    SCOPED_TRACE("refused input");
    BezierPath path;
    EXPECT_FALSE(path.SetNodePosition(0, {kNaN, 0, 0}));
    EXPECT_FALSE(path.SetNodePosition(1, {0, kInf, 0}));
    // Finite but too far out: positions have a size limit as well as a finiteness check.
    EXPECT_FALSE(path.SetNodePosition(1, {0, 0, 2e9f}));
    EXPECT_FALSE(path.SetNodePosition(2, {0, 0, 1}));
    EXPECT_FALSE(path.SetNodeRotation(0, {kNaN, 0, 0, 1}));
    EXPECT_EQ(path.Node(2), nullptr);
    EXPECT_FLOAT_EQ(path.TotalLength(), 10.0f);
    // Zero and oversized rotations still come out as rotations.
    EXPECT_TRUE(path.SetNodeRotation(0, {0, 0, 0, 0}));
    EXPECT_TRUE(math::Approximately(path.Node(0)->rotation, Quaternion::Identity()));
    // Squaring 1e30 overflows a float, so a plain normalisation would fail. Equal y and w parts
    // mean 90 degrees about y.
    EXPECT_TRUE(path.SetNodeRotation(1, {0, 1e30f, 0, 1e30f}));
    EXPECT_TRUE(math::Approximately(path.Node(1)->rotation, Quaternion::Euler(0, 90, 0)));
    expectFinite(path);
  }
}

}  // namespace
}  // namespace platform
