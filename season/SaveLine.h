#pragma once
// Helpers shared by the season's save files and their lines (fixtures, standings rows).

#include <string>
#include <string_view>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/SaveCells.h"
#include "platform/core/Text.h"
#include "platform/storage/DataFolder.h"

namespace save_line {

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

// Each non-empty line of a save file, split at its key, to `read`, which says whether it took the
// line; a line it did not take is logged as skipped, naming `file`.
template <class Read>
void ForEachKeyedLine(std::string_view text, std::string_view file, Read read) {
  for (const std::string_view raw : platform::text::Split(text, '\n')) {
    const std::string_view line = StripLineEnd(raw);
    if (line.empty()) continue;
    const Keyed keyed = SplitKey(line);
    if (!read(keyed.key, keyed.body)) {
      Quarnel::Debugging::Debugger::LogWarning(
          Quarnel::Debugging::DebugTags::LOAD,
          std::string(file) + ": line skipped: " + platform::text::Printable(line));
    }
  }
}

// The start of a save file: its full path into `path`, and true when it is there to load; a missing
// file is created empty.
inline bool OpenSaveFile(std::string_view name, std::string& path) {
  auto& folder = platform::DataFolder::Current();
  const std::string file(name.substr(name.starts_with('/') ? 1 : 0));
  path = (folder.Root() / file).string();
  if (folder.Exists(name)) return true;
  if (!folder.CreateEmpty(name))
    Quarnel::Debugging::Debugger::LogError(Quarnel::Debugging::DebugTags::LOAD,
                                           file + " could not be created");
  return false;
}

}  // namespace save_line
