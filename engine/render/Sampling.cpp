/*
 * Blends a colour from four neighbouring pixels. SampleBilinear turns u and v into pixel
 * coordinates, splits each into a whole index and a fraction, lets Wrap bring the indices into the
 * picture, then mixes along both rows and finally between them.
 */
#include "engine/render/Sampling.h"

#include <cmath>

namespace zk {
namespace {

int Wrap(int i, int n, WrapMode wrap) {
  // % keeps the sign of i, so adding n lifts a negative remainder: for n = 4, i = -1 gives -1,
  // then 3, the last pixel.
  if (wrap == WrapMode::Repeat) return ((i % n) + n) % n;
  return i < 0 ? 0 : (i >= n ? n - 1 : i);
}

Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

Color PixelColor(uint32_t p) {
  constexpr float k = 1.0f / 255.0f;
  return {static_cast<float>(p & 0xffu) * k, static_cast<float>((p >> 8) & 0xffu) * k,
          static_cast<float>((p >> 16) & 0xffu) * k, static_cast<float>((p >> 24) & 0xffu) * k};
}

std::optional<Color> SampleBilinear(const Image& image, float u, float v, WrapMode wrap) {
  if (image.width <= 0 || image.height <= 0 || image.pixels.empty()) return std::nullopt;
  if (!std::isfinite(u) || !std::isfinite(v)) return std::nullopt;
  if (wrap == WrapMode::Border && (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f)) return std::nullopt;
  if (wrap == WrapMode::Repeat) {
    // Keeps the texel arithmetic small for coordinates far outside the picture.
    u -= std::floor(u);
    v -= std::floor(v);
  }
  // Pixel centres sit at half-pixel positions.
  const float x = u * static_cast<float>(image.width) - 0.5f;
  const float y = v * static_cast<float>(image.height) - 0.5f;
  // floor rather than a plain cast keeps the fraction from going negative left of the first pixel
  // centre: u = 0 gives x = -0.5, index -1 and tx = 0.5.
  const float fx = std::floor(x), fy = std::floor(y);
  const float tx = x - fx, ty = y - fy;
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  // Inside Border the edge half-pixels read the edge, as Clamp does.
  const WrapMode edge = wrap == WrapMode::Repeat ? WrapMode::Repeat : WrapMode::Clamp;
  const int xa = Wrap(x0, image.width, edge), xb = Wrap(x0 + 1, image.width, edge);
  const int ya = Wrap(y0, image.height, edge), yb = Wrap(y0 + 1, image.height, edge);
  const Color top = Mix(PixelColor(image.at(xa, ya)), PixelColor(image.at(xb, ya)), tx);
  const Color bottom = Mix(PixelColor(image.at(xa, yb)), PixelColor(image.at(xb, yb)), tx);
  return Mix(top, bottom, ty);
}

}  // namespace zk
