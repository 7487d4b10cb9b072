#pragma once
// The settings screen's look and its components, built into its screen object.
namespace zk {

class GameManager;
class Scene;
class SceneObject;

void BuildSettingsScreen(Scene& scene, SceneObject& settings, GameManager& game);

}  // namespace zk
