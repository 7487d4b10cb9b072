/*
 * Moves the rect's x offset along a sine around the place it had at Start.
 */
#include "scene/customization/SwayLead.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/UIRect.h"

namespace zk {

void SwayLead::Start() {
  if (const UIRect* rect = gameObject().GetComponent<UIRect>()) centre_ = rect->offset.x;
}

void SwayLead::Update() {
  UIRect* rect = gameObject().GetComponent<UIRect>();
  if (!rect || !(period > 0.0f)) return;
  // Wrapping at a whole period keeps the sine continuous. With the defaults, 0.6 s gives a quarter
  // turn, 60 pixels right of centre.
  t_ = std::fmod(t_ + time().deltaTime, period);
  rect->offset.x = centre_ + amplitude * std::sin(t_ / period * 6.2831853f);
}

}  // namespace zk
