/*
 * Turns calls on a scene component into voices of the installed mixer. Every voice is started
 * under the source's owner number, so volume, pitch and silencing reach the main clip and the
 * one-shots alike, while main_ addresses the main clip alone and goes back to 0 when the source
 * stops it. Settings are stored here as well as sent to the mixer, so they can be made before an
 * AudioSystem exists and travel with the next start.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

AudioSource::AudioSource() : owner_(AudioMixer::NewOwner()) {}

AudioSource::~AudioSource() { Silence(); }

// Looked up on each call rather than cached, because a system may be installed or removed during
// the source's life. On null, the setters still update the source's own fields.
AudioMixer* AudioSource::Mixer() {
  return AudioSystem::IsInstalled() ? &AudioSystem::Current().Mixer() : nullptr;
}

void AudioSource::Clip(std::shared_ptr<const AudioClip> clip) {
  // Setting the clip it already has must not cut off the sound that is playing.
  if (clip == clip_) return;
  if (AudioMixer* mixer = Mixer()) mixer->Stop(main_);
  main_ = 0;
  clip_ = std::move(clip);
}

void AudioSource::Loop(bool loop) {
  loop_ = loop;
  if (AudioMixer* mixer = Mixer()) mixer->Loop(main_, loop);
}

void AudioSource::Volume(float volume) {
  // std::clamp would let NaN through, so non-finite input is caught first; even positive infinity
  // becomes 0, not 1.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  if (AudioMixer* mixer = Mixer()) mixer->OwnerVolume(owner_, volume_);
}

void AudioSource::Pitch(float pitch) {
  if (!AudioMixer::ValidPitch(pitch)) {
    LogWarning("audio source on " + GetGameObject().Name() + ": pitch " + std::to_string(pitch) + " refused");
    return;
  }
  pitch_ = std::clamp(pitch, AudioMixer::kMinPitch, AudioMixer::kMaxPitch);
  if (AudioMixer* mixer = Mixer()) mixer->OwnerPitch(owner_, pitch_);
}

void AudioSource::Play() { Start(0.0); }

void AudioSource::PlayDelayed(float seconds) {
  Start(std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f);
}

void AudioSource::Start(double delay) {
  AudioMixer* mixer = Mixer();
  if (!mixer) return;
  // The old voice ends before the active check, so a refused Play on an inactive source still
  // leaves the main sound stopped.
  mixer->Stop(main_);
  main_ = 0;
  if (!IsActiveAndEnabled()) {
    LogWarning("audio source on " + GetGameObject().Name() + " is inactive and cannot play");
    return;
  }
  main_ = mixer->Start({.clip = clip_,
                        .owner = owner_,
                        .volume = 1.0f,
                        .ownerVolume = volume_,
                        .ownerPitch = pitch_,
                        .loop = loop_,
                        .delay = delay});
}

void AudioSource::Stop() {
  if (AudioMixer* mixer = Mixer()) mixer->Stop(main_);
  main_ = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  AudioMixer* mixer = Mixer();
  if (!mixer || !clip) return;
  if (!IsActiveAndEnabled()) {
    LogWarning("audio source on " + GetGameObject().Name() + " is inactive and cannot play");
    return;
  }
  // The scale becomes the voice's own volume, apart from ownerVolume: scale 2 on a source at 0.5
  // plays at clip level. The returned voice number is dropped, so one-shots can be reached only
  // through owner_.
  const float scale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, kMaxOneShotScale) : 0.0f;
  mixer->Start({.clip = std::move(clip),
                .owner = owner_,
                .volume = scale,
                .ownerVolume = volume_,
                .ownerPitch = pitch_,
                .loop = false,
                .delay = 0.0});
}

bool AudioSource::IsPlaying() const {
  const AudioMixer* mixer = Mixer();
  return mixer && mixer->IsActive(main_);
}

float AudioSource::Time() const {
  const AudioMixer* mixer = Mixer();
  return mixer ? static_cast<float>(mixer->Position(main_)) : 0.0f;
}

void AudioSource::OnDisabled() { Silence(); }

void AudioSource::OnDestroyed() { Silence(); }

void AudioSource::Silence() {
  if (AudioMixer* mixer = Mixer()) mixer->StopOwner(owner_);
  main_ = 0;
}

void AudioSource::Describe(ComponentType<AudioSource>& type) {
  type.Property<std::string>(
          "clip",
          [](const AudioSource& source) { return source.Clip() ? source.Clip()->Name() : std::string(); },
          [](AudioSource& source, const std::string& name) {
            if (name.empty()) {
              source.Clip(nullptr);
              return true;
            }
            if (!AudioClips::IsInstalled()) return false;
            std::shared_ptr<const AudioClip> clip = AudioClips::Current().Get(name);
            // The result is assigned even when null, so a name that fails to load clears the
            // current clip before false is returned.
            source.Clip(clip);
            return clip != nullptr;
          })
      .Asset(AssetKind::Clip)
      .Property<bool>(
          "loop", [](const AudioSource& source) { return source.Loop(); },
          [](AudioSource& source, bool loop) { source.Loop(loop); })
      .Property<float>(
          "volume", [](const AudioSource& source) { return source.Volume(); },
          [](AudioSource& source, float volume) { source.Volume(volume); })
      .Property<float>(
          "pitch", [](const AudioSource& source) { return source.Pitch(); },
          [](AudioSource& source, float pitch) { source.Pitch(pitch); });
}

}  // namespace platform
