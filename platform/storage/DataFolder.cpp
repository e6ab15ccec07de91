/*
 * Keeps save files in one locked folder and hands their contents to a SaveWriter that puts them on
 * disk in queue order. A name first passes CheckedName, then a write goes to staged_ while a batch
 * lives and to the writer's queue otherwise; reads look in the same places, newest first, before
 * the disk. Removing or renaming a file first commits the staged writes and drains the queue. A
 * batch is queued between a full journal and an empty one, and opening the folder replays a
 * journal that was left full.
 */
#include "platform/storage/DataFolder.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/storage/FileReplacer.h"
#include "platform/storage/SaveWriter.h"

namespace platform {

namespace {

constexpr std::size_t kMaxNameBytes = 255;
// The lock is the flock held on this file, not the file's existence, so the file may stay behind
// when the game ends.
constexpr const char* kLockName = "brivantix.lock";

// Names and paths in messages, with unprintable bytes shown as escapes and long ones cut.
std::string Shown(std::string_view name, std::size_t maxBytes = 64) {
  std::string shown = "'";
  shown += text::Printable(name, maxBytes);
  shown += '\'';
  return shown;
}

std::string ErrorText(int error) { return std::generic_category().message(error); }

// The error comes in as a value because building the message could change errno.
void Warn(std::string_view action, const std::string& file, std::string_view what, int error) {
  LogWarning("data folder: could not " + std::string(action) + " " + Shown(file) + ": " + std::string(what) +
             " (" + ErrorText(error) + ")");
}

// Why the folder could not be opened.
std::string OpenProblem(const std::filesystem::path& root, int error, const std::error_code& creating) {
  // The overloads that take an error_code do not throw, and a failed check here falls through to
  // the plain error text.
  std::error_code ignored;
  if (std::filesystem::exists(root, ignored) && !std::filesystem::is_directory(root, ignored)) {
    return "it is a file, not a folder";
  }
  // A folder that could not be made says more than the open that found it missing.
  if (error == ENOENT && creating) return creating.message();
  return ErrorText(error);
}

// Has no colons or slashes and sorts by time, as in 20260105T120000Z. It resolves whole seconds,
// so two calls can give the same text.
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
  // A taken name is an answer, not a lack of support, so it must not reach the fallback. Where
  // Failed is returned, errno still holds the cause for SetAsideFile to report.
  if (errno == EEXIST) return MoveResult::Taken;
  // These three errors mean that the kernel or the file system cannot do this kind of rename, so
  // the link below is tried.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return MoveResult::Failed;
#endif
  // A hard link fails on an existing name, which makes it the portable fallback.
  if (::linkat(folderFd, from.c_str(), folderFd, to.c_str(), 0) != 0) {
    return errno == EEXIST ? MoveResult::Taken : MoveResult::Failed;
  }
  // Both names now lead to the same file. If the old one cannot be removed, the new one still
  // exists, so the result stays Moved.
  if (::unlinkat(folderFd, from.c_str(), 0) != 0) {
    Warn("remove", from, "after copying it aside", errno);
  }
  return MoveResult::Moved;
}

}  // namespace

// The order matters: Open takes the lock before any temporary file is removed, the removal runs
// before this folder's writer can make temporaries of its own, and the replay needs the writer to
// queue into. After a problem writer_ stays null, which is how the other methods know that the
// folder is unusable.
DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {
  problem_ = Open();
  if (!problem_.empty()) {
    LogError("data folder: cannot use " + Shown(root_.native()) + " (" + problem_ +
             "); nothing will be saved");
    return;
  }
  RemoveStaleTemporaries();
  writer_ = std::make_unique<SaveWriter>(folderFd_);
  FinishInterruptedBatch();
}

// The writer works through folderFd_, so it must be gone before that is closed. The lock is held
// until then too, so that no other process opens the folder while writes are still running.
DataFolder::~DataFolder() {
  Flush();
  writer_.reset();
  if (lockFd_ >= 0) ::close(lockFd_);
  if (folderFd_ >= 0) ::close(folderFd_);
}

