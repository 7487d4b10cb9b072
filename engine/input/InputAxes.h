#pragma once
// The registry of named input axes ("Horizontal", "Vertical"), the pointer
// events of the frame and the keys held down.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"

namespace zk {

enum class PointerPhase { Press, Drag, Release };

struct PointerEvent {
  PointerPhase phase;
  vec2 position;  // screen pixels, origin top-left
  int pointerId = 0;
};

class InputAxes {
 public:
  // Axis values are kept in [-1, 1]. A read gives the device's own axis of
  // that name (keys, a gamepad, a script) when it is non-zero, else the first
  // non-zero axis a control registered under the name, else 0: letting go of
  // a key does not wipe out a drag on the screen.
  void SetAxis(std::string_view name, float value);
  // A control's own axis; the first write registers it, after those already there.
  void SetAxis(std::string_view name, float value, const void* control);
  // The control's axes stop counting until it writes them again.
  void Unregister(const void* control);
  float GetAxis(std::string_view name) const;
  // The device's own axis alone (0 when unset).
  float DeviceAxis(std::string_view name) const;
  bool HasAxis(std::string_view name) const;
  void ClearAxes();

  void PushPointer(const PointerEvent& event) { pointerEvents_.push_back(event); }
  const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
  void ClearPointerEvents() { pointerEvents_.clear(); }

  // Presses of this frame, whoever takes them: the UI event system notes every
  // press it sees, so a widget that reads the pointer itself (a colour
  // palette) sees a press that landed on the UI. The scene forgets them at
  // the end of each frame.
  void NotePress(vec2 position, int pointerId = 0) {
    pressedThisFrame_ = true;
    lastPress_ = position;
    held_ = true;
    heldId_ = pointerId;
    heldAt_ = position;
  }
  // The moves and the release of the pointer that pressed last, so such a
  // widget can follow its drag.
  void NoteDrag(int pointerId, vec2 position) {
    if (!held_ || pointerId != heldId_) return;
    heldAt_ = position;
    draggedThisFrame_ = true;
  }
  void NoteRelease(int pointerId) {
    if (pointerId == heldId_) held_ = false;
  }
  bool pointerWentDown() const { return pressedThisFrame_; }
  vec2 lastPressPosition() const { return lastPress_; }
  // Whether the last press is still held, and whether it moved this frame.
  bool pointerHeld() const { return held_; }
  bool pointerDragged() const { return draggedThisFrame_; }
  vec2 heldPosition() const { return heldAt_; }
  void EndFrame() { pressedThisFrame_ = draggedThisFrame_ = false; }

  void SetKey(std::string_view key, bool down);
  bool GetKey(std::string_view key) const;

 private:
  struct Axis {
    std::string name;
    float value;
    const void* control;  // null: the device's own
  };
  std::vector<Axis> axes_;  // a handful, in registration order: a flat list beats a map
  std::vector<PointerEvent> pointerEvents_;
  std::vector<std::string> keysDown_;
  bool pressedThisFrame_ = false;
  vec2 lastPress_{0.0f};
  bool held_ = false;
  bool draggedThisFrame_ = false;
  int heldId_ = 0;
  vec2 heldAt_{0.0f};
};

}  // namespace zk
