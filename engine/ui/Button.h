#pragma once
// A button: clicked when a press on it is released over it. Hidden (inactive
// in hierarchy), disabled (the component) or not interactable, it does nothing.
// Its look tints the UIImage on the same object. Besides the click it raises
// a press and a release event, for buttons held down (the sprint button).
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

namespace zk {

class Button : public Component {
 public:
  bool interactable = true;
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
  UIEvent<> onClick;
  UIEvent<> onPointerDown;  // a press lands on it
  UIEvent<> onPointerUp;    // that press ends, wherever the pointer is then
  // The button the keyboard focus starts on when its canvas comes up.
  bool defaultSelected = false;
  // The way back of its screen: Escape and the gamepad's back button press it.
  bool cancel = false;

  // Whether a click would do anything now.
  bool clickable() const { return interactable && isActiveAndEnabled(); }
  // Runs the click handlers; false (and nothing run) when not clickable.
  bool Click();

  bool pressed() const { return pressed_; }
  void SetPressed(bool pressed) { pressed_ = pressed; }
  // A press starts and ends: sets the pressed look and raises the event.
  void PointerDown();
  void PointerUp();
  // The tint of its current look.
  const Color& currentColor() const;

  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace zk
