#pragma once
// The fixed joystick: the on-screen joystick plus the game's tutorial hook.
// After each release, while "Tutorial" still reads 0, it raises its release
// event: the operation named by `releaseOperation` (bound in the scene data).
#include <string>

#include "engine/input/OnScreenJoystick.h"

namespace zk {

class FixedJoystick : public OnScreenJoystick {
 public:
  std::string releaseOperation;

  void OnPointerUp(vec2 screen) override;
};

}  // namespace zk
