#pragma once
// Lays the preview board out from its transform: the game controller moves
// and scales the board's object (beside the menu, on the character screen);
// this turns that into the board canvas's zoom and its frame's place.
#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"

namespace zk {

class Canvas;
class UIRect;

class BoardPlacement : public Component {
 public:
  Ref<Canvas> canvas;
  Ref<UIRect> frame;  // hung from the top-right corner of the screen

  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }
  void Apply();

 private:
  vec3 placed_{-1.0f};
  vec3 scaled_{-1.0f};
};

}  // namespace zk
