#include "scene/menus/LoadingSweep.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/UIRect.h"

namespace zk {

void LoadingSweep::Update() {
  UIRect* rect = gameObject().GetComponent<UIRect>();
  if (!rect || !(period > 0.0f) || !std::isfinite(travel)) return;
  const double phase = std::fmod(scene().time().realtimeSinceStartup / period, 1.0);
  // A smooth there-and-back: 0 at both ends of the period, 1 in the middle.
  const float t = 0.5f - 0.5f * static_cast<float>(std::cos(phase * 2.0 * 3.14159265358979323846));
  rect->offset.x = t * travel;
}

}  // namespace zk
