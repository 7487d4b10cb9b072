/*
 * Turns presses, releases and clicks into listener calls. Each handler first reports to the
 * scene's tap, if there is one, then keeps a TapHold alive while its listeners run. The pressed
 * flag ties PointerDown to PointerUp and picks the colour; Click does not consult it directly.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Scene.h"

namespace zk {

bool Button::Click() {
  if (!clickable()) return false;
  if (FrameTap* tap = scene().TapOutside()) tap->OnAct(FrameTap::Act::ButtonClick, order());
  Scene::TapHold hold(scene());
  scene().effects().Raise(Effect::Click);
  onClick.Invoke(scene().operations(), gameObject().name());
  return true;
}

void Button::PointerDown() {
  if (FrameTap* tap = scene().TapOutside()) tap->OnAct(FrameTap::Act::ButtonDown, order());
  Scene::TapHold hold(scene());
  pressed_ = true;
  onPointerDown.Invoke(scene().operations(), gameObject().name());
}

void Button::PointerUp() {
  // A button hidden while held has already let go (OnDisable): no late release.
  if (!pressed_) return;
  if (FrameTap* tap = scene().TapOutside()) tap->OnAct(FrameTap::Act::ButtonUp, order());
  Scene::TapHold hold(scene());
  // Cleared before the listeners run, so one that reads currentColor already sees the released
  // state.
  pressed_ = false;
  onPointerUp.Invoke(scene().operations(), gameObject().name());
}

const Color& Button::currentColor() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

}  // namespace zk
