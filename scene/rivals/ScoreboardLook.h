#pragma once
// Shows only the scoreboard's rows that have a name: the board is filled only
// once more than five snakes play, and empty numbered rows look broken. The
// plate behind the title grows with the rows shown and hides with none.
#include <vector>

#include "engine/scene/Component.h"

namespace zk {

class SceneObject;
class Text;
class UIRect;

class ScoreboardLook : public Component {
 public:
  struct Row {
    Ref<SceneObject> row;
    Ref<Text> name;
  };
  std::vector<Row> rows;  // best first
  Ref<UIRect> plate;
  float plateBase = 0.0f;  // the plate's height with no row
  float rowHeight = 0.0f;

  void LateUpdate() override;

 private:
  int shown_ = -1;
};

}  // namespace zk
