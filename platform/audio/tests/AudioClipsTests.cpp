/*
 * Checks how clips are found, cached and replaced by name, using real WAVE files written to a
 * temporary world's data folder, and how AudioClip treats shapes and samples it cannot use. Log
 * captures count the errors, since a failure should be reported once and not at each request.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "platform/audio/AudioClips.h"
#include "platform/audio/Wav.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

// Members depend on each other in declaration order: the folder is derived from the world, and the
// clips are given the folder.
class ClipsTest : public ::testing::Test {
 protected:
  // Names may contain folders, as in "Menu/Click", so the parent is created first. The 80 frames
  // at 8000 Hz last 0.01 seconds.
  void WriteClip(const std::string& name, float value) {
    fs::create_directories((folder / name).parent_path());
    ASSERT_TRUE(
        WriteWavFile(folder / (name + ".wav"), AudioClip(name, 1, 8000, std::vector<float>(80, value))));
  }

  TestWorld world;
  fs::path folder = world.DataFolder() / "Audio";
  AudioClips clips{folder};
};

TEST_F(ClipsTest, ClipsAreReadOnceByNameAndKept) {
  WriteClip("Crowd1", 0.5f);
  WriteClip("Menu/Click", 0.25f);
  EXPECT_EQ(&AudioClips::Current(), &clips);

  const auto crowd = clips.Get("Crowd1");
  ASSERT_TRUE(crowd);
  EXPECT_EQ(crowd->Name(), "Crowd1");
  EXPECT_DOUBLE_EQ(crowd->Length(), 0.01);
  EXPECT_EQ(clips.Get("Menu/Click")->Name(), "Menu/Click");

  WriteClip("Crowd1", -0.5f);
  EXPECT_EQ(clips.Get("Crowd1"), crowd) << "kept, not read again";
  clips.Clear();
  // `crowd` still holds the old clip, so a newly read one cannot share its address and the
  // comparison is reliable.
  EXPECT_NE(clips.Get("Crowd1"), crowd);
  EXPECT_EQ(crowd->Sample(0, 0), 0.5f) << "a clip handed out stays as it was";

  clips.Add(std::make_shared<const AudioClip>("Crowd1", 1, 8000, std::vector<float>(8, 0.125f)));
  EXPECT_EQ(clips.Get("Crowd1")->Frames(), 8u) << "a clip made by code replaces the file's";
  clips.Add(nullptr);
}

TEST_F(ClipsTest, AClipThatCannotBeHadLogsOnceAndIsNull) {
  fs::create_directories(folder);
  std::ofstream(folder / "Broken.wav", std::ios::binary) << "RIFF";
  fs::create_directories(folder / "Folder.wav");
  // The second Get must return null without logging again. "Broken" has 4 bytes, fewer than a RIFF
  // header needs, "Folder" names a directory, and "../Outside" leads out of the clip folder.
  for (const char* name : {"Missing", "Broken", "Folder", "../Outside", "/etc/passwd", ""}) {
    LogCapture log;
    EXPECT_EQ(clips.Get(name), nullptr) << name;
    EXPECT_EQ(clips.Get(name), nullptr) << name;
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << name;
  }
}

TEST_F(ClipsTest, ShippedClipsComeBeforeGeneratedOnes) {
  const fs::path root = world.DataFolder() / "data";
  EXPECT_EQ(AudioClips::FindFolder(root), fs::path(BRIVANTIX_GENERATED_DIR) / "Audio");
  fs::create_directories(root / "Audio");
  EXPECT_EQ(AudioClips::FindFolder(root), root / "Audio");
}

TEST(Clip, ShapesTheMixerCannotPlayMakeAnEmptyClip) {
  const struct {
    int channels, rate;
    std::size_t samples;
  } cases[] = {{0, 44100, 0}, {3, 44100, 9}, {1, 0, 4}, {1, 999, 4}, {1, 384001, 4}, {2, 44100, 5}};
  for (const auto& c : cases) {
    LogCapture log;
    const AudioClip clip("bad", c.channels, c.rate, std::vector<float>(c.samples, 0.5f));
    EXPECT_TRUE(clip.Empty()) << c.channels << " " << c.rate << " " << c.samples;
    EXPECT_EQ(clip.Length(), 0.0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  }
  // Interleaved, so the NaN is the right side of frame 0 and the infinity the left side of frame
  // 1.
  const AudioClip odd(
      "odd", 2, 8000,
      {1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -0.5f});
  EXPECT_EQ(odd.Sample(0, 1), 0.0f) << "non-finite samples are silence";
  EXPECT_EQ(odd.Sample(1, 0), 0.0f);
  EXPECT_EQ(odd.Sample(1, 1), -0.5f);
  EXPECT_EQ(odd.Sample(2, 0), 0.0f) << "outside the clip";
  EXPECT_EQ(AudioClip("mono", 1, 8000, {0.25f}).Sample(0, 1), 0.25f) << "both sides of a mono clip";
}

}  // namespace
}  // namespace platform::testing
