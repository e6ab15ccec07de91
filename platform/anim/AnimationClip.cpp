/*
 * Reads animation clips from JSON and samples their key tracks. ParseClipSet hands each clip to
 * ReadClip, which passes its fields to a reader per kind; tracks of positions, rotations, yaw and
 * curves all end in ReadTrack. A failure travels up as false, and the whole set is then dropped.
 * ReadTrack's checks on the keys are what Sample relies on later.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationData.h"
#include "platform/anim/AnimatorController.h"

namespace platform {

namespace {

// Rotations are interpolated as quaternions, other values along a straight line.
template <class V>
V Blend(const V& a, const V& b, float t) {
  if constexpr (std::is_same_v<V, Quaternion>) {
    return Quaternion::Slerp(a, b, t);
  } else {
    return a + (b - a) * t;
  }
}

}  // namespace

// Needs at least one key, since front() on an empty track is undefined; a track the file never
// mentioned stays empty. Times outside the keys give the first or last value. With keys at 0, 1
// and 3 s, time 2 finds the key at 3 as the first later one, so i is 2, the span is 2 and the
// blend is 0.5.
template <class V>
V KeyTrack<V>::Sample(float time) const {
  if (time <= times.front()) return values.front();
  if (time >= times.back()) return values.back();
  const auto after = std::upper_bound(times.begin(), times.end(), time);
  const std::size_t i = static_cast<std::size_t>(after - times.begin());
  const float span = times[i] - times[i - 1];
  return Blend(values[i - 1], values[i], span > 0.0f ? (time - times[i - 1]) / span : 1.0f);
}

// The template's body is visible only in this source file, so a track of another value type needs
// its own line here to link.
template struct KeyTrack<float>;
template struct KeyTrack<Vector3>;
template struct KeyTrack<Quaternion>;

// The result points into this set, so it must not outlive it.
const AnimationClip* ClipSet::Find(std::string_view clip) const {
  auto found = clips.find(clip);
  return found == clips.end() ? nullptr : &found->second;
}

namespace {

using anim::DataReader;
using Json = JsonTree::Value;

// Keys [t, values...] in increasing time within the clip.
template <class V, int N, class Make>
bool ReadTrack(DataReader& reader, const Json& keys, float length, KeyTrack<V>& track, Make make) {
  // Refusing an empty array guarantees that a track read here has the key Sample needs.
  if (!keys.IsArray() || keys.Size() == 0) return reader.Fail("wants an array of keys");
  for (Json key : keys) {
    // Slot 0 is the time; the N values start at slot 1, which is why the make functions begin at
    // n[1].
    std::array<float, N + 1> numbers{};
    if (!reader.Numbers(key, numbers)) return false;
    const float time = numbers[0];
    if (time < 0.0f || time > length + 1e-4f)
      return reader.Fail("a key at " + anim::Text(time) + " s lies outside the clip");
    if (!track.times.empty() && time <= track.times.back())
      return reader.Fail("keys must go forward in time");
    // The check above tolerates a small rounding excess, and this cuts it off: in a clip of 1 s, a
    // key at 1.00005 is stored at 1, while one at 1.001 has been refused.
    track.times.push_back(std::min(time, length));
    track.values.push_back(make(numbers));
  }
  return true;
}

bool ReadPositions(DataReader& reader, const Json& keys, float length, KeyTrack<Vector3>& track) {
  return ReadTrack<Vector3, 3>(reader, keys, length, track,
                               [](const auto& n) { return Vector3(n[1], n[2], n[3]); });
}

bool ReadRootMotion(DataReader& reader, const Json& root, AnimationClip& clip) {
  if (!root.IsObject()) return reader.Fail("wants an object");
  for (Json entry : root) {
    auto at = reader.At(entry.Key());
    if (entry.Key() == "position") {
      if (!ReadPositions(reader, entry, clip.length, clip.rootPosition)) return false;
    } else if (entry.Key() == "yaw") {
      // Yaw is blended as a plain number and does not wrap: halfway between 350 and 10 it is 180,
      // so keys have to be written as a continuous run.
      if (!ReadTrack<float, 1>(reader, entry, clip.length, clip.rootYaw,
                               [](const auto& n) { return n[1]; })) {
        return false;
      }
    } else {
      return reader.Fail("unknown key");
    }
  }
  return true;
}

bool ReadEvents(DataReader& reader, const Json& events, const std::set<std::string, std::less<>>& handlers,
                AnimationClip& clip) {
  if (!events.IsArray()) return reader.Fail("wants an array of events");
  int index = 0;
  for (Json entry : events) {
    auto at = reader.At(std::to_string(index++));
    if (!entry.IsObject()) return reader.Fail("wants an object");
    ClipEvent event;
    // A separate flag, because 0 is a valid time and cannot stand for a missing one.
    bool timed = false;
    for (Json field : entry) {
      auto inner = reader.At(field.Key());
      const std::string_view key = field.Key();
      if (key == "time") {
        if (!reader.Number(field, event.time)) return false;
        if (event.time < 0.0f || event.time > clip.length + 1e-4f)
          return reader.Fail("lies outside the clip");
        timed = true;
      } else if (key == "handler") {
        // Checking against the known handlers makes a misspelt name fail while loading.
        if (!field.IsString() || !handlers.contains(field.String())) {
          return reader.Fail("names no known handler: " + field.Dump());
        }
        event.handler = std::string(field.String());
      } else if (key == "int") {
        float number = 0.0f;
        if (!reader.Number(field, number)) return false;
        // The number is read as a float and cut towards zero, so 2.7 becomes 2.
        event.intParameter = static_cast<int>(number);
      } else if (key == "float") {
        if (!reader.Number(field, event.floatParameter)) return false;
      } else if (key == "string") {
        if (!field.IsString()) return reader.Fail("wants a string");
        event.stringParameter = std::string(field.String());
      } else {
        return reader.Fail("unknown key");
      }
    }
    // Checked after the loop because the fields may come in any order.
    if (!timed || event.handler.empty()) return reader.Fail("an event needs a time and a handler");
    clip.events.push_back(std::move(event));
  }
  // The file may list events in any order; those with equal times keep their order from the file.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  return true;
}

bool ReadPose(DataReader& reader, const Json& pose, AnimationClip& clip) {
  if (!pose.IsObject()) return reader.Fail("wants an object of bones");
  for (Json entry : pose) {
    auto at = reader.At(entry.Key());
    // This key holds a translation, not a bone's rotation, so it is taken out before the bone
    // lookup.
    if (entry.Key() == "Hips.position") {
      if (!ReadPositions(reader, entry, clip.length, clip.hipsOffset)) return false;
      continue;
    }
    const std::optional<HumanBone> bone = FindHumanBone(entry.Key());
    if (!bone) return reader.Fail("names no bone of the skeleton");
    // The angles become quaternions once, at load, and the bone's enum value picks its track.
    if (!ReadTrack<Quaternion, 3>(reader, entry, clip.length, clip.bones[static_cast<std::size_t>(*bone)],
                                  [](const auto& n) { return Quaternion::Euler(n[1], n[2], n[3]); })) {
      return false;
    }
  }
  return true;
}

// {"Parameter": [[t, value], ...], ...}
bool ReadCurves(DataReader& reader, const Json& curves, AnimationClip& clip) {
  if (!curves.IsObject()) return reader.Fail("wants an object of curves by parameter");
  for (Json entry : curves) {
    auto at = reader.At(entry.Key());
    ClipCurve curve;
    curve.parameter = std::string(entry.Key());
    curve.hash = AnimatorHash(curve.parameter);
    if (!ReadTrack<float, 1>(reader, entry, clip.length, curve.values, [](const auto& n) { return n[1]; })) {
      return false;
    }
    clip.curves.push_back(std::move(curve));
  }
  return true;
}

bool ReadClip(DataReader& reader, std::string name, const Json& entry,
              const std::set<std::string, std::less<>>& handlers, AnimationClip& clip) {
  if (!entry.IsObject()) return reader.Fail("wants an object");
  clip.name = std::move(name);
  // The length is read ahead of the other fields, wherever it stands in the object, because their
  // readers check key and event times against clip.length.
  const auto length = entry.Find("length");
  {
    auto at = reader.At("length");
    // The negated comparison refuses NaN as well as zero and negative lengths.
    if (!length || !reader.Number(*length, clip.length) || !(clip.length > 0.0f)) {
      return reader.Fail("wants a length of more than 0 seconds");
    }
  }
  for (Json field : entry) {
    auto at = reader.At(field.Key());
    const std::string_view key = field.Key();
    if (key == "length") continue;
    if (key == "loop") {
      if (!field.IsBool()) return reader.Fail("wants true or false");
      clip.loop = field.Bool();
    } else if (key == "rootMotion") {
      if (!ReadRootMotion(reader, field, clip)) return false;
    } else if (key == "events") {
      if (!ReadEvents(reader, field, handlers, clip)) return false;
    } else if (key == "pose") {
      if (!ReadPose(reader, field, clip)) return false;
    } else if (key == "curves") {
      if (!ReadCurves(reader, field, clip)) return false;
    } else if (key == "localPosition") {
      if (!ReadPositions(reader, field, clip.length, clip.localPosition)) return false;
    } else {
      return reader.Fail("unknown key");
    }
  }
  return true;
}

}  // namespace

std::optional<ClipSet> ParseClipSet(std::string name, std::string_view text,
                                    const std::set<std::string, std::less<>>& handlers,
                                    std::string& problem) {
  // The file name is made from name here, before name is moved into the set below.
  DataReader reader(anim::ClipSetFile(name), problem);
  std::optional<JsonTree> tree = reader.Parse(text);
  if (!tree) return std::nullopt;
  const Json root = tree->Root();
  const auto clips = root.IsObject() ? root.Find("clips") : std::nullopt;
  if (!clips || !clips->IsObject() || clips->Size() == 0) {
    reader.Fail("wants an object with the clips by name");
    return std::nullopt;
  }
  ClipSet set;
  set.name = std::move(name);
  auto at = reader.At("clips");
  for (Json entry : *clips) {
    auto inner = reader.At(entry.Key());
    AnimationClip clip;
    if (!ReadClip(reader, std::string(entry.Key()), entry, handlers, clip)) return std::nullopt;
    // The key is copied from clip.name before the clip is moved, since a pair builds its first
    // member first.
    set.clips.emplace(clip.name, std::move(clip));
  }
  return set;
}

}  // namespace platform