// The problem that makes the folder unusable, or nothing.
std::string DataFolder::Open() {
  std::error_code creating;
  // A failure here is not final: the open below decides, and creating is used just to explain a
  // folder that is missing.
  std::filesystem::create_directories(root_, creating);
  folderFd_ = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd_ < 0) return OpenProblem(root_, errno, creating);
  // The lock file alone misses a folder made read-only after the file was made.
  if (::faccessat(folderFd_, ".", W_OK, AT_EACCESS) != 0) return ErrorText(errno);
  lockFd_ = ::openat(folderFd_, kLockName, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (lockFd_ < 0) return ErrorText(errno);
  // The system drops a flock when its descriptor is closed or the process dies, so a killed game
  // does not block the next start. The lock belongs to this one open of the file, so a second
  // DataFolder in the same process is turned away as well.
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return {};
  return errno == EWOULDBLOCK ? "another Brivantix is using it" : ErrorText(errno);
}

std::filesystem::path DataFolder::DefaultRoot() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is passed over, so the value "data" leads on to HOME.
  if (dataHome != nullptr && dataHome[0] == '/') return std::filesystem::path(dataHome) / "brivantix";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "brivantix";
  }
  return std::filesystem::path(".") / "brivantix-data";
}

// Returns the name without its leading '/', or nothing when the name is refused or the folder is
// unusable. Callers rely on the second case: once they hold a name, writer_ is not null. One slash
// is dropped, so "/a" becomes "a" while "//a" is refused for the slash that is left.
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
  } else if (FileReplacer::IsTemporaryName(file)) {
    problem = "the name is kept for temporary files";
  } else if (file == kLockName) {
    problem = "the name is kept for the folder's lock";
  } else if (file == kJournalName) {
    problem = "the name is kept for the save journal";
  }
  if (problem != nullptr) {
    LogWarning("data folder: refused to " + std::string(action) + " " + Shown(name) + ": " + problem);
    return std::nullopt;
  }
  // The constructor said why, once.
  if (!writer_) return std::nullopt;
  return std::string(file);
}

void DataFolder::RemoveStaleTemporaries() {
  std::error_code error;
  std::filesystem::directory_iterator it(root_, error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::string file = it->path().filename().native();
    // A file that has vanished since it was listed is as good as removed.
    if (FileReplacer::IsTemporaryName(file) && ::unlinkat(folderFd_, file.c_str(), 0) != 0 &&
        errno != ENOENT) {
      Warn("remove", file, "a temporary file left by an interrupted write", errno);
    }
  }
}

// A new or changed name lives in the folder, not in the file, so the folder itself has to be
// flushed for the name to survive a power cut.
bool DataFolder::SyncFolder(std::string_view action, const std::string& file) const {
  if (::fsync(folderFd_) == 0) return true;
  Warn(action, file, "the folder could not be flushed to storage", errno);
  return false;
}

bool DataFolder::Exists(std::string_view name) const {
  const auto file = CheckedName(name, "look for");
  if (!file) return false;
  // A file counts as existing from the moment its write is staged or queued, before the disk has
  // it.
  if (FindStaged(*file) != nullptr || writer_->IsPending(*file)) return true;
  struct stat status {};
  return ::fstatat(folderFd_, file->c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode);
}

bool DataFolder::CreateEmpty(std::string_view name) {
  const auto file = CheckedName(name, "create");
  if (!file) return false;
  if (batchDepth_ > 0) {
    // Staging empty content over an existing file would wipe it when the batch commits.
    if (!Exists(*file)) Stage(*file, {});
    return true;
  }
  // A queued write of this name lands first, so that the exclusive open below finds its file.
  Flush();
  const int fd =
      ::openat(folderFd_, file->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) {
    // An existing plain file is a success, while a folder or a link under the name is not.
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
  // While a batch lives new writes go to staged_, so an entry there is newer than anything queued,
  // and the queue is newer than the disk.
  if (const JournalEntry* staged = FindStaged(*file)) return staged->content;
  if (auto pending = writer_->Pending(*file)) return pending;
  return ReadFromDisk(*file);
}

std::optional<std::string> DataFolder::ReadFromDisk(const std::string& file) const {
  // Non-blocking so that a pipe under a save file's name cannot hang the game.
  const int fd = ::openat(folderFd_, file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    if (errno != ENOENT) Warn("read", file, "the file could not be opened", errno);
    return std::nullopt;
  }
  struct stat status {};
  // The check is made on the open descriptor, so it concerns the very file that is read below,
  // whatever happens to the name meanwhile.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    LogWarning("data folder: could not read " + Shown(file) + ": it is not a plain file");
    ::close(fd);
    return std::nullopt;
  }
  std::optional<std::string> content;
  try {
    std::string text;
    // The size just saves reallocations. The loop reads until read() returns 0, so a file whose
    // size has changed since is still read to its end.
    text.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[16384];
    while (true) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got == 0) break;
      if (got < 0) {
        if (errno == EINTR) continue;
        Warn("read", file, "reading failed", errno);
        ::close(fd);
        return std::nullopt;
      }
      text.append(buffer, static_cast<std::size_t>(got));
    }
    content = std::move(text);
  } catch (const std::bad_alloc&) {
    // content is still empty here, so the caller gets nullopt and not part of a file.
    Warn("read", file, "it does not fit in memory", ENOMEM);
  }
  ::close(fd);
  return content;
}

