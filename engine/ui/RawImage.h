#pragma once
// A picture shown through a window of texture coordinates: uvRect picks the
// part of the texture (1 = the whole width or height) that fills the element,
// and the texture repeats beyond 0..1, so moving the window scrolls a tiling
// picture without end.
#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace zk {

class RawImage : public Component {
 public:
  struct UVRect {
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
  };

  SpriteRef texture;  // null: nothing is drawn
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  UVRect uvRect;
};

}  // namespace zk
