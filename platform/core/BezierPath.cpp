/*
 * Measures and searches a chain of cubic Bezier segments by arc length. Setters edit the nodes and
 * mark the cached data stale; the queries by parameter, length or position call Build first, which
 * turns the nodes into segments, a table of cumulative lengths and a list of sample points.
 * PointAtLength goes from a length to a curve parameter through the table, while Closest goes from
 * a position to a segment and parameter, which ClosestPoint turns into a point and LengthToPoint
 * into a length. Closest and LengthWithin read the cached data without building it, so their
 * callers must have run Build.
 */
#include "platform/core/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// Even steps of t per segment in the length table. Each step is integrated by Gauss-Legendre
// quadrature, so the table is exact to float precision for any curve without a cusp.
constexpr int kTableSteps = 64;
// 1/64 is a power of two, so k * kStep is exact in float and the last step ends at exactly 1.
constexpr float kStep = 1.0f / static_cast<float>(kTableSteps);

// The closest-point search cuts each segment into pieces about this long, within these bounds.
constexpr float kPieceLength = 1.0f;
// The lower bound keeps a short but sharply bent segment from being judged by one or two chords;
// the upper one caps the search cost, so the pieces of a very long segment grow instead.
constexpr int kMinPieces = 8;
constexpr int kMaxPieces = 64;
// A segment whose best piece is within this of the best piece overall is refined too, since the
// chords of its pieces may hide a curve point nearer than the winning chord.
constexpr double kRefineSlack = 0.25;
// Each golden-section step keeps about 0.618 of the bracket, so 20 steps shrink it to roughly
// 0.00007 of its width before Newton takes over.
constexpr int kGoldenSteps = 20;
constexpr int kNewtonSteps = 3;

// Sample positions on -1..1, paired by index with the weights below. The weights add up to 2, the
// width of that range, which is why LengthBetween scales its sum by half the interval.
constexpr double kGaussNodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                   0.9061798459386640};
constexpr double kGaussWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                     0.2369268850561891, 0.2369268850561891};

bool IsFinite(float value) { return std::isfinite(value); }

bool IsFinite(const Quaternion& q) {
  return IsFinite(q.x) && IsFinite(q.y) && IsFinite(q.z) && IsFinite(q.w);
}

// In double, so a quaternion with huge components does not overflow to a zero one.
Quaternion NormalizeRotation(const Quaternion& q) {
  const double x = q.x, y = q.y, z = q.z, w = q.w;
  const double length = std::sqrt(x * x + y * y + z * z + w * w);
  // A quaternion this short has no usable direction, and a zero one would divide to NaN.
  if (length < 1e-12) return Quaternion::Identity();
  return {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length),
          static_cast<float>(w / length)};
}

// An infinite or negative length ends up at a bound, but a NaN has no place in the range, so the
// setters refuse it before calling this. The lower bound is above zero because the derivative at a
// node is three times its tangent, and a zero tangent would stop the curve there.
float ClampTangent(float length) {
  return math::Clamp(length, BezierPath::kMinTangentLength, BezierPath::kMaxTangentLength);
}

// Holds a query point relative to a segment's start. Double keeps the low bits that a float
// subtraction would round away and leaves room to square very large distances.
struct Vec3d {
  double x, y, z;
};

Vec3d Relative(const Vector3& point, const Vector3& origin) {
  return {static_cast<double>(point.x) - origin.x, static_cast<double>(point.y) - origin.y,
          static_cast<double>(point.z) - origin.z};
}

double SqrDistance(const Vec3d& a, const Vector3& b) {
  const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// Squared distance from p to the chord a..b and where along it the nearest point lies.
double SqrDistanceToChord(const Vec3d& p, const Vector3& a, const Vector3& b, double& along) {
  const double ex = static_cast<double>(b.x) - a.x, ey = static_cast<double>(b.y) - a.y,
               ez = static_cast<double>(b.z) - a.z;
  const double px = p.x - a.x, py = p.y - a.y, pz = p.z - a.z;
  const double lengthSq = ex * ex + ey * ey + ez * ez;
  // Clamping keeps the nearest point on the chord itself, and a chord of no length is measured
  // from a. For a chord from 0 to 10 on z and p at (3, 0, 4), along is 0.4 and the result is 9.
  along = lengthSq > 0.0 ? std::clamp((px * ex + py * ey + pz * ez) / lengthSq, 0.0, 1.0) : 0.0;
  const double dx = px - ex * along, dy = py - ey * along, dz = pz - ez * along;
  return dx * dx + dy * dy + dz * dz;
}

}  // namespace

