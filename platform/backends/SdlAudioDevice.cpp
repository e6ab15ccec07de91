/*
 * Plays the audio system's mix through SDL. Open starts the audio subsystem, opens a stereo float
 * device and unpauses it; from then on SDL calls Pull from its own thread, and the mixer fills
 * each buffer. The Impl's destructor closes the device before it lets the subsystem go.
 */
#include <SDL.h>

#include "platform/backends/AudioDevice.h"

namespace platform {

struct AudioDevice::Impl {
  explicit Impl(AudioSystem& system) : audio(system) {}
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  AudioSystem& audio;
  SDL_AudioDeviceID device = 0;
  int sampleRate = 44100;

  static void Pull(void* self, Uint8* stream, int bytes) {
    auto& impl = *static_cast<Impl*>(self);
    // A frame is two floats, so 8192 bytes are 1024 frames.
    const auto frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
    impl.audio.Mixer().Render(reinterpret_cast<float*>(stream), frames, impl.sampleRate);
  }

  ~Impl() {
    if (device) {
      SDL_CloseAudioDevice(device);  // waits for the last pull
      audio.DeviceAttached(false);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

AudioDevice::AudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

AudioDevice::~AudioDevice() = default;

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioSystem& audio, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no sound (") + SDL_GetError() + ")";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>(audio);
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = &Impl::Pull;
  // SDL keeps this raw pointer; moving the unique_ptr later leaves the Impl at the same address.
  wanted.userdata = impl.get();
  SDL_AudioSpec got{};
  impl->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (impl->device == 0) {
    error = std::string("no sound device (") + SDL_GetError() + ")";
    return nullptr;
  }
  // The device opens paused, so the real rate is in place before the first pull.
  impl->sampleRate = got.freq;
  audio.DeviceAttached(true);
  SDL_PauseAudioDevice(impl->device, 0);
  return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(impl)));
}

}  // namespace platform
