#pragma once
// The platform's on-screen joystick: a round base with a handle that travels
// up to `handleRange` pixels from the centre. While the finger moves the
// handle, the offset divided by the range (clamped to −1..1 per axis) goes to
// the two named axes of scene.input(); a release writes 0 to both.
//
// Positions are screen pixels from the top-left corner, as pointer events
// carry them; screen up is +y of the axes. The base rests at `anchor` (a
// fraction of the screen) plus `offset` pixels.
#include <functional>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/input/InputAxes.h"
#include "engine/scene/Component.h"

namespace zk {

class Camera;

class OnScreenJoystick : public Component {
 public:
  vec2 anchor{0.0f, 1.0f};
  vec2 offset{160.0f, -160.0f};
  float baseRadius = 110.0f;   // the touch area around the resting base
  float handleRange = 70.0f;   // pixels of handle travel for a full axis
  float deadZone = 0.0f;       // share of the range that still reads 0
  bool hideOnRelease = false;  // hidden while no finger is down
  bool moveBase = false;       // the base follows a finger dragged past the range
  bool snapToFinger = false;   // a press puts the base under the finger
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  // Off when a UI event system calls the three handlers itself.
  bool readPointerEvents = true;
  // Gives the screen size; 1280 x 720 without it.
  Ref<Camera> screenCamera;

  std::function<void()> onPointerDown;
  std::function<void()> onPointerUp;

  virtual void OnPointerDown(vec2 screen);
  virtual void OnDrag(vec2 screen);
  virtual void OnPointerUp(vec2 screen);

  bool Contains(vec2 screen) const;
  bool pressed() const { return pressed_; }
  bool visible() const { return !hideOnRelease || pressed_; }
  vec2 restPosition() const;
  // Where the base and the handle are drawn now.
  vec2 basePosition() const { return pressed_ ? base_ : restPosition(); }
  vec2 handlePosition() const { return basePosition() + handle_; }
  float horizontal() const { return axes_.x; }
  float vertical() const { return axes_.y; }

  void Update() override;
  void OnDisable() override;

 private:
  void MoveHandle(vec2 screen);
  void WriteAxes(vec2 value);
  vec2 screenSize() const;

  bool pressed_ = false;
  int pointerId_ = 0;
  vec2 base_{0.0f};
  vec2 handle_{0.0f};  // from the base, pixels, y down
  vec2 axes_{0.0f};
};

}  // namespace zk
