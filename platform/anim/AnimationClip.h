#pragma once
// Clips: what a figure does over a few seconds, as data ("Animation/Clips/<Set>.json"): its
// length and whether it loops, the root motion (how far it carries the figure and how much it
// turns it, in the figure's own frame), the events it raises at given times, the rotations
// of the skeleton's bones, the curves that drive the animator's float parameters of the same name
// while it plays, and, for a plain object's clips (ClipAnimation), the object's local position.
// A set of clips is read whole: one fault refuses the set.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/HumanSkeleton.h"
#include "platform/core/Math.h"

namespace platform {

// Keys by time, linear between them, held before the first and after the last.
template <class V>
struct KeyTrack {
  std::vector<float> times;
  std::vector<V> values;

  bool Empty() const { return times.empty(); }
  V Sample(float time) const;
};

struct ClipEvent {
  float time = 0.0f;
  std::string handler;
  int intParameter = 0;
  float floatParameter = 0.0f;
  std::string stringParameter;
};

// A float parameter of the animator that the clip sets while it plays ("HitDisparo" rising to 1
// at the strike of a kick).
struct ClipCurve {
  std::string parameter;
  int hash = 0;
  KeyTrack<float> values;
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;
  bool loop = false;
  KeyTrack<Vector3> rootPosition;  // displacement since the start, in the figure's frame there
  KeyTrack<float> rootYaw;         // degrees turned since the start
  std::vector<ClipEvent> events;   // by time
  // Bone rotations, kept as rotations (the file writes Euler angles); empty tracks leave the
  // bone at rest.
  std::array<KeyTrack<Quaternion>, kHumanBoneCount> bones;
  KeyTrack<Vector3> hipsOffset;
  std::vector<ClipCurve> curves;
  KeyTrack<Vector3> localPosition;  // where a plain object stands in its parent, over time

  Vector3 RootPositionAt(float time) const {
    return rootPosition.Empty() ? Vector3() : rootPosition.Sample(time);
  }
  float RootYawAt(float time) const { return rootYaw.Empty() ? 0.0f : rootYaw.Sample(time); }
  bool Animates(HumanBone bone) const { return !bones[static_cast<std::size_t>(bone)].Empty(); }
};

struct ClipSet {
  std::string name;
  std::map<std::string, AnimationClip, std::less<>> clips;

  const AnimationClip* Find(std::string_view clip) const;
};

// The set in a file's text, or nullopt with `problem` naming the file and the spot; events may
// call only the `handlers` named.
std::optional<ClipSet> ParseClipSet(std::string name, std::string_view text,
                                    const std::set<std::string, std::less<>>& handlers, std::string& problem);

}  // namespace platform
