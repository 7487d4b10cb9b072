/*
 * Turns the steps of one 64-bit engine into integers, floats and points. The points come from
 * rejection over the float draws, so how many steps one takes varies, and what a seed yields
 * depends on the order of calls.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace zk {

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range takes no step of the engine.
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // For a span of 10 the limit ends in 610, so the top six of the 2^64 possible draws are redrawn.
  uint64_t draw;
  do {
    draw = engine_();
  } while (draw >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(draw % span));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable.
  constexpr uint32_t kSteps = (1u << 24) - 1;
  const auto bits = static_cast<uint32_t>(engine_() >> 40);
  return static_cast<float>(bits) / static_cast<float>(kSteps);
}

float Random::Range(float minInclusive, float maxInclusive) {
  const float t = value();
  const float x = minInclusive + (maxInclusive - minInclusive) * t;
  // Guard the ends against rounding of the blend.
  const float lo = std::fmin(minInclusive, maxInclusive);
  const float hi = std::fmax(minInclusive, maxInclusive);
  return std::fmin(std::fmax(x, lo), hi);
}

vec3 Random::insideUnitSphere() {
  for (;;) {
    const vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

vec3 Random::onUnitSphere() {
  for (;;) {
    const vec3 p = insideUnitSphere();
    const float len2 = glm::dot(p, p);
    // The length is squared, so points nearer than 0.001 to the centre are redrawn rather than
    // divided by almost zero.
    if (len2 > 1e-6f) return p / std::sqrt(len2);
  }
}

vec2 Random::insideUnitCircle() {
  for (;;) {
    const vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace zk
