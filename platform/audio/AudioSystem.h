#pragma once
// The audio layer of the engine: it owns the mixer (and with it the listener's volume and pause)
// and, while it lives, is the installed one the audio sources play through. A backend with an
// output device pulls samples with Mixer().Render from its own thread and says so with
// DeviceAttached(true); without one, playback moves on by the real length of each frame, so clips
// still end when they would have been heard to. The engine's pause silences and holds playback.

#include <atomic>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Installed.h"

namespace platform {

class AudioSystem final : public EngineSystem, public Installed<AudioSystem> {
 public:
  AudioSystem();
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Adds a fresh audio system to the engine.
  static AudioSystem& AddTo(Engine& engine);

  AudioMixer& Mixer() { return mixer_; }
  const AudioMixer& Mixer() const { return mixer_; }

  // A backend detaches before it closes its device, and before this system goes away.
  void DeviceAttached(bool attached) { deviceAttached_ = attached; }
  bool DeviceAttached() const { return deviceAttached_; }

  float ListenerVolume() const { return mixer_.ListenerVolume(); }
  void ListenerVolume(float volume) { mixer_.ListenerVolume(volume); }
  bool ListenerPaused() const { return mixer_.ListenerPaused(); }
  void ListenerPaused(bool paused) { mixer_.ListenerPaused(paused); }

  // At the start of the frame, for the real time since the last one.
  void Input() override;
  void Pause(bool paused) override;

 private:
  AudioMixer mixer_;
  double lastElapsed_ = 0.0;
  std::atomic<bool> deviceAttached_ = false;
};

}  // namespace platform
