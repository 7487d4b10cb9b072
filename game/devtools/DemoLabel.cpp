#include "game/devtools/DemoLabel.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace zk {

void DemoLabel::LateUpdate() {
  UIRect* rect = gameObject().GetComponent<UIRect>();
  Camera* camera = Camera::main(scene());
  Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!rect || !camera || !canvas) return;
  // The camera counts from the lower-left corner, y up; the UI from the top-left, y down.
  const vec3 screen = camera->WorldToScreenPoint(worldPoint);
  const vec2 size = canvas->screen();
  const float scale = canvas->scaleFactor();
  const vec2 camSize = camera->screenSize;
  const float sx = camSize.x > 0.0f ? screen.x * size.x / camSize.x : screen.x;
  const float sy = camSize.y > 0.0f ? screen.y * size.y / camSize.y : screen.y;
  rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
  rect->pivot = {0.5f, 0.5f};
  rect->offset = {sx / scale, -sy / scale};
}

}  // namespace zk