bool DataFolder::Write(std::string_view name, std::string_view content) {
  const auto file = CheckedName(name, "write");
  if (!file) return false;
  if (batchDepth_ > 0) {
    Stage(*file, content);
    return true;
  }
  writer_->Enqueue(*file, std::string(content));
  // Reports writes that have failed by now, mostly earlier ones, since this one may still be
  // queued. True therefore means accepted, not saved.
  ReportFailures();
  return true;
}

void DataFolder::Flush() {
  // An unusable folder has nothing to wait for, which lets the destructor and DataFolderFlush call
  // this without a check.
  if (!writer_) return;
  writer_->Flush();
  ReportFailures();
}

void DataFolder::AfterWrite(std::function<void(const std::string& name)> hook) {
  if (writer_) writer_->AfterWrite(std::move(hook));
}

void DataFolder::ReportFailures() {
  // Failures are collected here, on the calling thread, and not printed by the writer's own.
  for (const SaveWriter::Failure& failure : writer_->TakeFailures()) {
    Warn("write", failure.file, failure.what, failure.error);
    if (!failure.first) continue;
    // Said once, outside the log, so that a player without --log still learns why saves fail.
    std::fprintf(stderr,
                 "Brivantix could not save %s in %s: %s. The game goes on; until a save works again, "
                 "further failures go only to the log.\n",
                 Shown(failure.file).c_str(), Shown(root_.native(), PATH_MAX).c_str(),
                 ErrorText(failure.error).c_str());
  }
}

bool DataFolder::Delete(std::string_view name) {
  const auto file = CheckedName(name, "delete");
  if (!file) return false;
  CommitBeforeRemoving("delete", *file);
  // A write still in the queue would bring the file back after its removal.
  Flush();
  if (::unlinkat(folderFd_, file->c_str(), 0) == 0 || errno == ENOENT) return true;
  Warn("delete", *file, "the file could not be removed", errno);
  return false;
}

std::optional<std::string> DataFolder::SetAside(std::string_view name) {
  const auto file = CheckedName(name, "set aside");
  if (!file) return std::nullopt;
  CommitBeforeRemoving("set aside", *file);
  return SetAsideFile(*file);
}

// Takes a name that is already checked, which lets FinishInterruptedBatch move the journal, whose
// name CheckedName refuses. The flush makes sure that the newest content is what moves and that no
// queued write recreates the old name.
std::optional<std::string> DataFolder::SetAsideFile(const std::string& file) {
  Flush();
  const std::string suffix = ".damaged-" + UtcStamp();
  for (int serial = 1; serial <= 1000; ++serial) {
    // The first tail has 25 bytes, so a 255-byte name keeps its first 230; with "-2" added it
    // keeps 228.
    const std::string tail = serial == 1 ? suffix : suffix + "-" + std::to_string(serial);
    // A long name gives up its end so that the new one is still a valid name.
    const std::string aside = file.substr(0, kMaxNameBytes - tail.size()) + tail;
    switch (MoveNoReplace(folderFd_, file, aside)) {
      case MoveResult::Moved:
        // Already renamed, so the name is the answer even if the flush fails.
        SyncFolder("set aside", file);
        return aside;
      case MoveResult::Taken:
        continue;
      case MoveResult::Failed:
        // A missing file gives nullopt without a warning, as there was nothing to move.
        if (errno != ENOENT) Warn("set aside", file, "it could not be renamed", errno);
        return std::nullopt;
    }
  }
  Warn("set aside", file, "every new name was taken", EEXIST);
  return std::nullopt;
}

