#pragma once
// Bobs its element up and down without end: from where it stands to a
// height of -1 and back, 0.3 seconds each way.
#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"

namespace zk {

class UIRect;

class Floater : public Component {
 public:
  static constexpr float kLegSeconds = 0.3f;
  static constexpr float kTop = -1.0f;  // anchored height the bob reaches

  Ref<UIRect> myRectComponent;
  float minimum = -9.0f;
  float maximum = 9.0f;

  void Start() override;
  void Update() override;

 private:
  vec2 from_{0.0f};
  float t_ = 0.0f;  // seconds into the current back-and-forth
  bool ready_ = false;
};

}  // namespace zk
