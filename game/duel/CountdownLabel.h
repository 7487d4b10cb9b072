#pragma once
// What both duel countdowns show: the seconds left as a whole number.
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/core/Rounding.h"
#include "engine/ui/Text.h"

namespace zk::duel {

// Rewritten only when the number changes, so the frame tick stays cheap.
inline void ShowSeconds(Text* label, float seconds) {
  if (!label) return;
  const double clamped = std::isfinite(seconds) ? std::fmax(std::fmin(seconds, 1e9), -1e9) : 0.0;
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, RoundToInt(clamped));
  const std::string_view digits(buffer, static_cast<size_t>(result.ptr - buffer));
  if (label->text != digits) label->text.assign(digits);
}

// The count went down past a whole second, 1 or more (the last one is the end, not a beep).
inline bool CrossedWholeSecond(float before, float after) {
  return std::isfinite(before) && std::isfinite(after) && after >= 1.0f && std::floor(after) < std::floor(before);
}

}  // namespace zk::duel
