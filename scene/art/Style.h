#pragma once
// The house style every picture shares: a rim a shade darker than the body,
// a body lit from the top, a soft gloss at the upper left and a faint shadow.
#include "scene/art/Canvas.h"

namespace zk::art {

inline constexpr Rgba kInk = Hex(0x3B2418);  // the dark brown of eyes, mouths and lines
inline constexpr Rgba kWhite = Hex(0xFFFFFF);
inline constexpr Rgba kBlush = Hex(0xFF7A9A, 0.55f);

// A soft shadow under a shape, so pieces of a picture stand apart.
template <typename S>
void Shadow(Canvas& cv, const S& shape, float strength = 0.22f) {
  cv.Fill(Move(shape, vec2(0.0f, -0.035f)), Rgba{0.0f, 0.0f, 0.0f, strength}, 1.0f, 0.06f);
}

// The shape in `base` with a darker rim of width `rim`, top-lit, with gloss.
template <typename S>
void Glossy(Canvas& cv, const S& shape, const Rgba& base, float rim = 0.055f, float gloss = 0.45f) {
  cv.Fill(shape, Shade(base, -0.42f));
  const auto inner = Inflate(shape, -rim);
  const Box b = shape.Bounds();
  cv.Fill(inner, Linear{{0.0f, b.y1}, {0.0f, b.y0}, Shade(base, 0.22f), Shade(base, -0.14f)});
  if (gloss <= 0.0f) return;
  const float w = b.x1 - b.x0;
  const float h = b.y1 - b.y0;
  const vec2 at{b.x0 + w * 0.34f, b.y1 - h * 0.24f};
  const Ellipse spot{at, {w * 0.24f, h * 0.12f}, 0.45f};
  cv.Fill(Meet(Inflate(inner, -rim * 0.4f), spot),
          Linear{{at.x, at.y + h * 0.12f}, {at.x, at.y - h * 0.12f}, WithAlpha(kWhite, gloss), WithAlpha(kWhite, 0.05f)});
}

// A flat part with an ink outline (features on a face).
template <typename S>
void Inked(Canvas& cv, const S& shape, const Rgba& fill, float line = 0.035f) {
  cv.Fill(Inflate(shape, line), kInk);
  cv.Fill(shape, fill);
}

}  // namespace zk::art
