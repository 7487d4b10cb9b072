#pragma once
// The record of a demo scene: which one it is and how many of each look it
// laid out, counted as the scene was built, for the state dump and the tests.
#include <string>

#include "engine/scene/Component.h"

namespace zk {

class DemoScene : public Component {
 public:
  static inline Ref<DemoScene> instance;

  std::string kind;  // "colours" or "masks"
  int colorTemplates = 0;
  int characters = 0;
  int patternSkins = 0;
  int masks = 0;

  void Awake() override { instance = this; }
};

}  // namespace zk
