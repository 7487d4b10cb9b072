#pragma once
// Dresses a snake's head for a mask number: the plain eyes, a face mask, a
// smiley on its own tinted layer, or a hat above the eyes.
#include "engine/scene/Component.h"

namespace zk {

class SceneObject;
class SpriteRenderer;

class MaskScript : public Component {
 public:
  Ref<SceneObject> Eyes;
  Ref<SceneObject> Mask;    // carries a SpriteRenderer
  Ref<SceneObject> Hat;     // carries a SpriteRenderer
  Ref<SceneObject> smiley;  // carries the SpriteRenderer of the tinted base
  Ref<SpriteRenderer> smileyRenderer;

  void SetMask(int maskNo);

 private:
  void ShowNoMask();
};

}  // namespace zk
