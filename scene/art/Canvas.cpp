/*
 * Turns shapes and paints into pixels. Canvas::Fill asks a shape for its Bounds, has PixelRange
 * convert that box to a pixel rectangle, then takes coverage from Dist and a colour from the paint
 * at each pixel and passes both to Blend. The buffer stays premultiplied through all fills, so
 * their order decides what covers what, and ToImage divides the alpha out again. Pixels outside
 * Bounds are not visited, so a box that is too small would cut its shape off.
 */
#include "scene/art/Canvas.h"

namespace zk::art {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

float Dot2(vec2 v) { return glm::dot(v, v); }

}  // namespace

Rgba Mix(const Rgba& a, const Rgba& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba Shade(const Rgba& c, float k) {
  // The target takes c's alpha, so only the colour moves: k = -0.4 turns a channel of 0.5 into
  // 0.3.
  const Rgba target = k >= 0.0f ? Rgba{1.0f, 1.0f, 1.0f, c.a} : Rgba{0.0f, 0.0f, 0.0f, c.a};
  return Mix(c, target, std::abs(k));
}

Rgba WithAlpha(const Rgba& c, float alpha) { return {c.r, c.g, c.b, alpha}; }

Box Grow(const Box& b, float by) { return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by}; }
Box BoxJoin(const Box& a, const Box& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
Box BoxMeet(const Box& a, const Box& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

vec2 Rotate(vec2 p, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

float Ellipse::Dist(vec2 p) const {
  const vec2 q = Rotate(p - c, -angle);
  // A cheap distance estimate; exact enough for a one-pixel edge.
  const float k0 = glm::length(q / r);
  // With equal radii the estimate is exact: r = (0.5, 0.5) and a point 0.6 from the centre give k0
  // = 1.2, k1 = 2.4 and 1.2 * 0.2 / 2.4 = 0.1.
  const float k1 = glm::length(q / (r * r));
  // At the centre k0 and k1 are both zero, and the quotient below would be 0 / 0.
  if (k1 < 1e-6f) return -std::min(r.x, r.y);
  return k0 * (k0 - 1.0f) / k1;
}

Box Ellipse::Bounds() const {
  const float m = std::max(r.x, r.y);
  if (angle == 0.0f) return {c.x - r.x, c.y - r.y, c.x + r.x, c.y + r.y};
  return {c.x - m, c.y - m, c.x + m, c.y + m};
}

float RoundRect::Dist(vec2 p) const {
  // The point is folded into one quadrant and measured against the rectangle left after taking
  // `radius` off each side. Half (0.5, 0.3), radius 0.1 and an offset of (0.7, 0) give q = (0.3,
  // -0.2) and a distance of 0.3 - 0.1 = 0.2.
  const vec2 q = glm::abs(Rotate(p - c, -angle)) - half + vec2(radius);
  return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

Box RoundRect::Bounds() const {
  const float m = angle == 0.0f ? 0.0f : glm::length(half);
  if (angle == 0.0f) return {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
  return {c.x - m, c.y - m, c.x + m, c.y + m};
}

float Capsule::Dist(vec2 p) const {
  const vec2 pa = p - a;
  const vec2 ba = b - a;
  const float l = glm::dot(ba, ba);
  // Clamping h to the segment makes the round caps; a segment of no length becomes a disc instead
  // of dividing by zero.
  const float h = l > 0.0f ? std::clamp(glm::dot(pa, ba) / l, 0.0f, 1.0f) : 0.0f;
  return glm::length(pa - ba * h) - width * 0.5f;
}

Box Capsule::Bounds() const {
  const float w = width * 0.5f;
  return {std::min(a.x, b.x) - w, std::min(a.y, b.y) - w, std::max(a.x, b.x) + w, std::max(a.y, b.y) + w};
}

float Arc::Dist(vec2 p) const {
  const vec2 q = p - c;
  // atan2 yields -pi to pi, so whole turns are added until the angle lies in [a0, a0 + 2 pi); one
  // comparison with a1 then settles whether p is within the sweep.
  float ang = std::atan2(q.y, q.x);
  while (ang < a0) ang += kTwoPi;
  while (ang >= a0 + kTwoPi) ang -= kTwoPi;
  if (ang <= a1) return std::abs(glm::length(q) - r) - width * 0.5f;
  const vec2 e0 = c + r * vec2(std::cos(a0), std::sin(a0));
  const vec2 e1 = c + r * vec2(std::cos(a1), std::sin(a1));
  return std::min(glm::length(p - e0), glm::length(p - e1)) - width * 0.5f;
}

float Polygon::Dist(vec2 p) const {
  const size_t n = v.size();
  // A huge distance gives zero coverage, and the return keeps v[0] below from being read in an
  // empty list.
  if (n < 3) return 1e9f;
  float d = Dot2(p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const vec2 e = v[j] - v[i];
    const vec2 w = p - v[i];
    const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, Dot2(b));
    const bool c1 = p.y >= v[i].y;
    const bool c2 = p.y < v[j].y;
    const bool c3 = e.x * w.y > e.y * w.x;
    // Flips the sign for each edge that a ray from p towards +x crosses, so either winding works.
    // The >= and < pair counts a vertex shared by two edges once.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

Box Polygon::Bounds() const {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const vec2& p : v) b = BoxJoin(b, {p.x, p.y, p.x, p.y});
  return b;
}

float Heart::Dist(vec2 p) const {
  // The unit heart has its tip at the origin and its lobes near y = 1.
  vec2 q = (p - c) / size + vec2(0.0f, 0.52f);
  q.x = std::abs(q.x);
  float d;
  // Beyond the line x + y = 1 the outline is a lobe circle; below it, the nearer of the notch at
  // (0, 1) and the diagonal side x = y.
  if (q.y + q.x > 1.0f) {
    d = std::sqrt(Dot2(q - vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
  } else {
    const float m = 0.5f * std::max(q.x + q.y, 0.0f);
    d = std::sqrt(std::min(Dot2(q - vec2(0.0f, 1.0f)), Dot2(q - vec2(m)))) * (q.x - q.y > 0.0f ? 1.0f : -1.0f);
  }
  return d * size;
}

Polygon Star(vec2 c, float outer, float inner, int points, float rotation) {
  Polygon poly;
  for (int i = 0; i < points * 2; ++i) {
    const float ang = kPi * 0.5f + rotation + static_cast<float>(i) * kPi / static_cast<float>(points);
    const float r = (i % 2 == 0) ? outer : inner;
    poly.v.push_back(c + r * vec2(std::cos(ang), std::sin(ang)));
  }
  return poly;
}

Polygon Regular(vec2 c, float r, int sides, float rotation) {
  Polygon poly;
  for (int i = 0; i < sides; ++i) {
    const float ang = kPi * 0.5f + rotation + static_cast<float>(i) * kTwoPi / static_cast<float>(sides);
    poly.v.push_back(c + r * vec2(std::cos(ang), std::sin(ang)));
  }
  return poly;
}

Rgba Linear::operator()(vec2 p) const {
  const vec2 d = p1 - p0;
  const float l = glm::dot(d, d);
  const float t = l > 0.0f ? std::clamp(glm::dot(p - p0, d) / l, 0.0f, 1.0f) : 0.0f;
  return Mix(c0, c1, t);
}

Rgba Radial::operator()(vec2 p) const {
  float t = r > 0.0f ? std::clamp(glm::length(p - c) / r, 0.0f, 1.0f) : 1.0f;
  if (power != 1.0f) t = std::pow(t, power);
  return Mix(c0, c1, t);
}

void Canvas::PixelRange(const Box& b, int& x0, int& y0, int& x1, int& y1) const {
  const float s = static_cast<float>(size_);
  // Canvas y points up and rows run down, so the box's top, y1, yields the first row. At size 256,
  // y from 0 to 0.5 covers rows 64 to 127; the end is exclusive.
  auto toX = [s](float u) { return (u + 1.0f) * 0.5f * s; };
  auto toY = [s](float v) { return (1.0f - v) * 0.5f * s; };
  x0 = std::clamp(static_cast<int>(std::floor(toX(b.x0))), 0, size_);
  x1 = std::clamp(static_cast<int>(std::ceil(toX(b.x1))), 0, size_);
  y0 = std::clamp(static_cast<int>(std::floor(toY(b.y1))), 0, size_);
  y1 = std::clamp(static_cast<int>(std::ceil(toY(b.y0))), 0, size_);
}

void Canvas::Blend(int x, int y, const Rgba& c, float cover) {
  const float a = std::clamp(c.a * cover, 0.0f, 1.0f);
  if (a <= 0.0f) return;
  float* d = &px_[Index(x, y)];
  const float keep = 1.0f - a;
  d[0] = c.r * a + d[0] * keep;
  d[1] = c.g * a + d[1] * keep;
  d[2] = c.b * a + d[2] * keep;
  d[3] = a + d[3] * keep;
}

Image Canvas::ToImage() const {
  Image image(size_, size_);
  auto channel = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (int y = 0; y < size_; ++y) {
    for (int x = 0; x < size_; ++x) {
      const float* s = &px_[Index(x, y)];
      const float a = s[3];
      uint32_t pixel = 0;
      // Fully clear pixels stay 0, which avoids dividing by zero alpha. Otherwise a stored red of
      // 0.25 under alpha 0.5 becomes 0.5, written as 128.
      if (a > 0.0f) {
        pixel = channel(s[0] / a) | (channel(s[1] / a) << 8) | (channel(s[2] / a) << 16) | (channel(a) << 24);
      }
      image.at(x, y) = pixel;
    }
  }
  return image;
}

}  // namespace zk::art
