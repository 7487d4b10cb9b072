#pragma once
// A screen marker: during a duel it keeps an interface image over a scene
// object (the player's snake in the duel's wide view), offsetAmount reference
// pixels above the object's point on the screen.
#include "engine/scene/Component.h"

namespace zk {

class Canvas;
class SceneObject;

class UpdateUIImageOverSprite : public Component {
 public:
  Ref<SceneObject> targetTransform;  // the object followed
  Ref<SceneObject> uiTransform;      // the image moved: its UIRect is pinned to the canvas's top left
  Ref<Canvas> canvas;
  float offsetAmount = 10.0f;
  bool isDuelModeOn = false;  // the game controller's duel flag at the last activation

  void OnEnable() override;
  void Update() override;
};

}  // namespace zk
