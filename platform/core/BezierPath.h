#pragma once
// A path of cubic Bezier segments through a list of nodes, the curve the ball's flight prediction
// follows. Each node carries a position, an orientation and two tangent lengths: its forward
// control point lies ahead of it along its own +z, its back control point behind it. A closed path
// joins the last node back to the first. Queries run by arc length rather than by the Bezier
// parameter, so equal steps of length are equal distances along the curve; the length tables they
// need are built on the first query after a change and reused, so queries do not allocate. Not
// safe to query from two threads at once, as a query may rebuild the tables.

#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct BezierNode {
  Vector3 position;
  Quaternion rotation;
  float forwardLength = 3.0f;
  float backLength = 3.0f;
};

class BezierPath {
 public:
  static constexpr float kMinTangentLength = 0.001f;
  static constexpr float kMaxTangentLength = 1000.0f;
  // Positions farther out than this on any axis are refused, so control points, lengths and
  // distances stay finite.
  static constexpr float kMaxCoordinate = 1.0e9f;

  // Two nodes, at the origin and 10 units ahead, facing +z, with tangent lengths of 3.
  BezierPath();

  int NodeCount() const { return static_cast<int>(nodes_.size()); }
  // Null for an index out of range; invalidated by AppendNode.
  const BezierNode* Node(int index) const;
  // Each is false, changing nothing, for an index out of range, a NaN, or a position or rotation
  // that is not finite (or a position beyond kMaxCoordinate). Rotations are normalized, a zero
  // one becoming the identity; tangent lengths, infinite ones too, are clamped to
  // kMinTangentLength..kMaxTangentLength.
  bool SetNodePosition(int index, const Vector3& position);
  bool SetNodeRotation(int index, const Quaternion& rotation);
  bool SetNodeForwardLength(int index, float length);
  bool SetNodeBackLength(int index, float length);
  // Zero for an index out of range.
  Vector3 ForwardControlPoint(int index) const;
  Vector3 BackControlPoint(int index) const;

  // A new last node on top of the old one, with its rotation and with both tangent lengths equal
  // to its forward length; the caller then moves it. Returns its index.
  int AppendNode();

  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  // Node count - 1 when open, node count when closed.
  int SegmentCount() const;

  // The point at Bezier parameter t (clamped to 0..1) of one segment; zero for a segment out of
  // range.
  Vector3 SegmentPoint(int segment, float t) const;

  // A path of no length (its nodes all in one place, far enough out that the tangents round
  // away) answers its first node for every point and 0 for every length.
  float TotalLength() const;
  // Arc length s clamped to 0..TotalLength(); a NaN length is the start.
  Vector3 PointAtLength(float s) const;
  // The point of the path nearest to point, accurate to well under a hundredth of a unit; the
  // start for a point that is not finite.
  Vector3 ClosestPoint(const Vector3& point) const;
  // Arc length from the start to ClosestPoint(point).
  float LengthToPoint(const Vector3& point) const;

 private:
  // One segment's start and its other control points relative to it, so that far from the origin
  // the curve is not rounded to the coarse float grid there; and where it sits in the tables.
  struct Segment {
    Vector3 p0;
    Vector3 e1, e2, e3;  // p1 - p0, p2 - p0, p3 - p0
    Vector3 d0, d1, d2;  // p1 - p0, p2 - p1, p3 - p2
    float startLength = 0.0f;
    float length = 0.0f;
    int pieceOffset = 0;  // first of pieceCount + 1 offsets from p0 in piecePoints_
    int pieceCount = 0;
  };
  struct Location {
    int segment = 0;
    float t = 0.0f;
  };

  void Invalidate() { dirty_ = true; }
  void Build() const;
  Segment MakeSegment(int segment) const;
  // The point at t less p0.
  static Vector3 Offset(const Segment& segment, float t);
  static Vector3 Evaluate(const Segment& segment, float t) { return segment.p0 + Offset(segment, t); }
  static Vector3 Derivative(const Segment& segment, float t);
  static Vector3 SecondDerivative(const Segment& segment, float t);
  static float Speed(const Segment& segment, float t);
  static float LengthBetween(const Segment& segment, float t0, float t1);
  // Arc length from the start of the segment to t, from the table.
  float LengthWithin(int segment, float t) const;
  Location Closest(const Vector3& point) const;

  std::vector<BezierNode> nodes_;
  bool loop_ = false;

  mutable bool dirty_ = true;
  mutable float totalLength_ = 0.0f;
  mutable std::vector<Segment> segments_;
  // (kTableSteps + 1) cumulative lengths per segment, at even steps of t.
  mutable std::vector<float> cumulative_;
  mutable std::vector<Vector3> piecePoints_;
};

}  // namespace platform
