/*
 * Drives the mixer directly, without an engine or a device, and compares the rendered samples and
 * reported positions with values worked out by hand. Constant clips show gain, ramps show which
 * clip position was read, and short clips show where playback wraps or ends. Both ways of moving
 * playback are covered: Render, which also produces sound, and Advance, which only lets time pass.
 * Cases in a loop use a fresh mixer where leftover voices or settings would disturb the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/testing/LogCapture.h"

namespace platform {
namespace {

using ::testing::Each;
using ::testing::FloatEq;
using ::testing::FloatNear;

// One frame lasts 0.0005 seconds. Helper clips default to the same rate, so at pitch 1 each output
// frame reads exactly one clip frame.
constexpr int kRate = 2000;  // halved, still a rate a clip may have

std::shared_ptr<const AudioClip> ClipOf(std::vector<float> samples, int rate = kRate, int channels = 1) {
  return std::make_shared<const AudioClip>("test", channels, rate, std::move(samples));
}

// With all samples equal, interpolation cannot change the level, so any deviation comes from gain
// or from reaching the end.
std::shared_ptr<const AudioClip> ConstantClip(float value, std::size_t frames, int rate = kRate,
                                              int channels = 1) {
  return ClipOf(std::vector<float>(frames * static_cast<std::size_t>(channels), value), rate, channels);
}

// i / frames at frame i: every output sample tells which clip position was read.
std::shared_ptr<const AudioClip> RampClip(std::size_t frames, int rate = kRate) {
  std::vector<float> samples(frames);
  for (std::size_t i = 0; i < frames; ++i) samples[i] = static_cast<float>(i) / static_cast<float>(frames);
  return ClipOf(std::move(samples), rate);
}

class MixerTest : public ::testing::Test {
 protected:
  // The left channel of `frames` rendered frames.
  std::vector<float> Left(std::size_t frames, int rate = kRate) {
    // Filled with 99 so that a frame Render left untouched, or added to instead of overwriting,
    // would show. Calling this also moves playback on by `frames`.
    std::vector<float> stereo(frames * 2, 99.0f);
    mixer.Render(stereo.data(), frames, rate);
    std::vector<float> left(frames);
    for (std::size_t i = 0; i < frames; ++i) {
      left[i] = stereo[i * 2];
      EXPECT_EQ(stereo[i * 2], stereo[i * 2 + 1]) << "a mono clip sounds the same on both sides";
    }
    return left;
  }

  AudioMixer mixer;
};

// Expected is 0.5 * voice * owner * listener, with owner capped at 1 and listener no lower than 0:
// the third case is 0.5 * 0.5 * 1 * 0.5 = 0.125.
struct GainCase {
  float voice, owner, listener, expected;
};

TEST_F(MixerTest, AConstantClipMixesToItsLevelTimesEveryVolume) {
  const GainCase cases[] = {
      {1.0f, 1.0f, 1.0f, 0.5f},   {1.0f, 0.5f, 1.0f, 0.25f},
      {0.5f, 1.0f, 0.5f, 0.125f}, {2.0f, 0.5f, 1.0f, 0.5f},  // a one-shot boost undoes a quiet source
      {1.0f, 7.0f, 1.0f, 0.5f},                              // owner volume stops at 1
      {1.0f, 1.0f, -3.0f, 0.0f},                             // the listener cannot go below silence
  };
  for (const GainCase& c : cases) {
    AudioMixer fresh;
    fresh.ListenerVolume(c.listener);
    fresh.Start({.clip = ConstantClip(0.5f, 100), .volume = c.voice, .ownerVolume = c.owner});
    std::vector<float> out(20);
    fresh.Render(out.data(), 10, kRate);
    // Every frame must match, including the first, so a new voice starts at its full level instead
    // of fading in.
    EXPECT_THAT(out, Each(FloatEq(c.expected))) << c.voice << " " << c.owner << " " << c.listener;
  }
}

TEST_F(MixerTest, ConstantClipsStayConstantWhateverTheirRateAndChannels) {
  // At 1000, 2000 and 6000 Hz the 50 output frames cover 25, 50 and 150 clip frames, well short of
  // the 400 available, so the end of the clip plays no part.
  for (const int clipRate : {kRate / 2, kRate, kRate * 3}) {
    for (const int channels : {1, 2}) {
      AudioMixer fresh;
      fresh.Start({.clip = ConstantClip(0.5f, 400, clipRate, channels), .volume = 0.5f});
      std::vector<float> out(2 * 50);
      fresh.Render(out.data(), 50, kRate);
      EXPECT_THAT(out, Each(FloatNear(0.25f, 1e-6f))) << clipRate << " Hz, " << channels << " channels";
    }
  }
}

TEST_F(MixerTest, StereoClipsKeepTheirSides) {
  mixer.Start({.clip = ClipOf({0.25f, -0.5f, 0.25f, -0.5f}, kRate, 2)});
  std::vector<float> out(4);
  mixer.Render(out.data(), 2, kRate);
  EXPECT_THAT(out, ::testing::ElementsAre(0.25f, -0.5f, 0.25f, -0.5f));
}

TEST_F(MixerTest, VoicesAddAndTheSumIsClamped) {
  const auto clip = ConstantClip(0.375f, 100);
  mixer.Start({.clip = clip});
  mixer.Start({.clip = clip});
  EXPECT_THAT(Left(5), Each(FloatEq(0.75f)));

  mixer.Start({.clip = clip});
  // Three voices sum to 1.125, which is held at 1. The negative pair below would reach -1.5 and is
  // held at -1.
  EXPECT_THAT(Left(5), Each(FloatEq(1.0f)));
  mixer.StopAll();
  mixer.Start({.clip = ConstantClip(-0.75f, 100)});
  mixer.Start({.clip = ConstantClip(-0.75f, 100)});
  EXPECT_THAT(Left(5), Each(FloatEq(-1.0f)));
}

struct RateCase {
  int clipRate;
  float pitch;
  // clipRate * pitch / kRate: 1000 Hz at pitch 3 gives 1.5.
  double step;  // clip frames per output frame
};

// A ramp read at each rate and pitch: output frame k holds the ramp at k * step, linearly
// interpolated, and the voice ends once the ramp has been read through.
TEST_F(MixerTest, PitchAndRateSetHowFastTheClipIsRead) {
  const RateCase cases[] = {{kRate, 1.0f, 1.0},     {kRate, 2.0f, 2.0},     {kRate, 0.5f, 0.5},
                            {kRate * 2, 1.0f, 2.0}, {kRate / 2, 1.0f, 0.5}, {kRate / 2, 3.0f, 1.5}};
  constexpr std::size_t kFrames = 40;
  for (const RateCase& c : cases) {
    AudioMixer fresh;
    const VoiceId voice = fresh.Start({.clip = RampClip(kFrames, c.clipRate), .ownerPitch = c.pitch});
    // Rounded up because a partly covered last step still sounds: 40 / 1.5 is 26.67, so 27 frames
    // play, the last reading position 39. The five extra frames must be silent.
    const auto playFrames = static_cast<std::size_t>(std::ceil(kFrames / c.step));
    std::vector<float> out(2 * (playFrames + 5));
    fresh.Render(out.data(), playFrames + 5, kRate);
    for (std::size_t k = 0; k < playFrames + 5; ++k) {
      const double read = static_cast<double>(k) * c.step;
      // The last frame holds past the end of a clip that does not loop.
      const double expected = read < kFrames ? std::min(read, kFrames - 1.0) / kFrames : 0.0;
      ASSERT_NEAR(out[k * 2], expected, 1e-5)
          << "clip at " << c.clipRate << " Hz, pitch " << c.pitch << ", frame " << k;
    }
    EXPECT_FALSE(fresh.IsActive(voice)) << c.clipRate << " " << c.pitch;
  }
}

TEST_F(MixerTest, PitchOutsideTheRangeIsClampedAndNonsenseIgnored) {
  // The million frames last 500 seconds, long enough that the clip does not end at the highest
  // pitch.
  const VoiceId voice = mixer.Start({.clip = RampClip(1000000, kRate), .owner = 7, .ownerPitch = 1000.0f});
  Left(1);
  mixer.Advance(1.0);
  // Position counts clip seconds, not real ones: one rendered frame plus one second, both
  // multiplied by the clamped pitch.
  EXPECT_NEAR(mixer.Position(voice), AudioMixer::kMaxPitch * (1.0 + 1.0 / kRate), 1e-3);

  for (const float nonsense : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    mixer.OwnerPitch(7, nonsense);
  const double before = mixer.Position(voice);
  mixer.Advance(0.5);
  // Half a second still moves kMaxPitch * 0.5, so the refused pitches left the earlier one in
  // force.
  EXPECT_NEAR(mixer.Position(voice) - before, AudioMixer::kMaxPitch * 0.5, 1e-3);
}

TEST_F(MixerTest, LoopingWrapsAroundAndNeverEnds) {
  const auto clip = ClipOf({0.1f, 0.2f, 0.3f, 0.4f});
  const VoiceId looped = mixer.Start({.clip = clip, .loop = true});
  EXPECT_THAT(Left(10), ::testing::ElementsAre(0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f));
  EXPECT_TRUE(mixer.IsActive(looped));
  // Ten frames on a four-frame clip are two whole rounds plus 2 frames.
  EXPECT_NEAR(mixer.Position(looped), 2.0 / kRate, 1e-9);

  // At half speed the step from the last frame back to the first is interpolated too.
  mixer.StopAll();
  mixer.Start({.clip = clip, .ownerPitch = 0.5f, .loop = true});
  const std::vector<float> slow = Left(10);
  EXPECT_NEAR(slow[6], 0.4f, 1e-6f);
  // Output frame 7 reads clip position 3.5, between 0.4 and the 0.1 it wraps to: (0.4 + 0.1) / 2 =
  // 0.25.
  EXPECT_NEAR(slow[7], 0.25f, 1e-6f) << "halfway from the last frame to the first";
  EXPECT_NEAR(slow[8], 0.1f, 1e-6f);

  // Turning the loop off lets it run to the end of the clip it is in.
  mixer.StopAll();
  const VoiceId voice = mixer.Start({.clip = clip, .loop = true});
  Left(6);
  mixer.Loop(voice, false);
  // Six frames in, the voice stands at clip frame 2 of its second round, so only 0.3 and 0.4 are
  // left before silence.
  EXPECT_THAT(Left(4), ::testing::ElementsAre(0.3f, 0.4f, 0.0f, 0.0f));
  EXPECT_FALSE(mixer.IsActive(voice));
}

TEST_F(MixerTest, AdvanceMovesPlaybackWithoutADevice) {
  const VoiceId once = mixer.Start({.clip = ConstantClip(0.5f, kRate)});  // one second
  const VoiceId looped = mixer.Start({.clip = ConstantClip(0.5f, kRate), .loop = true});
  const VoiceId fast = mixer.Start({.clip = ConstantClip(0.5f, kRate), .ownerPitch = 2.0f});
  mixer.Advance(0.25);
  EXPECT_NEAR(mixer.Position(once), 0.25, 1e-9);
  EXPECT_NEAR(mixer.Position(fast), 0.5, 1e-9);
  mixer.Advance(0.25);
  EXPECT_FALSE(mixer.IsActive(fast));
  EXPECT_TRUE(mixer.IsActive(once));
  mixer.Advance(0.75);
  EXPECT_FALSE(mixer.IsActive(once));
  // 1.25 seconds have passed in total, which is one full round of the one-second clip plus 0.25.
  EXPECT_NEAR(mixer.Position(looped), 0.25, 1e-9);
  EXPECT_TRUE(mixer.IsActive(looped));

  // Sixty frames of a sixtieth of a second add up to a whole clip despite the rounding.
  const VoiceId second = mixer.Start({.clip = ConstantClip(0.5f, kRate)});
  // The added-up sixtieths can fall a hair short of 1.0, so the end has to be recognised with some
  // tolerance. The looping voice also moves exactly one round here, which is why it is expected at
  // 0.25 again below.
  for (int frame = 0; frame < 60; ++frame) mixer.Advance(1.0 / 60.0);
  EXPECT_FALSE(mixer.IsActive(second));

  for (const double nonsense :
       {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    mixer.Advance(nonsense);
  }
  EXPECT_NEAR(mixer.Position(looped), 0.25, 1e-9);
}

TEST_F(MixerTest, ADelayedVoiceWaitsInSilence) {
  const VoiceId voice = mixer.Start({.clip = ClipOf({0.1f, 0.2f, 0.3f}), .delay = 2.0 / kRate});
  EXPECT_TRUE(mixer.IsActive(voice));
  // A delay of 2 / kRate is two silent frames, followed by the clip from its first sample.
  EXPECT_THAT(Left(6), ::testing::ElementsAre(0.0f, 0.0f, 0.1f, 0.2f, 0.3f, 0.0f));

  const VoiceId later = mixer.Start({.clip = ConstantClip(0.5f, kRate), .delay = 0.5});
  mixer.Advance(0.4);
  EXPECT_TRUE(mixer.IsActive(later));
  EXPECT_EQ(mixer.Position(later), 0.0);
  mixer.Advance(0.35);
  // The first step leaves 0.1 seconds of waiting. The second uses that up and plays for the
  // remaining 0.25, so no time is lost when a delay ends inside a step.
  EXPECT_NEAR(mixer.Position(later), 0.25, 1e-9);
  // Spread over several buffers, the wait is as long as in one.
  mixer.StopAll();
  const VoiceId split = mixer.Start({.clip = ConstantClip(0.5f, 10), .delay = 5.0 / kRate});
  EXPECT_THAT(Left(3), Each(0.0f));
  // Three of the five waiting frames went by in the previous buffer, leaving two here.
  EXPECT_THAT(Left(4), ::testing::ElementsAre(0.0f, 0.0f, 0.5f, 0.5f));
  EXPECT_TRUE(mixer.IsActive(split));
}

TEST_F(MixerTest, PauseAndSuspendSilenceAndFreezePlayback) {
  const VoiceId voice = mixer.Start({.clip = RampClip(100)});
  Left(3);
  mixer.ListenerPaused(true);
  EXPECT_THAT(Left(10), Each(0.0f));
  mixer.Advance(10.0);
  EXPECT_NEAR(mixer.Position(voice), 3.0 / kRate, 1e-9);
  mixer.ListenerPaused(false);
  // Frame 3 of the 100-frame ramp is 3 / 100. Neither the silent render nor the ten seconds of
  // Advance used up any of the clip, and the sound returns at full level at once.
  EXPECT_NEAR(Left(1)[0], 0.03f, 1e-6f) << "it goes on from where it stopped";

  // The engine's suspension and the listener's pause are separate: lifting one leaves the other.
  mixer.Suspended(true);
  mixer.ListenerPaused(true);
  mixer.ListenerPaused(false);
  EXPECT_THAT(Left(10), Each(0.0f));
  mixer.Advance(10.0);
  mixer.Suspended(false);
  EXPECT_NEAR(Left(1)[0], 0.04f, 1e-6f);
  EXPECT_TRUE(mixer.IsActive(voice));
}

TEST_F(MixerTest, ChangingAVolumeWhilePlayingRampsOverOneBuffer) {
  mixer.Start({.clip = ConstantClip(1.0f, 1000), .owner = 3});
  // The voice has to be heard at full volume first, so that the change below has a level to ramp
  // down from.
  Left(10);
  mixer.OwnerVolume(3, 0.0f);
  const std::vector<float> ramp = Left(10);
  EXPECT_GT(ramp.front(), 0.5f) << "no sudden jump to silence";
  // Only a steady fall is required, not an exact curve; the last frame of the buffer must already
  // have reached the new volume.
  for (std::size_t i = 1; i < ramp.size(); ++i) EXPECT_LT(ramp[i], ramp[i - 1]);
  EXPECT_FLOAT_EQ(ramp.back(), 0.0f);
  EXPECT_THAT(Left(10), Each(0.0f));
}

TEST_F(MixerTest, StoppingByVoiceOrOwnerLeavesTheOthers) {
  const auto clip = ConstantClip(0.125f, 1000);
  const VoiceId a = mixer.Start({.clip = clip, .owner = 1});
  const VoiceId b = mixer.Start({.clip = clip, .owner = 1});
  const VoiceId c = mixer.Start({.clip = clip, .owner = 2});
  mixer.Stop(a);
  EXPECT_FALSE(mixer.IsActive(a));
  // Two of the three voices at 0.125 remain. The level is right from the first frame, so a stopped
  // voice leaves without a fade.
  EXPECT_THAT(Left(3), Each(FloatEq(0.25f)));
  mixer.StopOwner(1);
  EXPECT_FALSE(mixer.IsActive(b));
  EXPECT_TRUE(mixer.IsActive(c));
  EXPECT_EQ(mixer.ActiveVoices(), 1u);
  // Zero and numbers that belong to no voice are accepted and ignored, and a stopped voice reports
  // position 0.
  mixer.Stop(0);
  mixer.Stop(123456789);
  EXPECT_EQ(mixer.Position(a), 0.0);
}

TEST_F(MixerTest, WhenEveryVoiceIsBusyANewOneIsDroppedWithOneWarning) {
  // Inside namespace platform, plain `testing` finds platform::testing, so the gmock names need
  // the leading `::`.
  testing::LogCapture log;
  const auto clip = ConstantClip(0.0f, 1000);
  std::vector<VoiceId> voices;
  for (std::size_t i = 0; i < AudioMixer::kMaxVoices; ++i) voices.push_back(mixer.Start({.clip = clip}));
  EXPECT_THAT(voices, Each(::testing::Ne(0u)));
  EXPECT_EQ(mixer.Start({.clip = clip}), 0u);
  EXPECT_EQ(mixer.Start({.clip = clip}), 0u);
  // Two starts were refused but only one warning is allowed, so a crowded scene does not flood the
  // log.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);

  mixer.Stop(voices[10]);
  EXPECT_NE(mixer.Start({.clip = clip}), 0u) << "a stopped voice is free again";

  // So is one that ran out, before the game thread has let go of its clip.
  mixer.StopAll();
  for (std::size_t i = 1; i < AudioMixer::kMaxVoices; ++i) mixer.Start({.clip = clip});
  mixer.Start({.clip = ConstantClip(0.0f, 1)});
  // Two frames take the one-frame clip past its end. ReleaseFinished is not called here, so the
  // slot must be reusable without it.
  Left(2);
  EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::kMaxVoices - 1);
  EXPECT_NE(mixer.Start({.clip = clip}), 0u);
  EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::kMaxVoices);
}

TEST_F(MixerTest, BadArgumentsDoNoHarm) {
  EXPECT_EQ(mixer.Start({.clip = nullptr}), 0u);
  const VoiceId empty = mixer.Start({.clip = std::make_shared<const AudioClip>()});
  const VoiceId loud = mixer.Start({.clip = ConstantClip(0.5f, 100),
                                    .volume = std::numeric_limits<float>::quiet_NaN(),
                                    .ownerPitch = std::numeric_limits<float>::infinity(),
                                    .delay = -5.0});
  mixer.Render(nullptr, 10, kRate);
  std::vector<float> out(8, 5.0f);
  mixer.Render(out.data(), 0, kRate);
  EXPECT_THAT(out, Each(5.0f));
  // An unusable rate still clears the buffer, so a device would get silence and not the old
  // contents.
  mixer.Render(out.data(), 4, -44100);
  EXPECT_THAT(out, Each(0.0f));
  mixer.Render(out.data(), 4, kRate);
  EXPECT_THAT(out, Each(0.0f)) << "a volume of NaN is silence";
  EXPECT_FALSE(mixer.IsActive(empty)) << "an empty clip ends at once";
  // Only the last render counts towards the 4 frames: the calls with a null buffer, zero frames or
  // a negative rate must not have moved playback. Infinite pitch falls back to 1 and the negative
  // delay to none.
  EXPECT_NEAR(mixer.Position(loud), 4.0 / kRate, 1e-9) << "pitch 1 and no delay";
}

}  // namespace
}  // namespace platform
