/*
 * Turns names into white, dark-rimmed labels packed on one shared texture page. Get looks a name
 * up and, on first use, has Set render it twice, as a wide rim and a plain fill, blend the two and
 * copy them onto the page. The label keeps only its place and size there, so labels and page must
 * be emptied together. Without a usable UI font, Get returns null for each name.
 */
#include "app/render/NameLabels.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/render/FontFallback.h"
#include "engine/core/Log.h"

namespace zk {
namespace {

constexpr int kOutlinePixels = 2;
constexpr int kGap = 2;

// Straight-alpha "over" of one RGBA32 texel onto another.
uint32_t Over(uint32_t dst, uint32_t src) {
  const float sa = static_cast<float>(src >> 24) / 255.0f;
  const float da = static_cast<float>(dst >> 24) / 255.0f;
  const float oa = sa + da * (1.0f - sa);
  // Both texels are clear; going on would divide by zero.
  if (oa <= 0.0f) return 0u;
  uint32_t out = static_cast<uint32_t>(std::lround(oa * 255.0f)) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const float s = static_cast<float>((src >> shift) & 0xffu);
    const float d = static_cast<float>((dst >> shift) & 0xffu);
    // Each colour is weighted by its alpha and the sum divided by the joint alpha. White at alpha
    // 128 over an opaque 12 gives 128 + 12 * 127 / 255, about 134.
    out |= static_cast<uint32_t>(std::lround((s * sa + d * da * (1.0f - sa)) / oa)) << shift;
  }
  return out;
}

// Returns a new surface that the caller must free, or null. The text is copied because SDL_ttf
// needs a terminating zero, which a string_view does not promise.
SDL_Surface* Render(TTF_Font* font, std::string_view text, SDL_Color colour) {
  const std::string z(text);
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, z.c_str(), colour);
  if (!s) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return rgba;
}

}  // namespace

const char* UiFontPath() {
  static const char* const kCandidates[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                            "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
                                            "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"};
  for (const char* path : kCandidates) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return path;
  }
  // None was found: the first path is still returned, so the failed opening has a name to log.
  return kCandidates[0];
}

NameLabels::NameLabels() : page_(kSize, kGap, 0u, "Names: no texture") {
  if (TTF_Init() != 0) {
    Log::Warning("Names: no font engine ({}); names are not drawn", TTF_GetError());
    return;
  }
  ttfStarted_ = true;
  const char* path = UiFontPath();
  font_ = TTF_OpenFont(path, kFontPoints);
  // The outline is a setting of the font handle, so rim and fill each need a handle of their own.
  outline_ = TTF_OpenFont(path, kFontPoints);
  if (!font_ || !outline_) {
    Log::Warning("Names: cannot open the font {} ({}); names are not drawn", path, TTF_GetError());
    if (font_) TTF_CloseFont(font_);
    if (outline_) TTF_CloseFont(outline_);
    font_ = outline_ = nullptr;
    return;
  }
  TTF_SetFontOutline(outline_, kOutlinePixels);
  if (const char* other = FallbackFontPath()) {
    fallback_ = TTF_OpenFont(other, kFontPoints);
    fallbackOutline_ = TTF_OpenFont(other, kFontPoints);
    if (fallbackOutline_) TTF_SetFontOutline(fallbackOutline_, kOutlinePixels);
    if (!fallback_ || !fallbackOutline_) Log::Warning("Names: cannot open the fallback font {}", other);
  }
}

NameLabels::~NameLabels() {
  for (TTF_Font* f : {font_, outline_, fallback_, fallbackOutline_}) {
    if (f) TTF_CloseFont(f);
  }
  // Comes after the fonts are closed, as SDL_ttf must still be running for that.
  if (ttfStarted_) TTF_Quit();
}

// The pointer stays good only until a call for a new name empties the full page, so it should not
// be kept across calls.
const NameLabels::Label* NameLabels::Get(std::string_view name) {
  if (!font_ || name.empty()) return nullptr;
  if (auto it = labels_.find(name); it != labels_.end()) return &it->second;
  Label label;
  if (!Set(name, label)) {
    // Names come from a bounded list; a full texture means something odd, so start over once.
    if (warnedFull_) return nullptr;
    warnedFull_ = true;
    Log::Warning("Names: the label texture is full after {} names; it starts over", labels_.size());
    Reset();
    if (!Set(name, label)) return nullptr;
  }
  // A name that could not be rendered is stored as well, with its label left as constructed, so it
  // is not tried and logged again on later calls.
  return &labels_.emplace(std::string(name), label).first->second;
}

void NameLabels::Reset() {
  labels_.clear();
  page_.Clear();
}

// Returns false only when the page has no room; Get answers that by starting over.
bool NameLabels::Set(std::string_view name, Label& label) {
  // Rim and fill must come from the same face, so the switch needs both fallback handles: this
  // line tests one, NeedsFallback the other.
  const bool other = fallbackOutline_ && NeedsFallback(font_, fallback_, name);
  SDL_Surface* rim = Render(other ? fallbackOutline_ : outline_, name, SDL_Color{12, 14, 30, 235});
  SDL_Surface* fill = Render(other ? fallback_ : font_, name, SDL_Color{255, 255, 255, 255});
  if (!rim || !fill) {
    if (rim) SDL_FreeSurface(rim);
    if (fill) SDL_FreeSurface(fill);
    Log::Warning("Names: cannot set \"{}\" ({})", name, TTF_GetError());
    return true;  // not a full texture: the name is simply left without a label
  }
  // A label too big for the page is cut at the right and bottom, leaving the gap free on both
  // sides.
  const int w = std::min(rim->w, kSize - 2 * kGap), h = std::min(rim->h, kSize - 2 * kGap);
  const std::optional<PixelPage::Rect> r = page_.Allocate(w, h);
  if (!r) {
    SDL_FreeSurface(rim);
    SDL_FreeSurface(fill);
    return false;
  }
  auto texel = [](const SDL_Surface* s, int x, int y) {
    // pitch counts bytes and a texel has four; rows may be padded, so the width cannot stand in
    // for it.
    return static_cast<const uint32_t*>(s->pixels)[static_cast<size_t>(y) * static_cast<size_t>(s->pitch / 4) +
                                                    static_cast<size_t>(x)];
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t p = texel(rim, x, y);
      // The rim reaches 2 pixels further out on each side, so the fill's texel (0, 0) lies over
      // the rim's (2, 2).
      const int fx = x - kOutlinePixels, fy = y - kOutlinePixels;
      if (fx >= 0 && fy >= 0 && fx < fill->w && fy < fill->h) p = Over(p, texel(fill, fx, fy));
      // Clear texels keep the outline's colour, so filtering does not darken or lighten the edge.
      if ((p >> 24) == 0) p = 0x001e0e0cu;
      page_.Row(r->y + y)[r->x + x] = p;
    }
  }
  SDL_FreeSurface(rim);
  SDL_FreeSurface(fill);
  // Marks just the rows written, from the label's top up to but not including r->y + h.
  page_.MarkDirty(r->y, r->y + h);
  label.uv = page_.Uv(*r);
  label.width = static_cast<float>(w);
  label.height = static_cast<float>(h);
  return true;
}

SDL_Texture* NameLabels::Texture(SDL_Renderer* renderer) { return page_.Texture(renderer); }

}  // namespace zk
