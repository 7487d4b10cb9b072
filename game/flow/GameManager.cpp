#include "game/flow/GameManager.h"

#include "game/rivals/Population.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeManager.h"

namespace zk {

void GameManager::DestroySnake(Snake* snake) {
  if (!snake) return;
  if (isDuelModeOn) {
    snake->points = 0;
  } else if (Population* population = Population::instance.get()) {
    population->RemoveSnake(snake);
  }
  if (SnakeManager* factory = SnakeManager::instance.get()) factory->DestroyCompleteSnake(snake);
}

}  // namespace zk
