#pragma once
// A bar that fills once from empty to its target over a fixed time, then
// hides itself and asks for the app-open advert (only the first time).
#include "engine/scene/Component.h"

namespace zk {

class UIImage;

class ImageFillController : public Component {
 public:
  Ref<UIImage> fillSlider;
  float targetFillValue = 1.0f;
  float fillingTime = 2.0f;  // seconds
  float initialFillValue = 0.0f;
  float fillSpeed = 0.0f;
  float fillStartTime = 0.0f;  // seconds of game time
  bool isFilling = false;
  bool Once = false;  // the app-open advert was asked for

  void OnEnable() override;
  void Update() override;
};

}  // namespace zk
