// The save folder's writer thread: what a save queues, what reads see meanwhile, when the queue is
// flushed, and how a failed save is told.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/DataFolder.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using platform::testing::LogCapture;
using platform::testing::TestWorld;
using ::testing::HasSubstr;

// Reads the disk directly and not through the DataFolder, so queued saves do not show. A missing
// file gives the same empty string as an empty one.
std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Keeps the writer inside the hook of a save of "gate" until Open(), so that the saves behind it
// stay queued; records every other save as "name=what the disk then held".
class HeldWriter {
 public:
  // The hook must be in place before "gate" is saved. The wait then ends once the writer is inside
  // the hook, so a save made after construction is sure to stay queued.
  explicit HeldWriter(DataFolder& folder) : folder_(folder) {
    folder_.AfterWrite([this](const std::string& name) { Written(name); });
    folder_.Write("gate", "");
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return held_; });
  }
  // Opened first, because Flush would otherwise wait for a writer that waits for Open. The hook
  // refers to this object, so it is removed only after the flush has let the last save through.
  ~HeldWriter() {
    Open();
    folder_.Flush();
    folder_.AfterWrite(nullptr);
  }
  HeldWriter(const HeldWriter&) = delete;
  HeldWriter& operator=(const HeldWriter&) = delete;

  void Open() {
    {
      std::lock_guard lock(mutex_);
      // Set under the mutex, so that the writer cannot check the flag, miss the change and then
      // sleep through the notification.
      open_ = true;
    }
    changed_.notify_all();
  }
  std::vector<std::string> Writes() {
    // Copied under the lock because the hook appends from the writer's thread.
    std::lock_guard lock(mutex_);
    return writes_;
  }

 private:
  // Runs as the folder's hook. For "gate" it reports that the writer is held and then waits, which
  // releases the mutex so that Open and Writes can still take it.
  void Written(const std::string& name) {
    std::unique_lock lock(mutex_);
    if (name != "gate") {
      // Read inside the hook, before the writer goes on to the next save, so each record shows
      // what this save left on disk.
      writes_.push_back(name + "=" + FileText(folder_.Root() / name));
      return;
    }
    held_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
  }

  DataFolder& folder_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  bool open_ = false;
  std::vector<std::string> writes_;
};

// The writer dawdles after a save of "slow", long enough for a missing flush to show.
void SlowDown(DataFolder& folder) {
  // The hook captures nothing, so it may stay installed after this function returns.
  folder.AfterWrite([](const std::string& name) {
    if (name == "slow") std::this_thread::sleep_for(std::chrono::milliseconds(200));
  });
  // Saved after the hook is set, so whatever is saved next waits behind it for about 200 ms.
  folder.Write("slow", "");
}

class SaveWriterTest : public ::testing::Test {
 protected:
  // Not the world's folder, which its own storage holds.
  fs::path Root() const { return world_.DataFolder() / "saves"; }

  TestWorld world_;
  DataFolder folder_{Root()};
};

TEST_F(SaveWriterTest, OnlyASaveOfTheSameFileAsTheNewestQueuedOneReplacesIt) {
  // Each save's content is its place in the list, counted from 1. In the last case B=3 replaces
  // B=2 and A=5 replaces A=4, as each pair is adjacent. A=4 does not replace A=1, because B was
  // queued in between and files must reach the disk in the order they were saved.
  const struct {
    std::vector<std::string> saves;
    std::vector<std::string> written;
  } cases[] = {
      {{"A", "A"}, {"A=2"}},
      {{"A", "B", "A"}, {"A=1", "B=2", "A=3"}},
      {{"A", "B", "B", "A", "A", "C"}, {"A=1", "B=3", "A=5", "C=6"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.saves));
    // Without the hold, the writer could take the first save before the second is queued, and the
    // replacement would depend on timing.
    HeldWriter held(folder_);
    for (std::size_t i = 0; i < c.saves.size(); ++i) {
      ASSERT_TRUE(folder_.Write(c.saves[i], std::to_string(i + 1)));
    }
    held.Open();
    folder_.Flush();
    EXPECT_EQ(held.Writes(), c.written);
  }
}

