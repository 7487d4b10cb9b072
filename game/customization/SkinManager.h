#pragma once
// Holds a list of colour templates and hands out a random one.
#include <vector>

#include "engine/scene/Component.h"

namespace zk {

class ColorTemplate;

class SkinManager : public Component {
 public:
  static inline Ref<SkinManager> instance;

  std::vector<Ref<ColorTemplate>> availableColorTemplate;

  void Awake() override { instance = this; }
  // Never the first nor the last template; null when the list has fewer than three.
  ColorTemplate* GetARandomColorTemplate();
};

}  // namespace zk
