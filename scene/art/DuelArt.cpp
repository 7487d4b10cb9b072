/*
 * Paints two pictures on square canvases and hands them out as sprites by name. Each painter first
 * combines its parts into one shape, so that shadow and gloss are given a single silhouette, and
 * then adds any details on top. DuelSprite paints a picture at its first request and keeps the
 * sprite in a static map for later calls.
 */
#include "scene/art/DuelArt.h"

#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "scene/art/Art.h"
#include "scene/art/Canvas.h"
#include "scene/art/Style.h"

namespace zk::art {
namespace {

constexpr int kPixels = 256;
constexpr float kPi = 3.14159265358979f;

constexpr Rgba kCupGold = Hex(0xFFC83A);
constexpr Rgba kStarWhite = Hex(0xFFF6D8);
constexpr Rgba kHeartRed = Hex(0xE0485A);

Image Cup() {
  Canvas cv(kPixels);
  // A soft halo behind the cup.
  const Circle halo{{0.0f, 0.1f}, 0.92f};
  cv.Fill(halo, Radial{halo.c, halo.r, WithAlpha(kCupGold, 0.45f), WithAlpha(kCupGold, 0.0f)});
  Polygon bowl;
  bowl.v = {{-0.52f, 0.58f}, {0.52f, 0.58f}, {0.40f, 0.02f}, {0.14f, -0.18f}, {-0.14f, -0.18f}, {-0.40f, 0.02f}};
  // The sweeps mirror each other: 90 to 261 degrees bulges left, -81 to 90 degrees bulges right.
  const auto handles = Join(Arc{{-0.50f, 0.30f}, 0.2f, kPi * 0.5f, kPi * 1.45f, 0.08f},
                            Arc{{0.50f, 0.30f}, 0.2f, -kPi * 0.45f, kPi * 0.5f, 0.08f});
  const auto stem = RoundRect{{0.0f, -0.34f}, {0.08f, 0.18f}, 0.03f};
  const auto base = RoundRect{{0.0f, -0.62f}, {0.36f, 0.1f}, 0.06f};
  const auto cup = Join(Join(RoundPolygon{bowl, 0.05f}, handles), Join(stem, base));
  Shadow(cv, cup, 0.3f);
  Glossy(cv, cup, kCupGold, 0.05f, 0.5f);
  const Polygon star = Star({0.0f, 0.28f}, 0.2f, 0.09f, 5);
  // Painted before the star and 0.02 lower, about 2.5 pixels at this size, so only a dark sliver
  // shows beneath it.
  cv.Fill(Move(star, vec2(0.0f, -0.02f)), Rgba{0.4f, 0.25f, 0.0f, 0.35f});
  cv.Fill(star, kStarWhite);
  return cv.ToImage();
}

Image CrackedHeart() {
  Canvas cv(kPixels);
  const Heart heart{{0.0f, 0.02f}, 1.2f};
  // The crack: a zig-zag cut down the middle, the two halves a little apart.
  Polygon crack;
  crack.v = {{-0.02f, 0.75f}, {0.1f, 0.75f}, {-0.04f, 0.3f}, {0.12f, 0.02f}, {-0.06f, -0.3f}, {0.04f, -0.85f},
             {-0.06f, -0.85f}, {-0.16f, -0.3f}, {0.0f, 0.02f}, {-0.16f, 0.3f}};
  const auto broken = Cut(heart, crack);
  Shadow(cv, broken, 0.3f);
  Glossy(cv, broken, kHeartRed, 0.055f, 0.4f);
  return cv.ToImage();
}

}  // namespace

SpriteRef DuelSprite(std::string_view name) {
  // std::less<> lets find take the string_view without building a std::string.
  static std::map<std::string, SpriteRef, std::less<>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  Image image;
  if (name == "duel_won") {
    image = Cup();
  } else if (name == "duel_lost") {
    image = CrackedHeart();
  } else {
    Log::Error("Art: no duel picture named \"{}\"; the lost picture stands in", name);
    // The recursion ends at once because "duel_lost" is a known name. The unknown name is not
    // cached, so each request for it logs again.
    return DuelSprite("duel_lost");
  }
  SpriteRef sprite = MakeSprite(std::string(name), std::move(image));
  cache.emplace(std::string(name), sprite);
  return sprite;
}

}  // namespace zk::art
