/*
 * Samples the sprite on its own object at the point of a new press and writes the colour straight
 * to the target image, storing nothing in the preferences.
 */
#include "game/customization/ColorPicker.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/customization/ColorPallette.h"

namespace zk {

void ColorPicker::Start() {
  if (const UIImage* image = gameObject().GetComponent<UIImage>()) colorPlate = image->sprite;
  if (const UIRect* rect = gameObject().GetComponent<UIRect>()) {
    imageWidth = rect->size.x;
    imageHeight = rect->size.y;
  }
}

void ColorPicker::Update() {
  if (!scene().input().pointerWentDown()) return;
  const std::optional<Color> picked =
      ColorUnderPoint(gameObject(), colorPlate.get(), imageWidth, imageHeight, scene().input().lastPressPosition());
  // A press off the picture gives no colour and leaves the old tint.
  if (UIImage* target = targetImage.get(); target && picked) target->color = *picked;
}

}  // namespace zk
