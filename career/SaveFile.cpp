/*
 * Wraps the current data folder for the career managers' save files and turns a failed create,
 * read or write into a log line under the caller's tag, so a manager needs no error handling of
 * its own beyond an empty result from Open.
 */
#include "career/SaveFile.h"

#include "foundation/Debugger.h"
#include "platform/core/Text.h"
#include "platform/storage/DataFolder.h"

using Quarnel::Debugging::Debugger;

namespace career_save {

std::optional<std::string> Open(std::string_view file, std::string_view tag) {
  auto& folder = platform::DataFolder::Current();
  // nullopt comes back whether or not the create works, so a caller treats a first run and an
  // unreadable file alike.
  if (!folder.Exists(file)) {
    if (!folder.CreateEmpty(file)) Debugger::LogError(tag, std::string(file) + " could not be created");
    return std::nullopt;
  }
  std::optional<std::string> content = folder.Read(file);
  if (!content) Debugger::LogWarning(tag, std::string(file) + " could not be read");
  return content;
}

void Damaged(std::string_view file, std::string_view content, std::string_view tag) {
  Debugger::LogWarning(tag, std::string(file) + " is damaged, a new career's values stay: " +
                                platform::text::Printable(content));
}

void Save(std::string_view file, std::string_view content, std::string_view tag) {
  if (!platform::DataFolder::Current().Write(file, content))
    Debugger::LogError(tag, std::string(file) + " could not be written");
}

void Delete(std::string_view file) {
  auto& folder = platform::DataFolder::Current();
  if (folder.Exists(file)) folder.Delete(file);
}

}  // namespace career_save
