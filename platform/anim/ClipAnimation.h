#pragma once
// A plain object's own clips, played without an animator (a ball brought in on a canned arc): one
// named clip at a time moves the object's local position along the clip's "localPosition" track
// and raises the clip's events to the object's components (AnimationListeners.h), by the frame's
// scaled time. A clip that does not loop stops at its end and leaves the object where it ended;
// a stop leaves it where it is. The clips are a clip set ("Animation/Clips/<set>.json").

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"

namespace platform {

template <class T>
class ComponentType;

class ClipAnimation final : public Component {
 public:
  // The set by name; false, leaving none, when it does not load (its problem is logged once).
  bool Clips(std::string_view setName);
  void Clips(std::shared_ptr<const ClipSet> clips);
  const std::string& ClipsName() const { return clipsName_; }
  // By name, in the set's order.
  std::vector<std::string_view> ClipNames() const;

  // From the clip's start; false, changing nothing, for a clip the set does not have.
  bool Play(std::string_view clip);
  void Stop();
  bool IsPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(std::string_view clip) const;
  // Seconds into the clip playing.
  float Time() const { return time_; }

  // One step by `delta` scaled seconds (the update calls it each frame).
  void Advance(float delta);

  static void Describe(ComponentType<ClipAnimation>& type);

 protected:
  void OnUpdate() override;

 private:
  void Raise(const AnimationClip& clip, float from, float to, bool fromStart);

  std::shared_ptr<const ClipSet> clips_;
  std::string clipsName_;
  const AnimationClip* playing_ = nullptr;
  float time_ = 0.0f;
  bool fresh_ = false;  // an event at the very start is still to come
};

}  // namespace platform
