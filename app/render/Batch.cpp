/*
 * Gathers coloured, textured triangles as a vertex list plus an index list, and hands both to SDL
 * in one call. The Add methods append to the two lists, with indices counted from the vertices
 * already there; Flush draws them with one texture and empties both, so shapes that need different
 * textures need a flush between them.
 */
#include "app/render/Batch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace zk {

SDL_Color ToSdlColor(float r, float g, float b, float a) {
  auto channel = [](float v) {
    // NaN from a broken tint reads as 0 rather than undefined.
    if (!(v > 0.0f)) return Uint8{0};
    // Values above 1 are capped first, since the cast to Uint8 would not hold them; 0.5 gives
    // 127.5 and rounds to 128.
    return static_cast<Uint8>(std::lround(std::min(v, 1.0f) * 255.0f));
  };
  return {channel(r), channel(g), channel(b), channel(a)};
}

void Batch::AddQuad(const SDL_FPoint (&c)[4], const AtlasRect& uv, SDL_Color color) {
  const int base = static_cast<int>(vertices_.size());
  vertices_.push_back({c[0], color, {uv.u0, uv.v0}});
  vertices_.push_back({c[1], color, {uv.u1, uv.v0}});
  vertices_.push_back({c[2], color, {uv.u1, uv.v1}});
  vertices_.push_back({c[3], color, {uv.u0, uv.v1}});
  // Two triangles share the diagonal from corner 0 to corner 2, so four vertices serve six
  // indices.
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void Batch::AddGradientQuad(const SDL_FPoint (&c)[4], const SDL_Color (&colors)[4], const AtlasRect& uv) {
  const int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({c[i], colors[i], {uv.u0, uv.v0}});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void Batch::AddTriangle(const SDL_FPoint (&c)[3], const SDL_Color (&colors)[3], const AtlasRect& uv) {
  const int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 3; ++i) vertices_.push_back({c[i], colors[i], {uv.u0, uv.v0}});
  for (int i = 0; i < 3; ++i) indices_.push_back(base + i);
}

void Batch::Flush(SDL_Renderer* renderer, SDL_Texture* texture) {
  // The draw call stands before the warned_ test, so drawing goes on after the first warning.
  if (!indices_.empty() &&
      SDL_RenderGeometry(renderer, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                         static_cast<int>(indices_.size())) != 0 &&
      !warned_) {
    warned_ = true;  // once: it would repeat every frame
    Log::Warning("Drawing: {} triangles refused ({})", indices_.size() / 3, SDL_GetError());
  }
  // Emptied even after a refusal, or the same triangles would come back in the next flush.
  Clear();
}

void Batch::Clear() {
  vertices_.clear();
  indices_.clear();
}

}  // namespace zk
