#pragma once
// A screenshot read back from its PNG as RGBA bytes, for tests that check
// what a player would see at given places.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace zk::testing {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

class PngPixels {
 public:
  // Empty (no pixels) when the file is missing or no picture.
  explicit PngPixels(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return;
    w_ = s->w;
    h_ = s->h;
    bytes_.resize(static_cast<size_t>(w_) * static_cast<size_t>(h_) * 4);
    for (int y = 0; y < h_; ++y) {
      const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
      std::copy(row, row + w_ * 4, bytes_.begin() + static_cast<ptrdiff_t>(y) * w_ * 4);
    }
    SDL_FreeSurface(s);
  }

  bool empty() const { return bytes_.empty(); }
  int width() const { return w_; }
  int height() const { return h_; }
  // The pixel's bytes, RGBA; the caller keeps inside the picture.
  const uint8_t* at(int x, int y) const { return bytes_.data() + (static_cast<size_t>(y) * w_ + x) * 4; }
  Rgb rgb(int x, int y) const {
    const uint8_t* p = at(x, y);
    return {p[0], p[1], p[2]};
  }
  uint32_t word(int x, int y) const {
    const uint8_t* p = at(x, y);
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
  }

 private:
  int w_ = 0, h_ = 0;
  std::vector<uint8_t> bytes_;
};

}  // namespace zk::testing
