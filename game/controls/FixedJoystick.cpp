/*
 * Passes a release to the base joystick, then calls the bound operation if a press was under way
 * and the stored tutorial value is 0.
 */
#include "game/controls/FixedJoystick.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/flow/PrefKeys.h"

namespace zk {

void FixedJoystick::OnPointerUp(vec2 screen) {
  // Read before the base call, which may clear the pressed state.
  const bool wasPressed = pressed();
  OnScreenJoystick::OnPointerUp(screen);
  if (!wasPressed || releaseOperation.empty()) return;
  if (Read(scene().prefs(), Keys::Tutorial) != 0) return;
  const std::string error = scene().operations().Call(releaseOperation);
  if (!error.empty()) Log::Error("Joystick release event {}: {}", releaseOperation, error);
}

}  // namespace zk
