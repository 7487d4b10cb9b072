#pragma once
// A part of the shop's preview snake: each frame it covers a fifth of the
// way to its reference across, keeping its own height, so the parts trail
// the head. Positions are the parts' anchored offsets.
#include "engine/scene/Component.h"

namespace zk {

class UIRect;

class ShopSnakeMove : public Component {
 public:
  static constexpr float kFollowShare = 0.2f;

  Ref<UIRect> reference;

  void Update() override;
};

}  // namespace zk
