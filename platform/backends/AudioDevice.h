#pragma once
// The sound card: pulls mixed samples from the audio system on the device's own thread. Without a
// device the game runs silent (the audio system then moves playback on by frame time).

#include <memory>
#include <string>

#include "platform/audio/AudioSystem.h"

namespace platform {

class AudioDevice {
 public:
  // nullptr and a reason when there is no sound device.
  static std::unique_ptr<AudioDevice> Open(AudioSystem& audio, std::string& error);
  // Closes the device before the audio system may go.
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

 private:
  struct Impl;
  explicit AudioDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
