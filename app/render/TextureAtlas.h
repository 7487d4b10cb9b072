#pragma once
// Every picture the world uses, packed into one texture so a frame's sprites
// go to the renderer in one geometry call.
#include <memory>
#include <unordered_map>

#include "app/render/PixelPage.h"
#include "engine/render/Image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace zk {

class TextureAtlas {
 public:
  static constexpr int kSize = 2048;
  static constexpr int kPadding = 2;  // texels around each picture, so bilinear sampling never reads a neighbour

  TextureAtlas();
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  // Packs a picture (once per image) and keeps it: a freed picture's address
  // could otherwise come back for a new one (a skin drawn right after the
  // loading spinner went) and be drawn with the old pixels. False when full.
  bool Add(const std::shared_ptr<const Image>& image);
  // Null when the picture was never added.
  const AtlasRect* Find(const Image& image) const;
  // A texel of plain white, for untextured shapes drawn in the same batch.
  const AtlasRect& white() const { return white_; }

  // Creates or refreshes the texture on `renderer` (the atlas keeps one texture per renderer it was made for).
  SDL_Texture* Texture(SDL_Renderer* renderer);

 private:
  PixelPage page_;  // same layout as Image
  struct Entry {
    AtlasRect uv;
    std::shared_ptr<const Image> kept;
  };
  std::unordered_map<const Image*, Entry> rects_;
  AtlasRect white_;
};

}  // namespace zk
