#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/testing/TestWorld.h"

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

// A world started on a folder is the game started again on what an earlier run left there.
TEST(TestWorldOnAnExistingFolder, SeesWhatAnEarlierWorldSavedAndLeavesTheFolderInPlace) {
  const fs::path root = fs::temp_directory_path() / ("brivantix-existing-" + std::to_string(::getpid()));
  fs::remove_all(root);
  {
    TestWorld first(TestWorld::ExistingFolder{root});
    EXPECT_EQ(first.DataFolder(), root);
    first.GetStorage().Files().Write("Calendario.txt", "week 3");
  }
  EXPECT_TRUE(fs::exists(root / "Calendario.txt"));
  {
    TestWorld second(TestWorld::ExistingFolder{root});
    EXPECT_EQ(second.GetStorage().Files().Read("Calendario.txt"), "week 3");
  }
  EXPECT_TRUE(fs::exists(root));
  fs::remove_all(root);
}

}  // namespace
}  // namespace platform::testing
