#pragma once
// The snakes' names as pictures: each distinct name is set once in DejaVu Sans
// Bold, white with a dark outline, into one texture shared by every label.
#include <map>
#include <string>
#include <string_view>

#include "app/render/PixelPage.h"
#include "app/render/TextureAtlas.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace zk {

class NameLabels {
 public:
  static constexpr int kSize = 1024;
  static constexpr int kFontPoints = 30;

  struct Label {
    AtlasRect uv;
    float width = 0.0f;  // pixels as set
    float height = 0.0f;
  };

  NameLabels();
  ~NameLabels();
  NameLabels(const NameLabels&) = delete;
  NameLabels& operator=(const NameLabels&) = delete;

  bool ready() const { return font_ != nullptr; }
  // The label of `name`, set on first use; null without a font or for an empty name.
  const Label* Get(std::string_view name);
  SDL_Texture* Texture(SDL_Renderer* renderer);
  size_t cached() const { return labels_.size(); }

 private:
  TTF_Font* font_ = nullptr;
  TTF_Font* outline_ = nullptr;
  TTF_Font* fallback_ = nullptr;  // for names the UI font cannot set, with its outline twin
  TTF_Font* fallbackOutline_ = nullptr;
  bool ttfStarted_ = false;
  PixelPage page_;
  std::map<std::string, Label, std::less<>> labels_;
  bool warnedFull_ = false;

  bool Set(std::string_view name, Label& label);
  void Reset();
};

// The UI font, found at run time.
const char* UiFontPath();

}  // namespace zk
