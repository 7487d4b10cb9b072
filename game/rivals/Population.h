#pragma once
// The population spawner. This holds the arena radius that the snakes and the
// food field read; spawning builds on it.
#include "engine/scene/Component.h"

namespace zk {

class Population : public Component {
 public:
  static inline Ref<Population> instance;

  float spawnCircleLenght = 120.0f;  // radius of the round arena around the origin

  void Awake() override { instance = this; }
};

}  // namespace zk
