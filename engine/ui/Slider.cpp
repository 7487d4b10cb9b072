/*
 * Holds a slider's value within its bounds and maps it to and from a 0..1 position. Both setters
 * end in SetValue, which stores the new value before handlers run.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"

namespace zk {

float Slider::Clamped(float v) const {
  // Bounds and values may come from the store: a NaN or swapped bounds never escape.
  const float lo = std::isfinite(minValue) ? minValue : 0.0f;
  // Swapped bounds collapse to the minimum: 10 and 0 give 10..10.
  const float hi = std::isfinite(maxValue) ? std::max(maxValue, lo) : lo;
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  // Bounds 0.5..3.4 allow 1 to 3; the max keeps clamp's limits in order when no whole number lies
  // between.
  return wholeNumbers ? std::clamp(std::round(v), std::ceil(lo), std::max(std::floor(hi), std::ceil(lo))) : v;
}

void Slider::SetValue(float v) {
  const float next = Clamped(v);
  // Compared after clamping, so pushing past an end raises nothing.
  if (next == value_) return;
  if (FrameTap* tap = scene().TapOutside()) tap->OnAct(FrameTap::Act::SliderValue, order(), {}, std::nullopt, next);
  Scene::TapHold hold(scene());
  value_ = next;
  onValueChanged.Invoke(scene().operations(), gameObject().name(), value_);
}

float Slider::normalizedValue() const {
  const float span = maxValue - minValue;
  // Equal bounds would divide by zero.
  if (!(std::fabs(span) > 0.0f) || !std::isfinite(span)) return 0.0f;
  return std::clamp((value_ - minValue) / span, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
  if (!std::isfinite(t)) return;
  SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

}  // namespace zk
