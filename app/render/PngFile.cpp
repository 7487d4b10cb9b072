#include "app/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

namespace zk {

// SDL_image writes a PNG to any stream; this one appends to a string.
bool EncodePng(SDL_Surface* surface, std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return false;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
  rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(ctx->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* ctx) -> int {
    SDL_FreeRW(ctx);
    return 0;
  };
  return IMG_SavePNG_RW(surface, rw, 1) == 0;
}

bool EncodePng(const Image& image, std::string& out) {
  if (image.width <= 0 || image.height <= 0) return false;
  // A packed ABGR8888 word is 0xAABBGGRR, the art's own layout, on either byte order.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels.data()), image.width,
                                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return false;
  const bool ok = EncodePng(surface, out);
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace zk
