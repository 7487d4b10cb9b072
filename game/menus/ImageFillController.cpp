/*
 * Drives a timed fill bar from game time. OnEnable empties the bar and notes the start, and Update
 * sets the amount from the time elapsed until the bar is full.
 */
#include "game/menus/ImageFillController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/AdService.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/UIImage.h"

namespace zk {

void ImageFillController::OnEnable() {
  initialFillValue = 0.0f;
  if (UIImage* image = fillSlider.get()) image->fillAmount = 0.0f;
  isFilling = true;
  fillSpeed = fillingTime > 0.0f ? std::fabs(targetFillValue - initialFillValue) / fillingTime : 0.0f;
  fillStartTime = static_cast<float>(time().time);
}

void ImageFillController::Update() {
  UIImage* image = fillSlider.get();
  if (!isFilling || !image || image->fillAmount == targetFillValue) return;
  const float elapsed = static_cast<float>(time().time) - fillStartTime;
  // A zero or broken filling time fills at once rather than dividing by it.
  const float t = fillingTime > 0.0f ? std::clamp(elapsed / fillingTime, 0.0f, 1.0f) : 1.0f;
  // Worked out afresh from the start time, so frame lengths add up no error: 0.5 of 2 seconds
  // fills a quarter of the way to the target.
  image->fillAmount = initialFillValue + t * (targetFillValue - initialFillValue);
  if (!(elapsed >= fillingTime)) return;
  image->fillAmount = targetFillValue;
  gameObject().SetActive(false);
  // OnEnable restarts the bar but leaves Once set, so later fills ask for no advert.
  if (!Once) {
    Once = true;
    if (AdService* ads = scene().platform().ads) ads->ShowAppOpen();
  }
  Log::Info("SHOW OPEN");
  isFilling = false;
}

}  // namespace zk
