#pragma once
// The career managers' save files, one pattern for all of them. A missing file is created empty
// and the manager keeps a new career's values. A file that does not read back whole is damaged:
// the manager keeps a new career's values and says so in one log line, since half of a torn or
// shifted file would put values in the wrong places. A save writes the whole file atomically.

#include <optional>
#include <string>
#include <string_view>

namespace career_save {

// The content to load; nullopt when there is none (missing, created empty now, or unreadable).
std::optional<std::string> Open(std::string_view file, std::string_view tag);
// The one log line of a damaged file.
void Damaged(std::string_view file, std::string_view content, std::string_view tag);
void Save(std::string_view file, std::string_view content, std::string_view tag);
// Gone from disk, for a career reset.
void Delete(std::string_view file);

}  // namespace career_save
