/*
 * Supplies the settings screen's pictures by name, drawing each known one on its first request and
 * answering later requests from a cache. SettingsSprite chooses the drawing function, turns its
 * image into a sprite and stores it for the rest of the run. The drawings are made on square
 * canvases; the switch halves are then cropped to a band.
 */
#include "scene/art/SettingsArt.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "scene/art/Art.h"
#include "scene/art/Canvas.h"
#include "scene/art/Style.h"

namespace zk::art {
namespace {

constexpr float kPi = 3.14159265358979f;
// Switch halves: drawn on a square canvas, kept as its middle band.
constexpr int kSwitchWidth = 176;
constexpr int kSwitchHeight = 88;
constexpr int kIconPixels = 96;

constexpr Rgba kChosen = Hex(0x3CCB7A);
constexpr Rgba kNotChosen = Hex(0x3B4676);

Image Band(const Image& square, int height) {
  Image out(square.width, height);
  // For the switch, (176 - 88) / 2 = 44, so rows 44 to 131 are kept. The height must not exceed
  // the square's.
  const int top = (square.height - height) / 2;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < square.width; ++x) out.at(x, y) = square.at(x, y + top);
  }
  return out;
}

Image SwitchHalf(bool chosen) {
  Canvas cv(kSwitchWidth);
  // Canvas coordinates run from -1 to 1 across the width, so the kept band is only y = -0.5 to
  // 0.5. The body must fit inside that: 0.02 plus or minus 0.43.
  const float half = static_cast<float>(kSwitchHeight) / static_cast<float>(kSwitchWidth);
  const RoundRect body{{0.0f, 0.02f}, {0.94f, half * 0.86f}, half * 0.62f};
  Shadow(cv, body, chosen ? 0.3f : 0.18f);
  Glossy(cv, body, chosen ? kChosen : kNotChosen, 0.05f, chosen ? 0.5f : 0.22f);
  return Band(cv.ToImage(), kSwitchHeight);
}

Image Gear() {
  Canvas cv(kIconPixels);
  constexpr int kTeeth = 8;
  Polygon outline;
  for (int i = 0; i < kTeeth * 4; ++i) {
    // Each tooth: two points on the outer rim, two at the root.
    const float a = (static_cast<float>(i) + 0.5f) * 2.0f * kPi / (kTeeth * 4);
    // Four points make one 45-degree tooth, 11.25 degrees apart: root, rim, rim, root. The half
    // step in the angle places the first tooth evenly around 22.5 degrees.
    const float r = (i % 4 == 1 || i % 4 == 2) ? 0.86f : 0.64f;
    outline.v.push_back({r * std::sin(a), r * std::cos(a)});
  }
  const auto gear = Cut(RoundPolygon{outline, 0.06f}, Circle{{0.0f, 0.0f}, 0.27f});
  Shadow(cv, gear, 0.25f);
  Glossy(cv, gear, kWhite, 0.05f, 0.35f);
  return cv.ToImage();
}

Image Check() {
  Canvas cv(kIconPixels);
  const Circle disc{{0.0f, 0.0f}, 0.9f};
  Shadow(cv, disc);
  Glossy(cv, disc, kChosen);
  const auto tick = Join(Capsule{{-0.42f, 0.02f}, {-0.12f, -0.3f}, 0.2f}, Capsule{{-0.12f, -0.3f}, {0.45f, 0.36f}, 0.2f});
  cv.Fill(Move(tick, vec2(0.0f, -0.04f)), Rgba{0.0f, 0.25f, 0.1f, 0.35f});
  cv.Fill(tick, kWhite);
  return cv.ToImage();
}

}  // namespace

SpriteRef SettingsSprite(std::string_view name) {
  static std::map<std::string, SpriteRef, std::less<>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  Image image;
  if (name == "switch_on") {
    image = SwitchHalf(true);
  } else if (name == "switch_off") {
    image = SwitchHalf(false);
  } else if (name == "gear") {
    image = Gear();
  } else if (name == "check") {
    image = Check();
  } else {
    Log::Error("Art: no settings picture named \"{}\"; the plain switch stands in", name);
    // This recursion ends at once, because "switch_off" has a branch above. The unknown name is
    // not cached, so asking for it again logs again.
    return SettingsSprite("switch_off");
  }
  SpriteRef sprite = MakeSprite(std::string(name), std::move(image));
  cache.emplace(std::string(name), sprite);
  return sprite;
}

}  // namespace zk::art
