#pragma once
// Replaces whole files in one folder atomically and durably: the new content goes into a temporary
// file, is flushed to storage, and takes the file's place, and the folder is flushed after it. A
// crash leaves the old or the new file, never a torn one.
//
// Cheaper than it sounds: the file that is replaced is not freed but swapped with the temporary
// (where the file system can), and its inode becomes the spare that the file's next content is
// written into. Making and freeing a file per write was most of the cost besides the flushes. The
// spares are temporary files; nothing but this replacer touches them.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct ReplaceFailure {
  std::string file;
  const char* what = "";
  int error = 0;
};

class FileReplacer {
 public:
  using Placed = std::function<void(const std::string& name)>;

  // The folder stays open while the replacer lives.
  explicit FileReplacer(int folderFd) : folderFd_(folderFd) {}
  ~FileReplacer() { RemoveSpares(); }
  FileReplacer(const FileReplacer&) = delete;
  FileReplacer& operator=(const FileReplacer&) = delete;

  // The names of the temporary files, which the folder's clean-up takes for interrupted writes.
  static bool IsTemporaryName(std::string_view name);

  // `placed` hears of the file once its new content is in place.
  std::optional<ReplaceFailure> Replace(const std::string& file, std::string_view content,
                                        const Placed& placed = {});
  void RemoveSpares();
  // For a forked child, whose parent still owns the spares.
  void ForgetSpares() { spares_.clear(); }

 private:
  enum class Placement { Swapped, Renamed, Failed };

  int OpenTemporary(const std::string& file, std::string& temporary);
  Placement Place(const std::string& temporary, const std::string& file) const;

  const int folderFd_;
  // Per file, the temporary that holds its previous content.
  std::map<std::string, std::string, std::less<>> spares_;
};

}  // namespace platform
