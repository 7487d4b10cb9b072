#pragma once
// Sways the shop's preview snake's lead point from side to side; the parts
// follow it (ShopSnakeMove), so the body trails in a wave.
#include "engine/scene/Component.h"

namespace zk {

class SwayLead : public Component {
 public:
  float amplitude = 60.0f;  // reference pixels either side
  float period = 2.4f;      // seconds for a full swing

  void Start() override;
  void Update() override;

 private:
  float centre_ = 0.0f;
  float t_ = 0.0f;
};

}  // namespace zk
