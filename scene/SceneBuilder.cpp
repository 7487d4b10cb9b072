/*
 * Registers the game's scenes and fills each one when it loads. StartScenes loads the loading
 * scene by name, so RegisterScenes has to run first; the loading screen's spinner later opens the
 * game scene. Building the game scene goes from arena to screens to operations, because the
 * screens need the GameManager singleton.
 */
#include "scene/SceneBuilder.h"

#include <string_view>

#include "engine/scene/Scene.h"
#include "game/menus/LoadingCircle.h"
#include "game/flow/GameManager.h"
#include "scene/ArenaObjects.h"
#include "scene/menus/AudioObjects.h"
#include "scene/menus/PhoneLayout.h"
#include "scene/controls/ControlObjects.h"
#include "scene/customization/CustomizationScreens.h"
#include "scene/menus/LoadingScene.h"
#include "scene/menus/MenuScreen.h"
#include "scene/replay/ReplaysScreenBuild.h"
#include "scene/Operations.h"
#include "scene/menus/SettingsScreen.h"
#include "scene/progression/ProgressionScreens.h"
#include "scene/art/Art.h"
#include "scene/menus/DesktopScreens.h"
#include "scene/devtools/DemoScenes.h"
#include "scene/devtools/DevToolsScreen.h"

namespace zk {

static_assert(std::string_view(kGameSceneName) == LoadingCircle::kNextScene, "the loading screen opens the arena");

void RegisterScenes(Scene& scene, const SceneConfig& config) {
  // The lambda captures config by value, so the builder can still run after the caller's config is
  // gone.
  scene.RegisterScene(kLoadingSceneName, [config](Scene& s) { BuildLoadingScene(s, config); });
  scene.RegisterScene(kGameSceneName, [config](Scene& s) { BuildGameScene(s, config); });
  RegisterDemoScenes(scene, config);
}

void StartScenes(Scene& scene) { scene.LoadSceneNow(kLoadingSceneName); }

void BuildLoadingScene(Scene& scene, const SceneConfig& config) {
  // Its spinner loads the game scene when the screen has been up a moment.
  BuildLoadingScreen(scene, config.menu);
  BuildAudioObjects(scene);
  BuildDevTools(scene, config);
}

void BuildGameScene(Scene& scene, const SceneConfig& config) {
  scene.physics().cellSize = config.physicsCellSize;
  art::DrawAll();
  BuildArenaObjects(scene, config);
  BuildMenuPrompts(scene, config.menu);
  // BuildArenaObjects has to come before this test, as it makes the managers and the screens take
  // the GameManager by reference. With no manager these screens are left out, but the frame rate
  // and the operations are still set.
  if (GameManager* game = GameManager::instance.get()) {
    BuildControlObjects(scene, config.controls, *game);
    BuildSettingsScreen(scene, *game, config.settings);
    BuildCustomizationScreens(scene, *game, config.appearance);
    BuildProgressionScreens(scene, config, *game);
    BuildReplaysScreen(scene, *game);
    BuildDesktopScreens(scene, *game);  // last: it marks the other screens' ways back
    PlaceScreensForPhones(scene, *game);
  }
  // After the camera's own request: the scene data has the last word.
  scene.targetFrameRate = config.targetFrameRate;
  BindOperations(scene.operations());
}

}  // namespace zk
