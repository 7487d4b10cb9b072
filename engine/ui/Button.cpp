#include "engine/ui/Button.h"

#include "engine/scene/Scene.h"

namespace zk {

bool Button::Click() {
  if (!clickable()) return false;
  scene().effects().Raise(Effect::Click);
  onClick.Invoke(scene().operations(), gameObject().name());
  return true;
}

void Button::PointerDown() {
  pressed_ = true;
  onPointerDown.Invoke(scene().operations(), gameObject().name());
}

void Button::PointerUp() {
  // A button hidden while held has already let go (OnDisable): no late release.
  if (!pressed_) return;
  pressed_ = false;
  onPointerUp.Invoke(scene().operations(), gameObject().name());
}

const Color& Button::currentColor() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

}  // namespace zk
