#pragma once
// UI texts as pictures: each distinct text at each pixel size is set once in
// DejaVu Sans Bold, white (a vertex tint colours it), into one texture. When
// the texture is full it starts over; texts in use are set again as drawn.
// The page grows (up to what the renderer takes) for a line wider than it and
// when it fills again within a frame or two, as on a large screen's menu.
#include <map>
#include <string>
#include <string_view>

#include "app/render/PixelPage.h"
#include "app/render/TextureAtlas.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace zk {

class UITextCache {
 public:
  static constexpr int kStartSize = 1024;
  static constexpr int kMaxSize = 4096;
  static constexpr int kMinPixels = 6;
  static constexpr int kMaxPixels = 160;

  struct Entry {
    AtlasRect uv;
    float width = 0.0f;  // pixels at the asked size (a line too long for any page is set smaller)
    float height = 0.0f;
    bool fallback = false;  // set in the fallback font (a character the UI font lacks)
  };

  UITextCache();
  // Once a frame before the texts are asked for: counts frames and learns the
  // renderer's largest texture.
  void BeginFrame(SDL_Renderer* renderer);
  ~UITextCache();
  UITextCache(const UITextCache&) = delete;
  UITextCache& operator=(const UITextCache&) = delete;

  bool ready() const { return ttfStarted_; }
  // The text at that pixel size (clamped), set on first use; null for an empty
  // text or without a font.
  const Entry* Get(std::string_view text, int pixels);
  SDL_Texture* Texture(SDL_Renderer* renderer);
  size_t cached() const;
  // Times the texture started over, for the log and tests.
  int resets() const { return resets_; }
  // Changes whenever texts already handed out move or vanish (the page starts
  // over or grows): geometry gathered from the old page must be drawn first.
  unsigned generation() const { return generation_; }
  int pageSize() const { return page_.size(); }

 private:
  bool ttfStarted_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::map<int, TTF_Font*> fallbacks_;
  PixelPage page_;
  std::map<int, std::map<std::string, Entry, std::less<>>> entries_;
  int resets_ = 0;
  unsigned generation_ = 0;
  uint64_t frame_ = 0;
  uint64_t startedFrame_ = 0;  // the frame the page last started over
  int maxSize_ = kMaxSize;
  SDL_Renderer* renderer_ = nullptr;

  TTF_Font* Font(int pixels);
  TTF_Font* Fallback(int pixels);
  enum class SetResult { Done, Full, Grew };
  SetResult Set(TTF_Font* font, bool fallback, std::string_view text, int pixels, Entry& entry);
  void Reset();
  void Grow(int size);
};

}  // namespace zk
