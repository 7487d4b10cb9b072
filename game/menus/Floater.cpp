/*
 * Start records the element's resting offset, and Update then eases its height between that and
 * kTop, leaving x at its resting value. Until Start has found a rect, ready_ keeps Update idle.
 */
#include "game/menus/Floater.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UIRect.h"

namespace zk {

void Floater::Start() {
  if (!myRectComponent.get()) myRectComponent = gameObject().GetComponent<UIRect>();
  if (UIRect* rect = myRectComponent.get()) {
    from_ = rect->offset;
    ready_ = true;
  }
}

void Floater::Update() {
  UIRect* rect = myRectComponent.get();
  if (!ready_ || !rect) return;
  t_ = std::fmod(t_ + time().deltaTime, 2.0f * kLegSeconds);
  if (!std::isfinite(t_)) t_ = 0.0f;
  // Out on the first leg, back on the second.
  const float leg = t_ < kLegSeconds ? t_ / kLegSeconds : 2.0f - t_ / kLegSeconds;
  // At 0.45 seconds leg is 2 - 1.5 = 0.5, so the element is halfway back; from a resting height of
  // 5 that is 2.
  const float k = EaseValue(Ease::InOutSine, leg);
  rect->offset = {from_.x, from_.y + (kTop - from_.y) * k};
}

}  // namespace zk