TEST_F(SaveWriterTest, ReadsAndExistsSeeTheNewestQueuedContent) {
  ASSERT_TRUE(folder_.Write("A", "on disk"));
  // Puts the first content on disk before the writer is held, so that disk and queue differ in the
  // checks below.
  folder_.Flush();
  HeldWriter held(folder_);
  ASSERT_TRUE(folder_.Write("A", "queued"));
  ASSERT_TRUE(folder_.Write("B", "new file"));
  ASSERT_TRUE(folder_.Write("A", "queued again"));
  EXPECT_EQ(FileText(Root() / "A"), "on disk") << "the writer is held";
  EXPECT_FALSE(fs::exists(Root() / "B"));
  EXPECT_EQ(folder_.Read("A"), "queued again");
  // A leading slash names the same file as the bare name.
  EXPECT_EQ(folder_.Read("/B"), "new file");
  EXPECT_TRUE(folder_.Exists("B"));

  held.Open();
  folder_.Flush();
  EXPECT_EQ(FileText(Root() / "A"), "queued again");
  EXPECT_EQ(FileText(Root() / "B"), "new file");
  // "A=queued" is written as well: with B behind it, it was no longer the newest when A was saved
  // again.
  EXPECT_EQ(held.Writes(), (std::vector<std::string>{"A=queued", "B=new file", "A=queued again"}));
}

