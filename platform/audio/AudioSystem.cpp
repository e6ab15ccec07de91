#include "platform/audio/AudioSystem.h"

#include <memory>

namespace platform {

AudioSystem::AudioSystem() {
  if (Engine::HasCurrent()) lastElapsed_ = Engine::Current().Time().unscaledElapsed;
  Install(this);
}

AudioSystem::~AudioSystem() {
  if (IsInstalled() && &Current() == this) Install(nullptr);
}

AudioSystem& AudioSystem::AddTo(Engine& engine) {
  return static_cast<AudioSystem&>(engine.AddSystem(std::make_unique<AudioSystem>()));
}

void AudioSystem::Input() {
  if (!Engine::HasCurrent()) return;
  // Measured from the running total, so a minute of frames advances exactly a minute.
  const double now = Engine::Current().Time().unscaledElapsed;
  const double seconds = now - lastElapsed_;
  lastElapsed_ = now;
  if (!deviceAttached_) mixer_.Advance(seconds);
  mixer_.ReleaseFinished();
}

void AudioSystem::Pause(bool paused) { mixer_.Suspended(paused); }

}  // namespace platform
