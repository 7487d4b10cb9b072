// The arena's rim: a fence tile laid along the edge, its top towards the arena.
#include "scene/art/Drawings.h"
#include "scene/art/Style.h"

namespace zk::art::draw {
namespace {

constexpr Rgba kRimBlue = Hex(0x6BB8FF);
constexpr Rgba kRimDeep = Hex(0x0B1430);

}  // namespace

Image RimBarrier(int size) {
  Canvas cv(size);
  // The fence's body, lighter at the arena's side.
  cv.Fill(Polygon{{{-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}}},
          Linear{{0.0f, 1.0f}, {0.0f, -1.0f}, Shade(kRimDeep, 0.18f), kRimDeep});
  // Slanted bars, two a tile, so that tiles laid side by side run on without a seam.
  for (float x0 : {-2.0f, -1.0f, 0.0f, 1.0f}) {
    const Polygon bar{{{x0, 0.62f}, {x0 + 0.45f, 0.62f}, {x0 + 0.95f, -0.72f}, {x0 + 0.5f, -0.72f}}};
    cv.Fill(bar, WithAlpha(kRimBlue, 0.85f));
  }
  // A bright top rail on the arena's side, a dark foot outside.
  cv.Fill(Polygon{{{-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.62f}, {-1.0f, 0.62f}}}, Shade(kRimBlue, 0.55f));
  cv.Fill(Polygon{{{-1.0f, -0.72f}, {1.0f, -0.72f}, {1.0f, -1.0f}, {-1.0f, -1.0f}}}, Shade(kRimDeep, -0.4f));
  return cv.ToImage();
}

}  // namespace zk::art::draw
