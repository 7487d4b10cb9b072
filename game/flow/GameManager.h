#pragma once
// The game controller: carries the game from start-up to the menu, into a
// match, to the result screen and back. This holds the members the snakes
// and the food field read; the match flow builds on them.
#include "engine/scene/Component.h"

namespace zk {

class Camera;
class Snake;

class GameManager : public Component {
 public:
  static inline Ref<GameManager> instance;

  static constexpr float kDefaultMaxSnakeScale = 2.5f;

  float MaxSnakeScale = kDefaultMaxSnakeScale;  // cap of a snake's scale
  bool dev_SpeedUp = false;                     // the player's sprint input
  int lastSnakePoints = 50;                     // points the player's snake starts a match with
  bool isDuelModeOn = false;
  Ref<Camera> cam;                              // the main camera

  void Awake() override { instance = this; }

  // Removes a snake for good: off the population's list (in a duel its points
  // go to 0 instead), its pieces back to the factory, its object deactivated.
  void DestroySnake(Snake* snake);
};

}  // namespace zk
