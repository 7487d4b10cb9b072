#pragma once
// The menu's way into the wheel and the daily calendar. The wheel panel is
// gone for good once closed, so its button goes grey then.
#include "engine/scene/Component.h"

namespace zk {

class Button;
class SceneObject;

class ProgressionMenu : public Component {
 public:
  static inline Ref<ProgressionMenu> instance;

  Ref<SceneObject> wheelPanel;
  Ref<Button> wheelButton;
  Ref<SceneObject> dailyPanel;

  void Awake() override { instance = this; }
  void Update() override;

  void OpenWheel();
  void OpenDaily();
  void CloseDaily();
};

}  // namespace zk
