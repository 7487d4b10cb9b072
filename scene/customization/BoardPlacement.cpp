#include "scene/customization/BoardPlacement.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "game/flow/GameManager.h"

namespace zk {

void BoardPlacement::Apply() {
  const vec3 position = transform().localPosition();
  const vec3 scale = transform().localScale();
  if (Canvas* c = canvas.get()) {
    // A phone's menu has no room for the board beside PLAY: it shows on the character screen only.
    const GameManager* game = GameManager::instance.get();
    const SceneObject* menu = game ? game->mainMenuCanvas.get() : nullptr;
    const bool besideMenu = menu && menu->activeInHierarchy() && position == game->snakeLooknFeel_DefaultPos;
    const bool shown = !(c->compact() && besideMenu);
    if (c->enabled() != shown) c->SetEnabled(shown);
  }
  if (position == placed_ && scale == scaled_) return;
  placed_ = position;
  scaled_ = scale;
  Canvas* c = canvas.get();
  UIRect* f = frame.get();
  if (!c || !f) return;
  const float zoom = std::isfinite(scale.x) && scale.x > 0.0f ? scale.x : 1.0f;
  c->zoom = zoom;
  // The position is for a 1280-wide screen; on a wider one the board keeps its distance
  // from the right edge, beside the menu's right-hand column, clear of the centred PLAY.
  // The canvas zooms offsets too: the frame's is divided back to land where the position says.
  f->anchorMin = f->anchorMax = {1.0f, 0.0f};
  f->pivot = {0.0f, 0.0f};
  f->offset = {(position.x - c->referenceResolution.x) / zoom, position.y / zoom};
}

}  // namespace zk
