#include "platform/storage/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace platform {

namespace {

constexpr std::size_t kMaxNameBytes = 255;
constexpr std::string_view kTemporaryPrefix = ".brivantix-write-";
constexpr std::string_view kTemporarySuffix = ".tmp";

// Our temporary names: the prefix, "<pid>-<serial>", the suffix. Nothing else matches, so the
// clean-up on opening can never take a save file.
bool IsTemporaryName(std::string_view name) {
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

std::string TemporaryName() {
  static std::atomic<unsigned long long> serial{0};
  return std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" + std::to_string(serial++) +
         std::string(kTemporarySuffix);
}

// Names in log lines, with unprintable bytes shown as escapes and long names cut.
std::string Shown(std::string_view name) {
  std::string shown = "'";
  shown += text::Printable(name, 64);
  shown += '\'';
  return shown;
}

std::string ErrorText(int error) { return std::generic_category().message(error); }

void Warn(std::string_view action, const std::string& file, std::string_view what, int error) {
  LogWarning("data folder: could not " + std::string(action) + " " + Shown(file) + ": " + std::string(what) +
             " (" + ErrorText(error) + ")");
}

int OpenFolder(const std::filesystem::path& root) {
  return ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

// The data and the size of a fresh file; its other metadata does not matter to a reader.
int SyncData(int fd) {
#if defined(__linux__)
  return ::fdatasync(fd);
#else
  return ::fsync(fd);
#endif
}

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return std::string(text, length);
}

enum class MoveResult { Moved, Taken, Failed };

// A rename that refuses to replace an existing file.
MoveResult MoveNoReplace(int folderFd, const std::string& from, const std::string& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (::renameat2(folderFd, from.c_str(), folderFd, to.c_str(), RENAME_NOREPLACE) == 0)
    return MoveResult::Moved;
  if (errno == EEXIST) return MoveResult::Taken;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return MoveResult::Failed;
#endif
  // A hard link fails on an existing name, which makes it the portable fallback.
  if (::linkat(folderFd, from.c_str(), folderFd, to.c_str(), 0) != 0) {
    return errno == EEXIST ? MoveResult::Taken : MoveResult::Failed;
  }
  if (::unlinkat(folderFd, from.c_str(), 0) != 0) {
    Warn("remove", from, "after copying it aside", errno);
  }
  return MoveResult::Moved;
}

}  // namespace

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {
  std::error_code error;
  std::filesystem::create_directories(root_, error);
  folderFd_ = OpenFolder(root_);
  if (folderFd_ < 0) {
    LogError("data folder: could not open " + Shown(root_.native()) + " (" + ErrorText(errno) +
             "); nothing will be saved");
    return;
  }
  RemoveStaleTemporaries();
}

DataFolder::~DataFolder() {
  if (folderFd_ >= 0) ::close(folderFd_);
}

DataFolder::DataFolder(DataFolder&& other) noexcept
    : root_(std::move(other.root_)), folderFd_(std::exchange(other.folderFd_, -1)) {}

DataFolder& DataFolder::operator=(DataFolder&& other) noexcept {
  if (this != &other) {
    if (folderFd_ >= 0) ::close(folderFd_);
    root_ = std::move(other.root_);
    folderFd_ = std::exchange(other.folderFd_, -1);
  }
  return *this;
}

std::filesystem::path DataFolder::DefaultRoot() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/') return std::filesystem::path(dataHome) / "brivantix";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "brivantix";
  }
  return std::filesystem::path(".") / "brivantix-data";
}

std::optional<std::string> DataFolder::CheckedName(std::string_view name, std::string_view action) const {
  std::string_view file = name;
  if (file.starts_with('/')) file.remove_prefix(1);
  const char* problem = nullptr;
  if (file.empty()) {
    problem = "the name is empty";
  } else if (file == "." || file == "..") {
    problem = "'.' and '..' are not file names";
  } else if (file.find('/') != std::string_view::npos) {
    problem = "the name contains '/'";
  } else if (file.find('\\') != std::string_view::npos) {
    problem = "the name contains '\\'";
  } else if (file.find('\0') != std::string_view::npos) {
    problem = "the name contains a NUL byte";
  } else if (file.size() > kMaxNameBytes) {
    problem = "the name is longer than 255 bytes";
  } else if (IsTemporaryName(file)) {
    problem = "the name is kept for temporary files";
  }
  if (problem != nullptr) {
    LogWarning("data folder: refused to " + std::string(action) + " " + Shown(name) + ": " + problem);
    return std::nullopt;
  }
  return std::string(file);
}

void DataFolder::RemoveStaleTemporaries() {
  std::error_code error;
  std::filesystem::directory_iterator it(root_, error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::string file = it->path().filename().native();
    if (IsTemporaryName(file) && ::unlinkat(folderFd_, file.c_str(), 0) != 0 && errno != ENOENT) {
      Warn("remove", file, "a temporary file left by an interrupted write", errno);
    }
  }
}

