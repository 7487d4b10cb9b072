#pragma once
// One ring swatch of the colour screen: its ring number and its highlight.
// A tap selects the ring for editing, unless the ring is switched off.
#include "engine/scene/Component.h"

namespace zk {

class SceneObject;

class RingColorSelector : public Component {
 public:
  int ringNumber = 1;  // 1, 2 or 3
  Ref<SceneObject> highLighter;

  // The swatch's click handler.
  void OnPointerClick();
  void ActivateHighlighter();
  void DeactivateHighlighter();
};

}  // namespace zk
