#include "game/rivals/Crown.h"

#include "engine/scene/SceneObject.h"
#include "game/flow/GameManager.h"
#include "game/snakes/Snake.h"

namespace zk {

void SetCrown(Snake& snake, bool shouldShow) {
  SceneObject* crown = snake.crownObject.get();
  // Without a crown there is nothing to tell a second hand-out from a first.
  if (!crown) return;
  GameManager* game = GameManager::instance.get();
  if (shouldShow) {
    if (snake.isPlayer && !crown->activeSelf() && game) game->StartTopOneTracking();
    crown->SetActive(true);
  } else {
    if (snake.isPlayer && crown->activeSelf() && game) game->StopTopOneTracking();
    crown->SetActive(false);
  }
}

}  // namespace zk
