// Batches: writes held until the outermost batch ends, then committed behind a journal, so that a
// kill at any moment of the commit leaves a folder that opens with all of the batch or none of it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/storage/DataFolder.h"
#include "platform/storage/SaveJournal.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using platform::testing::LogCapture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// A std::string rather than the header's constant, so that the tests can join it with "/" and
// ".damaged-" and match it against the recorded names.
const std::string kJournal(kJournalName);

// Goes straight to disk, past the folder's queue and its held writes, which is how a test plants
// an older save or a journal. The stream is a temporary, so the file is closed by the end of the
// statement. The parent folder must exist already.
void PutFile(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// Reads the disk and not the folder's view of it, so a held or queued write does not show here. A
// missing file reads as "" as well.
std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names come in directory order, which is unspecified.
std::vector<std::string> SetAsideJournals(const fs::path& root) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(root)) {
    const std::string name = entry.path().filename();
    if (name.starts_with(kJournal + ".damaged-")) names.push_back(name);
  }
  return names;
}

// Records the name of each write through the AfterWrite hook, so a test can check the order in
// which a commit reached the disk. The hook is set in the constructor's body, when all the members
// exist.
class DataFolderBatchTest : public ::testing::Test {
 protected:
  DataFolderBatchTest() {
    folder_.AfterWrite([this](const std::string& name) { written_.push_back(name); });
  }
  fs::path Root() const { return world_.DataFolder() / "saves"; }
  // The flush makes the writer's thread finish first, so the vector can be read without a lock.
  // Names pile up over the whole test unless written_ is cleared.
  std::vector<std::string> Written() {
    folder_.Flush();
    return written_;
  }

  platform::testing::TestWorld world_;
  // Declared after world_, because Root() asks world_ for its folder.
  DataFolder folder_{Root()};
  // Touched by the writer's thread only while it writes; read after a flush.
  std::vector<std::string> written_;
};

// Nothing may reach the disk while the batch lives, yet reads through the folder must already see
// it.
TEST_F(DataFolderBatchTest, HeldWritesAreSeenByReadsAndCommittedBehindTheJournalInFirstWriteOrder) {
  PutFile(Root() / "Records.txt", "old records");
  {
    DataFolder::Batch batch(folder_);
    EXPECT_TRUE(folder_.Write("Calendario.txt", "week 1"));
    EXPECT_TRUE(folder_.Write("/Tabla.txt", "table"));
    EXPECT_TRUE(folder_.Write("Calendario.txt", "week 2"));
    EXPECT_TRUE(folder_.CreateEmpty("Logros.txt"));
    EXPECT_TRUE(folder_.CreateEmpty("Records.txt"));

    // These reads are answered from the held writes: the later of two contents wins, and
    // "/Tabla.txt" is found without its slash.
    EXPECT_EQ(folder_.Read("Calendario.txt"), "week 2");
    EXPECT_EQ(folder_.Read("Tabla.txt"), "table");
    EXPECT_EQ(folder_.Read("Logros.txt"), "");
    // The file exists on disk, so CreateEmpty holds nothing for it; an empty content held here
    // would hide the old records and then replace them.
    EXPECT_EQ(folder_.Read("Records.txt"), "old records");
    EXPECT_TRUE(folder_.Exists("Logros.txt"));
    // Written() flushes, so this also shows that a flush does not commit an open batch.
    EXPECT_THAT(Written(), IsEmpty());
    EXPECT_FALSE(fs::exists(Root() / "Calendario.txt"));
  }
  // Five calls become three files: the two Calendario.txt writes share the place of the first, and
  // Records.txt is left out. The journal comes before them with the contents and after them
  // emptied, which makes five writes.
  EXPECT_THAT(Written(), ElementsAre(kJournal, "Calendario.txt", "Tabla.txt", "Logros.txt", kJournal));
  EXPECT_EQ(FileText(Root() / "Calendario.txt"), "week 2");
  EXPECT_EQ(FileText(Root() / "Logros.txt"), "");
  EXPECT_EQ(FileText(Root() / "Records.txt"), "old records");
  EXPECT_EQ(FileText(Root() / kJournal), "") << "an emptied journal means nothing to finish";
}

