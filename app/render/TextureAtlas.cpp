#include "app/render/TextureAtlas.h"

#include <SDL.h>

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

TextureAtlas::TextureAtlas() : pixels_(static_cast<size_t>(kSize) * kSize, 0u) {
  // A 4×4 white block first; its middle is sampled for untextured shapes.
  int x = 0, y = 0;
  Place(4, 4, x, y);
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) pixels_[static_cast<size_t>(y + j) * kSize + static_cast<size_t>(x + i)] = 0xffffffffu;
  }
  const float s = 1.0f / kSize;
  white_ = {(static_cast<float>(x) + 1.5f) * s, (static_cast<float>(y) + 1.5f) * s, (static_cast<float>(x) + 2.5f) * s,
            (static_cast<float>(y) + 2.5f) * s};
}

TextureAtlas::~TextureAtlas() {
  if (texture_) SDL_DestroyTexture(texture_);
}

bool TextureAtlas::Place(int w, int h, int& x, int& y) {
  const int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
  if (pw > kSize || ph > kSize) return false;
  if (shelfX_ + pw > kSize) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + ph > kSize) return false;
  x = shelfX_ + kPadding;
  y = shelfY_ + kPadding;
  shelfX_ += pw;
  shelfHeight_ = std::max(shelfHeight_, ph);
  return true;
}

bool TextureAtlas::Add(const Image& image) {
  if (rects_.contains(&image)) return true;
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
    Log::Warning("Texture atlas: a picture of {}x{} with {} pixels is skipped", image.width, image.height,
                 image.pixels.size());
    return false;
  }
  int x = 0, y = 0;
  if (!Place(image.width, image.height, x, y)) {
    Log::Warning("Texture atlas: full, a picture of {}x{} is not drawn", image.width, image.height);
    return false;
  }
  for (int j = 0; j < image.height; ++j) {
    std::copy_n(&image.pixels[static_cast<size_t>(j) * static_cast<size_t>(image.width)], image.width,
                &pixels_[static_cast<size_t>(y + j) * kSize + static_cast<size_t>(x)]);
  }
  BleedIntoClear(pixels_, kSize, x - kPadding, y - kPadding, image.width + 2 * kPadding, image.height + 2 * kPadding,
                 kPadding + 2);
  const float s = 1.0f / kSize;
  rects_[&image] = {static_cast<float>(x) * s, static_cast<float>(y) * s, static_cast<float>(x + image.width) * s,
                    static_cast<float>(y + image.height) * s};
  dirty_ = true;
  return true;
}

const AtlasRect* TextureAtlas::Find(const Image& image) const {
  auto it = rects_.find(&image);
  return it == rects_.end() ? nullptr : &it->second;
}

SDL_Texture* TextureAtlas::Texture(SDL_Renderer* renderer) {
  if (renderer != renderer_ && texture_) {
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
  }
  renderer_ = renderer;
  if (!texture_) {
    // The filter is taken from the hint when the texture is made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
    if (!texture_) {
      Log::Error("Texture atlas: no texture ({})", SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    dirty_ = true;
  }
  if (dirty_) {
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), kSize * static_cast<int>(sizeof(uint32_t)));
    dirty_ = false;
  }
  return texture_;
}

}  // namespace zk
