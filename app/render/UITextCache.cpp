/*
 * Turns strings into white pictures packed into one texture page and hands out where each one
 * lies. Get clamps the size, looks the text up, and on a miss picks a font and lets Set draw it
 * into the page. When the page has no room, Reset empties page and entries together and the text
 * is set once more. Pointers from Get stay good as other texts are added, because map nodes do not
 * move, but a Reset ends them all.
 */
#include "app/render/UITextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "app/render/FontFallback.h"
#include "app/render/NameLabels.h"
#include "engine/core/Log.h"

namespace zk {
namespace {

constexpr int kGap = 2;

}  // namespace

UITextCache::UITextCache() : page_(kSize, kGap, 0x00ffffffu, "UI: no text texture") {
  if (TTF_Init() != 0) {
    Log::Warning("UI: no font engine ({}); texts are not drawn", TTF_GetError());
    return;
  }
  ttfStarted_ = true;
}

// Fonts are closed before TTF_Quit takes down the library they belong to. A size whose font failed
// to open is stored as null, hence the check.
UITextCache::~UITextCache() {
  for (auto* fonts : {&fonts_, &fallbacks_}) {
    for (auto& [size, font] : *fonts) {
      if (font) TTF_CloseFont(font);
    }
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

// A missing path is remembered as null without a warning; a path that fails to open warns once per
// size.
TTF_Font* UITextCache::Fallback(int pixels) {
  if (auto it = fallbacks_.find(pixels); it != fallbacks_.end()) return it->second;
  const char* path = FallbackFontPath();
  TTF_Font* font = path ? TTF_OpenFont(path, pixels) : nullptr;
  if (path && !font) Log::Warning("UI: cannot open the fallback font {} ({})", path, TTF_GetError());
  fallbacks_.emplace(pixels, font);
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
  // Only texts beyond ASCII can need the other font.
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!plain) {
    if (TTF_Font* other = Fallback(pixels); NeedsFallback(font, other, text)) {
      font = other;
      entry.fallback = true;
    }
  }
  if (!Set(font, text, entry)) {
    Reset();
    if (!Set(font, text, entry)) return nullptr;
    // Reset has cleared entries_, so the reference `texts` dangles here and the size must be
    // looked up afresh.
    return &entries_[pixels].emplace(std::string(text), entry).first->second;
  }
  return &texts.emplace(std::string(text), entry).first->second;
}

void UITextCache::Reset() {
  ++resets_;
  // Logged before the clear, while cached() still counts the old texts.
  Log::Info("UI: the text texture is full after {} texts; it starts over", cached());
  entries_.clear();
  page_.Clear();
}

// Returns false only when the page has no room, which is Get's cue to start over. A text that
// cannot be rendered returns true with a zero-sized entry, so it is cached and not tried again
// until a reset.
bool UITextCache::Set(TTF_Font* font, std::string_view text, Entry& entry) {
  // A string_view need not end in a zero, and SDL_ttf wants a C string.
  const std::string z(text);
  SDL_Surface* set = TTF_RenderUTF8_Blended(font, z.c_str(), SDL_Color{255, 255, 255, 255});
  SDL_Surface* rgba = set ? SDL_ConvertSurfaceFormat(set, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (set) SDL_FreeSurface(set);
  if (!rgba) {
    Log::Warning("UI: cannot set \"{}\" ({})", text, TTF_GetError());
    return true;  // not a full texture: the text is simply left undrawn
  }
  // A text 1300 pixels wide is cut to 1024 - 2 * 2 = 1020.
  const int w = std::min(rgba->w, kSize - 2 * kGap), h = std::min(rgba->h, kSize - 2 * kGap);
  const std::optional<PixelPage::Rect> r = page_.Allocate(w, h);
  if (!r) {
    SDL_FreeSurface(rgba);
    return false;
  }
  const auto* src = static_cast<const uint32_t*>(rgba->pixels);
  // Pitch is in bytes and may exceed the width; rows are stepped in 4-byte pixels.
  const size_t pitch = static_cast<size_t>(rgba->pitch / 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // White glyphs: only the coverage matters, and clear texels stay white so edges filter cleanly.
      const uint32_t a = src[static_cast<size_t>(y) * pitch + static_cast<size_t>(x)] & 0xff000000u;
      page_.Row(r->y + y)[r->x + x] = a | 0x00ffffffu;
    }
  }
  SDL_FreeSurface(rgba);
  page_.MarkDirty(r->y, r->y + h);
  entry.uv = page_.Uv(*r);
  entry.width = static_cast<float>(w);
  entry.height = static_cast<float>(h);
  return true;
}

SDL_Texture* UITextCache::Texture(SDL_Renderer* renderer) { return page_.Texture(renderer); }

}  // namespace zk
