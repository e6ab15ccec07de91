// The main thread's cost of a menu frame while a network-time query is out (to a loopback server
// that never answers), against the same frame with no query: the query lives on its worker thread,
// so the two should read the same. The CPU column is the main thread's.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>

#include "app/GameScenes.h"
#include "foundation/InternetTimeMNG.h"
#include "online/BVValues.h"
#include "platform/services/tests/SntpResponder.h"
#include "platform/testing/TestWorld.h"

namespace {

using platform::testing::Answer;
using platform::testing::SntpResponder;
using platform::testing::TestWorld;

void MenuFrame(benchmark::State& state, bool queryOut) {
  std::optional<SntpResponder> silent;
  BVValues tunables;
  TestWorld world;
  brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components());
  world.LoadScene("Menu");
  auto* manager = world.Find<InternetTimeMNG>("/Managers");
  if (!manager) {
    state.SkipWithError("no network time manager on the menu");
    return;
  }
  if (queryOut) {
    silent.emplace(Answer::Silent);
    manager->ntpServer = silent->Server();
    manager->queryTimeout = std::chrono::hours{1};
  }
  // The loop looks at its server again within a second.
  world.RunFor(1.5);
  if (manager->QueryInFlight() != queryOut) {
    state.SkipWithError(queryOut ? "the query is not out" : "a query is out");
    return;
  }
  for (auto _ : state) world.Frame();
  if (manager->QueryInFlight() != queryOut) state.SkipWithError("the query ended during the run");
}

void BM_MenuFrameWithoutNetworkTimeQuery(benchmark::State& state) { MenuFrame(state, false); }
void BM_MenuFrameWithNetworkTimeQueryOut(benchmark::State& state) { MenuFrame(state, true); }
BENCHMARK(BM_MenuFrameWithoutNetworkTimeQuery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuFrameWithNetworkTimeQueryOut)->Unit(benchmark::kMicrosecond);

}  // namespace
