#pragma once
// The ready countdown before a duel: counts countdownValue seconds down on its
// label, then sets every snake moving, starts the duel's timer and hides itself.
// The count ends when it falls below 1, so its last number is 1.
#include <cstdint>

#include "engine/scene/Component.h"

namespace zk {

class DuelModeController;
class SceneObject;
class Text;

class DuelReadyCountdown : public Component {
 public:
  Ref<DuelModeController> duelModeController;
  Ref<SceneObject> timer;  // carries the duel's TimerCountdown
  Ref<Text> countdownText;
  float countdownValue = 3.0f;  // seconds, editor-set
  float count = 0.0f;           // seconds left

  void OnEnable() override;
  void Update() override;

 private:
  static constexpr int64_t kNoBeep = -1;
  int64_t beeped_ = kNoBeep;  // the number last beeped
};

}  // namespace zk
