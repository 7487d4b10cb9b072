/*
 * Projects the target's world position through the game's camera and moves the image there each
 * frame. The duel flag is copied from the GameManager in OnEnable, so a later change is not seen
 * until the next enabling. Objects are looked up anew each frame, and a missing one leaves the
 * image where it was.
 */
#include "game/menus/UpdateUIImageOverSprite.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "game/flow/GameManager.h"

namespace zk {

void UpdateUIImageOverSprite::OnEnable() {
  const GameManager* game = GameManager::instance.get();
  isDuelModeOn = game && game->isDuelModeOn;
}

void UpdateUIImageOverSprite::Update() {
  if (!isDuelModeOn) return;
  const SceneObject* target = targetTransform.get();
  SceneObject* image = uiTransform.get();
  const Canvas* screen = canvas.get();
  if (!target || !image || !screen) return;
  UIRect* rect = image->GetComponent<UIRect>();
  const GameManager* game = GameManager::instance.get();
  const Camera* camera = game ? game->cam.get() : nullptr;
  if (!rect || !camera) return;
  // The camera's screen point (y up) into the canvas's reference pixels (y down).
  const vec3 point = camera->WorldToScreenPoint(target->transform().position());
  const vec2 size = camera->screenSize;
  const vec2 canvasSize = screen->screen();
  // Both sizes are divisors below.
  if (!(size.x > 0.0f && size.y > 0.0f)) return;
  const float scale = screen->scaleFactor();
  // With a 1000x500 camera screen, a 2000x1000 canvas, scale 2 and offsetAmount 10, the point
  // (250, 400) becomes pixels (500, 200) and then offset (250, 90).
  const vec2 pixels{point.x / size.x * canvasSize.x, (1.0f - point.y / size.y) * canvasSize.y};
  const vec2 at{pixels.x / scale, pixels.y / scale - offsetAmount};
  if (std::isfinite(at.x) && std::isfinite(at.y)) rect->offset = at;
}

}  // namespace zk
