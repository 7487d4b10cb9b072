#pragma once
// One skin: the tints or pictures a snake's head and body pieces wear in turn.
// The head takes entry 0, piece i takes entry i mod the length.
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace zk {

class ColorTemplate : public Component {
 public:
  bool SimpleColors = false;  // new pieces also get a pattern layer (SnakePatternController)
  bool SpriteChange = false;  // picture mode: `sprites`; otherwise tint with `colors`
  std::vector<Color> colors;
  std::vector<SpriteRef> sprites;
};

}  // namespace zk
