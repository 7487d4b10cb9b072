#pragma once
// Ticks a scene past the start-up loading screen, to the frame the arena loads;
// starts the shipped scenes as a returning player sees them.
#include <functional>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/menus/LoadingCircle.h"
#include "scene/SceneBuilder.h"

namespace zk::test {

// False when the arena never came (twice the loading screen's time is plenty).
inline bool TickThroughLoading(Scene& scene, double frame = 1.0 / 60.0) {
  const int limit = static_cast<int>(2.0 * LoadingCircle::kLoadDelay / frame);
  for (int i = 0; i < limit && scene.activeSceneName() != kGameSceneName; ++i) scene.Tick(frame);
  return scene.activeSceneName() == kGameSceneName;
}

// The tutorial and the consent window already seen, so the menu comes straight after loading.
inline void StartAsReturningPlayer(Scene& scene, const SceneConfig& config) {
  Write(scene.prefs(), Keys::Tutorial, 1);
  Write(scene.prefs(), Keys::GDPR_Window, 1);
  RegisterScenes(scene, config);
  StartScenes(scene);
}

// Ticks until `done` holds or `limit` seconds pass; whether it held.
inline bool TickUntil(Scene& scene, const std::function<bool()>& done, double limit, double frame = 1.0 / 60.0) {
  for (double t = 0.0; t < limit; t += frame) {
    if (done()) return true;
    scene.Tick(frame);
  }
  return done();
}

// Started as a returning player, past loading, until the menu shows; false when it never came.
inline bool StartToTheMenu(Scene& scene, const SceneConfig& config, double frame = 1.0 / 60.0) {
  StartAsReturningPlayer(scene, config);
  if (!TickThroughLoading(scene, frame)) return false;
  return TickUntil(
      scene,
      [] {
        const GameManager* game = GameManager::instance.get();
        return game && game->mainMenuCanvas && game->mainMenuCanvas->activeInHierarchy();
      },
      20.0, frame);
}

}  // namespace zk::test
