#pragma once
// The look-and-feel preview. This holds the three effective ring colours that
// smiley masks on every snake are tinted with; the preview builds on it.
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace zk {

class LooknFeelDisplay : public Component {
 public:
  static inline Ref<LooknFeelDisplay> instance;

  Color color1{1.0f, 1.0f, 1.0f, 1.0f};
  Color color2{1.0f, 1.0f, 1.0f, 1.0f};
  Color color3{1.0f, 1.0f, 1.0f, 1.0f};

  void Awake() override { instance = this; }
};

}  // namespace zk