TEST_F(DataFolderBatchTest, OnlyTheOutermostBatchCommitsAndAnEmptyOneWritesNothing) {
  {
    DataFolder::Batch outer(folder_);
    {
      DataFolder::Batch inner(folder_);
      folder_.Write("Relaciones.txt", "friends");
    }
    // The end of the inner batch commits nothing; its write now waits for the outer one.
    EXPECT_THAT(Written(), IsEmpty());
    EXPECT_EQ(folder_.Read("Relaciones.txt"), "friends");
  }
  EXPECT_THAT(Written(), ElementsAre(kJournal, "Relaciones.txt", kJournal));

  // Written() has just flushed, so the writer's thread is not adding to the vector.
  written_.clear();
  LogCapture log;
  {
    DataFolder::Batch batch(folder_);
    // A refused name is not held, so the batch ends empty and not even a journal is written.
    EXPECT_FALSE(folder_.Write("../outside.txt", "refused"));
  }
  EXPECT_THAT(Written(), IsEmpty());
  // Outside any batch, writes go straight to the queue again.
  folder_.Write("Relaciones.txt", "rivals");
  EXPECT_THAT(Written(), ElementsAre("Relaciones.txt"));
}

// Both spellings are refused, since the leading slash is dropped before the name is judged. A game
// file under this name would be taken for a batch to finish.
TEST_F(DataFolderBatchTest, TheJournalNameIsKeptFromTheGame) {
  LogCapture log;
  EXPECT_FALSE(folder_.Write(kJournal, "game data"));
  EXPECT_FALSE(folder_.Write("/" + kJournal, "game data"));
  EXPECT_FALSE(folder_.CreateEmpty(kJournal));
  EXPECT_FALSE(folder_.Delete(kJournal));
  EXPECT_TRUE(log.Contains("kept for the save journal"));
  EXPECT_THAT(Written(), IsEmpty());
}

// A delete is not held with the writes. What is held goes to disk before it, which keeps the order
// of the calls, and the batch then stays open for what follows.
TEST_F(DataFolderBatchTest, ADeleteInsideABatchCommitsWhatIsHeldFirst) {
  PutFile(Root() / "Viejo.txt", "old");
  LogCapture log;
  {
    DataFolder::Batch batch(folder_);
    folder_.Write("Estadisticas.txt", "stats");
    EXPECT_TRUE(folder_.Delete("Viejo.txt"));
    EXPECT_TRUE(log.Contains("committed first"));
    EXPECT_FALSE(folder_.Exists("Viejo.txt"));
    folder_.Write("Bienes.txt", "goods");
    // Read from disk without a flush, so the early commit must be complete when Delete returns.
    EXPECT_EQ(FileText(Root() / "Estadisticas.txt"), "stats");
    EXPECT_FALSE(fs::exists(Root() / "Bienes.txt")) << "later writes are still held";
  }
  // Two commits of one file each, both with their own pair of journal writes.
  EXPECT_THAT(Written(),
              ElementsAre(kJournal, "Estadisticas.txt", kJournal, kJournal, "Bienes.txt", kJournal));
}

