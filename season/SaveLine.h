#pragma once
// Helpers shared by the season's save files and their lines (fixtures, standings rows): every
// number from outside gets a range where it is read.

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/storage/DataFolder.h"

namespace save_line {

// The most matchdays, goals, penalties or rounds a season's file may count: no career comes near
// it, and sums of a few such counts stay far from the int limit.
inline constexpr int kMaxCount = 1'000'000;

// A count of matches, goals, penalties or rounds of a season's line.
inline std::optional<int> ParseCount(std::string_view cell) {
  return platform::text::ParseIntInRange(cell, 0, kMaxCount);
}

// A save line's key (its first cell) and the rest after the comma.
struct Keyed {
  std::string_view key;
  std::string_view body;
};
inline Keyed SplitKey(std::string_view line) {
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return {line, {}};
  return {line.substr(0, comma), line.substr(comma + 1)};
}

inline std::string_view StripLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

// The start of a save file: its full path into `path`, and true when it is there to load; a missing
// file is created empty.
inline bool OpenSaveFile(std::string_view name, std::string& path) {
  if (!platform::DataFolder::IsInstalled()) return false;
  auto& folder = platform::DataFolder::Current();
  const std::string file(name.substr(name.starts_with('/') ? 1 : 0));
  path = (folder.Root() / file).string();
  if (folder.Exists(name)) return true;
  if (!folder.CreateEmpty(name)) platform::LogError(file + " could not be created");
  return false;
}

}  // namespace save_line
