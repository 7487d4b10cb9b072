// The head step of a duel: the play area is the camera's view, inset by a
// margin of screen pixels; a head outside it turns back towards the centre.

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/duel/DuelModeController.h"
#include "game/flow/GameManager.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"

namespace zk {

namespace {

// The duel's own turn back: a view is small beside the arena, and a head that
// came back at the snakes' turning speed would be off the screen meanwhile.
void TurnBack(SnakeHead& head, float rate, float dt) {
  Transform& t = head.transform();
  const quat towards = LookRotation(-t.position());
  t.SetRotation(glm::slerp(t.rotation(), towards, std::clamp(rate * dt, 0.0f, 1.0f)));
  head.targetEulerY = t.eulerAngles().y;
}

}  // namespace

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
    // The margin is kept in pixels of a screen 720 high: on a sharper screen
    // it covers as much of the field, and a head needs as much room to turn.
    const float m = duelPlayAreaValue * camera->screenSize.y / Canvas::kReferenceHeight;
    inside = screen.x > m && screen.y > m && screen.x < camera->screenSize.x - m && screen.y < camera->screenSize.y - m;
  }
  if (!inside) {
    const SceneObject* duel = game ? game->duelModeObject.get() : nullptr;
    const DuelModeController* controller = duel ? duel->GetComponent<DuelModeController>() : nullptr;
    if (controller) {
      TurnBack(*this, controller->turnBackSpeed, time().deltaTime);
    } else {
      RotateTowardsCenter();
    }
    return;
  }
  if (snake->isPlayer) {
    SteerFromInput();
  } else {
    IaRotate();
  }
}

}  // namespace zk
