// The head step of a duel: the play area is the camera's view, inset by a
// margin of screen pixels; a head outside it turns back towards the centre.

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"

namespace zk {

void SnakeHead::Duel_HeadUpdate() {
  Snake* snake = snakeParameters.get();
  if (!snake || snake->dieing) return;
  Move();

  const GameManager* game = GameManager::instance.get();
  const Camera* camera = game ? game->cam.get() : nullptr;
  if (!camera) camera = Camera::main(scene());
  bool inside = true;  // without a camera there is no view to stay in
  if (camera) {
    const vec3 screen = camera->WorldToScreenPoint(transform().position());
    const float m = duelPlayAreaValue;
    inside = screen.x > m && screen.y > m && screen.x < camera->screenSize.x - m && screen.y < camera->screenSize.y - m;
  }
  if (!inside) {
    RotateTowardsCenter();
    return;
  }
  if (snake->isPlayer) {
    SteerFromInput();
  } else {
    IaRotate();
  }
}

}  // namespace zk