bool DataFolder::SyncFolder(std::string_view action, const std::string& file) const {
  if (::fsync(folderFd_) == 0) return true;
  Warn(action, file, "the folder could not be flushed to storage", errno);
  return false;
}

bool DataFolder::Exists(std::string_view name) const {
  const auto file = CheckedName(name, "look for");
  if (!file) return false;
  struct stat status {};
  return ::fstatat(folderFd_, file->c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode);
}

bool DataFolder::CreateEmpty(std::string_view name) {
  const auto file = CheckedName(name, "create");
  if (!file) return false;
  const int fd =
      ::openat(folderFd_, file->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) {
    if (errno == EEXIST) {
      struct stat status {};
      return ::fstatat(folderFd_, file->c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
             S_ISREG(status.st_mode);
    }
    Warn("create", *file, "the file could not be made", errno);
    return false;
  }
  ::close(fd);
  return SyncFolder("create", *file);
}

std::optional<std::string> DataFolder::Read(std::string_view name) const {
  const auto file = CheckedName(name, "read");
  if (!file) return std::nullopt;
  // Non-blocking so that a pipe under a save file's name cannot hang the game.
  const int fd = ::openat(folderFd_, file->c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    if (errno != ENOENT) Warn("read", *file, "the file could not be opened", errno);
    return std::nullopt;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    LogWarning("data folder: could not read " + Shown(*file) + ": it is not a plain file");
    ::close(fd);
    return std::nullopt;
  }
  std::optional<std::string> content;
  try {
    std::string text;
    text.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[16384];
    while (true) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got == 0) break;
      if (got < 0) {
        if (errno == EINTR) continue;
        Warn("read", *file, "reading failed", errno);
        ::close(fd);
        return std::nullopt;
      }
      text.append(buffer, static_cast<std::size_t>(got));
    }
    content = std::move(text);
  } catch (const std::bad_alloc&) {
    Warn("read", *file, "it does not fit in memory", ENOMEM);
  }
  ::close(fd);
  return content;
}

bool DataFolder::Write(std::string_view name, std::string_view content) {
  const auto file = CheckedName(name, "write");
  if (!file) return false;
  std::string temporary;
  int fd = -1;
  // Names are unique to this process, so a clash means a stray file; the next serial moves past it.
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temporary = TemporaryName();
    fd = ::openat(folderFd_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    Warn("write", *file, "no temporary file could be made", errno);
    return false;
  }
  const char* failure = nullptr;
  if (!WriteAll(fd, content)) {
    failure = "writing failed";
  } else if (SyncData(fd) != 0) {
    failure = "the data could not be flushed to storage";
  }
  int error = errno;
  // close() can be the first to report a failed write on some file systems.
  if (::close(fd) != 0 && failure == nullptr) {
    failure = "closing failed";
    error = errno;
  }
  if (failure == nullptr && ::renameat(folderFd_, temporary.c_str(), folderFd_, file->c_str()) != 0) {
    failure = "the new file could not replace the old one";
    error = errno;
  }
  if (failure != nullptr) {
    ::unlinkat(folderFd_, temporary.c_str(), 0);
    Warn("write", *file, failure, error);
    return false;
  }
  // Without this the rename itself may not survive a power cut.
  const bool durable = SyncFolder("write", *file);
  if (afterWrite_) afterWrite_(*file);
  return durable;
}

bool DataFolder::Delete(std::string_view name) {
  const auto file = CheckedName(name, "delete");
  if (!file) return false;
  if (::unlinkat(folderFd_, file->c_str(), 0) == 0 || errno == ENOENT) return true;
  Warn("delete", *file, "the file could not be removed", errno);
  return false;
}

std::optional<std::string> DataFolder::SetAside(std::string_view name) {
  const auto file = CheckedName(name, "set aside");
  if (!file) return std::nullopt;
  const std::string suffix = ".damaged-" + UtcStamp();
  for (int serial = 1; serial <= 1000; ++serial) {
    const std::string tail = serial == 1 ? suffix : suffix + "-" + std::to_string(serial);
    // A long name gives up its end so that the new one is still a valid name.
    const std::string aside = file->substr(0, kMaxNameBytes - tail.size()) + tail;
    switch (MoveNoReplace(folderFd_, *file, aside)) {
      case MoveResult::Moved:
        // Already renamed, so the name is the answer even if the flush fails.
        SyncFolder("set aside", *file);
        return aside;
      case MoveResult::Taken:
        continue;
      case MoveResult::Failed:
        if (errno != ENOENT) Warn("set aside", *file, "it could not be renamed", errno);
        return std::nullopt;
    }
  }
  Warn("set aside", *file, "every new name was taken", EEXIST);
  return std::nullopt;
}

}  // namespace platform
