#pragma once
// A sound emitter on a scene object. It plays one main clip (Play replaces it) and any number of
// overlapping one-shots; volume and pitch apply to all of them as they play. Stop ends the main
// clip only, one-shots run out on their own; deactivating or destroying the object silences
// everything it plays. Without an installed AudioSystem a source stays silent and never plays.

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/VolumeControl.h"
#include "platform/core/Component.h"

namespace platform {

template <class>
class ComponentType;

class AudioSource : public Component, public VolumeControl {
 public:
  // The fields a prefab may set.
  static void Describe(ComponentType<AudioSource>& type);

  static constexpr float kMaxOneShotScale = AudioMixer::kMaxVoiceVolume;

  AudioSource();
  ~AudioSource() override;

  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  // A different clip stops the main sound; the next Play plays the new one.
  void Clip(std::shared_ptr<const AudioClip> clip);
  bool Loop() const { return loop_; }
  void Loop(bool loop);
  // 0 to 1; values outside are clamped.
  float Volume() const override { return volume_; }
  void Volume(float volume) override;
  // Above 0 (2 plays an octave up and twice as fast); anything else is refused with a log line.
  float Pitch() const { return pitch_; }
  void Pitch(float pitch);

  // Starts the clip from its beginning, replacing whatever the main sound was.
  void Play();
  void PlayDelayed(float seconds);
  void Stop();
  // Overlaps everything else, never loops; `volumeScale` (0 to kMaxOneShotScale) multiplies the
  // source's volume.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

  // The main clip is playing or waiting for its delay.
  bool IsPlaying() const;
  // Seconds into the main clip; 0 when it is not playing.
  float Time() const;

 protected:
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  static AudioMixer* Mixer();
  void Start(double delay);
  void Silence();

  std::shared_ptr<const AudioClip> clip_;
  std::uint64_t owner_;
  VoiceId main_ = 0;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
};

}  // namespace platform
