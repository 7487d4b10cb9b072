#pragma once
// UI texts as pictures: each distinct text at each pixel size is set once in
// DejaVu Sans Bold, white (a vertex tint colours it), into one texture. When
// the texture is full it starts over; texts in use are set again as drawn.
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
  static constexpr int kSize = 1024;
  static constexpr int kMinPixels = 6;
  static constexpr int kMaxPixels = 160;

  struct Entry {
    AtlasRect uv;
    float width = 0.0f;  // pixels as set
    float height = 0.0f;
    bool fallback = false;  // set in the fallback font (a character the UI font lacks)
  };

  UITextCache();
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

 private:
  bool ttfStarted_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::map<int, TTF_Font*> fallbacks_;
  PixelPage page_;
  std::map<int, std::map<std::string, Entry, std::less<>>> entries_;
  int resets_ = 0;

  TTF_Font* Font(int pixels);
  TTF_Font* Fallback(int pixels);
  bool Set(TTF_Font* font, std::string_view text, Entry& entry);
  void Reset();
};

}  // namespace zk
