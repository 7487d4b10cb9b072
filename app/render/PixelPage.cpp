/*
 * Packs pictures into rows, called shelves, on a page in memory and copies changed rows to one SDL
 * texture. Callers take a place from Allocate, write its pixels, then call MarkDirty, without
 * which the next Texture call may not send them. Single places are not given back; Clear and
 * Resize free the whole page.
 */
#include "app/render/PixelPage.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace zk {

PixelPage::PixelPage(int size, int gap, uint32_t fill, const char* what)
    : size_(size),
      gap_(gap),
      fill_(fill),
      what_(what),
      pixels_(static_cast<size_t>(size) * static_cast<size_t>(size), fill),
      dirtyBottom_(size) {}

PixelPage::~PixelPage() {
  if (texture_) SDL_DestroyTexture(texture_);
}

// With size 100 and gap 2, places of 30x20 take 34x24: two land at x 2 and 36, and the third would
// end at 102, so it opens a new shelf at x 2, y 26.
std::optional<PixelPage::Rect> PixelPage::Allocate(int w, int h) {
  const int pw = w + 2 * gap_, ph = h + 2 * gap_;
  if (pw > size_ || ph > size_) return std::nullopt;
  if (shelfX_ + pw > size_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + ph > size_) return std::nullopt;
  const Rect r{shelfX_ + gap_, shelfY_ + gap_, w, h};
  shelfX_ += pw;
  shelfHeight_ = std::max(shelfHeight_, ph);
  return r;
}

void PixelPage::MarkDirty(int top, int bottom) {
  top = std::max(top, 0);
  bottom = std::min(bottom, size_);
  if (bottom <= top) return;
  // Bottom at or above top means nothing is dirty. Otherwise the two ranges merge into one: 10 to
  // 20 and 50 to 60 become 10 to 60.
  if (dirtyBottom_ <= dirtyTop_) {
    dirtyTop_ = top;
    dirtyBottom_ = bottom;
  } else {
    dirtyTop_ = std::min(dirtyTop_, top);
    dirtyBottom_ = std::max(dirtyBottom_, bottom);
  }
}

void PixelPage::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), fill_);
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  MarkDirty(0, size_);
}

void PixelPage::Resize(int size) {
  if (size == size_) {
    Clear();
    return;
  }
  size_ = size;
  pixels_.assign(static_cast<size_t>(size) * static_cast<size_t>(size), fill_);
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  dirtyTop_ = 0;
  dirtyBottom_ = size;
}

SDL_Texture* PixelPage::Texture(SDL_Renderer* renderer) {
  // A texture belongs to one renderer and has a fixed size, so a change of either needs a new one,
  // which then gets every row.
  if (texture_ && (renderer != renderer_ || textureSize_ != size_)) {
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
  }
  renderer_ = renderer;
  if (!texture_) {
    // The filter is taken from the hint when the texture is made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size_, size_);
    if (!texture_) {
      Log::Error("{} ({})", what_, SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    textureSize_ = size_;
    MarkDirty(0, size_);
  }
  if (dirtyBottom_ > dirtyTop_) {
    // Only the rows set since the last upload: a changing picture costs a strip, not the page.
    const SDL_Rect rows{0, dirtyTop_, size_, dirtyBottom_ - dirtyTop_};
    SDL_UpdateTexture(texture_, &rows, Row(dirtyTop_), size_ * static_cast<int>(sizeof(uint32_t)));
    dirtyTop_ = dirtyBottom_ = 0;
  }
  return texture_;
}

}  // namespace zk
