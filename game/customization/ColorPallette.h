#pragma once
// The colour screen's palette image: on the frame a press begins, the colour
// under the pointer goes to the selected ring, and a drag begun on it goes on
// picking where it moves. A press outside the picture picks nothing (its
// sprite's wrap mode is Border). A mark sits on the spot picked while the
// selected ring still wears that colour.
#include <optional>

#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace zk {

class SceneObject;
class UIImage;

class ColorPallette : public Component {
 public:
  SpriteRef colorPlate;
  float imageWidth = 0.0f;   // reference pixels, times the local scale
  float imageHeight = 0.0f;
  // The mark of the picked spot: a child laid out from the palette's top-left corner.
  Ref<SceneObject> pickMark;

  void Start() override;
  void Update() override;
  void OnEnable() override;

  // The palette's colour under the frame's press; nullopt when it is off the picture.
  std::optional<Color> GetColor() const;

 private:
  bool dragging_ = false;
  Ref<UIImage> markedRing_;  // the ring that wore the marked colour when it was picked
  Color marked_{};

  // Picks at a screen point; whether it was on the picture.
  bool PickAt(vec2 screenPoint);
  void ShowMark() const;
};

// Shared by the palette and the picker: the colour of `plate` under a screen
// point, in a rectangle of `width` x `height` reference pixels on `object`.
std::optional<Color> ColorUnderPoint(const SceneObject& object, const Sprite* plate, float width, float height,
                                     vec2 screenPoint);

}  // namespace zk
