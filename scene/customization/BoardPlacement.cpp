#include "scene/customization/BoardPlacement.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace zk {

void BoardPlacement::Apply() {
  const vec3 position = transform().localPosition();
  const vec3 scale = transform().localScale();
  if (position == placed_ && scale == scaled_) return;
  placed_ = position;
  scaled_ = scale;
  Canvas* c = canvas.get();
  UIRect* f = frame.get();
  if (!c || !f) return;
  const float zoom = std::isfinite(scale.x) && scale.x > 0.0f ? scale.x : 1.0f;
  c->zoom = zoom;
  // The canvas zooms offsets too: the frame's is divided back to land where the position says.
  f->offset = {position.x / zoom, position.y / zoom};
}

}  // namespace zk
