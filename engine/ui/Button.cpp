#include "engine/ui/Button.h"

#include "engine/scene/Scene.h"

namespace zk {

bool Button::Click() {
  if (!clickable()) return false;
  onClick.Invoke(scene().operations(), gameObject().name());
  return true;
}

const Color& Button::currentColor() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

}  // namespace zk