TEST_F(SaveWriterTest, DeleteAndSetAsideComeAfterTheQueuedSaves) {
  // Each act runs while "save" is still queued behind "slow". If it did not wait for the queue,
  // the late write would bring the file back after it had been deleted or moved.
  const struct {
    const char* label;
    std::function<void(DataFolder&)> act;
    std::function<void(DataFolder&)> expect;
  } cases[] = {
      {"delete", [](DataFolder& f) { EXPECT_TRUE(f.Delete("save")); },
       [](DataFolder& f) { EXPECT_FALSE(f.Exists("save")); }},
      {"set aside",
       [](DataFolder& f) {
         const auto aside = f.SetAside("save");
         ASSERT_TRUE(aside.has_value());
         EXPECT_EQ(f.Read(*aside), "queued");
       },
       [](DataFolder& f) { EXPECT_FALSE(f.Exists("save")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SlowDown(folder_);
    ASSERT_TRUE(folder_.Write("save", "queued"));
    c.act(folder_);
    // Gives a late write its chance to happen before the check that the file is gone.
    folder_.Flush();
    c.expect(folder_);
    folder_.Delete("save");
  }
}

TEST_F(SaveWriterTest, AFullQueueHoldsTheSaverUntilTheWriterCatchesUp) {
  // Has to be more than the queue accepts, or the saver would finish while the writer is held.
  constexpr int kSaves = 200;
  std::atomic<int> taken{0};
  // Declared outside the block because the holder that collects them is gone by the time they are
  // checked.
  std::vector<std::string> writes;
  {
    HeldWriter held(folder_);
    // Two files in turn, so that no save replaces another.
    std::thread saver([&] {
      for (int i = 0; i < kSaves; ++i) {
        folder_.Write("save" + std::to_string(i % 2), std::to_string(i));
        ++taken;
      }
    });
    // Time for the saver to fill the queue and get stuck. Taken saves must then lie strictly
    // between 0 and 200.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_GT(taken.load(), 0);
    EXPECT_LT(taken.load(), kSaves) << "the queue grew without bound";
    // Must come before the join: the saver is blocked on a full queue until the writer moves.
    held.Open();
    saver.join();
    folder_.Flush();
    writes = held.Writes();
  }
  // The gate is not recorded, so 200 records mean that no save was dropped or merged.
  EXPECT_EQ(writes.size(), static_cast<std::size_t>(kSaves));
  // Even numbers went to save0 and odd ones to save1, so the last contents are 198 and 199.
  EXPECT_EQ(folder_.Read("save0"), std::to_string(kSaves - 2));
  EXPECT_EQ(folder_.Read("save1"), std::to_string(kSaves - 1));
}

TEST_F(SaveWriterTest, AFailedSaveIsToldOnStandardErrorOnceUntilASaveWorksAgain) {
  // A folder under the name makes the rename fail.
  fs::create_directories(Root() / "blocked");
  const auto saveTelling = [this](const std::string& file) {
    ::testing::internal::CaptureStderr();
    // True here means that the save was taken, not that it was written: even the doomed save of
    // "blocked" returns true.
    EXPECT_TRUE(folder_.Write(file, "content"));
    // The message comes from the writer, so the queue must be flushed before the capture of
    // standard error ends.
    folder_.Flush();
    return ::testing::internal::GetCapturedStderr();
  };
  LogCapture log;
  const std::string told = saveTelling("blocked");
  EXPECT_THAT(told, HasSubstr("'blocked'"));
  EXPECT_THAT(told, HasSubstr(Root().string()));
  // EISDIR is the system's error for renaming a file onto a folder.
  EXPECT_THAT(told, HasSubstr(std::strerror(EISDIR)));
  EXPECT_THAT(told, HasSubstr("goes on"));
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1);

  EXPECT_EQ(saveTelling("blocked"), "") << "told once";
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u) << "every failure is logged";
  EXPECT_EQ(saveTelling("fine"), "");
  // The save of "fine" worked, which makes the next failure worth telling again.
  EXPECT_THAT(saveTelling("blocked"), HasSubstr("'blocked'")) << "a save worked in between";
  EXPECT_TRUE(fs::is_directory(Root() / "blocked"));
  EXPECT_EQ(FileText(Root() / "fine"), "content");
}

TEST_F(SaveWriterTest, AForkedChildSavesOnAWriterOfItsOwn) {
  // The writer is running, maybe still on this save, when the process forks.
  ASSERT_TRUE(folder_.Write("parent", "before the fork"));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // A fork copies only the calling thread, so the child starts without the writer's thread. Its
  // failed expectations would not reach the parent process, so it reports through its exit status.
  if (child == 0) {
    ::alarm(20);  // a hung writer fails the test instead of hanging it
    const bool flushedForTheFork = FileText(Root() / "parent") == "before the fork";
    const bool taken = folder_.Write("child", "from the child");
    folder_.Flush();
    ::_exit(flushedForTheFork && taken && FileText(Root() / "child") == "from the child" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child ended by the alarm has not exited normally, so WIFEXITED is false and the test fails.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The parent's own writer must still work after the fork.
  ASSERT_TRUE(folder_.Write("parent", "after the fork"));
  folder_.Flush();
  EXPECT_EQ(FileText(Root() / "parent"), "after the fork");
  EXPECT_EQ(FileText(Root() / "child"), "from the child");
}

TEST(SaveFlush, QueuedSavesAreOnDiskAfterAPauseAQuitOrAChangeOfScenes) {
  // The flag is false for the scene change because there only the queue is checked, not whether
  // preferences were saved.
  const struct {
    const char* label;
    std::function<void(TestWorld&)> act;
    bool savesPreferences;
  } cases[] = {
      {"pause", [](TestWorld& w) { w.GetEngine().Pause(true); }, true},
      {"quit", [](TestWorld& w) { w.GetEngine().Quit(); }, true},
      {"scene change",
       [](TestWorld& w) {
         w.GetEngine().Scenes().Register("Empty", [](Scene&) {});
         ASSERT_TRUE(w.LoadScene("Empty"));
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // New for each case, since quitting ends the run of an engine. The world's own storage is used
    // because that is the one attached to its engine.
    TestWorld world;
    DataFolder& folder = world.GetStorage().Files();
    world.GetStorage().Prefs().SetInt("coins", 7);
    SlowDown(folder);
    ASSERT_TRUE(folder.Write("PlayerStats.txt", "energy 50"));
    world.Frame();
    // FileText gives an empty string while the file does not exist, and the writer is still
    // dawdling over "slow".
    EXPECT_EQ(FileText(world.DataFolder() / "PlayerStats.txt"), "") << "a frame does not wait";
    c.act(world);
    // Nothing here calls Flush, so the act itself must have waited for the queue.
    EXPECT_EQ(FileText(world.DataFolder() / "PlayerStats.txt"), "energy 50");
    if (c.savesPreferences) {
      EXPECT_THAT(FileText(world.DataFolder() / "preferences.txt"), HasSubstr("coins"));
    }
  }
}

}  // namespace
}  // namespace platform
