/*
 * Plays one clip at a time on a plain object. Each update moves the clock on by the frame's delta,
 * samples the position track at the new time and raises the events between the old time and the
 * new. Handlers run inside that step and may play, stop or swap clips, so playback state has to be
 * settled around each call to them. The playing clip is a plain pointer into the held set, which
 * is why changing the set also stops playback.
 */
#include "platform/anim/ClipAnimation.h"

#include <cmath>

#include "platform/anim/AnimationListeners.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

bool ClipAnimation::Clips(std::string_view setName) {
  std::string problem;
  std::shared_ptr<const ClipSet> loaded = AnimationSystem::Current().LoadClipSet(setName, problem);
  if (!loaded && !problem.empty()) LogError(problem);
  Clips(loaded);
  // Written after the call above, which clears the name when the load failed, so the requested
  // name is kept even with no clips.
  clipsName_ = std::string(setName);
  return loaded != nullptr;
}

void ClipAnimation::Clips(std::shared_ptr<const ClipSet> clips) {
  clips_ = std::move(clips);
  clipsName_ = clips_ ? clips_->name : std::string();
  Stop();
}

std::vector<std::string_view> ClipAnimation::ClipNames() const {
  std::vector<std::string_view> names;
  if (clips_) {
    for (const auto& [name, clip] : clips_->clips) names.push_back(name);
  }
  return names;
}

bool ClipAnimation::Play(std::string_view clip) {
  const AnimationClip* found = clips_ ? clips_->Find(clip) : nullptr;
  if (!found) return false;
  playing_ = found;
  time_ = 0.0f;
  // The position snaps to the start at once, but events at time 0 wait for the next Advance, which
  // this flag tells to include them.
  fresh_ = true;
  if (!found->localPosition.Empty()) GetTransform().LocalPosition(found->localPosition.Sample(0.0f));
  return true;
}

void ClipAnimation::Stop() {
  playing_ = nullptr;
  time_ = 0.0f;
  fresh_ = false;
}

bool ClipAnimation::IsPlaying(std::string_view clip) const { return playing_ && playing_->name == clip; }

void ClipAnimation::OnUpdate() { Advance(GetEngine().Time().delta); }

void ClipAnimation::Advance(float delta) {
  const AnimationClip* clip = playing_;
  // The negated test refuses NaN as well as negative steps; a step of 0 goes on and can still
  // raise events at the start.
  if (!clip || !(delta >= 0.0f)) return;
  // The set stays alive even if a handler gives the object other clips.
  const std::shared_ptr<const ClipSet> holding = clips_;
  const float from = time_;
  const bool fromStart = fresh_;
  float to = from + delta;
  bool ended = false;
  if (clip->loop) {
    if (to >= clip->length) {
      // A wrap raises events in two spans. With length 2, time 1.9 and delta 0.3, the first covers
      // 1.9 to 2.0 and the second 0 to 0.2.
      Raise(*clip, from, clip->length, fromStart);
      to = std::fmod(to, clip->length);
      // A handler may have stopped this clip or started another, whose time and position the lines
      // below would overwrite.
      if (playing_ != clip) return;
      time_ = to;
      fresh_ = false;
      if (!clip->localPosition.Empty()) GetTransform().LocalPosition(clip->localPosition.Sample(to));
      Raise(*clip, 0.0f, to, true);
      return;
    }
  } else if (to >= clip->length) {
    to = clip->length;
    ended = true;
  }
  // Stored before the events go out, so a handler that calls Play is not undone afterwards.
  time_ = to;
  fresh_ = false;
  if (!clip->localPosition.Empty()) GetTransform().LocalPosition(clip->localPosition.Sample(to));
  // Stopped before its last events, so that a handler may play the next clip.
  if (ended) Stop();
  Raise(*clip, from, to, fromStart);
}

void ClipAnimation::Raise(const AnimationClip& clip, float from, float to, bool fromStart) {
  GameObject& object = GetGameObject();
  for (const ClipEvent& event : clip.events) {
    // The start is excluded unless fromStart is set, so an event at 0.5 is raised by the step
    // ending there and not again by the next.
    if (!(fromStart ? event.time >= from : event.time > from) || event.time > to) continue;
    const AnimationEvent raised{event.handler,        clip.name,
                                event.time,           event.intParameter,
                                event.floatParameter, event.stringParameter};
    // The count is read again on each pass because a handler may add or remove components.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
      Component* component = object.ComponentAt(i);
      if (!component || !component->IsActiveAndEnabled()) continue;
      if (auto* listener = dynamic_cast<AnimationEventListener*>(component))
        listener->OnAnimationEvent(raised);
    }
  }
}

void ClipAnimation::Describe(ComponentType<ClipAnimation>& type) {
  type.Property<std::string>(
      "clips", [](const ClipAnimation& a) { return a.ClipsName(); },
      [](ClipAnimation& a, std::string name) { return a.Clips(name); });
}

}  // namespace platform
