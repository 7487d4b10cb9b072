#pragma once
// Every picture the world uses, packed into one texture so a frame's sprites
// go to the renderer in one geometry call.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace zk {

struct AtlasRect {
  float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;  // normalised, v from the top
};

class TextureAtlas {
 public:
  static constexpr int kSize = 2048;
  static constexpr int kPadding = 2;  // texels around each picture, so bilinear sampling never reads a neighbour

  TextureAtlas();
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  // Packs a picture (once per image); false when the atlas is full.
  bool Add(const Image& image);
  // Null when the picture was never added.
  const AtlasRect* Find(const Image& image) const;
  // A texel of plain white, for untextured shapes drawn in the same batch.
  const AtlasRect& white() const { return white_; }

  // Creates or refreshes the texture on `renderer` (the atlas keeps one texture per renderer it was made for).
  SDL_Texture* Texture(SDL_Renderer* renderer);

 private:
  std::vector<uint32_t> pixels_;  // kSize × kSize, same layout as Image
  std::unordered_map<const Image*, AtlasRect> rects_;
  AtlasRect white_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool dirty_ = true;

  bool Place(int w, int h, int& x, int& y);
};

}  // namespace zk
