#include "scene/SceneBuilder.h"

#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "scene/ArenaObjects.h"
#include "scene/AudioObjects.h"
#include "scene/ControlObjects.h"
#include "scene/Operations.h"
#include "scene/SettingsScreen.h"
#include "scene/art/Art.h"

namespace zk {

void RegisterScenes(Scene& scene, const SceneConfig& config) {
  scene.RegisterScene(kLoadingSceneName, [](Scene& s) { BuildLoadingScene(s); });
  scene.RegisterScene(kGameSceneName, [config](Scene& s) { BuildGameScene(s, config); });
}

void StartScenes(Scene& scene) { scene.LoadSceneNow(kLoadingSceneName); }

void BuildLoadingScene(Scene& scene) {
  scene.CreateObject("Loading");
  BuildAudioObjects(scene);
  scene.LoadScene(kGameSceneName);
}

void BuildGameScene(Scene& scene, const SceneConfig& config) {
  scene.physics().cellSize = config.physicsCellSize;
  art::DrawAll();
  BuildArenaObjects(scene, config);
  if (GameManager* game = GameManager::instance.get()) {
    BuildControlObjects(scene, config.controls, *game);
    BuildSettingsScreen(scene, *game, config.settings);
  }
  // After the camera's own request: the scene data has the last word.
  scene.targetFrameRate = config.targetFrameRate;
  BindOperations(scene.operations());
}

}  // namespace zk
