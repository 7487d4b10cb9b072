/*
 * Start begins a coroutine that waits out the delay and loads the next scene, while Update turns
 * the object by a step scaled to frame time. The two are independent: a missing UIRect stops the
 * turning, not the loading.
 */
#include "game/menus/LoadingCircle.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIRect.h"

namespace zk {

void LoadingCircle::Start() {
  rectComponent = gameObject().GetComponent<UIRect>();
  StartCoroutine("loadScene", LoadAfterDelay());
}

void LoadingCircle::Update() {
  if (!rectComponent.get()) return;
  // About the screen's normal, negative: clockwise as the player sees it.
  const float step = -rotateSpeed * time().deltaTime;
  // A non-finite step would be multiplied into the kept rotation and spoil every later frame.
  if (!std::isfinite(step)) return;
  Transform& t = transform();
  t.SetLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(step), vec3(0.0f, 0.0f, 1.0f)));
}

Routine LoadingCircle::LoadAfterDelay() {
  co_await WaitForSeconds(kLoadDelay);
  scene().LoadScene(kNextScene);
}

}  // namespace zk
