#include "game/rivals/Population.h"

#include <algorithm>

#include "game/snakes/Snake.h"

namespace zk {

void Population::AddSnake(Snake* snake, std::string name) {
  if (!snake) return;
  snake->snakeName = std::move(name);
  allSnakes.emplace_back(snake);
}

void Population::RemoveSnake(Snake* snake) {
  auto it = std::find_if(allSnakes.begin(), allSnakes.end(), [&](const Ref<Snake>& s) { return s.get() == snake; });
  if (it != allSnakes.end()) allSnakes.erase(it);
}

}  // namespace zk
