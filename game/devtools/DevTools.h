#pragma once
// The developer tools: one overlay with a log viewer, an object inspector and
// a notification test panel, and the way into the colour and mask demo scenes.
// Closed at start; opened by F1, a gamepad chord or five taps in the top-right
// corner (the window feeds those in), and by the script driver's calls. The
// game goes on underneath. Kept across scene loads, like the music holder.
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"

namespace zk {

class SceneObject;

class DevTools : public Component {
 public:
  enum class Tab { Log, Inspector, Notifications };

  // The first made; any later copy removes its own object.
  static inline Ref<DevTools> instance;

  Ref<SceneObject> toolsPanel;  // shown while open
  Ref<SceneObject> logTab, inspectorTab, notificationTab;
  std::string colourDemoScene, maskDemoScene, gameScene;
  // The hidden touch gesture: this many presses in the top-right corner
  // (a share of the screen's width and height) within that many seconds.
  int cornerTaps = 5;
  double cornerTapSeconds = 2.0;
  float cornerShare = 0.08f;

  void Awake() override;

  void Toggle();
  void Open();
  void Close();
  bool isOpen() const;
  Tab tab() const { return tab_; }
  void ShowLogViewer() { ShowTab(Tab::Log); }
  void ShowInspector() { ShowTab(Tab::Inspector); }
  void ShowNotificationPanel() { ShowTab(Tab::Notifications); }
  // The demo scenes load through the engine's scene loading; back loads the arena.
  void OpenColourDemo();
  void OpenMaskDemo();
  void BackToGame();
  bool inDemo() const;

  // A press at `point` of a screen `screen` pixels big, at `seconds` of real
  // time. True when it completed the gesture and toggled the tools.
  bool CornerPress(vec2 point, vec2 screen, double seconds);

 private:
  void ShowTab(Tab tab);
  void LoadScene(const std::string& name);

  Tab tab_ = Tab::Log;
  int taps_ = 0;
  double firstTap_ = 0.0;
};

}  // namespace zk
