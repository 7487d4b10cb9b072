#pragma once
// The one seedable random source. Integer draws a..b give a <= n <= b-1
// (a when b <= a); float draws give a <= x <= b, both ends reachable.
#include <cstdint>
#include <random>

#include "engine/core/MathUtil.h"

namespace zk {

class Random {
 public:
  explicit Random(uint64_t seed = 0) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }

  int Range(int minInclusive, int maxExclusive);
  float Range(float minInclusive, float maxInclusive);
  float value();  // 0..1, both ends included
  vec3 insideUnitSphere();
  vec3 onUnitSphere();
  vec2 insideUnitCircle();
  // The next raw draw, without drawing it: a fingerprint of the generator's state.
  uint64_t Peek() const {
    std::mt19937_64 copy = engine_;
    return copy();
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace zk
