/*
 * Packs pictures into one page so that they can be drawn from a single texture. Add copies the
 * pixels in, spreads edge colours into the clear texels and the padding, stores the uv under the
 * Image's address and marks the rows for upload. Find looks up that same address, so equal
 * pictures in two Image objects take two places.
 */
#include "app/render/TextureAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace zk {
namespace {

// Gives clear texels the colour of their opaque neighbours: the pictures keep
// straight alpha, and linear filtering would otherwise pull black into every edge.
void BleedIntoClear(std::vector<uint32_t>& atlas, int stride, int x0, int y0, int w, int h, int passes) {
  auto bled = [](uint32_t p) { return p != 0u; };  // opaque, or clear with a colour given already
  std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    std::copy_n(&atlas[static_cast<size_t>(y0 + y) * static_cast<size_t>(stride) + static_cast<size_t>(x0)], w,
                &px[static_cast<size_t>(y) * static_cast<size_t>(w)]);
  }
  std::vector<uint32_t> next;
  for (int pass = 0; pass < passes; ++pass) {
    // Each pass reads `px` and writes `next`, so colour moves one texel per pass. Written in
    // place, it would run on to the right and down within the same pass.
    next = px;
    bool changed = false;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
        if (bled(px[i])) continue;
        uint32_t r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const uint32_t p = px[static_cast<size_t>(ny) * static_cast<size_t>(w) + static_cast<size_t>(nx)];
            if (!bled(p)) continue;
            // Averages the coloured neighbours: reds of 200 and 100 give 150. Where all are black
            // the red becomes 1, a difference too small to see.
            r += p & 0xffu;
            g += (p >> 8) & 0xffu;
            b += (p >> 16) & 0xffu;
            ++n;
          }
        }
        if (n == 0) continue;
        // Never exactly 0, so the texel counts as bled; its alpha stays 0.
        next[i] = std::max(1u, r / n) | ((g / n) << 8) | ((b / n) << 16);
        changed = true;
      }
    }
    px.swap(next);
    if (!changed) break;
  }
  for (int y = 0; y < h; ++y) {
    std::copy_n(&px[static_cast<size_t>(y) * static_cast<size_t>(w)], w,
                &atlas[static_cast<size_t>(y0 + y) * static_cast<size_t>(stride) + static_cast<size_t>(x0)]);
  }
}

}  // namespace

// The page is still empty, so Allocate is dereferenced unchecked; this holds while kSize is at
// least 4 plus twice kPadding.
TextureAtlas::TextureAtlas() : page_(kSize, kPadding, 0u, "Texture atlas: no texture") {
  // A 4×4 white block first; its middle is sampled for untextured shapes.
  const PixelPage::Rect r = *page_.Allocate(4, 4);
  for (int j = 0; j < 4; ++j) std::fill_n(page_.Row(r.y + j) + r.x, 4, 0xffffffffu);
  const float s = 1.0f / kSize;
  // From 1.5 to 2.5 texels into the block, linear filtering reads only white texels.
  white_ = {(static_cast<float>(r.x) + 1.5f) * s, (static_cast<float>(r.y) + 1.5f) * s,
            (static_cast<float>(r.x) + 2.5f) * s, (static_cast<float>(r.y) + 2.5f) * s};
}

TextureAtlas::~TextureAtlas() = default;

// True means the picture is in the atlas, also when it was added before. The pixel count must
// match the size, or the row copies below would read past the end.
bool TextureAtlas::Add(const std::shared_ptr<const Image>& picture) {
  if (!picture) return false;
  const Image& image = *picture;
  if (rects_.contains(&image)) return true;
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
    Log::Warning("Texture atlas: a picture of {}x{} with {} pixels is skipped", image.width, image.height,
                 image.pixels.size());
    return false;
  }
  const std::optional<PixelPage::Rect> r = page_.Allocate(image.width, image.height);
  if (!r) {
    Log::Warning("Texture atlas: full, a picture of {}x{} is not drawn", image.width, image.height);
    return false;
  }
  for (int j = 0; j < image.height; ++j) {
    std::copy_n(&image.pixels[static_cast<size_t>(j) * static_cast<size_t>(image.width)], image.width,
                page_.Row(r->y + j) + r->x);
  }
  // The area includes the padding, which belongs to this picture alone, so no colour comes from a
  // neighbour. Were kPadding 2, a 10x6 picture would be treated as 14x10 in up to 4 passes.
  BleedIntoClear(page_.pixels(), kSize, r->x - kPadding, r->y - kPadding, image.width + 2 * kPadding,
                 image.height + 2 * kPadding, kPadding + 2);
  rects_[&image] = Entry{page_.Uv(*r), picture};
  // The bleed also colours the padding rows.
  page_.MarkDirty(r->y - kPadding, r->y + image.height + kPadding);
  return true;
}

// Null for a picture that was not added or was refused, so callers must test the result.
const AtlasRect* TextureAtlas::Find(const Image& image) const {
  auto it = rects_.find(&image);
  return it == rects_.end() ? nullptr : &it->second.uv;
}

SDL_Texture* TextureAtlas::Texture(SDL_Renderer* renderer) { return page_.Texture(renderer); }

}  // namespace zk
