#include "game/menus/SliderAnimation.h"

#include <algorithm>

#include "engine/scene/Time.h"
#include "engine/ui/UIRect.h"

namespace zk {

void SliderAnimation::OnEnable() {
  isOpen = false;
  if (UIRect* panel = contentPanel.get()) panel->offset.y = lowerPosition;
}

void SliderAnimation::GearButtonClicked() {
  // A press during a slide starts another alongside it; both move the panel.
  StartCoroutine(Slide(isOpen ? lowerPosition : upperPosition));
}

Routine SliderAnimation::Slide(float y) {
  isOpen = !isOpen;
  UIRect* panel = contentPanel.get();
  if (!panel) co_return;
  const vec2 target{panel->offset.x, y};
  // Each step covers a growing share of what is left; at t = 1 it lands on the target.
  for (float t = 0.0f; t < 1.0f;) {
    t += time().unscaledDeltaTime;
    panel = contentPanel.get();
    if (!panel) co_return;
    panel->offset += (target - panel->offset) * std::min(t, 1.0f);
    co_await WaitForNextFrame();
  }
}

}  // namespace zk
