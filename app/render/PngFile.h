#pragma once
// PNG encoding in memory, so the file can then be written with every error
// checked (through stdio a full disk would go unnoticed).
#include <cstddef>  // before Image.h, which uses size_t without it
#include <string>

#include "engine/render/Image.h"

struct SDL_Surface;

namespace zk {

// Appends the surface as a PNG to `out`; false when SDL_image fails (IMG_GetError says why).
bool EncodePng(SDL_Surface* surface, std::string& out);
// The same for one of the art code's pictures, alpha kept.
bool EncodePng(const Image& image, std::string& out);

}  // namespace zk
