// The player's death in a duel: the lost result instead of the arena's fade.
#include "engine/scene/SceneObject.h"
#include "game/flow/GameManager.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeManager.h"

namespace zk {

void Snake::PlayerDeathDuel() {
  SceneObject* maskObject = mask.get();
  SceneObject* hatObject = hat.get();
  if (maskObject && hatObject) {
    maskObject->SetActive(false);
    hatObject->SetActive(false);
  }
  if (SnakeManager* factory = SnakeManager::instance.get()) factory->isPlayerDead = true;
  // The points stay as the duel ended them: the result lists them and a replay
  // stores them; every way out of the result screen takes them away.
  if (GameManager* game = GameManager::instance.get()) game->GameOverDuel();
}

}  // namespace zk
