/*
 * Rounds doubles to whole numbers by their distance from the floor, with ties going to even.
 */
#pragma once
#include <cmath>

namespace zk {

// Nearest integer, halves to even: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0.
inline double RoundHalfEven(double x) {
  const double floor = std::floor(x);
  const double diff = x - floor;
  if (diff < 0.5) return floor;
  if (diff > 0.5) return floor + 1.0;
  // -1.5 has the floor -2, which is even, so it goes to -2.
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

inline int RoundToInt(double x) { return static_cast<int>(RoundHalfEven(x)); }

}  // namespace zk
