#pragma once
// The main menu's look and its components, built into the menu's screen object.
namespace zk {

class GameManager;
class Scene;
class SceneObject;

void BuildMenuScreen(Scene& scene, SceneObject& menu, GameManager& game);

}  // namespace zk
