#include "scene/art/IconArt.h"

#include <array>
#include <cmath>
#include <vector>

#include "scene/art/Canvas.h"
#include "scene/art/Style.h"

namespace zk::art {
namespace {

constexpr float kSqrt3 = 1.7320508f;

// The player's default green and a lighter ring, as a fresh install's snake wears them.
constexpr Rgba kGreen = Hex(0x59E566);
constexpr Rgba kLightGreen = Hex(0x9BF27A);
constexpr Rgba kFloorLight = Hex(0x1D2B63);
constexpr Rgba kFloorDark = Hex(0x0A1030);
constexpr Rgba kFloorLine = Hex(0x3A4C96);
constexpr Rgba kPelletCyan = Hex(0x35E8FF);
constexpr Rgba kPelletPink = Hex(0xFF4FB8);
constexpr Rgba kPelletYellow = Hex(0xFFD62E);

// The arena floor's honeycomb: lines along the edges of pointy-top hexagons.
struct HexLines {
  float radius;  // corner to centre
  float width;
  float Dist(vec2 p) const {
    const float apothem = radius * kSqrt3 * 0.5f;
    const vec2 step{2.0f * apothem, 3.0f * radius};
    // The tiling is two rectangular lattices; the nearer centre of the two owns the point.
    const vec2 a = step * glm::round(p / step);
    const vec2 b = step * glm::round((p - step * 0.5f) / step) + step * 0.5f;
    const vec2 q = glm::abs(glm::length(p - a) < glm::length(p - b) ? p - a : p - b);
    const float h = std::max(q.x, q.x * 0.5f + q.y * kSqrt3 * 0.5f);
    return std::abs(apothem - h) - width * 0.5f;
  }
  Box Bounds() const { return {-1.0f, -1.0f, 1.0f, 1.0f}; }
};

// Where the snake lies, tail first: a Catmull-Rom curve through these points.
constexpr std::array<vec2, 6> kPath = {{
    {0.66f, -0.58f}, {0.08f, -0.66f}, {-0.52f, -0.42f}, {-0.5f, 0.06f}, {-0.12f, 0.24f}, {0.14f, 0.34f},
}};

vec2 CatmullRom(const vec2& p0, const vec2& p1, const vec2& p2, const vec2& p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// The curve as a fine polyline, so pieces can be laid by distance along it.
std::vector<vec2> PathPoints() {
  std::vector<vec2> out;
  const int n = static_cast<int>(kPath.size());
  auto at = [&](int i) { return kPath[static_cast<size_t>(std::clamp(i, 0, n - 1))]; };
  for (int i = 0; i + 1 < n; ++i) {
    for (int k = 0; k < 24; ++k) {
      out.push_back(CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), static_cast<float>(k) / 24.0f));
    }
  }
  out.push_back(kPath.back());
  return out;
}

// The point `d` along the polyline from its start, and the heading there.
vec2 Along(const std::vector<vec2>& line, float d, vec2& heading) {
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const vec2 seg = line[i + 1] - line[i];
    const float len = glm::length(seg);
    if (len <= 0.0f) continue;
    heading = seg / len;
    if (d <= len) return line[i] + heading * d;
    d -= len;
  }
  return line.back();
}

float Length(const std::vector<vec2>& line) {
  float total = 0.0f;
  for (size_t i = 0; i + 1 < line.size(); ++i) total += glm::length(line[i + 1] - line[i]);
  return total;
}

// A pellet as the floor shows it: a halo and a glossy orb with a bright heart.
void Orb(Canvas& cv, vec2 at, float r, const Rgba& c) {
  cv.Fill(Circle{at, r * 2.3f}, Radial{at, r * 2.3f, WithAlpha(Shade(c, 0.3f), 0.75f), WithAlpha(c, 0.0f), 0.6f});
  Glossy(cv, Circle{at, r}, c, r * 0.14f, 0.7f);
  cv.Fill(Circle{at, r * 0.5f}, Radial{at, r * 0.5f, WithAlpha(kWhite, 0.6f), WithAlpha(kWhite, 0.0f)});
}

