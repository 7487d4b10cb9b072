#pragma once
// The developer tools' demo scenes, loaded through the engine's scene
// loading: every colour template, character and pattern skin on still
// snakes, and every mask of the catalogue (faces, smileys, hats) on a head.
// Each has a BACK button that loads the arena again.
namespace zk {

class Scene;
struct SceneConfig;

void RegisterDemoScenes(Scene& scene, const SceneConfig& config);
void BuildColourDemoScene(Scene& scene, const SceneConfig& config);
void BuildMaskDemoScene(Scene& scene, const SceneConfig& config);

}  // namespace zk