// Starts with two nodes, and since the class only ever appends, the code can take nodes_.front()
// and nodes_.back() without a check and count on at least one segment.
BezierPath::BezierPath() {
  nodes_.push_back({Vector3::Zero(), Quaternion::Identity(), 3.0f, 3.0f});
  nodes_.push_back({Vector3(0.0f, 0.0f, 10.0f), Quaternion::Identity(), 3.0f, 3.0f});
}

const BezierNode* BezierPath::Node(int index) const {
  if (index < 0 || index >= NodeCount()) return nullptr;
  return &nodes_[static_cast<std::size_t>(index)];
}

bool BezierPath::SetNodePosition(int index, const Vector3& position) {
  if (index < 0 || index >= NodeCount() || !position.IsFinite()) return false;
  if (std::fabs(position.x) > kMaxCoordinate || std::fabs(position.y) > kMaxCoordinate ||
      std::fabs(position.z) > kMaxCoordinate) {
    return false;
  }
  nodes_[static_cast<std::size_t>(index)].position = position;
  Invalidate();
  return true;
}

bool BezierPath::SetNodeRotation(int index, const Quaternion& rotation) {
  if (index < 0 || index >= NodeCount() || !IsFinite(rotation)) return false;
  nodes_[static_cast<std::size_t>(index)].rotation = NormalizeRotation(rotation);
  Invalidate();
  return true;
}

bool BezierPath::SetNodeForwardLength(int index, float length) {
  if (index < 0 || index >= NodeCount() || std::isnan(length)) return false;
  nodes_[static_cast<std::size_t>(index)].forwardLength = ClampTangent(length);
  Invalidate();
  return true;
}

bool BezierPath::SetNodeBackLength(int index, float length) {
  if (index < 0 || index >= NodeCount() || std::isnan(length)) return false;
  nodes_[static_cast<std::size_t>(index)].backLength = ClampTangent(length);
  Invalidate();
  return true;
}

Vector3 BezierPath::ForwardControlPoint(int index) const {
  const BezierNode* node = Node(index);
  if (node == nullptr) return Vector3::Zero();
  // The rotation was normalized when set, so turning the vector keeps its length and the control
  // point lies forwardLength away, up to rounding.
  return node->position + node->rotation * Vector3(0.0f, 0.0f, node->forwardLength);
}

Vector3 BezierPath::BackControlPoint(int index) const {
  const BezierNode* node = Node(index);
  if (node == nullptr) return Vector3::Zero();
  return node->position + node->rotation * Vector3(0.0f, 0.0f, -node->backLength);
}

int BezierPath::AppendNode() {
  // A copy rather than a reference, since push_back may move the nodes. Until the caller moves the
  // new node, the segment leading to it is a loop out and back, not an empty one: with a forward
  // length of 3 its control points lie 3 ahead of and 3 behind the shared position.
  BezierNode node = nodes_.back();
  node.backLength = node.forwardLength;
  nodes_.push_back(node);
  Invalidate();
  return NodeCount() - 1;
}

void BezierPath::SetLoop(bool loop) {
  // Leaving early when nothing changes spares the next query a full rebuild.
  if (loop_ == loop) return;
  loop_ = loop;
  Invalidate();
}

// Counted from nodes_ and not from segments_, so it is right even while the tables are stale;
// Build sizes them by it.
int BezierPath::SegmentCount() const { return loop_ ? NodeCount() : NodeCount() - 1; }

BezierPath::Segment BezierPath::MakeSegment(int segment) const {
  // The wrap matters only for a closed path, where the last segment returns to the start: with 3
  // nodes, segment 2 runs from node 2 to node 0.
  const int next = (segment + 1) % NodeCount();
  Segment s;
  s.p0 = nodes_[static_cast<std::size_t>(segment)].position;
  // The control point was already rounded at its absolute position. Near a coordinate of 1e9
  // adjacent floats are 64 apart, so a tangent of 3 along that axis comes back as 0 here.
  s.e1 = ForwardControlPoint(segment) - s.p0;
  s.e2 = BackControlPoint(next) - s.p0;
  s.e3 = nodes_[static_cast<std::size_t>(next)].position - s.p0;
  s.d0 = s.e1;
  s.d1 = s.e2 - s.e1;
  s.d2 = s.e3 - s.e2;
  return s;
}

