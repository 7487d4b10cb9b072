#pragma once
// Draws a sprite flat on the play field at its object's pose, tinted by
// `color`; higher `sortingOrder` draws on top.
#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace zk {

class SpriteRenderer : public Component {
 public:
  SpriteRef sprite;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  int sortingOrder = 0;
};

}  // namespace zk
