#pragma once
// Pauses a running match: game time stands still behind a small overlay with
// RESUME and MENU. The window pauses by itself when it loses the focus or is
// minimised; headless runs never do (only an explicit call pauses them).
#include "engine/scene/Component.h"

namespace zk {

class SceneObject;

class MatchPause : public Component {
 public:
  static inline Ref<MatchPause> instance;

  Ref<SceneObject> overlay;  // shown while paused

  void Awake() override { instance = this; }
  void Update() override;
  void OnDisable() override;

  // True when a match was running and is now paused.
  bool Pause();
  void Resume();
  void Toggle();
  // Leaves the match as its MENU button does.
  void OnMenuButton();
  bool paused() const { return paused_; }
  // Whether a match is running that a pause would stop.
  static bool CanPause();

 private:
  bool paused_ = false;
  float timeScale_ = 1.0f;  // restored on resume
};

}  // namespace zk
