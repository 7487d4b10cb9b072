#pragma once
// The result screen's figures beside the length and the coins: the match's
// kills, its time alive, the best place the player held on the board, and a
// "new best" mark when the length beats the stored best score. Filled once
// each time the screen shows, on its first frame tick, when the game-over
// step has closed the match's clocks.
#include <string>

#include "engine/scene/Component.h"

namespace zk {

class SceneObject;
class Text;

class ResultSummary : public Component {
 public:
  Ref<Text> killsText;
  Ref<Text> timeText;
  Ref<Text> rankText;
  Ref<SceneObject> newBestMark;

  void OnEnable() override { filled_ = false; }
  void Update() override;

  // 0:07, 12:34, 1:02:03.
  static std::string FormatTimeAlive(int64_t ticks);

 private:
  bool filled_ = false;
};

}  // namespace zk
