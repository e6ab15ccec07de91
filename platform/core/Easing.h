#pragma once
// Easing functions for tweens: each maps a linear progress t in [0, 1] to an eased one. Every ease
// starts at exactly 0 and ends at exactly 1; Back and Elastic overshoot in between.

#include <cstdint>

namespace platform {

enum class Ease : std::uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// t is clamped to [0, 1]; NaN counts as 0.
float Evaluate(Ease ease, float t);

}  // namespace platform
