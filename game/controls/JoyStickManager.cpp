/*
 * Reads the stored control mode and hand, then switches scene objects on and off so that one
 * steering control is left showing. The sprint button is placed first, for either mode. Mode 0
 * then shows an arrow controller and returns, while any other mode shows a joystick, records it in
 * selectedJoyStick and sets it up as a fixed one. Null references are skipped throughout, so a
 * scene may leave a control out.
 */
#include "game/controls/JoyStickManager.h"

#include <cmath>
#include <initializer_list>

#include "engine/core/Log.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/controls/ArrowController.h"
#include "engine/ui/UIRect.h"
#include "game/flow/PrefKeys.h"

namespace zk {
namespace {

template <typename T>
void Show(const Ref<T>& control, bool active) {
  if (T* c = control.get()) c->gameObject().SetActive(active);
}

// For a Ref to a SceneObject the compiler prefers this plain overload to the template, so the
// object is switched directly.
void Show(const Ref<SceneObject>& object, bool active) {
  if (SceneObject* o = object.get()) o->SetActive(active);
}

void ShowChild(SceneObject& parent, size_t index) {
  if (SceneObject* child = parent.GetChild(index)) {
    child->SetActive(true);
  } else {
    Log::Warning("Joystick {} has no child {}", parent.name(), index);
  }
}

}  // namespace

void JoyStickManager::PlaceSprintButton(int32_t hand) {
  UIRect* rect = sprintButton.get();
  if (!rect) return;
  // Mirrored across the screen: the steering control is on the left for hand 0.
  const float side = hand == 0 ? 1.0f : 0.0f;
  // Anchor and pivot move to the same side together, so the offset stays a gap between matching
  // edges.
  rect->anchorMin.x = rect->anchorMax.x = rect->pivot.x = side;
  // Dropping the old sign makes repeated calls harmless: -30 stays -30 for hand 0, becomes 30 for
  // another hand, and returns to -30 later.
  const float inset = std::abs(rect->offset.x);
  rect->offset.x = hand == 0 ? -inset : inset;
  // The compact placement carries its own anchors and offset, so it has to be mirrored separately.
  if (Placement* phone = rect->compactPlacement ? &*rect->compactPlacement : nullptr) {
    phone->anchorMin.x = phone->anchorMax.x = phone->pivot.x = side;
    const float phoneInset = std::abs(phone->offset.x);
    phone->offset.x = hand == 0 ? -phoneInset : phoneInset;
  }
}

void JoyStickManager::CheckJoyStickSettings() {
  const PreferenceStore& prefs = scene().prefs();
  const int32_t mode = Read(prefs, Keys::PREFS_JOYSTICK_CONTROL_MODE);
  const int32_t hand = Read(prefs, Keys::PREFS_JOYSTICK_CONTROL_HAND);
  PlaceSprintButton(hand);

  if (mode == 0) {
    Show(leftJoyStick, false);
    Show(rightJoyStick, false);
    Show(arrowImage, true);
    Show(leftArrowController, hand == 0);
    Show(rightArrowController, hand != 0);
    // Leaves before selectedJoyStick is assigned, so in this mode it keeps its earlier value.
    return;
  }

  Show(leftArrowController, false);
  Show(rightArrowController, false);
  Show(arrowImage, false);
  Show(leftJoyStick, hand == 0);
  Show(rightJoyStick, hand != 0);
  selectedJoyStick = hand != 0 ? rightJoyStick : leftJoyStick;

  OnScreenJoystick* stick = selectedJoyStick.get();
  if (!stick) return;
  // Fixed in place: always visible, the base never moves nor jumps to the finger.
  stick->hideOnRelease = false;
  stick->moveBase = false;
  stick->snapToFinger = false;
  SceneObject& object = stick->gameObject();
  const OnScreenJoystick* left = leftJoyStick.get();
  // The two sticks are told apart by object name, so they need different names in the scene.
  if (!left || object.name() != left->gameObject().name()) {
    for (size_t i = 0; i < object.childCount(); ++i) {
      if (SceneObject* child = object.GetChild(i)) child->SetActive(true);
    }
    // The loop has already activated this child; the call adds the warning when there are fewer
    // than three.
    ShowChild(object, 2);
  } else {
    // Only these children are switched on for the left stick; the others keep the state they had.
    for (size_t i : {2u, 3u, 4u}) ShowChild(object, i);
  }
}

}  // namespace zk
