// The ball's flight prediction asks a path for the point nearest the ball every frame. Here the
// path has three nodes and two long, bending segments, so each is cut into the most pieces the
// search uses; the queries are spread around and beside it so the search runs the whole
// length of both segments.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/BezierPath.h"

namespace {

using namespace platform;

BezierPath LongPath() {
  BezierPath path;
  path.SetNodeForwardLength(0, 30.0f);
  path.SetNodePosition(1, {40.0f, 12.0f, 60.0f});
  path.SetNodeRotation(1, Quaternion::Euler(-10.0f, 60.0f, 0.0f));
  path.SetNodeBackLength(1, 25.0f);
  path.SetNodeForwardLength(1, 25.0f);
  const int last = path.AppendNode();
  path.SetNodePosition(last, {110.0f, 0.0f, 90.0f});
  path.SetNodeRotation(last, Quaternion::Euler(0.0f, 120.0f, 0.0f));
  return path;
}

std::vector<Vector3> Queries(const BezierPath& path) {
  std::vector<Vector3> queries;
  const float total = path.TotalLength();
  for (int i = 0; i < 64; ++i) {
    const float along = total * static_cast<float>(i) / 63.0f;
    const float side = static_cast<float>(i % 7) - 3.0f;
    queries.push_back(path.PointAtLength(along) + Vector3(side, side * 0.5f, -side));
  }
  return queries;
}

void BM_PathClosestPoint(benchmark::State& state) {
  const BezierPath path = LongPath();
  const std::vector<Vector3> queries = Queries(path);
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(path.ClosestPoint(queries[next]));
    next = (next + 1) % queries.size();
  }
}
BENCHMARK(BM_PathClosestPoint)->Unit(benchmark::kMicrosecond);

void BM_PathLengthToPoint(benchmark::State& state) {
  const BezierPath path = LongPath();
  const std::vector<Vector3> queries = Queries(path);
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(path.LengthToPoint(queries[next]));
    next = (next + 1) % queries.size();
  }
}
BENCHMARK(BM_PathLengthToPoint)->Unit(benchmark::kMicrosecond);

void BM_PathPointAtLength(benchmark::State& state) {
  const BezierPath path = LongPath();
  const float total = path.TotalLength();
  float s = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(path.PointAtLength(s));
    s += 1.37f;
    if (s > total) s -= total;
  }
}
BENCHMARK(BM_PathPointAtLength)->Unit(benchmark::kMicrosecond);

// What a change to a node costs the next query: the tables are built again.
void BM_PathRebuild(benchmark::State& state) {
  BezierPath path = LongPath();
  float z = 90.0f;
  for (auto _ : state) {
    z = z > 95.0f ? 90.0f : z + 0.01f;
    path.SetNodePosition(2, {110.0f, 0.0f, z});
    benchmark::DoNotOptimize(path.TotalLength());
  }
}
BENCHMARK(BM_PathRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
