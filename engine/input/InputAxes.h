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
  void NotePress(vec2 position) {
    pressedThisFrame_ = true;
    lastPress_ = position;
  }
  bool pointerWentDown() const { return pressedThisFrame_; }
  vec2 lastPressPosition() const { return lastPress_; }
  void EndFrame() { pressedThisFrame_ = false; }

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
};

}  // namespace zk
