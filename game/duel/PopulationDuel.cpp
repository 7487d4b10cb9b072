// The population spawner's duel members: the four starting places and the
// three rivals.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/controls/JoyStickManager.h"
#include "game/flow/GameManager.h"
#include "game/rivals/Population.h"
#include "game/snakes/SnakeManager.h"

namespace zk {

namespace {
constexpr int kDuelRivals = 3;
// How far from a joystick's middle a start is clear of it, in its radii.
constexpr float kStickClearance = 1.25f;
}  // namespace

void Population::SetDuelPositions() {
  const GameManager* game = GameManager::instance.get();
  const Camera* camera = game ? game->cam.get() : nullptr;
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
  duelPlayer_position = vec3(bottomLeft.x + offset.x, 0.0f, bottomLeft.z + offset.z);
  duelBot1_position = vec3(bottomRight.x - offset.x, 0.0f, bottomRight.z + offset.z);
  duelBot2_position = vec3(topRight.x - offset.x, 0.0f, topRight.z - offset.z);
  duelBot3_position = vec3(topLeft.x + offset.x, 0.0f, topLeft.z - offset.z);
  KeepClearOfTheSticks(*camera, duelPlayer_position);
}

void Population::KeepClearOfTheSticks(const Camera& camera, vec3& start) const {
  // On a small screen the player's corner lies under the joystick's ring: the
  // snake would start hidden by the thumb that steers it, so it starts above the ring.
  const GameManager* game = GameManager::instance.get();
  const SceneObject* canvas = game ? game->InGameJoystickCanvas.get() : nullptr;
  const JoyStickManager* manager = canvas ? canvas->GetComponent<JoyStickManager>() : nullptr;
  if (!manager) return;
  const float h = camera.screenSize.y;
  for (const OnScreenJoystick* stick : {manager->leftJoyStick.get(), manager->rightJoyStick.get()}) {
    if (!stick) continue;
    const vec2 rest = stick->restPosition();  // from the top-left, y down
    const float clear = stick->baseRadius * kStickClearance;
    vec3 at = camera.WorldToScreenPoint(start);  // from the bottom-left, y up
    const vec2 centre{rest.x, h - rest.y};
    if (!std::isfinite(clear) || glm::distance(vec2(at.x, at.y), centre) >= clear) continue;
    at.y = std::min(centre.y + clear, h * 0.5f);
    const vec3 moved = camera.ScreenToWorldPoint(at);
    start = vec3(moved.x, 0.0f, moved.z);
  }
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
