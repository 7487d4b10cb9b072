#pragma once
// A named picture with its size in world units. Sprites are shared: many
// renderers point at one.
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Sampling.h"

namespace zk {

struct Sprite {
  std::string name;
  std::shared_ptr<const Image> image;
  float pixelsPerUnit = 100.0f;
  bool bilinear = true;  // colour palettes are sampled smoothly
  WrapMode wrapMode = WrapMode::Clamp;  // what a sample outside the picture reads

  float worldWidth() const { return image ? static_cast<float>(image->width) / pixelsPerUnit : 0.0f; }
  float worldHeight() const { return image ? static_cast<float>(image->height) / pixelsPerUnit : 0.0f; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace zk
