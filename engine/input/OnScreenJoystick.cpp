/*
 * Turns one finger's travel into two axis values. Update, or a UI event system, drives the press,
 * drag and release handlers; the first two go through MoveHandle, which ends in WriteAxes. Release
 * and OnDisable write zeros.
 */
#include "engine/input/OnScreenJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/input/FollowPointer.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace zk {
namespace {

const vec2 kDefaultScreen(1280.0f, 720.0f);

}  // namespace

vec2 OnScreenJoystick::screenSize() const {
  if (const Camera* camera = screenCamera.get(); camera && camera->screenSize.x > 0.0f && camera->screenSize.y > 0.0f) {
    return camera->screenSize;
  }
  return kDefaultScreen;
}

vec2 OnScreenJoystick::restPosition() const { return anchor * screenSize() + offset; }

bool OnScreenJoystick::Contains(vec2 screen) const {
  const vec2 d = screen - restPosition();
  return glm::dot(d, d) <= baseRadius * baseRadius;
}

void OnScreenJoystick::WriteAxes(vec2 value) {
  axes_ = value;
  InputAxes& input = scene().input();
  input.SetAxis(horizontalAxisName, value.x, this);
  input.SetAxis(verticalAxisName, value.y, this);
}

void OnScreenJoystick::MoveHandle(vec2 screen) {
  const float range = handleRange > 0.0f ? handleRange : 1.0f;
  vec2 d = screen - base_;
  const float length = glm::length(d);
  if (length > range) {
    // Past the range the handle stays on the rim; a moving base is pulled along.
    if (moveBase) base_ += d * ((length - range) / length);
    // Dragged 100 pixels right with a range of 70, a moving base shifts by 30 and the handle, at
    // 70, stays under the finger.
    d *= range / length;
  }
  handle_ = d;
  // Screen y grows downward, hence the minus: 35 pixels up with a range of 70 gives +0.5.
  vec2 value(std::clamp(d.x / range, -1.0f, 1.0f), std::clamp(-d.y / range, -1.0f, 1.0f));
  if (glm::length(value) < deadZone) value = vec2(0.0f);
  WriteAxes(value);
}

void OnScreenJoystick::OnPointerDown(vec2 screen) {
  pressed_ = true;
  base_ = snapToFinger ? screen : restPosition();
  MoveHandle(screen);
  if (onPointerDown) onPointerDown();
}

void OnScreenJoystick::OnDrag(vec2 screen) {
  if (pressed_) MoveHandle(screen);
}

void OnScreenJoystick::OnPointerUp(vec2 /*screen*/) {
  if (!pressed_) return;
  // Cleared before the callback, so a handler already sees the stick released.
  pressed_ = false;
  handle_ = vec2(0.0f);
  WriteAxes(vec2(0.0f));
  if (onPointerUp) onPointerUp();
}

void OnScreenJoystick::Update() {
  // pressed_ goes by reference, so a press and its release within one frame both count.
  if (readPointerEvents) FollowPointer(*this, pressed_, pointerId_);
}

void OnScreenJoystick::OnDisable() {
  // A finger still down when the screen goes away must not keep steering.
  if (pressed_) {
    pressed_ = false;
    handle_ = vec2(0.0f);
    WriteAxes(vec2(0.0f));
  }
  // Comes after the zero write, since WriteAxes would register the axes again.
  scene().input().Unregister(this);
}

}  // namespace zk
