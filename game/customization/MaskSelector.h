#pragma once
// One icon of the mask screen's grid: the mask number it stands for.
#include "engine/scene/Component.h"

namespace zk {

class UIImage;

class MaskSelector : public Component {
 public:
  int maskID = 0;
  Ref<UIImage> maskImageHolder;

  // The icon's click handler.
  void OnMaskSelection();
};

}  // namespace zk