// The Bernstein sum without its u^3 term, which would multiply p0 - p0. For the default path the z
// offsets are 3, 7 and 10, so t = 0.5 gives 1.125 + 2.625 + 1.25 = 5.
Vector3 BezierPath::Offset(const Segment& segment, float t) {
  const float u = 1.0f - t;
  return segment.e1 * (3.0f * u * u * t) + segment.e2 * (3.0f * u * t * t) + segment.e3 * (t * t * t);
}

// Three times the quadratic blend of the differences between neighbouring control points. On the
// default path these are 3, 4 and 3 on z, so the speed is 9 at the ends and 10.5 in the middle:
// equal steps of t are not equal distances.
Vector3 BezierPath::Derivative(const Segment& segment, float t) {
  const float u = 1.0f - t;
  return (segment.d0 * (u * u) + segment.d1 * (2.0f * u * t) + segment.d2 * (t * t)) * 3.0f;
}

Vector3 BezierPath::SecondDerivative(const Segment& segment, float t) {
  return ((segment.d1 - segment.d0) * (1.0f - t) + (segment.d2 - segment.d1) * t) * 6.0f;
}

float BezierPath::Speed(const Segment& segment, float t) { return Derivative(segment, t).Magnitude(); }

// Arc length is the integral of speed. The five samples are mapped from -1..1 onto t0..t1 through
// the middle and half width, and an interval of no width gives 0.
float BezierPath::LengthBetween(const Segment& segment, float t0, float t1) {
  const double half = 0.5 * (static_cast<double>(t1) - t0);
  const double middle = 0.5 * (static_cast<double>(t1) + t0);
  double sum = 0.0;
  for (int i = 0; i < 5; ++i) {
    sum += kGaussWeights[i] * Speed(segment, static_cast<float>(middle + half * kGaussNodes[i]));
  }
  return static_cast<float>(sum * half);
}

void BezierPath::Build() const {
  if (!dirty_) return;
  const int count = SegmentCount();
  segments_.resize(static_cast<std::size_t>(count));
  // Each segment owns kTableSteps + 1 = 65 consecutive entries, the first being 0, so segment 2
  // starts at entry 130. Old contents need no clearing, as the loop below writes every entry.
  cumulative_.resize(static_cast<std::size_t>(count) * (kTableSteps + 1));
  piecePoints_.clear();
  double total = 0.0;
  for (int i = 0; i < count; ++i) {
    Segment segment = MakeSegment(i);
    float* table = &cumulative_[static_cast<std::size_t>(i) * (kTableSteps + 1)];
    // Summed in double and stored as float, so the rounding of 64 small additions does not pile up
    // in the table.
    double running = 0.0;
    table[0] = 0.0f;
    for (int k = 0; k < kTableSteps; ++k) {
      const float t0 = static_cast<float>(k) * kStep;
      const float t1 = static_cast<float>(k + 1) * kStep;
      running += LengthBetween(segment, t0, t1);
      table[k + 1] = static_cast<float>(running);
    }
    // Taken from the table's last entry, so a length clamped to segment.length never falls past
    // the table.
    segment.length = table[kTableSteps];
    segment.startLength = static_cast<float>(total);
    total += segment.length;

    // A length of 20 gives 20 pieces, 3 gives 8 and 500 gives 64. The upper bound is tested in
    // float because a huge length would not fit the conversion to int.
    const float pieces = std::ceil(segment.length / kPieceLength);
    segment.pieceCount = pieces >= static_cast<float>(kMaxPieces)
                             ? kMaxPieces
                             : std::max(kMinPieces, static_cast<int>(pieces));
    segment.pieceOffset = static_cast<int>(piecePoints_.size());
    // One more point than pieces, as neighbouring pieces share an end. The points are even in t,
    // not in length, so Closest can turn a piece index straight into a range of t.
    for (int j = 0; j <= segment.pieceCount; ++j) {
      piecePoints_.push_back(Offset(segment, static_cast<float>(j) / static_cast<float>(segment.pieceCount)));
    }
    segments_[static_cast<std::size_t>(i)] = segment;
  }
  totalLength_ = static_cast<float>(total);
  // Cleared last, so if an allocation above throws, the next query builds again.
  dirty_ = false;
}

Vector3 BezierPath::SegmentPoint(int segment, float t) const {
  if (segment < 0 || segment >= SegmentCount()) return Vector3::Zero();
  Build();
  const float clamped = std::isnan(t) ? 0.0f : math::Clamp01(t);
  return Evaluate(segments_[static_cast<std::size_t>(segment)], clamped);
}

