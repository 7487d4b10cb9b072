#pragma once
// An RGBA colour with float components, nominally 0..1, and its stored text
// form "r,g,b,a". The text never depends on the C locale.
#include <optional>
#include <string>
#include <string_view>

namespace zk {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float red_, float green_, float blue_, float alpha_ = 1.0f)
      : r(red_), g(green_), b(blue_), a(alpha_) {}

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  friend constexpr bool operator==(const Color&, const Color&) = default;

  static const Color white;
  static const Color black;
  static const Color clear;
  static const Color red;
  static const Color green;
  static const Color blue;
  static const Color yellow;
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.92f, 0.016f, 1.0f};

// "r,g,b,a", each component in the shortest form that reads back to the same
// float. Non-finite components are written but will not read back.
std::string ColorToText(const Color& color);
// The first four comma-separated parts as finite floats, no spaces (any
// further parts are not read); nullopt otherwise.
std::optional<Color> ColorFromText(std::string_view text);

}  // namespace zk
