#pragma once
// A square RGBA32 page that pictures are shelf-packed into, kept in memory and
// mirrored to one SDL texture; only rows changed since the last upload are sent.
#include <cstdint>
#include <optional>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace zk {

struct AtlasRect {
  float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;  // normalised, v from the top
};

class PixelPage {
 public:
  struct Rect {
    int x = 0, y = 0, w = 0, h = 0;  // texels, inside the gap
  };

  // `what` starts the error logged when no texture can be made, e.g. "Names: no texture".
  PixelPage(int size, int gap, uint32_t fill, const char* what);
  ~PixelPage();
  PixelPage(const PixelPage&) = delete;
  PixelPage& operator=(const PixelPage&) = delete;

  int size() const { return size_; }
  // A w×h place with `gap` clear texels on every side; none when the page is full.
  std::optional<Rect> Allocate(int w, int h);
  uint32_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(size_); }
  std::vector<uint32_t>& pixels() { return pixels_; }
  // Rows [top, bottom) changed and go up with the next Texture().
  void MarkDirty(int top, int bottom);
  // Back to the fill colour with nothing packed.
  void Clear();
  // Cleared at a new size; the texture is made again at the next Texture(), so
  // geometry gathered before still draws from the old one until then.
  void Resize(int size);
  // The rect's corners normalised to the page.
  AtlasRect Uv(const Rect& r) const {
    const float s = 1.0f / static_cast<float>(size_);
    return {static_cast<float>(r.x) * s, static_cast<float>(r.y) * s, static_cast<float>(r.x + r.w) * s,
            static_cast<float>(r.y + r.h) * s};
  }

  // Creates the texture on `renderer` (again after a renderer change) and uploads the dirty rows.
  SDL_Texture* Texture(SDL_Renderer* renderer);

 private:
  int size_;
  int gap_;
  uint32_t fill_;
  const char* what_;
  std::vector<uint32_t> pixels_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  int dirtyTop_ = 0, dirtyBottom_ = 0;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureSize_ = 0;
};

}  // namespace zk
