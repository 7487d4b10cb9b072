/*
 * Turns a colour into text and back, one component at a time through the two helpers.
 * ColorFromText gives up at the first part that does not parse, so a caller gets four finite
 * floats or nothing.
 */
#include "engine/core/Color.h"

#include <array>
#include <charconv>
#include <cmath>

namespace zk {

namespace {

void Append(std::string& out, float value) {
  // to_chars ignores the locale, so the decimal mark is always a dot.
  std::array<char, 32> buffer{};
  auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), result.ptr);
}

std::optional<float> ParseComponent(std::string_view text) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "0.5 " must fail on ptr != end; it
  // also accepts "inf" and "nan", which isfinite turns away.
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::string ColorToText(const Color& color) {
  std::string text;
  Append(text, color.r);
  text += ',';
  Append(text, color.g);
  text += ',';
  Append(text, color.b);
  text += ',';
  Append(text, color.a);
  return text;
}

std::optional<Color> ColorFromText(std::string_view text) {
  std::array<float, 4> parts{};
  for (size_t i = 0; i < parts.size(); ++i) {
    const size_t comma = text.find(',');
    const bool last = i + 1 == parts.size();
    // Three commas at least; what follows a fourth one is not read.
    if (!last && comma == std::string_view::npos) return std::nullopt;
    // For the last part comma may be npos, and substr then takes all that is left.
    std::optional<float> value = ParseComponent(text.substr(0, comma));
    if (!value) return std::nullopt;
    parts[i] = *value;
    if (!last) text.remove_prefix(comma + 1);
  }
  return Color(parts[0], parts[1], parts[2], parts[3]);
}

}  // namespace zk
