/*
 * Turns linear progress into eased progress, one closed formula per curve, with input at or beyond
 * either end answered before the switch.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace zk {

namespace {
constexpr float kHalfPi = 1.5707963267948966f;
constexpr float kPi = 3.141592653589793f;
}  // namespace

float EaseValue(Ease ease, float t) {
  // Pinned ends: trigonometric curves are a rounding hair off at 0 and 1.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return 0.5f * (1.0f - std::cos(t * kPi));
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    // Two parabolas that meet at t = 0.5 with value 0.5. At t = 0.75 the second gives 1 - 2 * 0.25
    // * 0.25 = 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = 1.0f - t;
      return 1.0f - 4.0f * u * u * u;
    }
  }
  return t;
}

}  // namespace zk
