#pragma once
// A tiny vector painter for the game's own pictures: shapes are signed
// distance functions in canvas units ([-1, 1] on both axes, +y up, so the top
// of the picture is +y), filled with an anti-aliased edge one pixel wide.
// Colours are straight (not premultiplied); the canvas composites internally
// in premultiplied floats and hands out straight-alpha 0xAABBGGRR images.
#include <algorithm>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/render/Image.h"

namespace zk::art {

struct Rgba {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;
};

constexpr Rgba Hex(uint32_t rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f, static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
          static_cast<float>(rgb & 0xFFu) / 255.0f, alpha};
}
Rgba Mix(const Rgba& a, const Rgba& b, float t);
// k > 0 towards white, k < 0 towards black; alpha kept.
Rgba Shade(const Rgba& c, float k);
Rgba WithAlpha(const Rgba& c, float alpha);

struct Box {
  float x0, y0, x1, y1;
};
Box Grow(const Box& b, float by);
Box BoxJoin(const Box& a, const Box& b);
Box BoxMeet(const Box& a, const Box& b);
vec2 Rotate(vec2 p, float radians);

// --- Shapes: Dist(p) < 0 inside; Bounds() holds every inside point. ---------

struct Circle {
  vec2 c;
  float r;
  float Dist(vec2 p) const { return glm::length(p - c) - r; }
  Box Bounds() const { return {c.x - r, c.y - r, c.x + r, c.y + r}; }
};

struct Ellipse {
  vec2 c;
  vec2 r;
  float angle = 0.0f;  // radians, counter-clockwise
  float Dist(vec2 p) const;
  Box Bounds() const;
};

struct RoundRect {
  vec2 c;
  vec2 half;
  float radius = 0.0f;
  float angle = 0.0f;
  float Dist(vec2 p) const;
  Box Bounds() const;
};

// A thick line with round caps.
struct Capsule {
  vec2 a, b;
  float width;
  float Dist(vec2 p) const;
  Box Bounds() const;
};

// A thick circular arc from angle a0 to a1 (radians, counter-clockwise), round caps.
struct Arc {
  vec2 c;
  float r;
  float a0, a1;
  float width;
  float Dist(vec2 p) const;
  Box Bounds() const { return {c.x - r - width, c.y - r - width, c.x + r + width, c.y + r + width}; }
};

struct Polygon {
  std::vector<vec2> v;
  float Dist(vec2 p) const;
  Box Bounds() const;
};
// Rounded corners: the polygon shrunk by `round` and grown back.
struct RoundPolygon {
  Polygon poly;
  float round;
  float Dist(vec2 p) const { return poly.Dist(p) - round; }
  Box Bounds() const { return Grow(poly.Bounds(), round); }
};

struct Heart {
  vec2 c;     // middle of the heart
  float size;  // about its height
  float Dist(vec2 p) const;
  Box Bounds() const { return {c.x - size * 0.75f, c.y - size * 0.65f, c.x + size * 0.75f, c.y + size * 0.65f}; }
};

Polygon Star(vec2 c, float outer, float inner, int points, float rotation = 0.0f);
Polygon Regular(vec2 c, float r, int sides, float rotation = 0.0f);

template <typename A, typename B>
struct Union {
  A a;
  B b;
  float Dist(vec2 p) const { return std::min(a.Dist(p), b.Dist(p)); }
  Box Bounds() const { return BoxJoin(a.Bounds(), b.Bounds()); }
};
template <typename A, typename B>
struct Intersect {
  A a;
  B b;
  float Dist(vec2 p) const { return std::max(a.Dist(p), b.Dist(p)); }
  Box Bounds() const { return BoxMeet(a.Bounds(), b.Bounds()); }
};
template <typename A, typename B>
struct Subtract {
  A a;
  B b;
  float Dist(vec2 p) const { return std::max(a.Dist(p), -b.Dist(p)); }
  Box Bounds() const { return a.Bounds(); }
};
// The shape grown (by > 0) or shrunk (by < 0).
template <typename A>
struct Offset {
  A a;
  float by;
  float Dist(vec2 p) const { return a.Dist(p) - by; }
  Box Bounds() const { return Grow(a.Bounds(), std::max(by, 0.0f)); }
};
// The outline of a shape, `width` thick, centred on its edge.
template <typename A>
struct Outline {
  A a;
  float width;
  float Dist(vec2 p) const { return std::abs(a.Dist(p)) - width * 0.5f; }
  Box Bounds() const { return Grow(a.Bounds(), width * 0.5f); }
};
template <typename A>
struct Moved {
  A a;
  vec2 by;
  float Dist(vec2 p) const { return a.Dist(p - by); }
  Box Bounds() const {
    Box b = a.Bounds();
    return {b.x0 + by.x, b.y0 + by.y, b.x1 + by.x, b.y1 + by.y};
  }
};
// Mirrors the shape across x = 0 and keeps both halves.
template <typename A>
struct MirrorX {
  A a;
  float Dist(vec2 p) const { return a.Dist({std::abs(p.x), p.y}); }
  Box Bounds() const {
    Box b = a.Bounds();
    const float m = std::max(std::abs(b.x0), std::abs(b.x1));
    return {-m, b.y0, m, b.y1};
  }
};

