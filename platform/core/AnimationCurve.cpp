/*
 * Keeps keyframes sorted by time and turns a time into a value by cubic Hermite interpolation. The
 * list constructor and both factories go through AddKey, which keeps the key times finite,
 * ascending and unique. Evaluate relies on that order for its binary search and on the uniqueness
 * for a span it can divide by.
 */
#include "platform/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace platform {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
  for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
  if (time1 < time0) {
    std::swap(time0, time1);
    std::swap(value0, value1);
  }
  const float span = time1 - time0;
  // With equal times the second AddKey below replaces the first, so the one key left holds value1.
  const float slope = span > 0.0f ? (value1 - value0) / span : 0.0f;
  AnimationCurve curve;
  curve.AddKey({time0, value0, 0.0f, slope});
  curve.AddKey({time1, value1, slope, 0.0f});
  return curve;
}

AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1) {
  AnimationCurve curve;
  curve.AddKey({time0, value0, 0.0f, 0.0f});
  curve.AddKey({time1, value1, 0.0f, 0.0f});
  return curve;
}

void AnimationCurve::AddKey(const Keyframe& key) {
  if (!std::isfinite(key.time) || !std::isfinite(key.value)) return;
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float time) { return k.time < time; });
  if (at != keys_.end() && at->time == key.time) {
    *at = key;
  } else {
    keys_.insert(at, key);
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // NaN lands on the first key.
  if (!(time > keys_.front().time)) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  // The end checks above leave time strictly between two keys, so next is neither begin() nor
  // end().
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float m0 = a.outTangent;
  const float m1 = b.inTangent;
  if (!std::isfinite(m0) || !std::isfinite(m1)) return a.value;
  const float span = b.time - a.time;
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are per unit of time while s runs from 0 to 1, hence the factor span. Linear(0, 0, 2,
  // 10) at time 1 has slope 5 and s 0.5, giving 0 + 1.25 + 5 - 1.25 = 5.
  return h00 * a.value + h10 * span * m0 + h01 * b.value + h11 * span * m1;
}

}  // namespace platform
