/*
 * Keeps a fixed array of voice slots that callers fill and change under one lock, and turns them
 * into sound in three steps. Render copies the active voices into its own work array under the
 * lock, mixes from those copies with the lock released, then locks again to write the progress
 * back. A voice that ends is only marked finished; its slot and clip are given up by a later call
 * such as Start or ReleaseFinished. Advance moves the same delays and positions without sound, so
 * it takes the place of Render.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {

namespace {

std::atomic<std::uint64_t> nextOwner{1};
// Counts up across all mixers and does not reuse a number, so an id kept after its voice ended
// cannot reach the next clip in the same slot.
std::atomic<VoiceId> nextVoice{1};

float ClampVolume(float volume, float most = 1.0f) {
  return std::isfinite(volume) ? std::clamp(volume, 0.0f, most) : 0.0f;
}

// An invalid pitch becomes normal speed, not the slowest one; a valid one is held within the
// limits, so 100 plays as 64.
float ClampPitch(float pitch) {
  return AudioMixer::ValidPitch(pitch) ? std::clamp(pitch, AudioMixer::kMinPitch, AudioMixer::kMaxPitch)
                                       : 1.0f;
}

// Up to about eleven days; beyond that a delay is as good as never.
double ClampDelay(double delay) { return std::isfinite(delay) ? std::clamp(delay, 0.0, 1e6) : 0.0; }

}  // namespace

AudioMixer::AudioMixer() = default;
AudioMixer::~AudioMixer() = default;

std::uint64_t AudioMixer::NewOwner() { return nextOwner.fetch_add(1, std::memory_order_relaxed); }

bool AudioMixer::ValidPitch(float pitch) { return std::isfinite(pitch) && pitch > 0.0f; }

const AudioMixer::Voice* AudioMixer::Find(VoiceId voice) const {
  // Free slots carry id 0, so without this check 0 would find one of them and treat it as a voice.
  if (voice == 0) return nullptr;
  for (const Voice& v : voices_) {
    if (v.id == voice) return &v;
  }
  return nullptr;
}

AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
  return const_cast<Voice*>(static_cast<const AudioMixer*>(this)->Find(voice));
}

VoiceId AudioMixer::Start(VoiceStart start) {
  if (!start.clip) return 0;
  std::shared_ptr<const AudioClip> released;  // freed after the lock is let go
  std::lock_guard lock(mutex_);
  // A finished voice counts as free even before ReleaseFinished has run, so its old clip may still
  // be in the slot.
  auto free =
      std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id == 0 || v.finished; });
  if (free == voices_.end()) {
    // Warns once, not for each dropped clip; the flag is cleared when a slot is emptied by one of
    // the stop calls or by ReleaseFinished.
    if (!reportedFull_)
      LogWarning("audio: all " + std::to_string(kMaxVoices) + " voices are busy; a clip is dropped");
    reportedFull_ = true;
    return 0;
  }
  released = std::move(free->clip);
  Voice& voice = *free;
  voice = Voice{};
  voice.id = nextVoice.fetch_add(1, std::memory_order_relaxed);
  voice.owner = start.owner;
  voice.clip = std::move(start.clip);
  voice.delay = ClampDelay(start.delay);
  voice.volume = ClampVolume(start.volume, kMaxVoiceVolume);
  voice.ownerVolume = ClampVolume(start.ownerVolume);
  voice.ownerPitch = ClampPitch(start.ownerPitch);
  voice.loop = start.loop;
  return voice.id;
}

void AudioMixer::Stop(VoiceId voice) {
  std::shared_ptr<const AudioClip> released;
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice)) {
    released = std::move(v->clip);
    *v = Voice{};
    reportedFull_ = false;
  }
}

void AudioMixer::StopOwner(std::uint64_t owner) {
  std::array<std::shared_ptr<const AudioClip>, kMaxVoices> released;
  std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].id != 0 && voices_[i].owner == owner) {
      released[i] = std::move(voices_[i].clip);
      voices_[i] = Voice{};
      reportedFull_ = false;
    }
  }
}

void AudioMixer::StopAll() {
  std::array<std::shared_ptr<const AudioClip>, kMaxVoices> released;
  std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    released[i] = std::move(voices_[i].clip);
    voices_[i] = Voice{};
  }
  reportedFull_ = false;
}

// Reaches only voices that exist now. One started later takes the ownerVolume given in its
// VoiceStart, so the caller has to pass the current value there.
void AudioMixer::OwnerVolume(std::uint64_t owner, float volume) {
  const float clamped = ClampVolume(volume);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.id != 0 && v.owner == owner) v.ownerVolume = clamped;
  }
}

void AudioMixer::OwnerPitch(std::uint64_t owner, float pitch) {
  // Keeps the pitch the voices have, unlike Start, which falls back to 1.
  if (!ValidPitch(pitch)) return;
  const float clamped = ClampPitch(pitch);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.id != 0 && v.owner == owner) v.ownerPitch = clamped;
  }
}

void AudioMixer::Loop(VoiceId voice, bool loop) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice)) v->loop = loop;
}

bool AudioMixer::IsActive(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(voice);
  return v && !v->finished;
}

double AudioMixer::Position(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(voice);
  if (!v || v->finished || v->delay > 0.0) return 0.0;
  // Measured in the clip's own time, whatever the pitch: frame 22050 of a 44100 Hz clip is 0.5
  // seconds in.
  return v->position / v->clip->SampleRate();
}

std::size_t AudioMixer::ActiveVoices() const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0 && !v.finished; }));
}

float AudioMixer::ListenerVolume() const {
  std::lock_guard lock(mutex_);
  return listenerVolume_;
}

void AudioMixer::ListenerVolume(float volume) {
  const float clamped = ClampVolume(volume);
  std::lock_guard lock(mutex_);
  listenerVolume_ = clamped;
}

bool AudioMixer::ListenerPaused() const {
  std::lock_guard lock(mutex_);
  return listenerPaused_;
}

void AudioMixer::ListenerPaused(bool paused) {
  std::lock_guard lock(mutex_);
  listenerPaused_ = paused;
}

bool AudioMixer::Suspended() const {
  std::lock_guard lock(mutex_);
  return suspended_;
}

void AudioMixer::Suspended(bool suspended) {
  std::lock_guard lock(mutex_);
  suspended_ = suspended;
}

void AudioMixer::ReleaseFinished() {
  std::array<std::shared_ptr<const AudioClip>, kMaxVoices> released;
  std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].id != 0 && voices_[i].finished) {
      released[i] = std::move(voices_[i].clip);
      voices_[i] = Voice{};
      reportedFull_ = false;
    }
  }
}

void AudioMixer::Advance(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0) return;
  std::lock_guard lock(mutex_);
  if (Silent()) return;
  for (Voice& v : voices_) {
    if (v.id == 0 || v.finished) continue;
    double left = seconds;
    // A delay that ends within this step uses up only its share: with 0.3 s to wait and a step of
    // 0.5 s, the clip moves on by 0.2 s.
    if (v.delay > 0.0) {
      if (v.delay >= left) {
        v.delay -= left;
        continue;
      }
      left -= v.delay;
      v.delay = 0.0;
    }
    const double rate = v.clip->SampleRate();
    const auto frames = static_cast<double>(v.clip->Frames());
    v.position += left * rate * v.ownerPitch;
    // An empty clip must not reach the fmod, which would give NaN for a length of zero; it goes to
    // the branch below and finishes even when looping.
    if (v.loop && frames > 0.0) {
      v.position = std::fmod(v.position, frames);
    } else if (v.position >= frames - 1e-6 * rate) {
      // The tolerance absorbs the rounding of summed frame times.
      v.finished = true;
    }
  }
}

void AudioMixer::Render(float* interleavedStereo, std::size_t frames, int sampleRate) {
  if (!interleavedStereo || frames == 0) return;
  // Cleared before anything else, so each early return below leaves silence, and Mix can add voice
  // upon voice.
  std::fill(interleavedStereo, interleavedStereo + frames * 2, 0.0f);
  if (sampleRate <= 0) return;

  std::size_t count = 0;
  {
    std::lock_guard lock(mutex_);
    if (Silent()) return;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
      const Voice& v = voices_[i];
      if (v.id == 0 || v.finished) continue;
      Work& w = work_[count++];
      w.slot = i;
      w.id = v.id;
      // This reference keeps the samples alive if the voice is stopped while the lock is free.
      w.clip = v.clip;
      w.position = v.position;
      w.delay = v.delay;
      // A 22050 Hz clip at pitch 2 on a 44100 Hz device moves 22050 * 2 / 44100 = 1 clip frame per
      // output frame.
      w.step = static_cast<double>(v.clip->SampleRate()) * v.ownerPitch / sampleRate;
      w.endGain = v.volume * v.ownerVolume * listenerVolume_;
      // On its first render a voice starts at its full gain, as a glide from zero would soften the
      // attack of the sound.
      w.startGain = v.lastGain < 0.0f ? w.endGain : v.lastGain;
      w.loop = v.loop;
      w.finished = false;
    }
  }

  for (std::size_t i = 0; i < count; ++i) Mix(work_[i], interleavedStereo, frames, sampleRate);
  // Limited only after all voices are summed, since loud voices of opposite sign can still cancel
  // out.
  for (std::size_t i = 0; i < frames * 2; ++i) {
    interleavedStereo[i] = std::clamp(interleavedStereo[i], -1.0f, 1.0f);
  }

  {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < count; ++i) {
      const Work& w = work_[i];
      Voice& v = voices_[w.slot];
      // Stopped or replaced while we mixed: its new state wins.
      if (v.id != w.id) continue;
      // Only what Mix moved on is written back, so a loop, volume or pitch change made during the
      // mix is kept for the next buffer.
      v.position = w.position;
      v.delay = w.delay;
      v.lastGain = w.endGain;
      v.finished = w.finished;
    }
  }
  // Usually not the last reference: the voices hold theirs until the game thread lets go.
  for (std::size_t i = 0; i < count; ++i) work_[i].clip.reset();
}

void AudioMixer::Mix(Work& w, float* out, std::size_t frames, double sampleRate) {
  std::size_t first = 0;
  if (w.delay > 0.0) {
    // The tolerance keeps a delay of a whole number of frames from rounding up to one more.
    const double waitFrames = w.delay * sampleRate - 1e-6;
    // The wait covers the whole buffer, so only the delay shrinks and the voice adds nothing.
    if (waitFrames >= static_cast<double>(frames)) {
      w.delay -= static_cast<double>(frames) / sampleRate;
      return;
    }
    // The clip begins partway through the buffer: a delay of 0.01 s at 44100 Hz gives frame 441.
    // The max keeps a tiny delay from going negative before it becomes an unsigned number.
    first = static_cast<std::size_t>(std::ceil(std::max(0.0, waitFrames)));
    w.delay = 0.0;
  }
  const AudioClip& clip = *w.clip;
  const std::size_t length = clip.Frames();
  if (length == 0) {
    w.finished = true;
    return;
  }
  const std::span<const float> samples = clip.Samples();
  const bool stereo = clip.Channels() == 2;
  const auto end = static_cast<double>(length);
  const float gainChange = w.endGain - w.startGain;
  const auto frameCount = static_cast<float>(frames);
  if (w.loop && w.position >= end) w.position = std::fmod(w.position, end);

  for (std::size_t f = first; f < frames; ++f) {
    if (w.position >= end) {
      w.finished = true;
      return;
    }
    const auto index = static_cast<std::size_t>(w.position);
    // How far the position lies between two clip frames. At 10.25 the output is frame 10 plus a
    // quarter of the step to frame 11.
    const auto fraction = static_cast<float>(w.position - static_cast<double>(index));
    // Past the last frame a loop reads its start again; a one-off holds its last frame.
    const std::size_t next = index + 1 < length ? index + 1 : (w.loop ? 0 : index);
    // Volume changes glide over the buffer instead of clicking.
    const float gain = w.startGain + gainChange * (static_cast<float>(f + 1) / frameCount);
    float left = 0.0f;
    float right = 0.0f;
    if (stereo) {
      left = samples[index * 2] + (samples[next * 2] - samples[index * 2]) * fraction;
      right = samples[index * 2 + 1] + (samples[next * 2 + 1] - samples[index * 2 + 1]) * fraction;
    } else {
      left = samples[index] + (samples[next] - samples[index]) * fraction;
      right = left;
    }
    out[f * 2] += left * gain;
    out[f * 2 + 1] += right * gain;
    w.position += w.step;
    // Wrapping with fmod keeps the part that ran past the end, where a reset to 0 would shift the
    // loop: with 100 frames, 100.5 becomes 0.5.
    if (w.loop && w.position >= end) w.position = std::fmod(w.position, end);
  }
  // A clip that ends exactly with the buffer is marked now, not one render later.
  if (w.position >= end) w.finished = true;
}

}  // namespace platform
