#pragma once
// A pattern skin edited in the scene: `interval` plain pieces, then one run of
// the pattern sprites, then `interval` plain pieces again, and so on.
#include <vector>

#include "engine/render/Sprite.h"

namespace zk {

struct SnakeSkin {
  std::vector<SpriteRef> patternSprites;
  int interval = 0;
};

}  // namespace zk
