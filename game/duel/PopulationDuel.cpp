// The population spawner's duel members: the four starting places and the
// three rivals.
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/rivals/Population.h"
#include "game/snakes/SnakeManager.h"

namespace zk {

namespace {
constexpr int kDuelRivals = 3;
}  // namespace

// Turns the four corners of the view into starting places. They follow the camera as it stands at
// the time of the call; without a camera the positions stay as they were.
void Population::SetDuelPositions() {
  const GameManager* game = GameManager::instance.get();
  const Camera* camera = game ? game->cam.get() : nullptr;
  // The controller's own camera comes first; the scene's main camera is only the fallback.
  if (!camera) camera = Camera::main(scene());
  if (!camera) {
    Log::Info("Population: no main camera; a duel's snakes would all start at the centre");
    return;
  }
  const vec3 offset = game ? game->duelScreenOffsetPosition : vec3(0.0f);
  const float w = camera->screenSize.x;
  const float h = camera->screenSize.y;
  const vec3 bottomLeft = camera->ScreenToWorldPoint(vec3(0.0f, 0.0f, 0.0f));
  const vec3 bottomRight = camera->ScreenToWorldPoint(vec3(w, 0.0f, 0.0f));
  const vec3 topRight = camera->ScreenToWorldPoint(vec3(w, h, 0.0f));
  const vec3 topLeft = camera->ScreenToWorldPoint(vec3(0.0f, h, 0.0f));
  // The offset is added at the left and bottom and subtracted at the right and top: with corners
  // at x -40 and 40 and offset.x 5, the places lie at x -35 and 35.
  duelPlayer_position = vec3(bottomLeft.x + offset.x, 0.0f, bottomLeft.z + offset.z);
  duelBot1_position = vec3(bottomRight.x - offset.x, 0.0f, bottomRight.z + offset.z);
  duelBot2_position = vec3(topRight.x - offset.x, 0.0f, topRight.z - offset.z);
  duelBot3_position = vec3(topLeft.x + offset.x, 0.0f, topLeft.z - offset.z);
}

void Population::AddSnakesDuel() {
  SnakeManager* factory = SnakeManager::instance.get();
  if (!factory) {
    Log::Error("Population: no snake factory for the duel's rivals");
    return;
  }
  // The arena's rivals were taken back already; their objects stay with the factory.
  factory->usedSnakes.clear();
  // Indexes 0, 1 and 2 take duelBot1_position to duelBot3_position in that order.
  for (int index = 0; index < kDuelRivals; ++index) factory->InstantiateForDuel(index);
}

}  // namespace zk
