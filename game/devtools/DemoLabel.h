#pragma once
// A UI label that stays under a point of the world, as the main camera sees
// it: the demo scenes name their snakes and heads with it. Its object needs a
// UIRect on a canvas; the label is moved after the frame's updates.
#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"

namespace zk {

class DemoLabel : public Component {
 public:
  vec3 worldPoint{0.0f};

  void LateUpdate() override;
};

}  // namespace zk
