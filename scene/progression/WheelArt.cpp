/*
 * Draws the wheel's pictures as filled shapes on square canvases, with coordinates measured from
 * the centre, and hands them out as shared sprites. A public function draws its picture on the
 * first request and keeps it in a function-local static, so later calls return the same sprite;
 * those that take a number or a category keep one slot per choice. Make is the common last step
 * that turns a finished canvas into a sprite.
 */
#include "scene/progression/WheelArt.h"

#include <array>
#include <cmath>
#include <memory>

#include "scene/art/Canvas.h"

namespace zk::wheelart {
namespace {

using namespace art;
using Reward = FortuneWheel::GameController::RewardEnum;

constexpr int kWheelPixels = 440;
constexpr int kIconPixels = 96;
constexpr float kPi = 3.14159265358979323846f;

SpriteRef Make(const char* name, const Canvas& canvas) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->image = std::make_shared<const Image>(canvas.ToImage());
  return sprite;
}

// The half angle is in radians. At 22.5 degrees the far side lies at x = -2 * 0.924 = -1.85, well
// past the 0.97 circle, so the arc alone closes the wedge when DrawPiece intersects the two.
Polygon Slice(float half) {
  // Centred on -x; long enough to pass the circle it is cut from.
  return Polygon{{{0.0f, 0.0f}, {-2.0f * std::cos(half), 2.0f * std::sin(half)},
                  {-2.0f * std::cos(half), -2.0f * std::sin(half)}}};
}

// A piece draws the seam along one of its two straight edges; with eight pieces turned in
// 45-degree steps, the neighbour's seam covers the other. The seam has to use the wedge's own half
// angle and radius to lie on its edge.
SpriteRef DrawPiece(const char* name, Rgba inner, Rgba outer) {
  Canvas c(kWheelPixels);
  const float half = 22.5f * kPi / 180.0f;
  const auto wedge = Meet(Circle{{0.0f, 0.0f}, 0.97f}, Slice(half));
  c.Fill(wedge, outer);
  c.Fill(Meet(Circle{{0.0f, 0.0f}, 0.6f}, Slice(half)), inner, 0.35f);
  // A thin seam on each edge keeps neighbours apart.
  c.Fill(Capsule{{0.0f, 0.0f}, {-0.97f * std::cos(half), 0.97f * std::sin(half)}, 0.012f}, Hex(0xFFFFFF), 0.8f);
  return Make(name, c);
}

SpriteRef DrawIcon(Reward category) {
  Canvas c(kIconPixels);
  switch (category) {
    case Reward::Gold:
      c.Fill(Circle{{0.0f, 0.0f}, 0.86f}, Hex(0xC98A12));
      c.Fill(Circle{{0.0f, 0.0f}, 0.72f}, Hex(0xFFD23F));
      c.Fill(Star({0.0f, 0.0f}, 0.42f, 0.18f, 5, kPi / 2.0f), Hex(0xE0A31B));
      break;
    case Reward::Life: c.Fill(Heart{{0.0f, 0.02f}, 1.45f}, Hex(0xFF4D6D)); break;
    case Reward::Energy:
      c.Fill(Polygon{{{0.15f, 0.9f}, {-0.5f, -0.05f}, {-0.02f, -0.05f}, {-0.2f, -0.9f}, {0.55f, 0.15f},
                      {0.05f, 0.15f}}},
             Hex(0xFFE45C));
      break;
    case Reward::Gem1:
    case Reward::Gem2:
    case Reward::Gem3:
    case Reward::Gem4: {
      static constexpr std::array<uint32_t, 4> hues{0x4DD6FF, 0x9B6BFF, 0x3CE08A, 0xFF7AD1};
      // The gem values must be consecutive in the enum, as the distance from Gem1 is the index:
      // Gem3 gives 2, hence 0x3CE08A.
      const Rgba hue = Hex(hues[static_cast<size_t>(static_cast<int>(category) - static_cast<int>(Reward::Gem1))]);
      c.Fill(Polygon{{{0.0f, -0.9f}, {0.8f, 0.2f}, {0.5f, 0.6f}, {-0.5f, 0.6f}, {-0.8f, 0.2f}}}, hue);
      c.Fill(Polygon{{{0.0f, -0.9f}, {0.3f, 0.2f}, {-0.3f, 0.2f}}}, Shade(hue, 0.45f));
      break;
    }
    case Reward::Money:
      c.Fill(RoundRect{{0.0f, 0.0f}, {0.86f, 0.52f}, 0.12f}, Hex(0x2FA35A));
      c.Fill(Circle{{0.0f, 0.0f}, 0.3f}, Hex(0xBDF2CF));
      break;
    case Reward::None:
    // Values without a picture of their own share None's crossed ring.
    default:
      c.Fill(Outline<Circle>{Circle{{0.0f, 0.0f}, 0.7f}, 0.2f}, Hex(0xC7CCE0));
      c.Fill(Capsule{{-0.45f, -0.45f}, {0.45f, 0.45f}, 0.2f}, Hex(0xC7CCE0));
      break;
  }
  return Make("wheel_icon", c);
}

}  // namespace

