#pragma once
// Ticks a scene past the start-up loading screen, to the frame the arena loads.
#include "engine/scene/Scene.h"
#include "game/menus/LoadingCircle.h"
#include "scene/SceneBuilder.h"

namespace zk::test {

// False when the arena never came (twice the loading screen's time is plenty).
inline bool TickThroughLoading(Scene& scene, double frame = 1.0 / 60.0) {
  const int limit = static_cast<int>(2.0 * LoadingCircle::kLoadDelay / frame);
  for (int i = 0; i < limit && scene.activeSceneName() != kGameSceneName; ++i) scene.Tick(frame);
  return scene.activeSceneName() == kGameSceneName;
}

}  // namespace zk::test
