// The atomic replacement of a file through a spare: every version whole under the name, and nothing
// else in the folder touched.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/storage/FileReplacer.h"
#include "platform/testing/TestWorld.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exactly as stored, so the comparison covers length and content
// alike.
std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int TemporariesIn(const fs::path& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    count += FileReplacer::IsTemporaryName(entry.path().filename().string()) ? 1 : 0;
  }
  return count;
}

int OpenFolder(const fs::path& folder) {
  fs::create_directories(folder);
  // O_DIRECTORY makes the open fail on anything but a folder. The caller owns the descriptor and
  // has to close it.
  return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

class FileReplacerTest : public ::testing::Test {
 protected:
  ~FileReplacerTest() override { ::close(folderFd_); }

  fs::path Root() const { return world_.DataFolder() / "replaced"; }

  testing::TestWorld world_;
  // Members initialise in declaration order and Root() reads world_, so this must stay below it.
  // The destructor body closes the descriptor before world_ goes.
  int folderFd_ = OpenFolder(Root());
};

TEST_F(FileReplacerTest, EveryVersionIsWholeWhateverTheLengthOfTheOneBefore) {
  // The lengths fall, reach zero and rise again. After 20000 bytes, "short" would show any tail
  // left over from the longer version.
  const std::vector<std::string> versions = {std::string(20000, 'L'), "short", "",
                                             "a little longer",       "x",     std::string(5000, 'M')};
  FileReplacer replacer(folderFd_);
  for (const auto& version : versions) {
    SCOPED_TRACE(version.substr(0, 20));
    ASSERT_FALSE(replacer.Replace("save", version).has_value());
    EXPECT_EQ(FileText(Root() / "save"), version);
    EXPECT_LE(TemporariesIn(Root()), 1) << "one spare at most";
  }
  replacer.RemoveSpares();
  EXPECT_EQ(TemporariesIn(Root()), 0);
  EXPECT_EQ(FileText(Root() / "save"), versions.back());
}

TEST_F(FileReplacerTest, AFileWithAnotherNameKeepsItsContentUnderThatName) {
  FileReplacer replacer(folderFd_);
  ASSERT_FALSE(replacer.Replace("save", "first").has_value());
  // A hard link is a second name for the same file, so writing into that file in place would
  // change the backup too. Several replacements follow because a spare made from the linked file
  // would only be overwritten in a later round.
  fs::create_hard_link(Root() / "save", Root() / "backup");
  for (const char* version : {"second", "third", "fourth"}) {
    ASSERT_FALSE(replacer.Replace("save", version).has_value());
    EXPECT_EQ(FileText(Root() / "save"), version);
  }
  EXPECT_EQ(FileText(Root() / "backup"), "first");
}

}  // namespace
}  // namespace platform
