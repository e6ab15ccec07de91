#pragma once
// The cells of a save line as every save file reads them: each number from outside gets a range
// where it is read. The world's standings rows share them with the season's files.

#include <optional>
#include <string_view>

#include "platform/core/Text.h"

namespace save_line {

// The most matchdays, goals, penalties or rounds a season's file may count: no career comes near
// it, and sums of a few such counts stay far from the int limit.
inline constexpr int kMaxCount = 1'000'000;

// A count of matches, goals, penalties or rounds of a season's line.
inline std::optional<int> ParseCount(std::string_view cell) {
  return platform::text::ParseIntInRange(cell, 0, kMaxCount);
}

inline std::string_view StripLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

}  // namespace save_line
