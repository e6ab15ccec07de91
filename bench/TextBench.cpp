// Loading the largest text asset: a 5,000-row team table split into cells, with the numbers and the
// flag each row carries parsed. Budget: under 2 ms in a release build.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Text.h"

namespace {

using namespace platform;

constexpr int kRows = 5000;

std::string TeamTable() {
  const char* const continents[] = {"Europe", "South America", "Africa", "Asia", "North America"};
  std::string table;
  table.reserve(kRows * 80);
  const std::string header = "id,name,continent,strength,kit,licensed,stadium,capacity,founded,colour\r\n";
  table += header;
  for (int i = 0; i < kRows; ++i) {
    if (i == kRows / 2) table += header;
    table += std::to_string(i) + ",Team " + std::to_string(i) + "," + continents[i % 5] + "," +
             std::to_string(40 + i % 60) + ",kit_" + std::to_string(i % 37) + "," +
             (i % 3 ? "TRUE" : "FALSE") + ",Stadium " + std::to_string(i) + "," +
             std::to_string(5000 + (i * 7919) % 90000) + "," + std::to_string(1850 + i % 170) + ",1A2B3C\r\n";
  }
  return table;
}

void BM_TextLoadTeamTable(benchmark::State& state) {
  const std::string asset = TeamTable();
  for (auto _ : state) {
    const auto rows = text::SplitTable(asset, "id");
    long long total = 0;
    for (const auto& cells : rows) {
      if (cells.size() < 10) continue;
      total += text::ParseInt(cells[3]).value_or(0) + text::ParseInt(cells[7]).value_or(0);
      total += text::ParseBool(cells[5]).value_or(false) ? 1 : 0;
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(asset.size()));
  state.counters["rows"] = kRows;
}
BENCHMARK(BM_TextLoadTeamTable)->Unit(benchmark::kMicrosecond);

// The splitting alone, to see what the parsing adds.
void BM_TextSplitTeamTable(benchmark::State& state) {
  const std::string asset = TeamTable();
  for (auto _ : state) benchmark::DoNotOptimize(text::SplitTable(asset, "id"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(asset.size()));
}
BENCHMARK(BM_TextSplitTeamTable)->Unit(benchmark::kMicrosecond);

}  // namespace
