#pragma once
// The settings' desktop row: steer with the mouse or not. Stored under its
// own key, apart from the joystick mode, which stays as it was.
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace zk {

class Button;

class MouseSteeringChoice : public Component {
 public:
  static inline Ref<MouseSteeringChoice> instance;

  Ref<Button> offButton;
  Ref<Button> onButton;
  SpriteRef chosenSprite;
  SpriteRef otherSprite;

  void Awake() override { instance = this; }
  void OnEnable() override { Show(); }
  void Choose(bool on);
  // The switch halves as the store has the choice.
  void Show();
};

}  // namespace zk
