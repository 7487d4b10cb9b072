/*
 * Sets strings in white through SDL_ttf and packs the pictures into one page, indexed by pixel
 * size and then by text. Get answers from that index; on a miss it has Set render and copy the
 * text, and a page without room is emptied or enlarged before another try. Both ways drop every
 * entry and raise the generation, so a pointer or uv from an earlier Get holds only until a later
 * miss does so. BeginFrame supplies the frame count and size limit these choices rest on.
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

UITextCache::UITextCache() : page_(kStartSize, kGap, 0x00ffffffu, "UI: no text texture") {
  if (TTF_Init() != 0) {
    Log::Warning("UI: no font engine ({}); texts are not drawn", TTF_GetError());
    return;
  }
  ttfStarted_ = true;
}

// Fonts must be closed while the library is still running, so TTF_Quit comes last. The maps also
// hold nulls for sizes that failed to open.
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

// The size limit is asked for only when the renderer changes. A page already larger than the new
// limit is shrunk through Grow, which drops its texts.
void UITextCache::BeginFrame(SDL_Renderer* renderer) {
  ++frame_;
  if (renderer == renderer_) return;
  renderer_ = renderer;
  SDL_RendererInfo info{};
  int most = kMaxSize;
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 &&
      info.max_texture_height > 0) {
    most = std::min({most, info.max_texture_width, info.max_texture_height});
  }
  maxSize_ = std::max(most, 64);
  if (page_.size() > maxSize_) Grow(maxSize_);
}

const UITextCache::Entry* UITextCache::Get(std::string_view text, int pixels) {
  if (!ttfStarted_ || text.empty()) return nullptr;
  pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
  {
    // This reference stays inside its block because Set may clear entries_; the insertion below
    // looks the size up afresh.
    auto& texts = entries_[pixels];
    if (auto it = texts.find(text); it != texts.end()) return &it->second;
  }
  TTF_Font* font = Font(pixels);
  if (!font) return nullptr;
  bool fallback = false;
  // Only texts beyond ASCII can need the other font.
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!plain) {
    if (TTF_Font* other = Fallback(pixels); NeedsFallback(font, other, text)) {
      font = other;
      fallback = true;
    }
  }
  // A full page starts over, or grows when it filled within a frame or two of
  // starting over: the texts of one screen would not fit in it.
  for (int attempt = 0; attempt < 6; ++attempt) {
    Entry entry;
    entry.fallback = fallback;
    const SetResult result = Set(font, fallback, text, pixels, entry);
    // A text that failed to render is stored too, with zero width and height, so it is not tried
    // and logged again until the page starts over.
    if (result == SetResult::Done) return &entries_[pixels].emplace(std::string(text), entry).first->second;
    if (result == SetResult::Full) {
      // A page that started over in frame 50 and is full again in frame 51 doubles, say from 1024
      // to 2048; full again in frame 52, it is only emptied.
      if (frame_ - startedFrame_ <= 1 && page_.size() < maxSize_) {
        Grow(std::min(page_.size() * 2, maxSize_));
      } else {
        Reset();
      }
    }
  }
  return nullptr;
}

void UITextCache::Reset() {
  ++resets_;
  ++generation_;
  startedFrame_ = frame_;
  // Logged before the clear, since cached() counts the entries about to go.
  Log::Info("UI: the text texture is full after {} texts; it starts over", cached());
  entries_.clear();
  page_.Clear();
}

void UITextCache::Grow(int size) {
  ++resets_;
  ++generation_;
  startedFrame_ = frame_;
  Log::Info("UI: the text texture becomes {0}×{0} pixels (from {1}, with {2} texts)", size, page_.size(), cached());
  entries_.clear();
  page_.Resize(size);
}

namespace {

SDL_Surface* Render(TTF_Font* font, const std::string& text) {
  SDL_Surface* set = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  SDL_Surface* rgba = set ? SDL_ConvertSurfaceFormat(set, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (set) SDL_FreeSurface(set);
  return rgba;
}

}  // namespace

UITextCache::SetResult UITextCache::Set(TTF_Font* font, bool fallback, std::string_view text, int pixels,
                                        Entry& entry) {
  // SDL_ttf needs a terminated string, which a string_view does not promise.
  const std::string z(text);
  SDL_Surface* rgba = Render(font, z);
  if (!rgba) {
    Log::Warning("UI: cannot set \"{}\" ({})", text, TTF_GetError());
    return SetResult::Done;  // not a full texture: the text is simply left undrawn
  }
  float grown = 1.0f;  // asked pixels per texel
  const int longest = std::max(rgba->w, rgba->h);
  if (longest > page_.size() - 2 * kGap) {
    if (page_.size() < maxSize_) {
      int size = page_.size();
      while (size < maxSize_ && longest > size - 2 * kGap) size *= 2;
      // Get calls Set again after Grew, which renders anew, so this surface is released here.
      SDL_FreeSurface(rgba);
      Grow(std::min(size, maxSize_));
      return SetResult::Grew;
    }
    // Longer than the largest page: set smaller and drawn larger, softer but whole.
    const int room = page_.size() - 2 * kGap;
    const int smaller = std::max(1, pixels * room / longest - 1);
    TTF_Font* small = fallback ? Fallback(smaller) : Font(smaller);
    if (SDL_Surface* again = small ? Render(small, z) : nullptr) {
      grown = static_cast<float>(rgba->w) / static_cast<float>(std::max(again->w, 1));
      SDL_FreeSurface(rgba);
      rgba = again;
    }
    Log::Warning("UI: \"{}\" at {} px is wider than the text texture; it is set at {} px", text, pixels, smaller);
  }
  // Crops whatever is still too large, for instance when the smaller rendering failed, so the copy
  // stays within the page.
  const int w = std::min(rgba->w, page_.size() - 2 * kGap), h = std::min(rgba->h, page_.size() - 2 * kGap);
  const std::optional<PixelPage::Rect> r = page_.Allocate(w, h);
  if (!r) {
    SDL_FreeSurface(rgba);
    return SetResult::Full;
  }
  const auto* src = static_cast<const uint32_t*>(rgba->pixels);
  // Rows may be padded, so the source steps by pitch, turned from bytes into 4-byte pixels, not by
  // width.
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
  // Scaled back to the asked size, so layout does not notice a line that was set smaller.
  entry.width = static_cast<float>(w) * grown;
  entry.height = static_cast<float>(h) * grown;
  return SetResult::Done;
}

SDL_Texture* UITextCache::Texture(SDL_Renderer* renderer) { return page_.Texture(renderer); }

}  // namespace zk
