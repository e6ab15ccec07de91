/*
 * Checks the shape and replaces bad samples once, while a clip is built, so readers need not check
 * the data again. A refused clip keeps its default mono shape and has no frames.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>

#include "platform/core/Log.h"

namespace platform {

bool AudioClip::ValidShape(int channels, int sampleRate) {
  return (channels == 1 || channels == 2) && sampleRate >= kMinSampleRate && sampleRate <= kMaxSampleRate;
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)) {
  if (!ValidShape(channels, sampleRate)) {
    LogError("audio clip " + name_ + ": " + std::to_string(channels) + " channels at " +
             std::to_string(sampleRate) + " Hz cannot be played; it stays empty");
    return;
  }
  // Comes after the shape check, since zero channels would divide by zero here.
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    LogError("audio clip " + name_ + ": the last frame is incomplete; it stays empty");
    return;
  }
  for (float& sample : samples) {
    if (!std::isfinite(sample)) sample = 0.0f;
  }
  channels_ = channels;
  sampleRate_ = sampleRate;
  samples_ = std::move(samples);
}

float AudioClip::Sample(std::size_t frame, int channel) const {
  if (frame >= Frames() || channel < 0 || channel > 1) return 0.0f;
  const int read = channel < channels_ ? channel : 0;
  // Frame 3, channel 1 of a stereo clip is sample 3 * 2 + 1 = 7.
  return samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(read)];
}

}  // namespace platform
