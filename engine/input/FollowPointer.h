#pragma once
// Feeds the frame's pointer events to a control that a single finger presses,
// drags and releases: a press inside starts it, and only that finger moves or ends it.
#include <vector>

#include "engine/input/InputAxes.h"
#include "engine/scene/Scene.h"

namespace zk {

template <class Control>
void FollowPointer(Control& control, const bool& pressed, int& pointerId) {
  // By index: a handler may hide the screen, and with it this control.
  const std::vector<PointerEvent>& events = control.scene().input().pointerEvents();
  for (size_t i = 0; i < events.size() && control.isActiveAndEnabled(); ++i) {
    const PointerEvent e = events[i];
    switch (e.phase) {
      case PointerPhase::Press:
        if (!pressed && control.Contains(e.position)) {
          pointerId = e.pointerId;
          control.OnPointerDown(e.position);
        }
        break;
      case PointerPhase::Drag:
        if (pressed && e.pointerId == pointerId) control.OnDrag(e.position);
        break;
      case PointerPhase::Release:
        if (pressed && e.pointerId == pointerId) control.OnPointerUp(e.position);
        break;
    }
  }
}

}  // namespace zk
