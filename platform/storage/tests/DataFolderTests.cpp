/*
 * Checks the save folder call by call: which names it takes, how it writes, deletes and sets files
 * aside, what it does on opening, and how it behaves when it cannot be used. The tests act through
 * a DataFolder and then look at the same files directly on disk. Writes are carried out on a
 * writer's thread, so a check of the disk after Write needs a Flush first, while Read and Exists
 * already see what was written. An instance holds its folder for as long as it lives, so tests
 * about opening use a folder apart from the fixture's. LogCapture collects the warnings and errors
 * that the calls are expected to give, or shows that there were none.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/DataFolder.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using platform::testing::LogCapture;

// Every file but the folder's lock.
std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  // With an error code, a folder that cannot be listed gives an empty list instead of an
  // exception.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.path().filename() != "brivantix.lock") names.push_back(entry.path().filename());
  }
  // Directory order is unspecified; sorting lets tests compare with fixed lists.
  std::sort(names.begin(), names.end());
  return names;
}

// Plants a file without the DataFolder knowing. The stream is closed by the end of the statement,
// so the next line can rely on the content.
void PutFile(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// Binary, so that the bytes can be compared exactly. A file that cannot be opened reads as "".
std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each test an open folder one level below the test's own. That folder stays locked for the
// whole test, so a second DataFolder on Root() would be unusable.
class DataFolderTest : public ::testing::Test {
 protected:
  // A folder inside the test's own, so that anything escaping it would show in the parent.
  fs::path Parent() const { return world_.DataFolder(); }
  fs::path Root() const { return world_.DataFolder() / "saves"; }

  platform::testing::TestWorld world_;
  // Must come after world_, which Root() uses.
  DataFolder folder_{Root()};
};

// The edges of the rule: names that merely begin with dots are ordinary, bytes outside ASCII pass
// unchanged, and the limit of 255 bytes counts after the slash is dropped, so "/" and 255 letters
// fit. The temporary-like name is allowed because it lacks the two numbers of a real one.
TEST_F(DataFolderTest, PlainNamesAreAcceptedWithOneLeadingSlashDropped) {
  const struct {
    std::string name;
    std::string file;
  } cases[] = {
      {"/PlayerStats.txt", "PlayerStats.txt"},
      {"settings", "settings"},
      {".hidden", ".hidden"},
      {"...", "..."},
      {"..x", "..x"},
      {"name with spaces", "name with spaces"},
      {"Jogador\xc3\xb1\xff.txt", "Jogador\xc3\xb1\xff.txt"},
      {".brivantix-write-.tmp", ".brivantix-write-.tmp"},
      {std::string(255, 'a'), std::string(255, 'a')},
      {"/" + std::string(255, 'b'), std::string(255, 'b')},
  };
  LogCapture log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.substr(0, 40));
    ASSERT_TRUE(folder_.Write(c.name, "content of " + c.file));
    folder_.Flush();
    // Both spellings must lead to the same file.
    EXPECT_TRUE(folder_.Exists(c.name));
    EXPECT_TRUE(folder_.Exists(c.file));
    EXPECT_EQ(FileText(Root() / c.file), "content of " + c.file);
    EXPECT_EQ(folder_.Read(c.name), "content of " + c.file);
    EXPECT_TRUE(folder_.Delete(c.name));
    // No flush here: the file must be gone from disk when Delete returns.
    EXPECT_FALSE(fs::exists(Root() / c.file));
  }
  EXPECT_TRUE(log.lines.empty());
}

// Every public call that takes a name must refuse it alike, and say why in a single warning.
TEST_F(DataFolderTest, AnythingButAPlainNameIsRefusedByEveryCallWithOneWarning) {
  // These files really exist, so a name that slipped through would read, change or delete
  // something that the checks at the end can see.
  PutFile(Parent() / "outside.txt", "outside");
  fs::create_directories(Root() / "sub");
  PutFile(Root() / "sub" / "inner.txt", "inner");
  // Only one slash is dropped, so "//outside.txt" still has one and is refused. The name with a
  // NUL gives its length, 9 + 1 + 4 = 14, because a plain literal would end at the NUL and become
  // the valid "inner.txt".
  const struct {
    std::string name;
    std::string problem;
  } cases[] = {
      {"", "empty"},
      {"/", "empty"},
      {".", "'.' and '..'"},
      {"..", "'.' and '..'"},
      {"/..", "'.' and '..'"},
      {"//outside.txt", "'/'"},
      {"../outside.txt", "'/'"},
      {"sub/inner.txt", "'/'"},
      {"sub/", "'/'"},
      {"..\\outside.txt", "'\\'"},
      {std::string("inner.txt\0.bak", 14), "NUL"},
      {std::string(256, 'a'), "255 bytes"},
      {"/" + std::string(256, 'a'), "255 bytes"},
      {".brivantix-write-12-3.tmp", "temporary"},
      {"brivantix.lock", "lock"},
      {"/brivantix.lock", "lock"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.substr(0, 40));
    // Each call gets a capture of its own, so a second warning cannot be mistaken for the next
    // call's. The ASSERT leaves just this lambda, and the remaining calls are still tried.
    const auto refusedOnce = [&](auto call) {
      LogCapture log;
      call();
      ASSERT_EQ(log.lines.size(), 1u);
      EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
      EXPECT_THAT(log.lines[0].text, ::testing::HasSubstr(c.problem));
    };
    refusedOnce([&] { EXPECT_FALSE(folder_.Write(c.name, "x")); });
    refusedOnce([&] { EXPECT_FALSE(folder_.CreateEmpty(c.name)); });
    refusedOnce([&] { EXPECT_FALSE(folder_.Exists(c.name)); });
    refusedOnce([&] { EXPECT_EQ(folder_.Read(c.name), std::nullopt); });
    refusedOnce([&] { EXPECT_FALSE(folder_.Delete(c.name)); });
    refusedOnce([&] { EXPECT_EQ(folder_.SetAside(c.name), std::nullopt); });
  }
  // After all the refusals nothing was added, removed or moved at any of the three levels.
  EXPECT_THAT(FilesIn(Parent()), ::testing::ElementsAre("outside.txt", "saves"));
  EXPECT_THAT(FilesIn(Root()), ::testing::ElementsAre("sub"));
  EXPECT_THAT(FilesIn(Root() / "sub"), ::testing::ElementsAre("inner.txt"));
  EXPECT_EQ(FileText(Parent() / "outside.txt"), "outside");
}

TEST_F(DataFolderTest, OpeningMakesTheFolderAndItsParents) {
  // None of the three levels exists yet.
  const fs::path deep = Parent() / "a" / "b" / "c";
  DataFolder folder(deep);
  EXPECT_EQ(folder.Root(), deep);
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_TRUE(folder.Write("x", "y"));
  folder.Flush();
  EXPECT_EQ(FileText(deep / "x"), "y");
}

// Safe to call on a name in use: true means that a file is there, not that it was made now.
TEST_F(DataFolderTest, CreateEmptyMakesAMissingFileAndLeavesAnExistingOne) {
  EXPECT_TRUE(folder_.CreateEmpty("/new.txt"));
  EXPECT_EQ(folder_.Read("new.txt"), "");
  PutFile(Root() / "kept.txt", "keep me");
  EXPECT_TRUE(folder_.CreateEmpty("kept.txt"));
  EXPECT_EQ(folder_.Read("kept.txt"), "keep me");
  fs::create_directories(Root() / "folder");
  EXPECT_FALSE(folder_.CreateEmpty("folder")) << "a folder is not a file";
}

TEST_F(DataFolderTest, WriteReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  // The length is given because the content starts with a NUL, which would otherwise end it at
  // once.
  const std::string binary("\0\xff\n\r\t end", 9);
  // Much longer than the next content, so a write that did not shorten the file would leave a tail
  // of 'L's.
  ASSERT_TRUE(folder_.Write("save", std::string(100000, 'L')));
  ASSERT_TRUE(folder_.Write("save", binary));
  // Read before any flush, so it must give the latest of the two writes even if the writer's
  // thread is still behind.
  EXPECT_EQ(folder_.Read("save"), binary);
  ASSERT_TRUE(folder_.Write("save", ""));
  EXPECT_EQ(folder_.Read("save"), "");
  // The temporaries are gone for certain only once the queue is done.
  folder_.Flush();
  EXPECT_THAT(FilesIn(Root()), ::testing::ElementsAre("save"));
}

// Write returns true when the content is taken, so a failure on disk shows up later and only as a
// warning in the log.
TEST_F(DataFolderTest, AFailedWriteKeepsWhatWasThereAndCleansUp) {
  // A folder under the target name makes the final rename fail.
  fs::create_directories(Root() / "blocked");
  PutFile(Root() / "blocked" / "inside", "old");
  LogCapture log;
  EXPECT_TRUE(folder_.Write("blocked", "new")) << "taken; it fails on the writer's thread";
  // Without this wait the warning might not have been logged yet.
  folder_.Flush();
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_EQ(FileText(Root() / "blocked" / "inside"), "old");
  // The temporary that could not be renamed must be removed as well.
  EXPECT_THAT(FilesIn(Root()), ::testing::ElementsAre("blocked"));
}

// Missing files and folders both read as nothing, never as an empty content.
TEST_F(DataFolderTest, ReadOfWhatIsNotAFileIsNothing) {
  LogCapture log;
  EXPECT_EQ(folder_.Read("missing.txt"), std::nullopt);
  EXPECT_FALSE(folder_.Exists("missing.txt"));
  EXPECT_TRUE(log.lines.empty()) << "a missing file is ordinary";
  fs::create_directories(Root() / "folder");
  EXPECT_EQ(folder_.Read("folder"), std::nullopt);
  EXPECT_FALSE(folder_.Exists("folder"));
}

// The result tells whether the name is free afterwards, not whether this call removed something.
TEST_F(DataFolderTest, DeleteIsTrueWhenTheFileIsGone) {
  PutFile(Root() / "old.txt", "x");
  EXPECT_TRUE(folder_.Delete("/old.txt"));
  EXPECT_FALSE(fs::exists(Root() / "old.txt"));
  EXPECT_TRUE(folder_.Delete("old.txt")) << "already gone";
  // An empty folder on purpose: a plain fs::remove would delete it, so Delete has to check what
  // the name stands for.
  fs::create_directories(Root() / "folder");
  EXPECT_FALSE(folder_.Delete("folder"));
  EXPECT_TRUE(fs::is_directory(Root() / "folder"));
}

// Setting aside renames the file within the folder and returns the new name, which must be free
// even when several files are set aside within one second.
TEST_F(DataFolderTest, SetAsideNeverOverwritesAnotherFile) {
  EXPECT_EQ(folder_.SetAside("preferences.txt"), std::nullopt) << "nothing to set aside";

  PutFile(Root() / "preferences.txt", "first");
  const auto first = folder_.SetAside("/preferences.txt");
  ASSERT_TRUE(first.has_value());
  // The stamp goes down to whole seconds, so it cannot tell apart two files set aside in the same
  // one.
  EXPECT_THAT(*first, ::testing::MatchesRegex("preferences\\.txt\\.damaged-[0-9]{8}T[0-9]{6}Z"));
  // Blockers for the names the next ones would take within the same second.
  PutFile(Root() / (*first + "-2"), "blocker");
  PutFile(Root() / (*first + "-3"), "blocker");

  // Rounds in the same second as the first find its name and both blockers taken and must go
  // further. If the clock has moved on they get a new stamp, so the loop checks just the start of
  // the name and what the file holds.
  std::vector<std::string> names{*first};
  for (int round = 0; round < 4; ++round) {
    PutFile(Root() / "preferences.txt", "round " + std::to_string(round));
    const auto aside = folder_.SetAside("preferences.txt");
    ASSERT_TRUE(aside.has_value());
    EXPECT_THAT(*aside, ::testing::StartsWith("preferences.txt.damaged-"));
    EXPECT_EQ(FileText(Root() / *aside), "round " + std::to_string(round));
    names.push_back(*aside);
  }
  EXPECT_FALSE(fs::exists(Root() / "preferences.txt"));
  EXPECT_EQ(FileText(Root() / *first), "first");
  EXPECT_EQ(FileText(Root() / (*first + "-2")), "blocker");
  EXPECT_EQ(FileText(Root() / (*first + "-3")), "blocker");
  std::sort(names.begin(), names.end());
  // std::unique finds equal neighbours only, hence the sort. It returns the end when no name was
  // given twice.
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());

  // The longest name gives up its end to stay a valid name.
  const std::string longest(255, 'p');
  // ".damaged-" and the stamp take 9 + 16 = 25 bytes, which would make 280 with the full name, so
  // at least 25 bytes of the name must go.
  PutFile(Root() / longest, "long");
  const auto aside = folder_.SetAside(longest);
  ASSERT_TRUE(aside.has_value());
  EXPECT_LE(aside->size(), 255u);
  EXPECT_EQ(FileText(Root() / *aside), "long");
}

TEST_F(DataFolderTest, OpeningRemovesOnlyTheTemporariesOfInterruptedWrites) {
  // The full form of a temporary: the prefix, a number, a dash, a number and ".tmp".
  const std::vector<std::string> stale = {".brivantix-write-4242-0.tmp", ".brivantix-write-1-99.tmp"};
  // Near misses, with the dot, a number or the exact ending wrong. Anything not wholly of that
  // form may be a player's file and must stay.
  const std::vector<std::string> kept = {
      "brivantix-write-1-1.tmp",  ".brivantix-write-1-1.tmp.bak",
      ".brivantix-write-x-1.tmp", ".brivantix-write-1.tmp",
      ".brivantix-write--1.tmp",  ".brivantix-write-1-.tmp",
      "preferences.txt",          "notes.tmp",
  };
  // A folder of its own: the fixture's holds the lock on Root().
  const fs::path root = Parent() / "reopened";
  fs::create_directories(root);
  for (const auto& name : stale) PutFile(root / name, "half a save");
  for (const auto& name : kept) PutFile(root / name, "keep");
  // The cleaning is done by the constructor; no other call is needed.
  DataFolder reopened(root);
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FilesIn(root), expected);
}

TEST_F(DataFolderTest, ASecondInstanceOnAFolderIsUnusableUntilTheFirstIsGone) {
  const fs::path root = Parent() / "shared";
  // Optional, so that the test can close this instance midway and open the folder again.
  std::optional<DataFolder> first(std::in_place, root);
  ASSERT_EQ(first->Problem(), "");
  ASSERT_TRUE(first->Write("save", "first"));
  // As if the first one were in the middle of a write.
  PutFile(root / ".brivantix-write-1-1.tmp", "half a save");

  {
    // Captured before the second instance is made, because the error is logged while it opens.
    LogCapture log;
    DataFolder second(root);
    EXPECT_EQ(second.Problem(), "another Brivantix is using it");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_FALSE(second.Write("save", "second"));
    EXPECT_EQ(second.Read("save"), std::nullopt);
  }
  // Opening may clean up only once it holds the lock; otherwise it could delete a temporary that
  // the other instance is about to rename.
  EXPECT_TRUE(fs::exists(root / ".brivantix-write-1-1.tmp")) << "the first one's write was left alone";
  EXPECT_EQ(first->Read("save"), "first");

  // The child tries to open the folder on its own and answers through its exit status, as a failed
  // check inside it would not reach this process.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DataFolder other(root);
    ::_exit(other.Problem() == "another Brivantix is using it" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process is refused too";

  // Gives up the lock, so the next instance can open the folder and, this time, remove the
  // leftover temporary.
  first.reset();
  DataFolder again(root);
  EXPECT_EQ(again.Problem(), "");
  // The refused "second" left no trace.
  EXPECT_EQ(again.Read("save"), "first");
  EXPECT_FALSE(fs::exists(root / ".brivantix-write-1-1.tmp"));
}

// The folder says why it is unusable, in the log and in Problem(), and refuses every call.
void ExpectUnusable(const fs::path& root, const std::string& problem) {
  SCOPED_TRACE(root.string());
  // Must exist before the folder does, since the problem is logged during opening.
  LogCapture log;
  DataFolder folder(root);
  EXPECT_EQ(folder.Problem(), problem);
  EXPECT_TRUE(log.Contains(problem));
  // Refused at the call itself, unlike a write that is taken and fails later on the writer's
  // thread. The flush after it must still return.
  EXPECT_FALSE(folder.Write("save", "x"));
  folder.Flush();
  EXPECT_FALSE(folder.Exists("save"));
  EXPECT_EQ(folder.Read("save"), std::nullopt);
  EXPECT_FALSE(folder.CreateEmpty("save"));
  EXPECT_FALSE(folder.Delete("save"));
  EXPECT_EQ(folder.SetAside("save"), std::nullopt);
}

TEST_F(DataFolderTest, AFileWhereTheFolderShouldBeIsTheProblem) {
  PutFile(Parent() / "plain", "not a folder");
  ExpectUnusable(Parent() / "plain", "it is a file, not a folder");
  // One level below a plain file, making the folder fails, and the problem is the system's own
  // text for that error.
  ExpectUnusable(Parent() / "plain" / "saves", std::strerror(ENOTDIR));
  EXPECT_EQ(FileText(Parent() / "plain"), "not a folder");
}

TEST_F(DataFolderTest, AFolderThatCannotBeWrittenIsThePermissionProblem) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  const fs::path readOnly = Parent() / "read-only";
  // Used once, so that its lock file is there already.
  EXPECT_EQ(DataFolder(readOnly).Problem(), "");
  // It can still be listed and entered, but nothing can be made in it.
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
  ExpectUnusable(readOnly, std::strerror(EACCES));
  // Here the folder itself is missing and cannot be made under a read-only parent.
  ExpectUnusable(readOnly / "saves", std::strerror(EACCES));
  // The lock file inside could not be removed from a read-only folder. The checks above do not
  // return on failure, so this line is reached either way.
  fs::permissions(readOnly, fs::perms::owner_all);
}

// Sets an environment variable (or clears it) for the life of the object.
class ScopedEnv {
 public:
  // The old value is copied, because the pointer from getenv may not survive the setenv below. A
  // null value clears the variable, while "" sets it to an empty text.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // A copy would restore the old value a second time, perhaps over a newer one.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Just the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  // Empty when the variable was not set, so that it is cleared again and not left as an empty
  // text.
  std::optional<std::string> old_;
};

// XDG_DATA_HOME counts only when it is an absolute path: a relative, empty or unset one falls
// through to HOME. When HOME is empty or unset too, the folder is relative to the current one.
TEST(DataFolderDefaultRoot, FollowsXdgDataHomeThenHome) {
  const struct {
    const char* dataHome;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/xdg/data", "/home/player", "/xdg/data/brivantix"},
      {"relative/data", "/home/player", "/home/player/.local/share/brivantix"},
      {"", "/home/player", "/home/player/.local/share/brivantix"},
      {nullptr, "/home/player", "/home/player/.local/share/brivantix"},
      {nullptr, "", "./brivantix-data"},
      {nullptr, nullptr, "./brivantix-data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // Both variables are replaced together and restored at the end of each round, so no case sees
    // the values of the one before.
    ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DataFolder::DefaultRoot(), fs::path(c.expected));
  }
}

}  // namespace
}  // namespace platform
