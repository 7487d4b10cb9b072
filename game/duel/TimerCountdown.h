#pragma once
// The duel's timer: counts timerCount seconds down on its label; when the
// count falls below 1 it tells the game controller the time is over and hides
// itself. A timer of N seconds therefore runs about N - 1 seconds and last shows 1.
#include <cstdint>

#include "engine/scene/Component.h"

namespace zk {

class Text;

class TimerCountdown : public Component {
 public:
  Ref<Text> timerText;
  float timerCount = 60.0f;  // seconds, editor-set
  float count = 0.0f;        // seconds left

  void OnEnable() override;
  void Update() override;

 private:
  static constexpr int64_t kNoTick = -1;
  int64_t ticked_ = kNoTick;  // the number last ticked aloud
};

}  // namespace zk
