/*
 * Computes easing curves from a progress value. Evaluate settles both ends first, then picks a
 * formula by ease. The power eases share Power through In, Out and InOut, and the bounces are all
 * built from OutBounce. In-out forms run a scaled curve in each half, so that the halves meet at
 * 0.5.
 */
#include "platform/core/Easing.h"

#include <cmath>

#include "platform/core/Math.h"

namespace platform {

namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Three wobbles over the ease; the in-out form stretches its period to keep them.
constexpr float kElasticPeriod = 2.0f * math::kPi / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * math::kPi / 4.5f;

float OutBounce(float t) {
  // Four parabolic hops, each lower than the last, landing on 1.
  constexpr float k = 7.5625f;
  // k is d squared, so the first hop reaches 1 at t = 1 / 2.75, about 0.364. Each offset makes the
  // next hop start there too: the second begins at 0.5 * 0.5 + 0.75 = 1. Change k, d or an offset
  // alone and the curve jumps.
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return k * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}

// Expects n of 1 or more; a smaller n returns t unchanged.
float Power(float t, int n) {
  float result = t;
  for (int i = 1; i < n; ++i) result *= t;
  return result;
}

float In(int n, float t) { return Power(t, n); }
float Out(int n, float t) { return 1.0f - Power(1.0f - t, n); }
// The second half mirrors the first: with n = 3, t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375.
float InOut(int n, float t) {
  if (t < 0.5f) return 0.5f * Power(2.0f * t, n);
  return 1.0f - 0.5f * Power(2.0f - 2.0f * t, n);
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // Exact ends for every ease, whatever the formula gives there in floats.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * math::kPi * 0.5f);
    case Ease::OutSine:
      return std::sin(t * math::kPi * 0.5f);
    case Ease::InOutSine:
      return 0.5f * (1.0f - std::cos(t * math::kPi));
    case Ease::InQuad:
      return In(2, t);
    case Ease::OutQuad:
      return Out(2, t);
    case Ease::InOutQuad:
      return InOut(2, t);
    case Ease::InCubic:
      return In(3, t);
    case Ease::OutCubic:
      return Out(3, t);
    case Ease::InOutCubic:
      return InOut(3, t);
    case Ease::InQuart:
      return In(4, t);
    case Ease::OutQuart:
      return Out(4, t);
    case Ease::InOutQuart:
      return InOut(4, t);
    case Ease::InExpo:
      // Close to 0 this is still about 0.001, which is why the start is handled before the switch.
      return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      if (t < 0.5f) return 0.5f * std::exp2(20.0f * t - 10.0f);
      return 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
    case Ease::InBack:
      // Negative until t is about 0.63, which makes the dip below 0; at t = 0.5 it is about
      // -0.088.
      return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
      }
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
    }
    case Ease::InElastic:
      return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticPeriod);
    case Ease::OutElastic:
      return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticPeriod) + 1.0f;
    case Ease::InOutElastic: {
      // The shift of 11.125 puts the wave at -1 for t = 0.5, where both halves then give 0.5.
      const float wave = std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod);
      if (t < 0.5f) return -0.5f * std::exp2(20.0f * t - 10.0f) * wave;
      return 0.5f * std::exp2(10.0f - 20.0f * t) * wave + 1.0f;
    }
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
      return 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
  }
  return t;
}

}  // namespace platform
