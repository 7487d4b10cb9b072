#pragma once
// Runs a scene-made action each time its object is shown: a screen that
// brings its pictures up to date with what other screens changed meanwhile.
#include <functional>

#include "engine/scene/Component.h"

namespace zk {

class OnShown : public Component {
 public:
  std::function<void()> action;

  void OnEnable() override {
    if (action) action();
  }
};

}  // namespace zk
