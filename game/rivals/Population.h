#pragma once
// The population spawner. This holds the arena radius that the snakes and the
// food field read; spawning builds on it.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace zk {

class Snake;

class Population : public Component {
 public:
  static inline Ref<Population> instance;

  float spawnCircleLenght = 120.0f;  // radius of the round arena around the origin

  std::vector<Ref<Snake>> allSnakes;  // live rivals and the player's snake, in the order added

  void Awake() override { instance = this; }

  // No duplicate test: a snake added twice stands twice.
  void AddSnake(Snake* snake, std::string name);
  // Takes away one entry of the snake.
  void RemoveSnake(Snake* snake);
};

}  // namespace zk
