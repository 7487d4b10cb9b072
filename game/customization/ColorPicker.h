#pragma once
// A palette with no link to the rings: a press tints `targetImage` with the
// colour under the pointer.
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace zk {

class UIImage;

class ColorPicker : public Component {
 public:
  Ref<UIImage> targetImage;
  SpriteRef colorPlate;
  float imageWidth = 0.0f;  // the rectangle's own, without the scale
  float imageHeight = 0.0f;

  void Start() override;
  void Update() override;
};

}  // namespace zk
