#pragma once
// The folder where the game keeps its save files. Every name is a plain file name inside the
// folder; writes are atomic, so a crash or kill leaves either the old or the new content.
//
// One DataFolder per folder at a time: opening one removes the temporary files of writes that were
// interrupted, which would also catch the writes of another one still running.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Installed.h"

namespace platform {

class DataFolder : public Installed<DataFolder> {
 public:
  // Creates the folder (and its parents) when missing.
  explicit DataFolder(std::filesystem::path root);
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  DataFolder(DataFolder&& other) noexcept;
  DataFolder& operator=(DataFolder&& other) noexcept;

  const std::filesystem::path& Root() const { return root_; }
  // $XDG_DATA_HOME/brivantix, else $HOME/.local/share/brivantix, else ./brivantix-data.
  static std::filesystem::path DefaultRoot();

  // Names may start with one '/' (the game's convention), which is dropped. What is left must be a
  // plain file name; anything else is refused with a warning.
  bool Exists(std::string_view name) const;
  // True when the file exists afterwards; an existing file is left as it is.
  bool CreateEmpty(std::string_view name);
  // The whole file; nullopt when it is missing or cannot be read.
  std::optional<std::string> Read(std::string_view name) const;
  // Replaces the whole file atomically and durably. False when it failed, leaving the old file, or
  // (rarely) when the new file is in place but the folder could not be flushed to storage.
  bool Write(std::string_view name, std::string_view content);
  // True when the file is gone afterwards.
  bool Delete(std::string_view name);
  // Renames the file to a new name that no other file has ("name.damaged-20260105T120000Z") and
  // returns that name.
  std::optional<std::string> SetAside(std::string_view name);
  // Called with the file name after every write that put the new file in place. Crash tests use it
  // to stop the process between two writes.
  void AfterWrite(std::function<void(const std::string& name)> hook) { afterWrite_ = std::move(hook); }

 private:
  std::optional<std::string> CheckedName(std::string_view name, std::string_view action) const;
  void RemoveStaleTemporaries();
  bool SyncFolder(std::string_view action, const std::string& file) const;

  std::filesystem::path root_;
  int folderFd_ = -1;
  std::function<void(const std::string& name)> afterWrite_;
};

}  // namespace platform
