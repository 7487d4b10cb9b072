#pragma once
// The character screen. This holds the list of characters (colour
// templates) that the player's snake wears; the screen builds on it.
#include <vector>

#include "engine/scene/Component.h"

namespace zk {

class ColorTemplate;

class PlayerSelection : public Component {
 public:
  static inline Ref<PlayerSelection> instance;

  std::vector<Ref<ColorTemplate>> SnakeTemplates;  // index = character number

  void Awake() override { instance = this; }
};

}  // namespace zk
