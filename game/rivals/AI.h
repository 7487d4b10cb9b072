#pragma once
// The rival's pilot: it never moves the snake, it only keeps a wish that the
// head (direction) and the sprint control (sprint) read. Both are written by
// the pilot's own routines and sensor; until those exist they keep what the
// scene or a test puts there.
#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"

namespace zk {

class AI : public Component {
 public:
  vec3 direction{0.0f};  // only its direction matters
  bool sprint = false;
};

}  // namespace zk
