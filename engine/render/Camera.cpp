/*
 * Converts points between world space and screen pixels through view coordinates that run −1..1
 * along the camera's own right and up axes, and finds the scene's main camera.
 */
#include "engine/render/Camera.h"

#include <vector>

#include "engine/scene/Scene.h"

namespace zk {

vec3 Camera::WorldToScreenPoint(const vec3& world) const {
  const Transform& t = transform();
  const vec3 d = world - t.position();
  const float halfH = orthographicSize;
  const float halfW = orthographicSize * aspect();
  const float sx = glm::dot(d, t.right()) / halfW;  // −1..1 across the view
  const float sy = glm::dot(d, t.up()) / halfH;
  // With the default sizes, a point 2.5 units along up from the camera has sy = 0.5, so y = 1.5 *
  // 0.5 * 720 = 540.
  return {(sx + 1.0f) * 0.5f * screenSize.x, (sy + 1.0f) * 0.5f * screenSize.y, glm::dot(d, t.forward())};
}

vec3 Camera::ScreenToWorldPoint(const vec3& screen) const {
  const Transform& t = transform();
  const float halfH = orthographicSize;
  const float halfW = orthographicSize * aspect();
  // An axis without pixels reads as the view's centre, which avoids dividing by zero.
  const float sx = screenSize.x > 0.0f ? screen.x / screenSize.x * 2.0f - 1.0f : 0.0f;
  const float sy = screenSize.y > 0.0f ? screen.y / screenSize.y * 2.0f - 1.0f : 0.0f;
  return t.position() + t.right() * (sx * halfW) + t.up() * (sy * halfH) + t.forward() * screen.z;
}

Camera* Camera::main(Scene& scene) {
  std::vector<Camera*> cameras;
  scene.FindObjectsOfType(cameras);
  for (Camera* c : cameras) {
    if (c->enabled() && c->gameObject().CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

}  // namespace zk
