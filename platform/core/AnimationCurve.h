#pragma once
// A curve through keyframes, each with a value and the slopes (value per unit of time) arriving
// and leaving; between two keys it is the cubic Hermite spline those four numbers define. Before
// the first key and after the last it holds the end values. An infinite slope makes the segment
// a step that holds its first key's value.

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace platform {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);

  // A straight line between two keys; a single key when the times are equal.
  static AnimationCurve Linear(float time0, float value0, float time1, float value1);
  // Flat at both keys: a smooth start and stop.
  static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);

  // Kept in time order; a key at the time of an existing one replaces it. Keys with a time or
  // value that is not a finite number are refused.
  void AddKey(const Keyframe& key);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  std::size_t KeyCount() const { return keys_.size(); }

  // 0 for an empty curve.
  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace platform
