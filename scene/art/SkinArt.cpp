// The characters' pattern skins: a body piece in a colour of its own under
// one of the pattern markings. Drawn in colour, since picture-mode skins are
// shown untinted.
#include <algorithm>

#include "scene/art/Drawings.h"

namespace zk::art::draw {
namespace {

float Channel(uint32_t pixel, int shift) { return static_cast<float>((pixel >> shift) & 0xffu) / 255.0f; }

uint32_t Byte(float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

Image Skin(int pattern, float r, float g, float b, int size) {
  Image body = Piece(size);
  const Image marks = Pattern(pattern, size);
  for (size_t i = 0; i < body.pixels.size(); ++i) {
    const uint32_t p = body.pixels[i];
    const uint32_t m = marks.pixels[i];
    // The white body takes the colour; the markings go over it.
    const float ma = Channel(m, 24);
    const float out[3] = {Channel(p, 0) * r, Channel(p, 8) * g, Channel(p, 16) * b};
    const float mark[3] = {Channel(m, 0), Channel(m, 8), Channel(m, 16)};
    uint32_t pixel = p & 0xff000000u;
    for (int c = 0; c < 3; ++c) pixel |= Byte(out[c] + (mark[c] - out[c]) * ma) << (8 * c);
    body.pixels[i] = pixel;
  }
  return body;
}

}  // namespace zk::art::draw
