#pragma once
// The scenes of the game, built from the editor-set values. "loading" comes
// first and hands over to "scene", the arena with everything in it.
#include "scene/SceneConfig.h"

namespace zk {

class Scene;

inline constexpr const char* kLoadingSceneName = "loading";
inline constexpr const char* kGameSceneName = "scene";

// Registers every scene with `scene`; the config is copied into the builders.
void RegisterScenes(Scene& scene, const SceneConfig& config);
// Loads the first scene; the game scene follows at the end of the first frame.
void StartScenes(Scene& scene);

void BuildLoadingScene(Scene& scene, const SceneConfig& config);
void BuildGameScene(Scene& scene, const SceneConfig& config);

}  // namespace zk
