#pragma once
// Anything with a volume a tween or a mixer can turn: the audio sources implement it.

namespace platform {

class VolumeControl {
 public:
  virtual ~VolumeControl() = default;
  virtual float Volume() const = 0;
  virtual void Volume(float volume) = 0;
};

}  // namespace platform
