#pragma once
// One icon of the mask screen's grid: the mask number it stands for.
#include "engine/scene/Component.h"

namespace zk {

class SceneObject;
class Text;
class UIImage;

class MaskSelector : public Component {
 public:
  int maskID = 0;
  Ref<UIImage> maskImageHolder;
  // Shown with the face's price while it is sold in the face shop and not owned.
  Ref<SceneObject> lockBadge;
  Ref<Text> lockPrice;
  // Shown while the player wears this mask.
  Ref<SceneObject> wornMark;

  // The icon's click handler.
  void OnMaskSelection();
};

}  // namespace zk