SpriteRef Piece() {
  static const SpriteRef sprite = DrawPiece("wheel_piece", Hex(0xFFFFFF), Hex(0xFFFFFF));
  return sprite;
}

SpriteRef CustomPiece(int i) {
  static constexpr std::array<uint32_t, 8> hues{0xFF6B6B, 0xFFB347, 0xFFE66D, 0x7BE495,
                                                0x4ECDC4, 0x5DA9FF, 0x9D7BFF, 0xFF7AC6};
  static std::array<SpriteRef, 8> sprites;
  // The cast to unsigned comes before the remainder, so numbers past the end and negative ones
  // both land in 0 to 7: 9 gives 1 and -1 gives 7.
  const size_t k = static_cast<size_t>(i) % hues.size();
  if (!sprites[k]) sprites[k] = DrawPiece("wheel_custom_piece", Hex(0xFFFFFF), Hex(hues[k]));
  return sprites[k];
}

SpriteRef Rim() {
  static const SpriteRef sprite = [] {
    Canvas c(kWheelPixels + 40);
    c.Fill(Outline<Circle>{Circle{{0.0f, 0.0f}, 0.955f}, 0.07f}, Hex(0xFFD23F));
    // Sixteen studs, 22.5 degrees apart, centred on the ring's own radius of 0.955.
    for (int i = 0; i < 16; ++i) {
      const float a = static_cast<float>(i) * kPi / 8.0f;
      c.Fill(Circle{{0.955f * std::cos(a), 0.955f * std::sin(a)}, 0.022f}, Hex(0xFFF6D0));
    }
    return Make("wheel_rim", c);
  }();
  return sprite;
}

SpriteRef Hub() {
  static const SpriteRef sprite = [] {
    Canvas c(kIconPixels);
    c.Fill(Circle{{0.0f, 0.0f}, 0.95f}, Hex(0xC98A12));
    c.Fill(Circle{{0.0f, 0.0f}, 0.75f}, Hex(0xFFD23F));
    return Make("wheel_hub", c);
  }();
  return sprite;
}

SpriteRef Pointer() {
  static const SpriteRef sprite = [] {
    Canvas c(kIconPixels);
    c.Fill(RoundPolygon{Polygon{{{-0.55f, 0.75f}, {0.55f, 0.75f}, {0.0f, -0.8f}}}, 0.08f}, Hex(0xFF4D6D));
    c.Fill(Circle{{0.0f, 0.45f}, 0.16f}, Hex(0xFFFFFF));
    return Make("wheel_pointer", c);
  }();
  return sprite;
}

SpriteRef Icon(Reward category) {
  static std::array<SpriteRef, 9> icons;
  const int k = static_cast<int>(category);
  // An unknown category must not index the array. It gets the None picture, drawn anew at each
  // such call and not stored.
  if (k < 0 || k >= static_cast<int>(icons.size())) return DrawIcon(Reward::None);
  SpriteRef& icon = icons[static_cast<size_t>(k)];
  if (!icon) icon = DrawIcon(category);
  return icon;
}

SpriteRef Confetti(Reward category) {
  // Indexed by the enum's numeric value, so the order must follow RewardEnum; entries 4 to 7
  // repeat the gem hues of DrawIcon.
  static constexpr std::array<uint32_t, 9> hues{0xC7CCE0, 0xFFD23F, 0xFF4D6D, 0xFFE45C, 0x4DD6FF,
                                                0x9B6BFF, 0x3CE08A, 0xFF7AD1, 0x2FA35A};
  static std::array<SpriteRef, 9> pieces;
  // Out-of-range values move to the nearest end, where Icon falls back to None: -1 uses entry 0
  // and 12 uses entry 8.
  const size_t k = static_cast<size_t>(std::clamp(static_cast<int>(category), 0, 8));
  if (!pieces[k]) {
    Canvas c(24);
    c.Fill(RoundRect{{0.0f, 0.0f}, {0.8f, 0.45f}, 0.1f}, Hex(hues[k]));
    pieces[k] = Make("wheel_confetti", c);
  }
  return pieces[k];
}

}  // namespace zk::wheelart
