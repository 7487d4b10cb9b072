/*
 * Moves the camera toward the player's head and eases its orthographic size toward a target, both
 * by a share of the remaining gap that depends on the frame time. Awake has to find the camera and
 * record its base size before Update can zoom.
 */
#include "game/controls/CameraManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"

namespace zk {

void CameraManager::Awake() {
  instance = this;
  scene().targetFrameRate = kTargetFrameRate;
  cam = gameObject().GetComponent<Camera>();
  if (Camera* camera = cam.get()) {
    // With 1 taken off, a snake of referenceScale 1 and no ZoomInValue gets the scene's own size:
    // 10 becomes 9, then 9 + 1 + 0 = 10.
    startOrtographic = camera->orthographicSize - 1.0f;
  } else {
    Log::Warning("CameraManager on {} has no camera; it will not move", gameObject().name());
  }
}

void CameraManager::Update() {
  // A dead player's snake still counts: the view stays where its head stopped.
  if (!playerSnake.get()) return;
  Follow();
  Zoom();
}

void CameraManager::Follow() {
  Snake* snake = playerSnake.get();
  if (!snake) return;
  SnakeHead* head = snake->snakeHead.get();
  if (!head) return;
  const vec3 target = head->transform().position();
  const vec3 current = transform().position();
  // At 60 frames a second this is 10 / 60, about 0.17 of the gap; the clamp stops a frame longer
  // than 0.1 s from overshooting.
  const float f = std::clamp(kFollowRate * time().deltaTime, 0.0f, 1.0f);
  // The camera keeps its height; only the ground-plane gap closes.
  const vec3 goal(target.x, current.y, target.z);
  transform().SetPosition(f >= 1.0f ? goal : current + (goal - current) * f);
}

void CameraManager::Zoom() {
  Snake* snake = playerSnake.get();
  Camera* camera = cam.get();
  if (!snake || !camera) return;
  const float target = startOrtographic + snake->referenceScale + ZoomInValue;
  const float z = std::clamp(kZoomRate * time().deltaTime, 0.0f, 1.0f);
  const float size = camera->orthographicSize;
  camera->orthographicSize = z >= 1.0f ? target : size + (target - size) * z;
}

}  // namespace zk
