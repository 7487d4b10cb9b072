#pragma once
// Triangles gathered for one SDL_RenderGeometry call. The buffers keep their
// capacity between frames, so a warm batch does not allocate.
#include <SDL.h>

#include <vector>

#include "app/render/TextureAtlas.h"

namespace zk {

class Batch {
 public:
  // Corners in screen pixels (y down), in the picture's order: top-left, top-right, bottom-right, bottom-left.
  void AddQuad(const SDL_FPoint (&corners)[4], const AtlasRect& uv, SDL_Color color);
  // One triangle with a colour per corner; uv is a single texel (a plain white one for solid shapes).
  void AddTriangle(const SDL_FPoint (&corners)[3], const SDL_Color (&colors)[3], const AtlasRect& uv);
  // A quad with a colour per corner, same order as AddQuad.
  void AddGradientQuad(const SDL_FPoint (&corners)[4], const SDL_Color (&colors)[4], const AtlasRect& uv);

  // Draws everything gathered with `texture` (may be null) and empties the batch.
  void Flush(SDL_Renderer* renderer, SDL_Texture* texture);

  bool empty() const { return indices_.empty(); }
  size_t triangles() const { return indices_.size() / 3; }
  void Clear();

 private:
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  bool warned_ = false;
};

SDL_Color ToSdlColor(float r, float g, float b, float a);

}  // namespace zk
