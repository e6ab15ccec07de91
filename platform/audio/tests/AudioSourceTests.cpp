/*
 * Drives an AudioSource through its public calls and checks what comes out, either in buffers
 * pulled from the mixer or through Time and IsPlaying after world frames. Tests that attach a
 * device move playback on with Pull; the others let the frames of the world do it. Clips hold one
 * constant value, so the level of a buffer tells which sounds are in it and at what gain. The last
 * test builds a bare engine to cover a source that has no audio system behind it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"

namespace platform::testing {
namespace {

using ::testing::Each;
using ::testing::FloatEq;

// Clips and Render share this rate, so at pitch 1 one rendered frame uses one clip sample and
// lasts a millisecond: Pull(100) moves Time on by 0.1.
constexpr int kRate = 1000;

// Makes a mono clip of seconds * kRate equal samples; 0.05 s gives 50 of them.
std::shared_ptr<const AudioClip> ConstantClip(float value, double seconds) {
  return std::make_shared<const AudioClip>(
      "test", 1, kRate, std::vector<float>(static_cast<std::size_t>(seconds * kRate), value));
}

// Members are initialised in the order declared, and that order matters here: engine and audio
// refer into world, object comes from engine, and source from object.
class SourceTest : public ::testing::Test {
 protected:
  // The left channel of a buffer pulled as a device would.
  std::vector<float> Pull(std::size_t frames) {
    // The mixer writes interleaved stereo, so the left sample of frame i sits at index 2 * i.
    std::vector<float> stereo(frames * 2);
    audio.Mixer().Render(stereo.data(), frames, kRate);
    std::vector<float> left(frames);
    for (std::size_t i = 0; i < frames; ++i) left[i] = stereo[i * 2];
    return left;
  }

  TestWorld world;
  Engine& engine = world.GetEngine();
  AudioSystem& audio = world.Audio();
  GameObject& object = engine.CreateObject("Speaker");
  AudioSource& source = object.AddComponent<AudioSource>();
  // 0.125 and 0.25 are exact in binary, so their sums compare cleanly, and they differ so that a
  // level shows which clip is heard. Ten seconds outlasts what the tests play of them.
  std::shared_ptr<const AudioClip> quiet = ConstantClip(0.125f, 10.0);
  std::shared_ptr<const AudioClip> loud = ConstantClip(0.25f, 10.0);
};

TEST_F(SourceTest, PlayReplacesTheMainSoundAndStartsItAgain) {
  audio.DeviceAttached(true);
  source.Clip(quiet);
  source.Play();
  Pull(100);
  EXPECT_FLOAT_EQ(source.Time(), 0.1f);
  source.Play();
  EXPECT_FLOAT_EQ(source.Time(), 0.0f) << "from the top";
  source.Clip(loud);
  EXPECT_FALSE(source.IsPlaying()) << "a new clip stops the old one";
  source.Play();
  // Had the old voice stayed in the mix, the level would be 0.125 + 0.25 = 0.375.
  EXPECT_THAT(Pull(10), Each(FloatEq(0.25f))) << "the old clip is gone, not mixed in";
  EXPECT_EQ(audio.Mixer().ActiveVoices(), 1u);
  source.Clip(loud);
  EXPECT_TRUE(source.IsPlaying()) << "setting the same clip changes nothing";
}

TEST_F(SourceTest, OneShotsOverlapNeverLoopAndOutliveStop) {
  audio.DeviceAttached(true);
  source.Clip(quiet);
  source.Loop(true);
  source.Play();
  // Both one-shots are 50 samples long, so they fill the first Pull(50) exactly and must be gone
  // from the next buffer.
  source.PlayOneShot(ConstantClip(0.25f, 0.05));
  source.PlayOneShot(ConstantClip(0.25f, 0.05), 0.5f);
  // The looping main sound gives 0.125, the first one-shot 0.25, and the second 0.25 * 0.5 =
  // 0.125.
  EXPECT_THAT(Pull(50), Each(FloatEq(0.125f + 0.25f + 0.125f)));
  EXPECT_THAT(Pull(10), Each(FloatEq(0.125f))) << "one-shots end although the source loops";
  EXPECT_EQ(audio.Mixer().ActiveVoices(), 1u);

  source.PlayOneShot(loud);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_THAT(Pull(10), Each(FloatEq(0.25f))) << "Stop ends the main sound only";
  source.PlayOneShot(nullptr);
  // A NaN scale that got into the mix would turn every sum into NaN, which FloatEq does not match.
  source.PlayOneShot(loud, std::numeric_limits<float>::quiet_NaN());
  EXPECT_THAT(Pull(10), Each(FloatEq(0.25f))) << "a missing clip or a nonsense scale is silence";
}

TEST_F(SourceTest, VolumeAndPitchReachSoundsAlreadyPlaying) {
  audio.DeviceAttached(true);
  source.PlayOneShot(loud, 0.5f);
  EXPECT_THAT(Pull(10), Each(FloatEq(0.125f)));
  source.Volume(0.5f);
  Pull(10);  // the change glides over one buffer
  // The scale of the one-shot and the volume of the source multiply: 0.25 * 0.5 * 0.5 = 0.0625.
  EXPECT_THAT(Pull(10), Each(FloatEq(0.0625f)));
  EXPECT_FLOAT_EQ(source.Volume(), 0.5f);
  // A volume above 1 is clamped, not refused: 3 reads back as 1.
  source.Volume(3.0f);
  EXPECT_FLOAT_EQ(source.Volume(), 1.0f);

  VolumeControl& control = source;
  control.Volume(0.25f);
  EXPECT_FLOAT_EQ(source.Volume(), 0.25f) << "tweens turn it through VolumeControl";

  source.Clip(loud);
  source.Play();
  // Set after Play, so it must reach a running voice: 100 frames at pitch 2 use 200 clip samples,
  // which is 0.2 s.
  source.Pitch(2.0f);
  Pull(100);
  EXPECT_FLOAT_EQ(source.Time(), 0.2f);
}

TEST_F(SourceTest, NonsensePitchIsRefusedWithAWarning) {
  source.Pitch(1.5f);
  for (const float pitch : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
    // A fresh capture in each pass makes the count below belong to one pitch value.
    LogCapture log;
    source.Pitch(pitch);
    EXPECT_FLOAT_EQ(source.Pitch(), 1.5f) << pitch;
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << pitch;
  }
}

struct EndCase {
  float pitch;
  bool loop;
  double clipSeconds;
  int framesToEnd;  // frames of 1/60 s until IsPlaying turns false; 0: never
};

// Without a device each frame moves playback on by its real length.
TEST_F(SourceTest, WithoutADeviceTheMainSoundEndsWhenItWouldHaveBeenHeardTo) {
  // The frame counts are clipSeconds / pitch * 60: one second at pitch 2 ends after 30 frames,
  // half a second at pitch 0.5 after 60.
  const EndCase cases[] = {
      {1.0f, false, 1.0, 60}, {2.0f, false, 1.0, 30}, {0.5f, false, 0.5, 60}, {1.0f, true, 0.5, 0}};
  for (const EndCase& c : cases) {
    source.Clip(ConstantClip(0.5f, c.clipSeconds));
    source.Pitch(c.pitch);
    source.Loop(c.loop);
    source.Play();
    // The looping case runs 90 frames, or 1.5 s, which takes its half-second clip past its end
    // more than once.
    const int frames = c.framesToEnd > 0 ? c.framesToEnd : 90;
    // Stopping one frame short and then stepping once more pins the end to an exact frame.
    world.Frames(frames - 1);
    EXPECT_TRUE(source.IsPlaying()) << "pitch " << c.pitch << " loop " << c.loop;
    world.Frame();
    EXPECT_EQ(source.IsPlaying(), c.framesToEnd == 0) << "pitch " << c.pitch << " loop " << c.loop;
    source.Stop();
  }
}

TEST_F(SourceTest, PlayDelayedWaitsBeforeItStarts) {
  source.Clip(loud);
  source.PlayDelayed(0.5f);
  EXPECT_TRUE(source.IsPlaying()) << "waiting counts as playing";
  world.RunFor(0.25);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0f);
  world.RunFor(0.5);
  // 0.75 s have passed in all, 0.5 of them spent waiting, so 0.25 s of the clip has been played.
  EXPECT_NEAR(source.Time(), 0.25f, 1e-4f);

  // Play cancels a wait; a negative or nonsense delay is none.
  source.PlayDelayed(10.0f);
  source.Play();
  // If the ten-second wait were still in force, Time would stay at 0 here.
  world.Frame(0.1);
  EXPECT_NEAR(source.Time(), 0.1f, 1e-4f);
  source.PlayDelayed(-1.0f);
  world.Frame(0.1);
  // 0.1 and not 0.2, because PlayDelayed starts again from the top.
  EXPECT_NEAR(source.Time(), 0.1f, 1e-4f);
}

TEST_F(SourceTest, DeactivatingOrDestroyingTheObjectSilencesEverything) {
  source.Clip(loud);
  source.Loop(true);
  source.Play();
  source.PlayOneShot(loud);
  object.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(audio.Mixer().ActiveVoices(), 0u);
  {
    // The inner scope ends this capture before the object is activated again, so it counts the two
    // refused calls alone.
    LogCapture log;
    source.Play();
    source.PlayOneShot(loud);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u) << "an inactive source cannot play";
    EXPECT_EQ(audio.Mixer().ActiveVoices(), 0u);
  }
  object.SetActive(true);
  source.Play();
  source.PlayOneShot(loud);
  source.Enabled(false);
  EXPECT_EQ(audio.Mixer().ActiveVoices(), 0u);

  source.Enabled(true);
  source.Play();
  source.PlayOneShot(loud);
  GameObject& other = engine.CreateObject("Other");
  other.AddComponent<AudioSource>().PlayOneShot(loud);
  Destroy(object);
  // The voices are counted after a frame has run. The fixture's object and source must not be used
  // past this point.
  world.Frame();
  EXPECT_EQ(audio.Mixer().ActiveVoices(), 1u) << "only the other object's sound is left";
}

TEST_F(SourceTest, PausingTheEngineHoldsPlaybackStill) {
  source.Clip(loud);
  source.Play();
  world.RunFor(0.5);
  engine.Pause(true);
  world.RunFor(2.0);
  EXPECT_NEAR(source.Time(), 0.5f, 1e-4f);
  EXPECT_TRUE(source.IsPlaying());
  // The voice still counts as playing, yet a buffer pulled during the pause is silent.
  EXPECT_THAT(Pull(10), Each(0.0f));
  engine.Pause(false);
  world.RunFor(0.25);
  EXPECT_NEAR(source.Time(), 0.75f, 1e-4f);

  // The listener's own pause is not lifted by the engine resuming.
  audio.ListenerPaused(true);
  engine.Pause(true);
  engine.Pause(false);
  // Playback time must not move, since the pause of the listener is held apart from that of the
  // engine.
  world.RunFor(0.25);
  EXPECT_NEAR(source.Time(), 0.75f, 1e-4f);
}

TEST(SourceWithoutAudio, StaysSilentAndHarmless) {
  Engine engine;  // no audio system
  AudioSource& source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
  source.Clip(ConstantClip(0.5f, 1.0));
  source.Play();
  source.PlayOneShot(source.Clip());
  source.Volume(0.5f);
  source.Loop(true);
  // There is no TestWorld here to run frames, so the engine is ticked by hand.
  engine.Tick(1.0 / 60.0);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0f);
  source.Stop();
}

}  // namespace
}  // namespace platform::testing
