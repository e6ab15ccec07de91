/*
 * Checks preferences that are kept by key, each with a type, and saved as one text file in a data
 * folder. The tests set values, save, then construct a second Preferences on the same folder,
 * because construction is where the file is loaded and a damaged one is put aside. Log captures
 * watch that step, and the engine of the test world drives the autosave through pause and quit.
 * The exact text of the file is tested too, so a change of format shows up here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using platform::testing::LogCapture;
using ::testing::HasSubstr;

class PreferencesTest : public ::testing::Test {
 protected:
  // Every file but the folder's lock.
  std::vector<std::string> FilesIn() const {
    // A directory iterator gives entries in no set order, so the names are sorted before a test
    // compares or indexes them.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.Root())) {
      // With the lock left out, a folder that holds no saves gives an empty list, and a single
      // damaged file gives a list of exactly one.
      if (entry.path().filename() != "brivantix.lock") names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Declared before folder_, whose initialiser asks this world for its path. It is also destroyed
  // after it, so the temporary folder outlives the DataFolder inside it.
  platform::testing::TestWorld world_;
  // Not the world's folder, which its own storage holds.
  DataFolder folder_{world_.DataFolder() / "preferences"};
};

TEST_F(PreferencesTest, ValuesReadBackAsTheirOwnTypeAndOtherwiseAsTheFallback) {
  Preferences preferences(folder_);
  // Nothing has been stored yet, so each read gives the fallback passed in, or zero or an empty
  // string when none is passed.
  EXPECT_EQ(preferences.GetInt("coins", 7), 7);
  EXPECT_EQ(preferences.GetFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(preferences.GetString("name", "nobody"), "nobody");
  EXPECT_EQ(preferences.GetInt("coins"), 0);
  EXPECT_EQ(preferences.GetString("name"), "");

  preferences.SetInt("coins", 250);
  preferences.SetFloat("volume", 0.8f);
  preferences.SetString("name", "Rui");
  EXPECT_EQ(preferences.GetInt("coins", 7), 250);
  EXPECT_EQ(preferences.GetFloat("volume"), 0.8f);
  EXPECT_EQ(preferences.GetString("name"), "Rui");

  // The key holds the int 250. A conversion would give 250.0f here, so a fallback of -1 tells a
  // refused read from a converted one.
  EXPECT_EQ(preferences.GetFloat("coins", -1.0f), -1.0f) << "an int is not read as a float";
  EXPECT_EQ(preferences.GetString("coins", "none"), "none");
  EXPECT_EQ(preferences.GetInt("volume", -1), -1);
  EXPECT_EQ(preferences.GetInt("name", -1), -1);

  // A key holds one value of one type. Once it is a string, the int 250 is gone and GetInt falls
  // back to -1.
  preferences.SetString("coins", "many");
  EXPECT_TRUE(preferences.HasKey("coins"));
  EXPECT_EQ(preferences.GetInt("coins", -1), -1) << "a set replaces the type";
  EXPECT_EQ(preferences.GetString("coins"), "many");
}

TEST_F(PreferencesTest, DeletingAndDirtiness) {
  Preferences preferences(folder_);
  EXPECT_FALSE(preferences.IsDirty());
  preferences.SetInt("a", 1);
  preferences.SetFloat("b", 2.0f);
  preferences.SetString("c", "3");
  EXPECT_TRUE(preferences.IsDirty());
  ASSERT_TRUE(preferences.Save());
  EXPECT_FALSE(preferences.IsDirty());

  // Dirty means different from what was saved, not touched since then. Setting "a" to the 1 it
  // already holds and deleting a key that is not there both leave the flag down.
  preferences.SetInt("a", 1);
  preferences.DeleteKey("missing");
  EXPECT_FALSE(preferences.IsDirty()) << "nothing changed";
  preferences.SetFloat("b", -2.0f);
  EXPECT_TRUE(preferences.IsDirty());
  ASSERT_TRUE(preferences.Save());

  // The save just above lowered the flag, so the deletion by itself has to raise it.
  preferences.DeleteKey("a");
  EXPECT_TRUE(preferences.IsDirty());
  EXPECT_FALSE(preferences.HasKey("a"));
  EXPECT_TRUE(preferences.HasKey("b"));
  preferences.DeleteAll();
  EXPECT_FALSE(preferences.HasKey("b"));
  EXPECT_FALSE(preferences.HasKey("c"));
  ASSERT_TRUE(preferences.Save());
  // A new object knows only what was saved, so this proves that the deletions reached the stored
  // file and not just memory.
  EXPECT_FALSE(Preferences(folder_).HasKey("c")) << "the deletions were saved";
}

TEST_F(PreferencesTest, AwkwardKeysValuesAndExtremeNumbersSurviveTheFile) {
  using Limits = std::numeric_limits<float>;
  // Each string serves as a key and as a value, paired from opposite ends: the empty key gets the
  // 3000 letters, and the long key gets the empty string. Some contain the separators, some look
  // like the file's own header, entry or end line, and one needs its length of 10 spelled out
  // because a plain literal would stop at the NUL.
  const std::vector<std::string> awkward = {
      "",
      "plain words",
      "tab\there",
      "new\nline\r\n",
      std::string("nul\0inside", 10),
      "\xff\xfe\x80 not utf-8",
      "Jo\xc3\xa3o",
      "back\\slash \\n \\x41",
      "end 3",
      "brivantix-preferences 1",
      "i\tfake\t1",
      std::string(3000, 'k'),
  };
  // Chosen for what careless number text loses: the sign of zero, the smallest denormal, the
  // largest values and the infinities. 16777217 does not fit a float's 24 bits of precision and is
  // already 16777216 when stored.
  const std::vector<float> floats = {0.0f,
                                     -0.0f,
                                     0.1f,
                                     1.0f / 3.0f,
                                     Limits::min(),
                                     Limits::max(),
                                     Limits::lowest(),
                                     Limits::denorm_min(),
                                     Limits::epsilon(),
                                     Limits::infinity(),
                                     -Limits::infinity(),
                                     16777217.0f};
  const std::vector<int> ints = {0, -1, 1, INT_MIN, INT_MAX};
  {
    Preferences preferences(folder_);
    for (std::size_t i = 0; i < awkward.size(); ++i)
      preferences.SetString(awkward[i], awkward[awkward.size() - 1 - i]);
    for (std::size_t i = 0; i < floats.size(); ++i)
      preferences.SetFloat("float " + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < ints.size(); ++i) preferences.SetInt("int " + std::to_string(i), ints[i]);
    // Kept out of the table because that one is compared bit by bit, while a NaN only has to come
    // back as some NaN.
    preferences.SetFloat("nan", Limits::quiet_NaN());
    preferences.SetFloat("ratio", 0.1f);
    ASSERT_TRUE(preferences.Save());
  }

  const auto text = folder_.Read("preferences.txt");
  ASSERT_TRUE(text.has_value());
  // Tab, newline and printable ASCII may appear; all else must be escaped. Where char is signed,
  // bytes from 0x80 up are negative and fail the lower bound; where it is unsigned, they fail the
  // upper one.
  for (const char c : *text) {
    ASSERT_TRUE(c == '\n' || c == '\t' || (c >= 0x20 && c < 0x7F)) << "raw byte " << int(c) << " in the file";
  }
  EXPECT_THAT(*text, ::testing::StartsWith("brivantix-preferences 1\n"));
  // 0.1f is really about 0.10000000149, but "0.1" is the shortest text that reads back as the same
  // float.
  EXPECT_THAT(*text, HasSubstr("\nf\tratio\t0.1\n")) << "shortest text, with a point";
  // The 2 stands for "nan" and "ratio": 12 strings, 12 floats, 5 ints and these make 31, so the
  // last line must be "end 31".
  const std::size_t entries = awkward.size() + floats.size() + ints.size() + 2;
  EXPECT_THAT(*text, ::testing::EndsWith("\nend " + std::to_string(entries) + "\n"));

  // Started before the load, because a warning about the file would be logged during construction.
  LogCapture log;
  Preferences loaded(folder_);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_FALSE(loaded.IsDirty());
  for (std::size_t i = 0; i < awkward.size(); ++i) {
    EXPECT_EQ(loaded.GetString(awkward[i], "missing"), awkward[awkward.size() - 1 - i]) << "entry " << i;
  }
  for (std::size_t i = 0; i < floats.size(); ++i) {
    // Compared as bits because 0.0f == -0.0f is true and would hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded.GetFloat("float " + std::to_string(i))),
              std::bit_cast<std::uint32_t>(floats[i]))
        << floats[i];
  }
  for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(loaded.GetInt("int " + std::to_string(i)), ints[i]);
  EXPECT_TRUE(std::isnan(loaded.GetFloat("nan")));
}

TEST_F(PreferencesTest, AMissingFileIsEmptyPreferencesWithoutAWarning) {
  LogCapture log;
  Preferences preferences(folder_);
  EXPECT_FALSE(preferences.HasKey("anything"));
  EXPECT_FALSE(preferences.IsDirty());
  EXPECT_TRUE(log.lines.empty());
  // Neither loading nor asking for a key may create a file.
  EXPECT_TRUE(FilesIn().empty());
}

TEST_F(PreferencesTest, ADamagedFileIsSetAsideAndTheGameStartsEmpty) {
  std::string binary;
  // One of each byte value, 256 in all, including NUL and bytes that are not text.
  for (int byte = 0; byte < 256; ++byte) binary += static_cast<char>(byte);
  std::string good;
  {
    Preferences preferences(folder_);
    preferences.SetInt("coins", 100);
    preferences.SetString("name", "a fairly long player name");
    preferences.SetFloat("volume", 0.25f);
    ASSERT_TRUE(preferences.Save());
    // A real saved file, from which the truncated cases below are cut, so they stay true to the
    // format if it changes.
    good = *folder_.Read("preferences.txt");
  }
  // One fault must condemn the whole file, with no entries kept from before it. In "wrong count"
  // the coins line is sound but the end line promises two entries, so coins must still be absent.
  // In "repeated key" the count of 2 is right, which leaves the second "coins" as the sole fault.
  const struct {
    const char* label;
    std::string content;
  } cases[] = {
      {"binary garbage", binary},
      {"empty", ""},
      {"truncated inside an entry", good.substr(0, good.size() / 2)},
      {"truncated before the end line", good.substr(0, good.rfind("end "))},
      {"no final newline", good.substr(0, good.size() - 1)},
      {"another format", "some-other-format 1\nend 0\n"},
      {"a later version", "brivantix-preferences 2\nend 0\n"},
      {"wrong count", "brivantix-preferences 1\ni\tcoins\t1\nend 2\n"},
      {"count is not a number", "brivantix-preferences 1\nend zero\n"},
      {"lines after the end", "brivantix-preferences 1\nend 0\ni\tcoins\t1\n"},
      {"int that does not parse", "brivantix-preferences 1\ni\tcoins\tlots\nend 1\n"},
      {"int out of range", "brivantix-preferences 1\ni\tcoins\t99999999999\nend 1\n"},
      {"float with a comma", "brivantix-preferences 1\nf\tvolume\t0,5\nend 1\n"},
      {"unknown type", "brivantix-preferences 1\nx\tcoins\t1\nend 1\n"},
      {"missing value", "brivantix-preferences 1\ni\tcoins\nend 1\n"},
      {"extra field", "brivantix-preferences 1\ns\tname\ta\tb\nend 1\n"},
      {"bad escape", "brivantix-preferences 1\ns\tname\t\\q\nend 1\n"},
      {"cut hex escape", "brivantix-preferences 1\ns\tname\t\\x4\nend 1\n"},
      {"raw byte", "brivantix-preferences 1\ns\tname\t\xc3\xa9\nend 1\n"},
      {"repeated key", "brivantix-preferences 1\ni\tcoins\t1\ni\tcoins\t2\nend 2\n"},
      {"carriage returns", "brivantix-preferences 1\r\nend 0\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The round before ended with a save that may still be queued. Flushing first keeps it from
    // landing after the files are removed, which would spoil the count of files below.
    folder_.Flush();
    for (const auto& name : FilesIn()) fs::remove(folder_.Root() / name);
    ASSERT_TRUE(folder_.Write("preferences.txt", c.content));

    LogCapture log;
    Preferences preferences(folder_);
    EXPECT_FALSE(preferences.HasKey("coins"));
    EXPECT_FALSE(preferences.HasKey("name"));
    EXPECT_FALSE(preferences.IsDirty());
    const auto files = FilesIn();
    // Exactly one file means that the damaged one was renamed, not copied, and that no empty
    // replacement was written.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_THAT(files[0], ::testing::StartsWith("preferences.txt.damaged-"));
    EXPECT_EQ(folder_.Read(files[0]), c.content) << "the old file is kept as it was";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    // The warning has to give the full path of the set-aside file, not just say that something was
    // damaged.
    EXPECT_THAT(log.lines[0].text, HasSubstr((folder_.Root() / files[0]).string()));

    // Setting the file aside frees its name, so the next save and load must work as on a fresh
    // folder.
    preferences.SetInt("coins", 5);
    ASSERT_TRUE(preferences.Save());
    EXPECT_EQ(Preferences(folder_).GetInt("coins"), 5);
  }
}

TEST_F(PreferencesTest, AutosaveSavesChangesWhenTheGamePausesAndQuits) {
  Preferences preferences(folder_);
  Engine& engine = world_.GetEngine();
  engine.AddSystem(std::make_unique<PreferencesAutosave>(preferences));

  preferences.SetInt("coins", 10);
  world_.Frame();
  EXPECT_FALSE(folder_.Exists("preferences.txt")) << "frames do not save";
  // Pausing alone has to save: there is no call to Save in this test.
  engine.Pause(true);
  EXPECT_FALSE(preferences.IsDirty());
  EXPECT_EQ(Preferences(folder_).GetInt("coins"), 10);

  // Unchanged preferences are not written again.
  ASSERT_TRUE(folder_.Delete("preferences.txt"));
  engine.Pause(false);
  // With the file deleted, a needless second save would bring it back and show.
  engine.Pause(true);
  EXPECT_FALSE(folder_.Exists("preferences.txt"));

  engine.Pause(false);
  preferences.SetInt("coins", 20);
  // The file is still missing from the deletion above, so its absence shows that neither resuming
  // nor setting a value wrote it. The 20 then reaches the folder through Quit.
  EXPECT_FALSE(folder_.Exists("preferences.txt")) << "resuming does not save";
  engine.Quit();
  EXPECT_FALSE(preferences.IsDirty());
  EXPECT_EQ(Preferences(folder_).GetInt("coins"), 20);
}

}  // namespace
}  // namespace platform
