#pragma once
// Where the scene reaches the achievement checks the game leaves to it: a play
// counted as each match starts, the points checked as it ends, and the look
// checked as a look screen closes. Watches the flow's own state, so every way
// into and out of a match counts alike.
#include <vector>

#include "engine/scene/Component.h"

namespace zk {

class SceneObject;

class ProgressionBindings : public Component {
 public:
  std::vector<Ref<SceneObject>> lookScreens;

  void Start() override;
  void Update() override;

 private:
  bool inMatch_ = false;
  int lastPoints_ = 0;
  std::vector<bool> lookShown_;
};

}  // namespace zk