float BezierPath::TotalLength() const {
  Build();
  return totalLength_;
}

// Finds the table step holding t and integrates only the rest: t = 0.51 falls in step 32, so the
// stored length up to 0.5 is used and 0.5..0.51 is integrated. At t = 1 the index would be 64, one
// past the last step, hence the min.
float BezierPath::LengthWithin(int segment, float t) const {
  const Segment& s = segments_[static_cast<std::size_t>(segment)];
  const float* table = &cumulative_[static_cast<std::size_t>(segment) * (kTableSteps + 1)];
  const int k = std::min(static_cast<int>(t * static_cast<float>(kTableSteps)), kTableSteps - 1);
  const float length = table[k] + LengthBetween(s, static_cast<float>(k) * kStep, t);
  // Rounding in the partial integral must not push the result past the segment's own length.
  return std::min(length, s.length);
}

Vector3 BezierPath::PointAtLength(float s) const {
  Build();
  if (!(totalLength_ > 0.0f)) return nodes_.front().position;
  const float target = std::isnan(s) ? 0.0f : math::Clamp(s, 0.0f, totalLength_);

  // The last segment starting at or before the target; zero-length ones are passed over since
  // the next one starts at the same length.
  const auto after =
      std::upper_bound(segments_.begin(), segments_.end(), target,
                       [](float value, const Segment& seg) { return value < seg.startLength; });
  // For segments starting at 0, 10, 10 and 25 a target of 10 gives index 2, past the empty segment
  // 1. An empty segment at the very end can still be picked, which the length check below handles.
  const int index = std::max(0, static_cast<int>(after - segments_.begin()) - 1);
  const Segment& segment = segments_[static_cast<std::size_t>(index)];
  const float local = math::Clamp(target - segment.startLength, 0.0f, segment.length);
  if (!(segment.length > 0.0f)) return segment.p0;

  const float* table = &cumulative_[static_cast<std::size_t>(index) * (kTableSteps + 1)];
  const float* upper = std::upper_bound(table, table + kTableSteps + 1, local);
  // Entry k is the last one not above local. When local equals the full length, upper is the
  // table's end and k would be 64, so it is clamped to the last step.
  const int k = math::Clamp(static_cast<int>(upper - table) - 1, 0, kTableSteps - 1);
  const float span = table[k + 1] - table[k];
  const float fraction = span > 0.0f ? math::Clamp01((local - table[k]) / span) : 0.0f;
  const float lo = static_cast<float>(k) * kStep;
  const float hi = static_cast<float>(k + 1) * kStep;
  float t = lo + fraction * kStep;
  // The table is linear in t within a step while the curve's speed is not; Newton on the exact
  // length closes the gap.
  for (int i = 0; i < kNewtonSteps; ++i) {
    const float error = local - (table[k] + LengthBetween(segment, lo, t));
    const float speed = Speed(segment, t);
    // Speed is the rate of length per t and the divisor of the Newton step; where the curve all
    // but stops, the table's estimate is kept.
    if (!(speed > 1e-6f)) break;
    // The error is measured from the start of step k, so t must stay inside that step.
    t = math::Clamp(t + error / speed, lo, hi);
  }
  return Evaluate(segment, t);
}

