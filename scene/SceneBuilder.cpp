#include "scene/SceneBuilder.h"

#include "engine/scene/Scene.h"

namespace zk {

void RegisterScenes(Scene& scene, const SceneConfig& config) {
  scene.RegisterScene(kLoadingSceneName, [](Scene& s) { BuildLoadingScene(s); });
  scene.RegisterScene(kGameSceneName, [config](Scene& s) { BuildGameScene(s, config); });
}

void StartScenes(Scene& scene) { scene.LoadSceneNow(kLoadingSceneName); }

void BuildLoadingScene(Scene& scene) {
  scene.CreateObject("Loading");
  scene.LoadScene(kGameSceneName);
}

void BuildGameScene(Scene& scene, const SceneConfig& config) {
  scene.targetFrameRate = config.targetFrameRate;
  scene.physics().cellSize = config.physicsCellSize;
  scene.CreateObject("GameRoot");
  SceneObject* camera = scene.CreateObject("Main Camera");
  camera->SetTag("MainCamera");
}

}  // namespace zk
