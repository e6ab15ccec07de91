#pragma once
// The software mixer: a fixed set of voices, each playing one clip for an owner (an audio
// source). The owner's volume and pitch apply to all of its voices as they play, so turning a
// source down turns down its one-shots too. The listener adds a global volume and a pause.
//
// Threads: the game thread starts and changes voices; one device thread may call Render at the
// same time. The lock is held only to copy voice state in and out, never while mixing, and the
// render path neither allocates nor touches files. Without a device, Advance moves playback on
// by real time so the game still sees clips end.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/audio/AudioClip.h"

namespace platform {

// 0 is never a voice.
using VoiceId = std::uint64_t;

struct VoiceStart {
  std::shared_ptr<const AudioClip> clip;
  std::uint64_t owner = 0;
  float volume = 1.0f;  // of this voice (0 to kMaxVoiceVolume), times the owner's
  float ownerVolume = 1.0f;
  float ownerPitch = 1.0f;
  bool loop = false;
  double delay = 0.0;  // seconds of silence before it begins
};

class AudioMixer {
 public:
  static constexpr std::size_t kMaxVoices = 64;
  static constexpr float kMinPitch = 1.0f / 64.0f;
  static constexpr float kMaxPitch = 64.0f;
  // A voice's own volume may boost it up to this; owner and listener volumes stay within 0..1.
  static constexpr float kMaxVoiceVolume = 8.0f;

  AudioMixer();
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // A fresh owner id, unique across every mixer of the process.
  static std::uint64_t NewOwner();
  // Finite and above zero; the mixer clamps valid pitches into its range.
  static bool ValidPitch(float pitch);

  // 0 when there is no clip or every voice is busy (logged).
  VoiceId Start(VoiceStart start);
  void Stop(VoiceId voice);
  void StopOwner(std::uint64_t owner);
  void StopAll();
  // Apply to every voice of the owner, at once.
  void OwnerVolume(std::uint64_t owner, float volume);
  void OwnerPitch(std::uint64_t owner, float pitch);
  void Loop(VoiceId voice, bool loop);

  // Playing or waiting for its delay.
  bool IsActive(VoiceId voice) const;
  // Seconds into its clip; 0 while it waits or once it is gone.
  double Position(VoiceId voice) const;
  std::size_t ActiveVoices() const;

  float ListenerVolume() const;
  void ListenerVolume(float volume);
  // Silence, and playback holds still, while either the listener is paused or the mixer is
  // suspended (the engine's pause, kept apart so the one does not undo the other).
  bool ListenerPaused() const;
  void ListenerPaused(bool paused);
  bool Suspended() const;
  void Suspended(bool suspended);

  // Overwrites `frames` frames of interleaved stereo with the mix, each sample within [-1, 1].
  // From one thread at a time.
  void Render(float* interleavedStereo, std::size_t frames, int sampleRate);
  // Moves every voice on by `seconds` of real time without producing sound.
  void Advance(double seconds);
  // Lets go of the clips of voices that ended, so they are freed here and not on the device thread.
  void ReleaseFinished();

 private:
  struct Voice {
    VoiceId id = 0;  // 0: free
    std::uint64_t owner = 0;
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // in clip frames
    double delay = 0.0;     // seconds
    float volume = 1.0f;
    float ownerVolume = 1.0f;
    float ownerPitch = 1.0f;
    float lastGain = -1.0f;  // gain at the end of the last render; negative before the first
    bool loop = false;
    bool finished = false;
  };
  // What Render works on while the lock is free.
  struct Work {
    std::size_t slot = 0;
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;
    double delay = 0.0;
    double step = 0.0;  // clip frames per output frame
    float startGain = 0.0f;
    float endGain = 0.0f;
    bool loop = false;
    bool finished = false;
  };

  const Voice* Find(VoiceId voice) const;
  Voice* Find(VoiceId voice);
  bool Silent() const { return listenerPaused_ || suspended_; }
  static void Mix(Work& work, float* out, std::size_t frames, double sampleRate);

  mutable std::mutex mutex_;
  std::array<Voice, kMaxVoices> voices_;
  float listenerVolume_ = 1.0f;
  bool listenerPaused_ = false;
  bool suspended_ = false;
  bool reportedFull_ = false;
  // Render's own; only the device thread touches it.
  std::array<Work, kMaxVoices> work_;
};

}  // namespace platform
