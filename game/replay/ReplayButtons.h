#pragma once
// The result screen's WATCH: the match just played, played back from its
// start by the program (a window only; elsewhere it says so in the log).
#include "engine/scene/Component.h"

namespace zk {

class ReplayButtons : public Component {
 public:
  static inline Ref<ReplayButtons> instance;

  void Awake() override { instance = this; }
  void Watch();
};

}  // namespace zk
