#pragma once
// A loading bar's light that sweeps back and forth along its track, on the
// real clock (a loading screen shows while the game may stand still).
#include "engine/scene/Component.h"

namespace zk {

class LoadingSweep : public Component {
 public:
  float travel = 200.0f;  // reference pixels from one end to the other
  float period = 1.6f;    // seconds for there and back

  void Update() override;
};

}  // namespace zk
