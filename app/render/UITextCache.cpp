#include "app/render/UITextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "app/render/NameLabels.h"
#include "engine/core/Log.h"

namespace zk {
namespace {

constexpr int kGap = 2;

}  // namespace

UITextCache::UITextCache() : pixels_(static_cast<size_t>(kSize) * kSize, 0x00ffffffu) {
  if (TTF_Init() != 0) {
    Log::Warning("UI: no font engine ({}); texts are not drawn", TTF_GetError());
    return;
  }
  ttfStarted_ = true;
}

UITextCache::~UITextCache() {
  if (texture_) SDL_DestroyTexture(texture_);
  for (auto& [size, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* UITextCache::Font(int pixels) {
  if (auto it = fonts_.find(pixels); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(UiFontPath(), pixels);
  // Remembered even when missing, so a broken font is reported once per size.
  if (!font) Log::Warning("UI: cannot open the font {} ({}); texts are not drawn", UiFontPath(), TTF_GetError());
  fonts_.emplace(pixels, font);
  return font;
}

size_t UITextCache::cached() const {
  size_t n = 0;
  for (const auto& [size, texts] : entries_) n += texts.size();
  return n;
}

const UITextCache::Entry* UITextCache::Get(std::string_view text, int pixels) {
  if (!ttfStarted_ || text.empty()) return nullptr;
  pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
  auto& texts = entries_[pixels];
  if (auto it = texts.find(text); it != texts.end()) return &it->second;
  TTF_Font* font = Font(pixels);
  if (!font) return nullptr;
  Entry entry;
  if (!Set(font, text, entry)) {
    Reset();
    if (!Set(font, text, entry)) return nullptr;
    return &entries_[pixels].emplace(std::string(text), entry).first->second;
  }
  return &texts.emplace(std::string(text), entry).first->second;
}

void UITextCache::Reset() {
  ++resets_;
  Log::Info("UI: the text texture is full after {} texts; it starts over", cached());
  entries_.clear();
  std::fill(pixels_.begin(), pixels_.end(), 0x00ffffffu);
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  dirtyTop_ = 0;
  dirtyBottom_ = kSize;
}

bool UITextCache::Set(TTF_Font* font, std::string_view text, Entry& entry) {
  const std::string z(text);
  SDL_Surface* set = TTF_RenderUTF8_Blended(font, z.c_str(), SDL_Color{255, 255, 255, 255});
  SDL_Surface* rgba = set ? SDL_ConvertSurfaceFormat(set, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (set) SDL_FreeSurface(set);
  if (!rgba) {
    Log::Warning("UI: cannot set \"{}\" ({})", text, TTF_GetError());
    return true;  // not a full texture: the text is simply left undrawn
  }
  const int w = std::min(rgba->w, kSize - 2 * kGap), h = std::min(rgba->h, kSize - 2 * kGap);
  if (shelfX_ + w + 2 * kGap > kSize) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + 2 * kGap > kSize) {
    SDL_FreeSurface(rgba);
    return false;
  }
  const int x0 = shelfX_ + kGap, y0 = shelfY_ + kGap;
  const auto* src = static_cast<const uint32_t*>(rgba->pixels);
  const size_t pitch = static_cast<size_t>(rgba->pitch / 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // White glyphs: only the coverage matters, and clear texels stay white so edges filter cleanly.
      const uint32_t a = src[static_cast<size_t>(y) * pitch + static_cast<size_t>(x)] & 0xff000000u;
      pixels_[static_cast<size_t>(y0 + y) * kSize + static_cast<size_t>(x0 + x)] = a | 0x00ffffffu;
    }
  }
  SDL_FreeSurface(rgba);
  shelfX_ += w + 2 * kGap;
  shelfHeight_ = std::max(shelfHeight_, h + 2 * kGap);
  dirtyTop_ = std::min(dirtyTop_, y0);
  dirtyBottom_ = std::max(dirtyBottom_, y0 + h);
  const float s = 1.0f / kSize;
  entry.uv = {static_cast<float>(x0) * s, static_cast<float>(y0) * s, static_cast<float>(x0 + w) * s,
              static_cast<float>(y0 + h) * s};
  entry.width = static_cast<float>(w);
  entry.height = static_cast<float>(h);
  return true;
}

SDL_Texture* UITextCache::Texture(SDL_Renderer* renderer) {
  if (renderer != renderer_ && texture_) {
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
  }
  renderer_ = renderer;
  if (!texture_) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
    if (!texture_) {
      Log::Error("UI: no text texture ({})", SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    dirtyTop_ = 0;
    dirtyBottom_ = kSize;
  }
  if (dirtyBottom_ > dirtyTop_) {
    // Only the rows set since the last upload: a changing label costs a strip, not the texture.
    const SDL_Rect rows{0, dirtyTop_, kSize, dirtyBottom_ - dirtyTop_};
    SDL_UpdateTexture(texture_, &rows, pixels_.data() + static_cast<size_t>(dirtyTop_) * kSize,
                      kSize * static_cast<int>(sizeof(uint32_t)));
    dirtyTop_ = kSize;
    dirtyBottom_ = 0;
  }
  return texture_;
}

}  // namespace zk
