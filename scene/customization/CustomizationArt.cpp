/*
 * Draws the look screens' small pictures in code and hands them out as shared sprites. The palette
 * and the toggles are computed pixel by pixel and packed into integers, while the padlock and the
 * pick mark are filled as shapes on a Canvas; both ways end in Make. The sprites are held in
 * function-local statics, so a picture is drawn on the first call and later calls return the same
 * one.
 */
#include "scene/customization/CustomizationArt.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "scene/art/Canvas.h"

namespace zk::art {
namespace {

// Red goes into the lowest byte and alpha into the highest, with channels clamped before rounding.
// For example {1, 0.5, 0, 1} gives the bytes 255, 128, 0, 255 and so 0xFF0080FF.
uint32_t Pack(const Color& c) {
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

SpriteRef Make(const char* name, Image image, WrapMode wrap) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->image = std::make_shared<const Image>(std::move(image));
  // Makes a picture one world unit wide whatever its pixel size: a 96×48 toggle measures 1 by 0.5.
  sprite->pixelsPerUnit = static_cast<float>(sprite->image->width);
  sprite->wrapMode = wrap;
  return sprite;
}

// A pill with a knob at one end, antialiased by coverage at the edges.
Image Toggle(bool on) {
  constexpr int w = 96, h = 48;
  Image image(w, h);
  const Color track = on ? Color{0.22f, 0.78f, 0.42f, 1.0f} : Color{0.30f, 0.33f, 0.45f, 1.0f};
  const float r = h * 0.5f;
  const float knobX = on ? w - r : r;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // The nearest point on the line between the two end centres, x 24 to 72; measuring the
      // distance from it turns a circle into a pill.
      const float cx = std::clamp(px, r, w - r);
      const float dTrack = std::hypot(px - cx, py - r) - r;
      const float dKnob = std::hypot(px - knobX, py - r) - (r - 5.0f);
      // A pixel centred on the edge is half covered, and cover fades from 1 to 0 over one pixel
      // across it.
      const float trackCover = std::clamp(0.5f - dTrack, 0.0f, 1.0f);
      const float knobCover = std::clamp(0.5f - dKnob, 0.0f, 1.0f);
      Color c = track;
      c = {c.r + (1.0f - c.r) * knobCover, c.g + (1.0f - c.g) * knobCover, c.b + (1.0f - c.b) * knobCover, 1.0f};
      // Alpha comes from the track alone, as the knob's radius is 5 pixels smaller and lies inside
      // it.
      c.a = trackCover;
      image.at(x, y) = Pack(c);
    }
  }
  return image;
}

}  // namespace

Color HsvColor(float hue, float saturation, float value) {
  const float h = (hue - std::floor(hue)) * 6.0f;
  // A tiny negative hue can round up to a full turn and give h = 6; the remainder brings it back
  // to sector 0, red. Hue 1/3 gives sector 2 with f = 0, which at full saturation and value is
  // pure green.
  const int sector = static_cast<int>(h) % 6;
  const float f = h - std::floor(h);
  const float p = value * (1.0f - saturation);
  const float q = value * (1.0f - saturation * f);
  const float t = value * (1.0f - saturation * (1.0f - f));
  switch (sector) {
    case 0: return {value, t, p, 1.0f};
    case 1: return {q, value, p, 1.0f};
    case 2: return {p, value, t, 1.0f};
    case 3: return {p, q, value, 1.0f};
    case 4: return {t, p, value, 1.0f};
    default: return {value, p, q, 1.0f};
  }
}

SpriteRef Palette() {
  static const SpriteRef sprite = [] {
    Image image(kPaletteWidth, kPaletteHeight);
    const int field = kPaletteWidth - kPaletteStripWidth;
    for (int y = 0; y < kPaletteHeight; ++y) {
      const float down = static_cast<float>(y) / static_cast<float>(kPaletteHeight - 1);
      for (int x = 0; x < kPaletteWidth; ++x) {
        Color c;
        if (x < field) {
          // Divided by the field's width, not by one less, so the last column stops just short of
          // hue 1, which would repeat the red of column 0.
          const float hue = static_cast<float>(x) / static_cast<float>(field);
          c = HsvColor(hue, 1.0f - 0.85f * down, 1.0f);
        } else {
          const float v = 1.0f - down;
          c = {v, v, v, 1.0f};
        }
        image.at(x, y) = Pack(c);
      }
    }
    return Make("palette", std::move(image), WrapMode::Border);
  }();
  return sprite;
}

SpriteRef ToggleOn() {
  static const SpriteRef sprite = Make("toggle_on", Toggle(true), WrapMode::Clamp);
  return sprite;
}

SpriteRef ToggleOff() {
  static const SpriteRef sprite = Make("toggle_off", Toggle(false), WrapMode::Clamp);
  return sprite;
}

SpriteRef Padlock() {
  static const SpriteRef sprite = [] {
    Canvas cv(96);
    constexpr float kPi = 3.14159265f;
    const Rgba gold{1.0f, 0.84f, 0.3f, 1.0f};
    const Rgba ink{0.06f, 0.09f, 0.22f, 1.0f};
    cv.Fill(Arc{{0.0f, 0.12f}, 0.38f, 0.0f, kPi, 0.13f}, Rgba{0.85f, 0.88f, 0.95f, 1.0f});
    cv.Fill(RoundRect{{0.0f, -0.32f}, {0.6f, 0.46f}, 0.14f}, gold);
    cv.Fill(Circle{{0.0f, -0.24f}, 0.12f}, ink);
    cv.Fill(RoundRect{{0.0f, -0.46f}, {0.05f, 0.16f}, 0.04f}, ink);
    return Make("padlock", cv.ToImage(), WrapMode::Clamp);
  }();
  return sprite;
}

SpriteRef PickMark() {
  static const SpriteRef sprite = [] {
    Canvas cv(64);
    constexpr float kPi = 3.14159265f;
    // The dark ring goes first and is twice as wide on the same radius, so it shows on both sides
    // of the white one.
    cv.Fill(Arc{{0.0f, 0.0f}, 0.62f, 0.0f, 2.0f * kPi, 0.3f}, Rgba{0.04f, 0.05f, 0.12f, 0.9f});
    cv.Fill(Arc{{0.0f, 0.0f}, 0.62f, 0.0f, 2.0f * kPi, 0.15f}, Rgba{1.0f, 1.0f, 1.0f, 1.0f});
    return Make("pick_mark", cv.ToImage(), WrapMode::Clamp);
  }();
  return sprite;
}

}  // namespace zk::art
