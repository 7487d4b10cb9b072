#pragma once
// What both duel countdowns show: the seconds left as a whole number.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/core/Rounding.h"
#include "engine/ui/Text.h"

namespace zk::duel {

// The whole number the label shows for `seconds`.
inline int64_t ShownSeconds(float seconds) {
  return RoundToInt(std::isfinite(seconds) ? std::fmax(std::fmin(seconds, 1e9), -1e9) : 0.0);
}

// Rewritten only when the number changes, so the frame tick stays cheap.
inline void ShowSeconds(Text* label, float seconds) {
  if (!label) return;
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, ShownSeconds(seconds));
  const std::string_view digits(buffer, static_cast<size_t>(result.ptr - buffer));
  if (label->text != digits) label->text.assign(digits);
}

}  // namespace zk::duel
