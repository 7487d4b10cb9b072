#pragma once
// Reading a picture's colour at a point between its pixels, as a texture unit
// does with bilinear filtering. Coordinates are normalised: (0, 0) is the
// top-left corner of the picture, (1, 1) its bottom-right one.
#include <optional>

#include "engine/core/Color.h"
#include "engine/render/Image.h"

namespace zk {

// What a coordinate outside 0..1 reads.
enum class WrapMode {
  Repeat,  // the picture tiles
  Clamp,   // the nearest edge pixel
  Border,  // nothing: the point is not on the picture
};

// The colour at (u, v), blended from the four nearest pixel centres; nullopt
// for an empty picture, a non-finite coordinate, or Border outside 0..1.
std::optional<Color> SampleBilinear(const Image& image, float u, float v, WrapMode wrap);

// One pixel as a colour (0xAABBGGRR).
Color PixelColor(uint32_t pixel);

}  // namespace zk