// Makers, so that nesting needs no template arguments.
template <typename A, typename B>
Union<A, B> Join(const A& a, const B& b) {
  return {a, b};
}
template <typename A, typename B>
Intersect<A, B> Meet(const A& a, const B& b) {
  return {a, b};
}
template <typename A, typename B>
Subtract<A, B> Cut(const A& a, const B& b) {
  return {a, b};
}
template <typename A>
Offset<A> Inflate(const A& a, float by) {
  return {a, by};
}
template <typename A>
Outline<A> Stroke(const A& a, float width) {
  return {a, width};
}
template <typename A>
Moved<A> Move(const A& a, vec2 by) {
  return {a, by};
}
template <typename A>
MirrorX<A> Mirror(const A& a) {
  return {a};
}

// --- Paints: colour at a canvas point. ---------------------------------------

struct Solid {
  Rgba c;
  Rgba operator()(vec2) const { return c; }
};
struct Linear {
  vec2 p0, p1;
  Rgba c0, c1;
  Rgba operator()(vec2 p) const;
};
// c0 at the centre, c1 at radius r and beyond; `power` bends the falloff.
struct Radial {
  vec2 c;
  float r;
  Rgba c0, c1;
  float power = 1.0f;
  Rgba operator()(vec2 p) const;
};

class Canvas {
 public:
  explicit Canvas(int size) : size_(size), px_(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0.0f) {}

  int size() const { return size_; }
  float pixel() const { return 2.0f / static_cast<float>(size_); }

  // Paints the shape; `soft` widens the edge (in canvas units) for glows and shadows.
  template <typename Shape, typename Paint>
  void Fill(const Shape& shape, const Paint& paint, float opacity = 1.0f, float soft = 0.0f) {
    const float edge = std::max(pixel(), soft);
    const Box b = Grow(shape.Bounds(), edge);
    int x0, y0, x1, y1;
    PixelRange(b, x0, y0, x1, y1);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const vec2 p = At(x, y);
        const float cover = std::clamp(0.5f - shape.Dist(p) / edge, 0.0f, 1.0f);
        if (cover <= 0.0f) continue;
        Blend(x, y, paint(p), cover * opacity);
      }
    }
  }
  template <typename Shape>
  void Fill(const Shape& shape, const Rgba& color, float opacity = 1.0f, float soft = 0.0f) {
    Fill(shape, Solid{color}, opacity, soft);
  }

  // Scales every alpha by the coverage of `shape`: paint outside it is cut away.
  template <typename Shape>
  void Clip(const Shape& shape) {
    const float edge = pixel();
    for (int y = 0; y < size_; ++y) {
      for (int x = 0; x < size_; ++x) {
        const float cover = std::clamp(0.5f - shape.Dist(At(x, y)) / edge, 0.0f, 1.0f);
        if (cover >= 1.0f) continue;
        float* d = &px_[Index(x, y)];
        for (int k = 0; k < 4; ++k) d[k] *= cover;
      }
    }
  }

  Image ToImage() const;

 private:
  size_t Index(int x, int y) const {
    return (static_cast<size_t>(y) * static_cast<size_t>(size_) + static_cast<size_t>(x)) * 4;
  }
  vec2 At(int x, int y) const {
    const float s = static_cast<float>(size_);
    return {(static_cast<float>(x) + 0.5f) / s * 2.0f - 1.0f, 1.0f - (static_cast<float>(y) + 0.5f) / s * 2.0f};
  }
  void PixelRange(const Box& b, int& x0, int& y0, int& x1, int& y1) const;
  void Blend(int x, int y, const Rgba& c, float cover);

  int size_;
  std::vector<float> px_;  // premultiplied RGBA
};

}  // namespace zk::art
