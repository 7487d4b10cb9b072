#pragma once
// The colour screen's palette image: on the frame a press begins, the colour
// under the pointer goes to the selected ring. A press outside the picture
// picks nothing (its sprite's wrap mode is Border).
#include <optional>

#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace zk {

class SceneObject;

class ColorPallette : public Component {
 public:
  SpriteRef colorPlate;
  float imageWidth = 0.0f;   // reference pixels, times the local scale
  float imageHeight = 0.0f;

  void Start() override;
  void Update() override;

  // The palette's colour under the frame's press; nullopt when it is off the picture.
  std::optional<Color> GetColor() const;
};

// Shared by the palette and the picker: the colour of `plate` under a screen
// point, in a rectangle of `width` x `height` reference pixels on `object`.
std::optional<Color> ColorUnderPoint(const SceneObject& object, const Sprite* plate, float width, float height,
                                     vec2 screenPoint);

}  // namespace zk
