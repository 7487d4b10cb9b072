#pragma once
// The main menu's look and its components, built into the menu's screen
// object; and the prompts around it (the terms window, the rating link, the
// banner), which take their links and delays from the scene data.
namespace zk {

class GameManager;
class Scene;
class SceneObject;
struct MenuConfig;

void BuildMenuScreen(Scene& scene, SceneObject& menu, GameManager& game);
// After BuildMenuScreen: the terms window, the rating link, the banner box,
// and the menu's links and tips from `config`.
void BuildMenuPrompts(Scene& scene, const MenuConfig& config);

}  // namespace zk
