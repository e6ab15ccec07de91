/*
 * Checks the WAV writer and reader against each other, then the reader against files that are
 * unusual, cut short or damaged. Most tests start from the bytes WriteWav makes and patch them
 * with Put16 and Put32, so they rely on the 44-byte header it writes. A refused read must return
 * nothing and log an error, which a LogCapture opened just before the read counts. Edits that
 * change the length usually rewrite the RIFF size at offset 4 as well, so that the reader gets as
 * far as the chunk under test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/audio/Wav.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"

namespace platform::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Full scale both ways, silence, and values between, with some beyond full scale.
AudioClip TestClip(int channels, int rate = 22050) {
  std::vector<float> samples;
  // 64 frames for each channel. The factor 1.1 pushes some samples past full scale, which the PCM
  // formats must clamp and Float32 must keep.
  for (int i = 0; i < 64 * channels; ++i) samples.push_back(std::sin(static_cast<float>(i) * 0.7f) * 1.1f);
  samples[0] = 0.0f;
  samples[1] = -1.0f;
  return AudioClip("tone", channels, rate, samples);
}

// Overwrites two bytes in place, low byte first as WAV stores them: 0xFFFE becomes FE FF. The
// buffer must already reach past at + 1.
void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// The same for four bytes: 22050, or 0x5622, becomes 22 56 00 00.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

// A step of 0 marks the format that neither rounds nor clamps, so its samples are expected back as
// they were.
struct FormatCase {
  WavFormat format;
  float step;  // one step of the format's resolution
};

TEST(Wav, EveryFormatRoundTripsWithinItsResolution) {
  const FormatCase cases[] = {{WavFormat::Pcm8, 1.0f / 128},
                              {WavFormat::Pcm16, 1.0f / 32768},
                              {WavFormat::Pcm24, 1.0f / 8388608},
                              {WavFormat::Float32, 0.0f}};
  for (const FormatCase& c : cases) {
    for (const int channels : {1, 2}) {
      const AudioClip clip = TestClip(channels);
      const Bytes bytes = WriteWav(clip, c.format);
      const std::optional<AudioClip> read = ReadWav(bytes, "tone");
      ASSERT_TRUE(read) << static_cast<int>(c.format) << " " << channels;
      EXPECT_EQ(read->Channels(), channels);
      EXPECT_EQ(read->SampleRate(), 22050);
      ASSERT_EQ(read->Frames(), clip.Frames());
      for (std::size_t i = 0; i < clip.Samples().size(); ++i) {
        const float original = clip.Samples()[i];
        // PCM reaches -1 but stops one step short of +1: in 8 bits the highest value is 127/128,
        // about 0.992.
        const float expected = c.step > 0 ? std::clamp(original, -1.0f, 1.0f - c.step) : original;
        // Rounding to the nearest step is off by half a step at most; the extra 1e-7 allows for
        // float error and is all the slack Float32 gets.
        ASSERT_NEAR(read->Samples()[i], expected, c.step * 0.5f + 1e-7f)
            << static_cast<int>(c.format) << " sample " << i;
      }
      // Samples that were read already lie on the steps of the format, so a second write has
      // nothing left to round.
      EXPECT_EQ(WriteWav(*read, c.format), bytes) << "what was read writes back to the same bytes";
    }
  }
}

TEST(Wav, FilesRoundTripAndFailuresAreLogged) {
  TestWorld world;
  const std::filesystem::path path = world.DataFolder() / "Beep.wav";
  ASSERT_TRUE(WriteWavFile(path, TestClip(2)));
  const std::optional<AudioClip> read = ReadWavFile(path);
  ASSERT_TRUE(read);
  // The clip takes its name from the file name without the extension.
  EXPECT_EQ(read->Name(), "Beep");
  EXPECT_EQ(read->Frames(), 64u);
  // No temporary file may be left beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(world.DataFolder() / "Beep.wav.tmp"));

  // Opened only after the good round trip, so the three errors belong to the missing file, the
  // folder read as a file and the write into a folder that does not exist.
  LogCapture log;
  EXPECT_FALSE(ReadWavFile(world.DataFolder() / "Missing.wav"));
  EXPECT_FALSE(ReadWavFile(world.DataFolder()));
  EXPECT_FALSE(WriteWavFile(world.DataFolder() / "no" / "such" / "folder.wav", TestClip(1)));
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

// Files other writers make: extra chunks (odd-sized, padded), the extensible header, bytes after
// the RIFF body, and a final pad byte left out.
TEST(Wav, ToleratesWhatOtherWritersDo) {
  const Bytes good = WriteWav(TestClip(1), WavFormat::Pcm16);

  // The first 12 bytes are the RIFF header, the format chunk fills 12 to 35, and the data chunk
  // starts at 36. The extra chunk goes in between header and format.
  Bytes withList(good.begin(), good.begin() + 12);
  // The size says 3, yet four bytes follow: the pad byte is not counted, and a reader that forgot
  // it would look for the next chunk one byte early.
  const Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  withList.insert(withList.end(), list.begin(), list.end());
  withList.insert(withList.end(), good.begin() + 12, good.end());
  // The RIFF size counts everything after its own field, hence the file length less 8.
  Put32(withList, 4, static_cast<std::uint32_t>(withList.size() - 8));

  Bytes extensible(good.begin(), good.begin() + 12);
  const Bytes fmt = {'f',  'm',  't', ' ', 40, 0, 0,    0, 0xFE, 0xFF, 1,  0,    0x22, 0x56, 0,    0,
                     0x44, 0xAC, 0,   0,   2,  0, 16,   0, 22,   0,    16, 0,    4,    0,    0,    0,
                     1,    0,    0,   0,   0,  0, 0x10, 0, 0x80, 0,    0,  0xAA, 0,    0x38, 0x9B, 0x71};
  extensible.insert(extensible.end(), fmt.begin(), fmt.end());
  // Resumes at 36 so that the longer format chunk replaces the plain one and the data chunk stays
  // as it was.
  extensible.insert(extensible.end(), good.begin() + 36, good.end());
  Put32(extensible, 4, static_cast<std::uint32_t>(extensible.size() - 8));

  Bytes trailing = good;
  // The RIFF size is left alone here, which places these four bytes outside the RIFF body.
  trailing.insert(trailing.end(), {'j', 'u', 'n', 'k'});

  // An odd data chunk (8-bit mono, three samples) whose pad byte is missing at the end.
  Bytes odd = WriteWav(AudioClip("odd", 1, 8000, {0.0f, 0.5f, -0.5f}), WavFormat::Pcm8);

  for (const Bytes& bytes : {withList, extensible, trailing, odd}) {
    LogCapture log;
    const std::optional<AudioClip> read = ReadWav(bytes, "other");
    ASSERT_TRUE(read);
    // Tolerated means silent: not even a warning may be logged.
    EXPECT_EQ(log.lines.size(), 0u);
  }
  // Dereferencing is fine here because the loop above has already asserted that both files can be
  // read.
  EXPECT_EQ(ReadWav(extensible, "x")->Samples()[5], ReadWav(good, "x")->Samples()[5]);
  EXPECT_EQ(ReadWav(odd, "x")->Frames(), 3u);
}

// Cut as a broken download would leave it, and again with the RIFF size made to agree with the cut
// so that the chunks themselves must be checked.
TEST(Wav, EveryTruncationOfAGoodFileIsRefusedWithALogLine) {
  for (const WavFormat format : {WavFormat::Pcm16, WavFormat::Pcm24}) {
    const Bytes good = WriteWav(TestClip(2), format);
    // Cuts that fall between whole frames must fail as well, since the data chunk still claims its
    // full size.
    for (std::size_t length = 0; length < good.size(); ++length) {
      for (const bool agreeing : {false, true}) {
        Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        // The size field occupies bytes 4 to 7, so a shorter cut has no room for it, and length -
        // 8 would wrap around.
        if (agreeing && length >= 8) Put32(cut, 4, static_cast<std::uint32_t>(length - 8));
        LogCapture log;
        ASSERT_FALSE(ReadWav(cut, "cut")) << length << (agreeing ? " agreeing" : "");
        ASSERT_EQ(log.Count(LogLevel::Error), 1u) << length << (agreeing ? " agreeing" : "");
      }
    }
  }
}

// The damage function edits a fresh copy of the good file in place; what labels the failure
// message.
struct HostileCase {
  const char* what;
  std::function<void(Bytes&)> damage;
};

// Damage to a good 16-bit stereo file at 22050 Hz: format at 20, channels at 22, rate at 24,
// block size at 32, bits at 34, data size at 40.
TEST(Wav, HostileHeadersAreRefusedWithALogLine) {
  const HostileCase cases[] = {
      {"not RIFF", [](Bytes& b) { b[0] = 'X'; }},
      {"not WAVE", [](Bytes& b) { b[8] = 'X'; }},
      {"RIFF size beyond the file", [](Bytes& b) { Put32(b, 4, 0xFFFFFFFF); }},
      {"format chunk beyond the file", [](Bytes& b) { Put32(b, 16, 0xFFFFFFF0); }},
      {"format chunk too short", [](Bytes& b) { Put32(b, 16, 8); }},
      {"data chunk beyond the file", [](Bytes& b) { Put32(b, 40, 0x7FFFFFFF); }},
      {"no channels", [](Bytes& b) { Put16(b, 22, 0); }},
      {"six channels", [](Bytes& b) { Put16(b, 22, 6); }},
      {"rate zero", [](Bytes& b) { Put32(b, 24, 0); }},
      {"rate absurd", [](Bytes& b) { Put32(b, 24, 4000000000u); }},
      {"twelve bits", [](Bytes& b) { Put16(b, 34, 12); }},
      {"zero bits", [](Bytes& b) { Put16(b, 34, 0); }},
      {"block size zero", [](Bytes& b) { Put16(b, 32, 0); }},
      {"block size wrong", [](Bytes& b) { Put16(b, 32, 3); }},
      {"compressed", [](Bytes& b) { Put16(b, 20, 2); }},
      {"float of 16 bits", [](Bytes& b) { Put16(b, 20, 3); }},
      {"extensible too short", [](Bytes& b) { Put16(b, 20, 0xFFFE); }},
      {"no format chunk", [](Bytes& b) { b[12] = 'X'; }},
      {"no data chunk", [](Bytes& b) { b[36] = 'X'; }},
      {"data ends inside a frame",
       [](Bytes& b) {
         // The data is 64 frames of 4 bytes, 256 in all. At 254 it ends halfway through the last
         // frame, and the next two lines shorten the file and the RIFF size to match, so only the
         // broken frame is wrong.
         Put32(b, 40, 254);
         b.resize(b.size() - 2);
         Put32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
       }},
      {"two format chunks",
       [](Bytes& b) {
         // Copied out first, because insert must not be given iterators into the vector it is
         // growing.
         const Bytes fmt(b.begin() + 12, b.begin() + 36);
         b.insert(b.begin() + 36, fmt.begin(), fmt.end());
         Put32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
       }},
      {"two data chunks",
       [](Bytes& b) {
         const Bytes data(b.begin() + 36, b.end());
         b.insert(b.end(), data.begin(), data.end());
         Put32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
       }},
  };
  const Bytes good = WriteWav(TestClip(2), WavFormat::Pcm16);
  // The offsets in the cases hold only for this layout, a 44-byte header and 64 stereo frames of 4
  // bytes, so a change in the writer stops the test here.
  ASSERT_EQ(good.size(), 44u + 64 * 4);
  for (const HostileCase& c : cases) {
    Bytes bytes = good;
    c.damage(bytes);
    LogCapture log;
    EXPECT_FALSE(ReadWav(bytes, "hostile")) << c.what;
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.what;
    // The log line must carry the name passed to ReadWav, so that a bad file can be found.
    EXPECT_TRUE(log.Contains("hostile")) << c.what;
  }
}

TEST(Wav, RandomBytesNeverCrashTheReader) {
  // The fixed seed gives the same inputs on each run, so a failing round can be repeated.
  std::mt19937 random(7);
  const Bytes good = WriteWav(TestClip(1), WavFormat::Pcm16);
  for (int round = 0; round < 2000; ++round) {
    Bytes bytes;
    if (round % 2 == 0) {
      // Lengths run from 0 to 199, so empty input comes up too.
      bytes.resize(random() % 200);
      for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    } else {
      // A good file with a few bytes of its header or body overwritten.
      bytes = good;
      for (int hits = 1 + static_cast<int>(random() % 4); hits > 0; --hits) {
        // Half of these rounds aim at the first 48 bytes, the header and two samples, where a hit
        // matters most; the others hit anywhere.
        bytes[random() % (round % 4 == 1 ? 48 : bytes.size())] = static_cast<std::uint8_t>(random());
      }
    }
    LogCapture log;
    const std::optional<AudioClip> read = ReadWav(bytes, "noise");
    // Some damage leaves a readable file, so success is allowed, but the clip must then have at
    // most two channels and finite samples.
    if (read) {
      EXPECT_LE(read->Channels(), 2);
      for (const float sample : read->Samples()) ASSERT_TRUE(std::isfinite(sample));
    } else {
      EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
  }
}

}  // namespace
}  // namespace platform::testing