DataFolder::Batch::Batch(DataFolder& folder) : folder_(folder) { ++folder_.batchDepth_; }

DataFolder::Batch::~Batch() {
  // Inner batches just lower the count, so their writes wait for the outermost one to end.
  if (--folder_.batchDepth_ == 0) folder_.CommitBatch();
}

// The pointer leads into staged_ and is good until the next Stage or CommitBatch.
const JournalEntry* DataFolder::FindStaged(std::string_view file) const {
  for (const JournalEntry& staged : staged_) {
    if (staged.file == file) return &staged;
  }
  return nullptr;
}

void DataFolder::Stage(const std::string& file, std::string_view content) {
  for (JournalEntry& staged : staged_) {
    if (staged.file == file) {
      // A second write replaces the content but keeps the place: writing A, B and A again leaves
      // the new A, then B.
      staged.content.assign(content);
      return;
    }
  }
  staged_.push_back({file, std::string(content)});
}

// The journal goes first and its emptying last, all through the one queue, so the writer's order
// alone makes the batch whole: no wait for the disk here.
void DataFolder::CommitBatch() {
  std::vector<JournalEntry> staged = std::exchange(staged_, {});
  if (staged.empty()) return;
  const std::string journal(kJournalName);
  // The journal text has to be built before the loop below moves the entries' contents away.
  writer_->Enqueue(journal, JournalText(staged));
  for (JournalEntry& entry : staged) writer_->Enqueue(std::move(entry.file), std::move(entry.content));
  // An empty journal marks the batch as complete. If a kill comes after two of five files, the
  // journal is still full and the next opening writes all five again, which does no harm to the
  // two.
  writer_->Enqueue(journal, {});
  ReportFailures();
}

void DataFolder::CommitBeforeRemoving(std::string_view action, const std::string& file) {
  if (staged_.empty()) return;
  LogWarning("data folder: asked to " + std::string(action) + " " + Shown(file) +
             " inside a save batch; the batch's writes so far are committed first, as a unit of their own");
  // The batch depth is untouched, so later writes in the same batch are staged again and form a
  // second unit.
  CommitBatch();
}

bool DataFolder::FinishInterruptedBatch() {
  if (!writer_) return false;
  // A commit still queued would otherwise be replayed over the writes queued after it.
  Flush();
  const std::string journal(kJournalName);
  const auto text = ReadFromDisk(journal);
  if (!text || text->empty()) return false;
  JournalRead read = ReadJournal(*text);
  for (JournalEntry& entry : read.entries) {
    // All names are checked before anything is queued, so one bad entry rejects the whole journal
    // and not just its own file.
    if (!read.problem.empty()) break;
    // The names come from a file on disk, so they must pass the same check as a caller's; "../x"
    // is refused here.
    if (auto file = CheckedName(entry.file, "finish the interrupted save of")) {
      entry.file = std::move(*file);
    } else {
      read.problem = "it names a file that cannot be saved";
    }
  }
  if (!read.problem.empty()) {
    const auto aside = SetAsideFile(journal);
    LogWarning("data folder: the journal of an interrupted save batch is unusable (" + read.problem +
               "); nothing of it was saved, and it was set aside as " + Shown(aside.value_or("(not moved)")));
    return false;
  }
  // The journal on disk stays full until the last write below, so a kill during the replay makes
  // the next opening start it over.
  for (JournalEntry& entry : read.entries) writer_->Enqueue(std::move(entry.file), std::move(entry.content));
  writer_->Enqueue(journal, {});
  ReportFailures();
  return !read.entries.empty();
}

void DataFolderFlush::Pause(bool paused) {
  // Resuming needs no flush.
  if (paused) folder_.Flush();
}

void DataFolderFlush::Quit() { folder_.Flush(); }

void DataFolderFlush::ScenesChanged() { folder_.Flush(); }

}  // namespace platform
