/*
 * Evaluates the easing curves. The function at the end settles both ends of the range first, so
 * the formulas see only values strictly between 0 and 1. Out curves mirror their In partner
 * through 1 - t, and InOut curves join two half-size copies at t = 0.5. Nothing is stored between
 * calls.
 */
#include "platform/motion/easing.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Penner's overshoot constants: about 10 % past the end for Back.
constexpr float kBack = 1.70158f;
// Each InOut half is drawn at half height, so a bigger constant is needed to keep the overshoot
// near 10 %.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness; each shifts t to its own lowest point and adds that point's
// height. Neighbours meet at 1: at t = 2/d the second gives 0.25 + 0.75, the third 0.0625 +
// 0.9375.
float outBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Near t = 0 this gives about -0.0005 rather than 0, so ease() must answer the ends itself.
float inElastic(float t) {
  constexpr float c = 2.0f * kPi / 3.0f;
  return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c);
}

float outElastic(float t) {
  constexpr float c = 2.0f * kPi / 3.0f;
  return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * c) + 1.0f;
}

float inOutElastic(float t) {
  constexpr float c = 2.0f * kPi / 4.5f;
  // Shared by both halves: at t = 0.5 it is -1, and either branch then yields 0.5.
  const float s = std::sin((20.0f * t - 11.125f) * c);
  return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * s) / 2.0f
                  : std::exp2(-20.0f * t + 10.0f) * s / 2.0f + 1.0f;
}

}  // namespace

float ease(Ease curve, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  if (t >= 1.0f) return 1.0f;
  const float u = 1.0f - t;
  switch (curve) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - u * u;
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - u * u * u;
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1.0f - ((kBack + 1.0f) * u * u * u - kBack * u * u);
    case Ease::InOutBack: {
      if (t < 0.5f) {
        const float a = 2.0f * t;
        return a * a * ((kBackInOut + 1.0f) * a - kBackInOut) / 2.0f;
      }
      // Runs from -1 to 0 over the second half; at -1 the result is (-1 + 2) / 2 = 0.5, where the
      // first half ended.
      const float a = 2.0f * t - 2.0f;
      return (a * a * ((kBackInOut + 1.0f) * a + kBackInOut) + 2.0f) / 2.0f;
    }
    case Ease::InElastic: return inElastic(t);
    case Ease::OutElastic: return outElastic(t);
    case Ease::InOutElastic: return inOutElastic(t);
    case Ease::InBounce: return 1.0f - outBounce(u);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  return t;  // an out-of-range enum value from a cast: no easing
}

}  // namespace engine
