#include "game/menus/BGScroller.h"

#include <cmath>

#include "engine/scene/Time.h"
#include "engine/ui/RawImage.h"

namespace zk {

void BGScroller::Update() {
  RawImage* image = _img.get();
  if (!image) return;
  const float dt = time().deltaTime;
  // The picture repeats every whole unit: keeping the window near 0 keeps
  // its position precise however long the screen stays up.
  RawImage::UVRect& r = image->uvRect;
  r.x = std::fmod(r.x + _x * dt, 1.0f);
  r.y = std::fmod(r.y + _y * dt, 1.0f);
  if (!std::isfinite(r.x)) r.x = 0.0f;
  if (!std::isfinite(r.y)) r.y = 0.0f;
}

}  // namespace zk