// Works in two passes: the first finds the nearest chord over the whole path, the second refines
// the segments whose own nearest chord comes close to it. Needs Build to have run, because
// segments_ must match SegmentCount().
BezierPath::Location BezierPath::Closest(const Vector3& point) const {
  const int count = SegmentCount();

  double bestChord = std::numeric_limits<double>::infinity();
  for (int i = 0; i < count; ++i) {
    const Segment& segment = segments_[static_cast<std::size_t>(i)];
    const Vec3d p = Relative(point, segment.p0);
    const Vector3* points = &piecePoints_[static_cast<std::size_t>(segment.pieceOffset)];
    for (int j = 0; j < segment.pieceCount; ++j) {
      double along = 0.0;
      bestChord = std::min(bestChord, SqrDistanceToChord(p, points[j], points[j + 1], along));
    }
  }
  // The slack is added to the distance, not to its square. With the best chord 2 units away the
  // squared cutoff is 5.0625, so a segment 2.2 away is refined and one 2.3 away is skipped.
  const double cutoff = std::sqrt(bestChord) + kRefineSlack;
  const double cutoffSq = cutoff * cutoff;

  Location best;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (int i = 0; i < count; ++i) {
    const Segment& segment = segments_[static_cast<std::size_t>(i)];
    const Vec3d p = Relative(point, segment.p0);
    const Vector3* points = &piecePoints_[static_cast<std::size_t>(segment.pieceOffset)];
    int piece = -1;
    double pieceDistance = cutoffSq;
    for (int j = 0; j < segment.pieceCount; ++j) {
      double along = 0.0;
      const double distance = SqrDistanceToChord(p, points[j], points[j + 1], along);
      if (distance <= pieceDistance) {
        pieceDistance = distance;
        piece = j;
      }
    }
    if (piece < 0) continue;

    // Golden-section search over the winning piece and its neighbours, since the curve's nearest
    // point may sit just past either end of the chord.
    const double pieces = segment.pieceCount;
    // Piece 3 of 8 gives the bracket 0.25..0.625, one piece more on either side. At a segment's
    // ends it is cut to 0..1, and the neighbouring segment is searched on its own account.
    const double bracketLo = std::max(0.0, (piece - 1) / pieces);
    const double bracketHi = std::min(1.0, (piece + 2) / pieces);
    double lo = bracketLo;
    double hi = bracketHi;
    constexpr double kRatio = 0.6180339887498949;
    double a = hi - kRatio * (hi - lo);
    double b = lo + kRatio * (hi - lo);
    double fa = SqrDistance(p, Offset(segment, static_cast<float>(a)));
    double fb = SqrDistance(p, Offset(segment, static_cast<float>(b)));
    for (int step = 0; step < kGoldenSteps; ++step) {
      // The minimum lies on the side of the smaller value. The golden ratio makes the surviving
      // inner point fall where the other one is needed, so each step costs one new evaluation.
      if (fa < fb) {
        hi = b;
        b = a;
        fb = fa;
        a = hi - kRatio * (hi - lo);
        fa = SqrDistance(p, Offset(segment, static_cast<float>(a)));
      } else {
        lo = a;
        a = b;
        fa = fb;
        b = lo + kRatio * (hi - lo);
        fb = SqrDistance(p, Offset(segment, static_cast<float>(b)));
      }
    }
    // Near the minimum the distance is flat and float noise hides it; the slope of the distance
    // still crosses zero cleanly, so Newton on it finishes the job.
    double t = 0.5 * (lo + hi);
    for (int step = 0; step < kNewtonSteps; ++step) {
      const auto tf = static_cast<float>(t);
      const Vector3 offset = Offset(segment, tf);
      const Vec3d toCurve = {offset.x - p.x, offset.y - p.y, offset.z - p.z};
      const Vector3 first = Derivative(segment, tf);
      const Vector3 second = SecondDerivative(segment, tf);
      // Half the first derivative of the squared distance, with half the second one below; the
      // factors of 2 cancel in the quotient.
      const double slope = toCurve.x * first.x + toCurve.y * first.y + toCurve.z * first.z;
      const double curvature = static_cast<double>(Vector3::Dot(first, first)) + toCurve.x * second.x +
                               toCurve.y * second.y + toCurve.z * second.z;
      // Without positive curvature Newton would head for a maximum or divide by zero, so the
      // golden-section result stands.
      if (!(curvature > 0.0)) break;
      t = std::clamp(t - slope / curvature, bracketLo, bracketHi);
    }
    const double distance = SqrDistance(p, Offset(segment, static_cast<float>(t)));
    // Strictly less, so on a tie, such as at a node shared by two segments, the earlier segment
    // wins.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = {i, static_cast<float>(t)};
    }
  }
  return best;
}

Vector3 BezierPath::ClosestPoint(const Vector3& point) const {
  Build();
  if (!(totalLength_ > 0.0f) || !point.IsFinite()) return nodes_.front().position;
  const Location at = Closest(point);
  return Evaluate(segments_[static_cast<std::size_t>(at.segment)], at.t);
}

float BezierPath::LengthToPoint(const Vector3& point) const {
  Build();
  if (!(totalLength_ > 0.0f) || !point.IsFinite()) return 0.0f;
  const Location at = Closest(point);
  const Segment& segment = segments_[static_cast<std::size_t>(at.segment)];
  // startLength and the partial length are rounded separately, so their sum can slightly exceed
  // the total.
  return std::min(segment.startLength + LengthWithin(at.segment, at.t), totalLength_);
}

}  // namespace platform
