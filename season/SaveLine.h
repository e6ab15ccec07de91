#pragma once
// Helpers shared by the season's save files and their lines (fixtures, standings rows).

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/storage/DataFolder.h"

namespace save_line {

// Values come from files and setters: sums and differences must not overflow.
inline int Saturate(long long value) {
  return static_cast<int>(
      std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A count of matches, goals or penalties: a whole number of 0 or more.
inline std::optional<int> ParseCount(std::string_view cell) {
  const auto value = platform::text::ParseInt(cell);
  if (!value || *value < 0) return std::nullopt;
  return value;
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
