/*
 * Keeps one tools object alive across scene loads and switches its overlay panel on and off. The
 * panel's own active flag is the open state, so there is no second flag to keep in step. The
 * chosen tab is remembered while closed and applied again by Open. The demo and back calls share
 * LoadScene, which closes the overlay and destroys the snake factory before it asks for the new
 * scene.
 */
#include "game/devtools/DevTools.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/snakes/SnakeManager.h"

namespace zk {

void DevTools::Awake() {
  if (DevTools* first = instance.get(); first && first != this) {
    scene().Destroy(&gameObject());
    return;
  }
  instance = this;
  scene().DontDestroyOnLoad(&gameObject());
}

bool DevTools::isOpen() const {
  const SceneObject* panel = toolsPanel.get();
  return panel && panel->activeSelf();
}

void DevTools::Toggle() {
  if (isOpen()) {
    Close();
  } else {
    Open();
  }
}

void DevTools::Open() {
  SceneObject* panel = toolsPanel.get();
  if (!panel || panel->activeSelf()) return;
  panel->SetActive(true);
  ShowTab(tab_);
  Log::Info("Developer tools opened");
}

void DevTools::Close() {
  SceneObject* panel = toolsPanel.get();
  if (!panel || !panel->activeSelf()) return;
  panel->SetActive(false);
  Log::Info("Developer tools closed");
}

void DevTools::ShowTab(Tab tab) {
  tab_ = tab;
  if (SceneObject* o = logTab.get()) o->SetActive(tab == Tab::Log);
  if (SceneObject* o = inspectorTab.get()) o->SetActive(tab == Tab::Inspector);
  if (SceneObject* o = notificationTab.get()) o->SetActive(tab == Tab::Notifications);
}

void DevTools::LoadScene(const std::string& name) {
  if (name.empty()) {
    Log::Warning("Developer tools: no scene to load");
    return;
  }
  // The demo should be seen, not covered by the tools.
  Close();
  // The factory outlives a load, but its copies and screens go with the arena;
  // the next arena builds a whole one of its own.
  if (SnakeManager* factory = SnakeManager::instance.get()) scene().Destroy(&factory->gameObject());
  scene().LoadScene(name);
}

void DevTools::OpenColourDemo() { LoadScene(colourDemoScene); }
void DevTools::OpenMaskDemo() { LoadScene(maskDemoScene); }
void DevTools::BackToGame() { LoadScene(gameScene); }

bool DevTools::inDemo() const {
  const std::string& active = scene().activeSceneName();
  return !active.empty() && (active == colourDemoScene || active == maskDemoScene);
}

bool DevTools::CornerPress(vec2 point, vec2 screen, double seconds) {
  // On a 1000 by 500 screen with a share of 0.08 the corner is x from 920 to 1000 and y from 0 to
  // 40.
  const bool inCorner = screen.x > 0.0f && screen.y > 0.0f && point.x >= screen.x * (1.0f - cornerShare) &&
                        point.y <= screen.y * cornerShare && point.x <= screen.x && point.y >= 0.0f;
  // A press anywhere else breaks the run.
  if (!inCorner) {
    taps_ = 0;
    return false;
  }
  // The time counts from the first tap, not the latest: with 2 s, taps at 0, 0.5, 1, 1.5 and 2.1 s
  // do not toggle, and the one at 2.1 opens a new run.
  if (taps_ == 0 || seconds - firstTap_ > cornerTapSeconds) {
    taps_ = 0;
    firstTap_ = seconds;
  }
  if (++taps_ < cornerTaps) return false;
  taps_ = 0;
  Toggle();
  return true;
}

}  // namespace zk
