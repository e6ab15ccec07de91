#include "platform/storage/FileReplacer.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform {

namespace {

constexpr std::string_view kTemporaryPrefix = ".brivantix-write-";
constexpr std::string_view kTemporarySuffix = ".tmp";

std::string TemporaryName() {
  static std::atomic<unsigned long long> serial{0};
  return std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" + std::to_string(serial++) +
         std::string(kTemporarySuffix);
}

// Names are unique to this process, so a clash means a stray file; the next serial moves past it.
int CreateTemporary(int folderFd, std::string& temporary) {
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temporary = TemporaryName();
    fd = ::openat(folderFd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  return fd;
}

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A spare that held longer content keeps its tail unless cut.
bool CutAfter(int fd, std::size_t size) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return false;
  return static_cast<std::size_t>(status.st_size) <= size || ::ftruncate(fd, static_cast<off_t>(size)) == 0;
}

// The data and the size of the file; its other metadata does not matter to a reader.
int SyncData(int fd) {
#if defined(__linux__)
  return ::fdatasync(fd);
#else
  return ::fsync(fd);
#endif
}

struct Fault {
  const char* what;
  int error;
};

std::optional<Fault> FillAndClose(int fd, std::string_view content) {
  std::optional<Fault> fault;
  if (!WriteAll(fd, content) || !CutAfter(fd, content.size())) {
    fault = Fault{"writing failed", errno};
  } else if (SyncData(fd) != 0) {
    fault = Fault{"the data could not be flushed to storage", errno};
  }
  // close() can be the first to report a failed write on some file systems.
  if (::close(fd) != 0 && !fault) fault = Fault{"closing failed", errno};
  return fault;
}

#if defined(__linux__) && defined(RENAME_EXCHANGE)
// A file of one name only: another link to it would see the spare's next content.
bool IsSoleFile(int folderFd, const std::string& file) {
  struct stat status {};
  return ::fstatat(folderFd, file.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
         status.st_nlink == 1;
}
#endif

}  // namespace

bool FileReplacer::IsTemporaryName(std::string_view name) {
  // The prefix, "<pid>-<serial>", the suffix. Nothing else matches, so the clean-up on opening can
  // never take a save file.
  if (name.size() <= kTemporaryPrefix.size() + kTemporarySuffix.size()) return false;
  if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) return false;
  std::string_view middle = name.substr(kTemporaryPrefix.size());
  middle.remove_suffix(kTemporarySuffix.size());
  const auto dash = middle.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == middle.size()) return false;
  for (std::size_t i = 0; i < middle.size(); ++i) {
    const char c = middle[i];
    if (i != dash && (c < '0' || c > '9')) return false;
  }
  return true;
}

std::optional<ReplaceFailure> FileReplacer::Replace(const std::string& file, std::string_view content,
                                                    const Placed& placed) {
  std::string temporary;
  const int fd = OpenTemporary(file, temporary);
  if (fd < 0) return ReplaceFailure{file, "no temporary file could be made", errno};
  std::optional<Fault> fault = FillAndClose(fd, content);
  const Placement placement = fault ? Placement::Failed : Place(temporary, file);
  if (!fault && placement == Placement::Failed) {
    fault = Fault{"the new file could not replace the old one", errno};
  }
  if (placement == Placement::Swapped) {
    spares_[file] = temporary;
  } else {
    spares_.erase(file);
  }
  if (fault) {
    ::unlinkat(folderFd_, temporary.c_str(), 0);
    return ReplaceFailure{file, fault->what, fault->error};
  }
  // Without this the new name itself may not survive a power cut.
  const bool durable = ::fsync(folderFd_) == 0;
  const int error = errno;
  if (placed) placed(file);
  if (!durable) return ReplaceFailure{file, "the folder could not be flushed to storage", error};
  return std::nullopt;
}

void FileReplacer::RemoveSpares() {
  for (const auto& [file, spare] : spares_) ::unlinkat(folderFd_, spare.c_str(), 0);
  spares_.clear();
}

// The file's spare when it is still there, else a new temporary.
int FileReplacer::OpenTemporary(const std::string& file, std::string& temporary) {
  if (const auto spare = spares_.find(file); spare != spares_.end()) {
    // Non-blocking so that a pipe put under its name cannot hang the writer.
    const int fd = ::openat(folderFd_, spare->second.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd >= 0) {
      temporary = spare->second;
      return fd;
    }
    spares_.erase(spare);
  }
  return CreateTemporary(folderFd_, temporary);
}

FileReplacer::Placement FileReplacer::Place(const std::string& temporary, const std::string& file) const {
#if defined(__linux__) && defined(RENAME_EXCHANGE)
  // Only a plain file is swapped: a folder or link under the name must not end up under a temporary
  // name.
  if (IsSoleFile(folderFd_, file)) {
    if (::renameat2(folderFd_, temporary.c_str(), folderFd_, file.c_str(), RENAME_EXCHANGE) == 0) {
      return Placement::Swapped;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != ENOENT) return Placement::Failed;
  }
#endif
  if (::renameat(folderFd_, temporary.c_str(), folderFd_, file.c_str()) == 0) return Placement::Renamed;
  return Placement::Failed;
}

}  // namespace platform