// A good journal is finished when found; a damaged one is set aside and none of it is written.
TEST_F(DataFolderBatchTest, AJournalIsReplayedOnlyWhenItReadsBackWhole) {
  // The second entry starts with "file 9 9": "Tabla.txt" and "new table" are nine bytes each. The
  // first has other lengths, so replacing that line damages the second entry alone.
  const std::string good = JournalText({{"Calendario.txt", "new calendar"}, {"Tabla.txt", "new table"}});
  // The text to replace must occur in the journal: if it is not found, replace throws, so a change
  // of format cannot turn a damaged case into a good one unnoticed.
  const auto replaced = [&](std::string from, std::string to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // In many of these the first entry is still whole. A reader that wrote entries as it parsed them
  // would put "new calendar" on disk before it met the damage.
  const struct {
    const char* what;
    std::string journal;
  } damaged[] = {
      {"cut in a content", good.substr(0, good.find("new table") + 3)},
      {"cut before its end line", good.substr(0, good.find("end "))},
      {"a length past the text", replaced("file 9 9\n", "file 9 900\n")},
      {"a length short of the content", replaced("file 9 9\n", "file 9 4\n")},
      {"a length beyond any number", replaced("file 9 9\n", "file 9 99999999999999999999999\n")},
      {"an unknown version", replaced("journal 1\n", "journal 2\n")},
      {"another file count", replaced("end 2\n", "end 3\n")},
      {"bytes after its end", good + "x"},
      {"not a journal", "calendar=week 3\n"},
      {"a name the game cannot save", JournalText({{"Tabla.txt", "x"}, {"brivantix.lock", "x"}})},
      {"a name outside the folder", JournalText({{"../Tabla.txt", "x"}})},
  };
  for (const auto& test : damaged) {
    SCOPED_TRACE(test.what);
    PutFile(Root() / "Calendario.txt", "old calendar");
    PutFile(Root() / "Tabla.txt", "old table");
    PutFile(Root() / kJournal, test.journal);
    LogCapture log;
    // Called by hand, because the fixture opened its folder before this journal was planted.
    EXPECT_FALSE(folder_.FinishInterruptedBatch());
    EXPECT_TRUE(log.Contains("unusable"));
    EXPECT_EQ(folder_.Read("Calendario.txt"), "old calendar");
    EXPECT_EQ(folder_.Read("Tabla.txt"), "old table");
    EXPECT_FALSE(fs::exists(Root() / kJournal));
    const auto aside = SetAsideJournals(Root());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(FileText(Root() / aside[0]), test.journal);
    // Removed so that the next case finds just its own journal set aside.
    fs::remove(Root() / aside[0]);
  }

  PutFile(Root() / kJournal, good);
  EXPECT_TRUE(folder_.FinishInterruptedBatch());
  EXPECT_EQ(folder_.Read("Calendario.txt"), "new calendar");
  // written_ was never cleared, so this also proves that the damaged journals above caused no
  // writes.
  EXPECT_THAT(Written(), ElementsAre("Calendario.txt", "Tabla.txt", kJournal));
  EXPECT_EQ(FileText(Root() / "Tabla.txt"), "new table");
  EXPECT_FALSE(folder_.FinishInterruptedBatch()) << "an emptied journal has nothing to finish";
}

// Each round saves old versions, lets a child commit new ones and die after a chosen write, then
// reopens the folder and looks for a mix of the two.
TEST(DataFolderBatchKill, AKillAtAnyWriteOfACommitLeavesAllOfTheBatchOrNone) {
  const std::vector<std::string> files = {"Calendario.txt", "Tabla.txt", "Jugador.txt", "Logros.txt"};
  // Four files, the journal before them and its emptying after them make 6 writes, so killAfter
  // runs from 0 to 7.
  const int commitWrites = static_cast<int>(files.size()) + 2;
  // The round is part of the text, so a file left by an earlier round cannot pass for this one's.
  // The padding is 360 dots for "Tabla.txt" and 560 for "Calendario.txt".
  const auto version = [](const std::string& file, const char* age, int round) {
    // Lengths differ from file to file so that a swap of contents would show.
    return std::string(age) + " " + file + " of round " + std::to_string(round) +
           std::string(file.size() * 40, '.');
  };
  platform::testing::TestWorld world;
  // Not the world's folder, which its own storage holds.
  const fs::path root = world.DataFolder() / "kill";

  // 0 kills while the batch is still held; past the commit's writes, the child ends by itself.
  for (int killAfter = 0; killAfter <= commitWrites + 1; ++killAfter) {
    SCOPED_TRACE("killed after write " + std::to_string(killAfter));
    {
      // Closed before the fork, because the child could not use a folder that another instance
      // still holds.
      DataFolder before(root);
      for (const std::string& file : files) before.Write(file, version(file, "old", killAfter));
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      DataFolder folder(root);
      int writes = 0;
      folder.AfterWrite([&](const std::string&) {
        // Counted after each write, so the kill falls between two writes. With killAfter at 1 the
        // journal is in place and no file is yet, the case that depends wholly on the replay.
        if (++writes == killAfter) ::raise(SIGKILL);
      });
      {
        DataFolder::Batch batch(folder);
        for (const std::string& file : files) folder.Write(file, version(file, "new", killAfter));
        if (killAfter == 0) ::raise(SIGKILL);
      }
      // Waits for the writer's thread, so that a kill due in the commit comes before the child can
      // exit by itself.
      folder.Flush();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (killAfter <= commitWrites) {
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    } else {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    // The first write of a commit is its journal, so from then on the whole batch must come back.
    const char* expected = killAfter == 0 ? "old" : "new";
    {
      // Opening must finish the batch by itself: no call asks for the replay.
      DataFolder reopened(root);
      for (const std::string& file : files) {
        EXPECT_EQ(reopened.Read(file), version(file, expected, killAfter)) << file;
      }
    }
    // Checked again once the folder is closed, so the files themselves must hold the versions and
    // not just the folder's view.
    for (const std::string& file : files) {
      EXPECT_EQ(FileText(root / file), version(file, expected, killAfter)) << file << " on disk";
    }
    EXPECT_EQ(FileText(root / kJournal), "");
  }
}

}  // namespace
}  // namespace platform
