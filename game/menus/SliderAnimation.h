#pragma once
// A panel that slides open and shut when its gear button is pressed, on the
// real clock (unaffected by game time scaling).
#include "engine/scene/Component.h"

namespace zk {

class UIRect;

class SliderAnimation : public Component {
 public:
  // The gear panel the scene's gear button reaches; set when it first shows.
  static inline Ref<SliderAnimation> instance;

  Ref<UIRect> contentPanel;
  float lowerPosition = 0.0f;  // the panel's vertical position when shut
  float upperPosition = 0.0f;  // and when open
  bool isOpen = false;

  void GearButtonClicked();

  void Awake() override { instance = this; }
  void OnEnable() override;

 private:
  Routine Slide(float y);
};

}  // namespace zk