// The game's eyes: white with an ink ring, the pupils looking where the head goes.
void Eyes(Canvas& cv, vec2 head, vec2 forward, float headRadius, bool detail) {
  const vec2 side{forward.y, -forward.x};
  // A few pixels wide on the small icons: bigger, and no ring to blur them grey.
  const float r = headRadius * (detail ? 0.36f : 0.42f);
  for (float s : {-1.0f, 1.0f}) {
    const vec2 at = head + forward * (headRadius * 0.3f) + side * (s * headRadius * 0.46f);
    if (detail) cv.Fill(Circle{at, r * 1.16f}, kInk);
    cv.Fill(Circle{at, r}, Linear{{at.x, at.y + r}, {at.x, at.y - r}, kWhite, Hex(0xDDE6F0)});
    const vec2 pupil = at + forward * (r * 0.36f);
    cv.Fill(Circle{pupil, r * 0.58f}, Hex(0x1A0F08));
    if (detail) cv.Fill(Circle{pupil + vec2(-0.3f, 0.35f) * r * 0.58f, r * 0.2f}, kWhite);
  }
}

void DrawSnake(Canvas& cv, float scale, bool detail) {
  const std::vector<vec2> line = PathPoints();
  const float total = Length(line);
  // Thin at the tail, full near the head; the small icons get a plumper body.
  const float thin = (detail ? 0.085f : 0.12f) * scale;
  const float full = (detail ? 0.19f : 0.22f) * scale;
  const float headRadius = (detail ? 0.25f : 0.32f) * scale;
  struct Piece {
    vec2 at;
    float r;
  };
  std::vector<Piece> pieces;
  vec2 heading{0.0f, 1.0f};
  for (float d = 0.0f; d < total * scale - headRadius * 0.8f;) {
    const float t = d / (total * scale);
    const float r = thin + (full - thin) * std::sqrt(t);
    pieces.push_back({Along(line, d / scale, heading) * scale, r});
    d += r * 0.62f;
  }
  for (const Piece& p : pieces) Shadow(cv, Circle{p.at, p.r}, 0.28f);
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    // Rings every other pair of pieces; on the small icons they would only be noise.
    const bool ring = detail && (pieces.size() - i) % 4 >= 2;
    Glossy(cv, Circle{p.at, p.r}, ring ? kLightGreen : kGreen, p.r * 0.2f, 0.4f);
  }
  const vec2 head = Along(line, total, heading) * scale;
  Shadow(cv, Circle{head, headRadius}, 0.35f);
  Glossy(cv, Circle{head, headRadius}, kGreen, headRadius * 0.16f, 0.45f);
  Eyes(cv, head, heading, headRadius, detail);
  // The pellet it is about to eat, straight ahead.
  Orb(cv, head + heading * (headRadius * 2.0f), (detail ? 0.085f : 0.11f) * scale, kPelletCyan);
}

void DrawPellets(Canvas& cv, float scale) {
  Orb(cv, vec2(-0.52f, 0.56f) * scale, 0.06f * scale, kPelletPink);
  Orb(cv, vec2(0.58f, -0.06f) * scale, 0.055f * scale, kPelletYellow);
  Orb(cv, vec2(0.1f, -0.25f) * scale, 0.045f * scale, kPelletPink);
}

template <typename S>
void DrawFloor(Canvas& cv, const S& floor, bool detail) {
  cv.Fill(floor, Radial{{-0.25f, 0.3f}, 1.5f, kFloorLight, kFloorDark});
  if (detail) cv.Fill(Meet(floor, HexLines{0.2f, 0.012f}), WithAlpha(kFloorLine, 0.45f));
}

}  // namespace

Image Icon(int size) {
  Canvas cv(size);
  const bool detail = size >= 48;
  const RoundRect tile{{0.0f, 0.0f}, {0.92f, 0.92f}, 0.32f};
  Shadow(cv, tile, 0.35f);
  DrawFloor(cv, tile, detail);
  // A lit edge, as the game's panels have.
  cv.Fill(Stroke(Inflate(tile, -0.02f), detail ? 0.035f : 0.07f), WithAlpha(kFloorLine, 0.9f));
  if (detail) DrawPellets(cv, 0.92f);
  DrawSnake(cv, 0.92f, detail);
  return cv.ToImage();
}

Image MaskableIcon(int size) {
  Canvas cv(size);
  const bool detail = size >= 48;
  DrawFloor(cv, RoundRect{{0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f}, detail);
  if (detail) DrawPellets(cv, 0.8f);
  DrawSnake(cv, 0.8f, detail);
  return cv.ToImage();
}

}  // namespace zk::art
