#pragma once
// Keeps a layer's drawing order equal to another renderer's. The body re-stacks
// only the first child of the first child of each piece, so the piece's
// pattern layer follows that renderer: it then draws right over its own piece
// (same order, made later) and under the piece ahead.
#include "engine/scene/Component.h"

namespace zk {

class SpriteRenderer;

class SortingOrderFollower : public Component {
 public:
  Ref<SpriteRenderer> source;
  Ref<SpriteRenderer> target;

  void LateUpdate() override;
};

}  // namespace zk
