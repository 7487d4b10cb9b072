#pragma once
// The settings screen's look and its components, built into the game
// controller's settingsCanvas, and the gear tray on the main menu.
namespace zk {

class GameManager;
class Scene;
class SceneObject;
struct SettingsConfig;

// Skipped with a warning when the controller has no settingsCanvas.
void BuildSettingsScreen(Scene& scene, GameManager& game, const SettingsConfig& config);
// A gear button in the lower-left corner of `parent` and the tray it slides open.
void BuildGearTray(Scene& scene, SceneObject& parent, const SettingsConfig& config);

}  // namespace zk
