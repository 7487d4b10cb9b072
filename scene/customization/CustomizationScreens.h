#pragma once
// The customization screens — colours, masks, characters, faces — the
// preview board beside the menu, and the menu's buttons that open them.
namespace zk {

class GameManager;
class Scene;
struct AppearanceConfig;

// After the arena objects (the controller, the catalogue and the character
// list exist) and the controls (the touch arrow takes the preview's colours).
void BuildCustomizationScreens(Scene& scene, GameManager& game, const AppearanceConfig& config);

}  // namespace zk
