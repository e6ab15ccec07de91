#pragma once
// A sound held in memory: interleaved float samples (mono or stereo) at the rate it was made at.
// The mixer resamples at play time, so clips keep their own rate.

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class AudioClip {
 public:
  static constexpr int kMinSampleRate = 1000;
  static constexpr int kMaxSampleRate = 384000;

  // An empty mono clip.
  AudioClip() = default;
  // A shape the mixer cannot play (channels other than 1 or 2, a rate outside the limits above,
  // a partial last frame) gives an empty clip and a log line. Non-finite samples become silence.
  AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

  static bool ValidShape(int channels, int sampleRate);

  const std::string& Name() const { return name_; }
  void Name(std::string name) { name_ = std::move(name); }
  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  std::size_t Frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  bool Empty() const { return samples_.empty(); }
  // In seconds.
  double Length() const { return static_cast<double>(Frames()) / sampleRate_; }
  std::span<const float> Samples() const { return samples_; }
  // 0 outside the clip; channel 1 of a mono clip reads channel 0.
  float Sample(std::size_t frame, int channel) const;

 private:
  std::string name_;
  int channels_ = 1;
  int sampleRate_ = 44100;
  std::vector<float> samples_;
};

}  // namespace platform
