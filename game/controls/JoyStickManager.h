#pragma once
// Shows one of the four steering controls (fixed or free joystick, each for
// either hand) each time the in-game control screen is activated, from the
// two control preferences. A change in the settings shows at the next match.
#include <cstdint>

#include "engine/scene/Component.h"

namespace zk {

class ArrowController;
class OnScreenJoystick;
class SceneObject;
class UIRect;

class JoyStickManager : public Component {
 public:
  Ref<OnScreenJoystick> leftJoyStick;
  Ref<OnScreenJoystick> rightJoyStick;
  Ref<OnScreenJoystick> selectedJoyStick;
  Ref<ArrowController> leftArrowController;
  Ref<ArrowController> rightArrowController;
  Ref<SceneObject> arrowImage;
  // The sprint button, put on the other hand's side of the steering control.
  Ref<UIRect> sprintButton;

  void CheckJoyStickSettings();

  void OnEnable() override { CheckJoyStickSettings(); }

 private:
  void PlaceSprintButton(int32_t hand);
};

}  // namespace zk
