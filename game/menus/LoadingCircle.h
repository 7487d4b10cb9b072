#pragma once
// The start-up loading screen: a spinner turning clockwise while the game
// scene waits its turn, which is loaded once the screen has been seen a moment.
#include "engine/scene/Component.h"

namespace zk {

class UIRect;

class LoadingCircle : public Component {
 public:
  static constexpr double kLoadDelay = 3.5;  // seconds of the loading screen
  static constexpr const char* kNextScene = "scene";

  Ref<UIRect> rectComponent;  // taken from its own object
  float rotateSpeed = 200.0f;  // degrees per second

  void Start() override;
  void Update() override;

 private:
  Routine LoadAfterDelay();
};

}  // namespace zk
